#pragma once

#include "ui/TypingRule.h"

#include <QLineEdit>

class QKeyEvent;

namespace kelvora {

// An edit box whose text comes only from typing, through one key rule (TypingRule): no
// context menu, no drops, no input method, no middle-button paste. A refused key is dropped
// and told with keyRefused (the window beeps). The box may take at most a number of typed
// characters (a full box drops a typed character quietly), may be emptied by a click, and may
// take a typed character in place of its whole text (typedOver, for the window to show).
// Texts the program sets are never cut.
class TypingBox final : public QLineEdit {
    Q_OBJECT

public:
    TypingBox(TypingRule rule, QWidget* parent = nullptr);

    // At most this many characters typed in; 0: no limit of its own.
    void setTypingLimit(int characters) { m_limit = characters; }
    // A left click empties the box (the press goes on to give it the focus).
    void setClearedByClick(bool cleared) { m_clearedByClick = cleared; }
    // A typed character is not inserted but offered as the box's whole new text (typedOver).
    void setTypingReplacesText(bool replaces) { m_replaces = replaces; }
    // Keys and middle clicks that reach the widget around the box (an editable combo box,
    // which forwards keys to it) answer to the same rule.
    void guard(QWidget* around);

signals:
    void keyRefused();
    void typedOver(const QString& text);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // True where the rule ends the key here: refused, dropped or typed over.
    bool takeKey(QKeyEvent* event);

    TypingRule m_rule;
    int m_limit = 0;
    bool m_clearedByClick = false;
    bool m_replaces = false;
};

}  // namespace kelvora
