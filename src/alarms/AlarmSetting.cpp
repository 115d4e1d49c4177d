#include "alarms/AlarmSetting.h"

namespace kelvora {

namespace {

bool isSettingCharacter(QChar c)
{
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char(':');
}

// Keys that move the caret or the focus, delete forwards, or are a modifier on its own:
// none of them puts a character into the box.
bool insertsNothing(int key)
{
    switch (key) {
    case Qt::Key_Delete:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
        return true;
    default:
        return key >= Qt::Key_F1 && key <= Qt::Key_F35;
    }
}

}  // namespace

SettingKey classifySettingKey(int key, Qt::KeyboardModifiers modifiers, const QString& text)
{
    // Shift+Insert pastes without a character of its own; a paste would pass the filter.
    if (key == Qt::Key_Insert && (modifiers & Qt::ShiftModifier))
        return SettingKey::Refused;
    if (insertsNothing(key))
        return SettingKey::Unfiltered;
    // Backspace is a control character, whether or not the platform sends it as one.
    if (key == Qt::Key_Backspace)
        return SettingKey::Refused;
    // Control-key combinations (copy, paste, undo, select all) count as control characters
    // even where the platform sends no character with them.
    if (modifiers & (Qt::ControlModifier | Qt::MetaModifier))
        return SettingKey::Refused;
    if (text.isEmpty()) {
        // Enter and Escape are control characters where the platform sends none with them.
        const bool controlKey = key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape;
        return controlKey ? SettingKey::Refused : SettingKey::Unfiltered;
    }
    for (const QChar c : text) {
        if (!isSettingCharacter(c))
            return SettingKey::Refused;
    }
    return SettingKey::Insert;
}

}  // namespace kelvora
