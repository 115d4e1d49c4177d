#include "ui/TypingBox.h"

#include "ui/Widgets.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace kelvora {

namespace {

bool isEditingShortcut(const QKeyEvent* event)
{
    static constexpr QKeySequence::StandardKey kEditing[] = {
        QKeySequence::Cut, QKeySequence::Paste, QKeySequence::Undo, QKeySequence::Redo,
        QKeySequence::Delete, QKeySequence::Backspace, QKeySequence::DeleteEndOfWord,
        QKeySequence::DeleteStartOfWord, QKeySequence::DeleteEndOfLine,
        QKeySequence::DeleteCompleteLine,
    };
    for (const QKeySequence::StandardKey key : kEditing) {
        if (event->matches(key))
            return true;
    }
    return false;
}

bool isMiddleClick(const QEvent* event)
{
    return event->type() == QEvent::MouseButtonRelease
        && static_cast<const QMouseEvent*>(event)->button() == Qt::MiddleButton;
}

}  // namespace

TypingBox::TypingBox(TypingRule rule, QWidget* parent)
    : QLineEdit(parent)
    , m_rule(std::move(rule))
{
    acceptTypingOnly(this);
}

void TypingBox::guard(QWidget* around)
{
    around->installEventFilter(this);
}

bool TypingBox::takeKey(QKeyEvent* event)
{
    const KeyPress key{event->key(), event->modifiers(), event->text(), isEditingShortcut(event)};
    switch (typingVerdict(m_rule, key)) {
    case KeyVerdict::Pass:
        return false;
    case KeyVerdict::Refuse:
        emit keyRefused();
        return true;
    case KeyVerdict::Type:
        break;
    }
    if (m_replaces) {
        emit typedOver(key.text);
        return true;
    }
    // A full box takes no more characters; the key is dropped quietly, as a full box does.
    const qsizetype length = text().size() - selectedText().size();
    return m_limit > 0 && length + key.text.size() > m_limit;
}

void TypingBox::keyPressEvent(QKeyEvent* event)
{
    if (takeKey(event))
        return;
    QLineEdit::keyPressEvent(event);
}

void TypingBox::mousePressEvent(QMouseEvent* event)
{
    if (m_clearedByClick && event->button() == Qt::LeftButton)
        clear();
    QLineEdit::mousePressEvent(event);
}

void TypingBox::mouseReleaseEvent(QMouseEvent* event)
{
    // The middle button would paste the mouse selection past the key rule.
    if (isMiddleClick(event))
        return;
    QLineEdit::mouseReleaseEvent(event);
}

bool TypingBox::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != this) {
        if (event->type() == QEvent::KeyPress && takeKey(static_cast<QKeyEvent*>(event)))
            return true;
        if (isMiddleClick(event))
            return true;
    }
    return QLineEdit::eventFilter(watched, event);
}

}  // namespace kelvora
