#pragma once

#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>

namespace kelvora {

// An option of an exclusive group whose selection runs a handler (the alarm windows' "Alarm On",
// "Alarm Off" and "Close", the stop watch's "On", "Off", "Reset" and "Close"). Every way of
// choosing it is a click, so the handler connected to the click runs once whatever chose it:
// the pointer, Space, Enter, or a screen reader's action, which would otherwise only toggle
// the button.
//
// Since choosing acts at once (stops a count, closes a window), moving along the options never
// chooses one: the arrow keys move the focus to the previous or next option of the group and
// nothing else, and Tab stops at every option, not only at the chosen one as it does for
// Qt's radio buttons.
class OptionButton final : public QRadioButton {
    Q_OBJECT

public:
    explicit OptionButton(const QString& text, QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    // Gives the focus to the option step places along the group (wrapping at its ends).
    void moveFocusAlong(int step);
};

// A label that shows a value (a time, a date) inside a frame. It is announced by its own text,
// which is its caption, and described by what it holds; while empty it is announced as empty,
// never by the caption of the frame around it.
class ValueLabel final : public QLabel {
    Q_OBJECT

public:
    explicit ValueLabel(QWidget* parent = nullptr);
};

// An up-down spinner: only its two arrows, which step its value by one. It shows no number
// and nothing can be typed into it. Assistive technology steps it by one as well, through
// the increase and decrease actions or by setting the value one step on.
class UpDown final : public QSpinBox {
    Q_OBJECT

public:
    explicit UpDown(QWidget* parent = nullptr);

protected:
    QString textFromValue(int) const override { return {}; }
    int valueFromText(const QString&) const override { return value(); }
    QValidator::State validate(QString& input, int&) const override
    {
        return input.isEmpty() ? QValidator::Acceptable : QValidator::Invalid;
    }
};

}  // namespace kelvora
