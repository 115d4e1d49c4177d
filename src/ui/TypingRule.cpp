#include "ui/TypingRule.h"

namespace kelvora {

namespace {

// Keys that move the caret or the focus, or are a modifier on its own: none of them types or
// deletes a character.
bool movesOnly(int key)
{
    switch (key) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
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

KeyVerdict typingVerdict(const TypingRule& rule, const KeyPress& key)
{
    // Shift+Insert pastes without a character of its own; a paste would pass the rule.
    if (key.key == Qt::Key_Insert && (key.modifiers & Qt::ShiftModifier))
        return KeyVerdict::Refuse;
    // Delete, whatever the platform sends with it or the modifiers held.
    if (key.key == Qt::Key_Delete)
        return rule.deleteEdits ? KeyVerdict::Pass : KeyVerdict::Refuse;
    if (movesOnly(key.key))
        return KeyVerdict::Pass;
    if (key.key == Qt::Key_Backspace || key.editingShortcut)
        return KeyVerdict::Refuse;
    // Command keys count as control characters even where the platform sends none with them.
    if (key.modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return KeyVerdict::Refuse;
    if (key.text.isEmpty()) {
        // Enter and Escape are control characters where the platform sends none with them.
        const bool controlKey = key.key == Qt::Key_Return || key.key == Qt::Key_Enter || key.key == Qt::Key_Escape;
        return controlKey ? KeyVerdict::Refuse : KeyVerdict::Pass;
    }
    for (const QChar c : key.text) {
        if (!rule.characters.contains(c))
            return KeyVerdict::Refuse;
    }
    return KeyVerdict::Type;
}

}  // namespace kelvora
