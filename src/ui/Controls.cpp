#include "ui/Controls.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QButtonGroup>
#include <QKeyEvent>

#include <mutex>

namespace kelvora {

namespace {

QString withoutAccessKey(QString text)
{
    // "&&" is a literal ampersand; a single "&" marks the access key.
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) == QLatin1Char('&'))
            text.remove(i, 1);
    }
    return text;
}

// A screen reader's Toggle or Press on an option is a click.
class OptionButtonAccessible final : public QAccessibleWidget {
public:
    explicit OptionButtonAccessible(OptionButton* button)
        : QAccessibleWidget(button, QAccessible::RadioButton)
    {
    }

    OptionButton* button() const { return static_cast<OptionButton*>(widget()); }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name && button()->accessibleName().isEmpty())
            return withoutAccessKey(button()->text());
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.checkable = true;
        s.checked = button()->isChecked();
        return s;
    }

    QStringList actionNames() const override
    {
        QStringList names;
        if (button()->isEnabled())
            names << toggleAction() << pressAction();
        return names + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& actionName) override
    {
        if (!button()->isEnabled())
            return;
        if (actionName == toggleAction() || actionName == pressAction())
            button()->click();
        else
            QAccessibleWidget::doAction(actionName);
    }
};

// Increase and Decrease step the spinner by one, and the minimum step tells a screen reader
// that one is the step: without it the reader makes its own, a tenth of the range.
class UpDownAccessible final : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit UpDownAccessible(UpDown* spinner)
        : QAccessibleWidget(spinner, QAccessible::SpinBox)
    {
    }

    UpDown* spinner() const { return static_cast<UpDown*>(widget()); }

    void* interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return QString::number(spinner()->value());
        return QAccessibleWidget::text(t);
    }

    QStringList actionNames() const override
    {
        QStringList names;
        if (spinner()->isEnabled())
            names << increaseAction() << decreaseAction();
        return names + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& actionName) override
    {
        if (!spinner()->isEnabled())
            return;
        if (actionName == increaseAction())
            spinner()->stepBy(1);
        else if (actionName == decreaseAction())
            spinner()->stepBy(-1);
        else
            QAccessibleWidget::doAction(actionName);
    }

    QVariant currentValue() const override { return spinner()->value(); }
    void setCurrentValue(const QVariant& value) override
    {
        if (spinner()->isEnabled())
            spinner()->setValue(value.toInt());
    }
    QVariant maximumValue() const override { return spinner()->maximum(); }
    QVariant minimumValue() const override { return spinner()->minimum(); }
    QVariant minimumStepSize() const override { return spinner()->singleStep(); }
};

// Named by its own text, even an empty one: Qt's own would then borrow the frame's caption.
class ValueLabelAccessible final : public QAccessibleWidget {
public:
    explicit ValueLabelAccessible(ValueLabel* label)
        : QAccessibleWidget(label, QAccessible::StaticText)
    {
    }

    QString text(QAccessible::Text t) const override
    {
        const auto* label = static_cast<const ValueLabel*>(widget());
        if (t == QAccessible::Name)
            return label->accessibleName().isEmpty() ? label->text() : label->accessibleName();
        if (t == QAccessible::Value)
            return label->text();
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface* controlAccessible(const QString& className, QObject* object)
{
    if (className == QLatin1String(OptionButton::staticMetaObject.className()))
        return new OptionButtonAccessible(static_cast<OptionButton*>(object));
    if (className == QLatin1String(UpDown::staticMetaObject.className()))
        return new UpDownAccessible(static_cast<UpDown*>(object));
    if (className == QLatin1String(ValueLabel::staticMetaObject.className()))
        return new ValueLabelAccessible(static_cast<ValueLabel*>(object));
    return nullptr;
}

void installControlAccessibility()
{
    static std::once_flag installed;
    std::call_once(installed, [] { QAccessible::installFactory(controlAccessible); });
}

}  // namespace

OptionButton::OptionButton(const QString& text, QWidget* parent)
    : QRadioButton(text, parent)
{
    installControlAccessibility();
    setFocusPolicy(Qt::StrongFocus);
}

void OptionButton::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Up:
        moveFocusAlong(-1);
        return;
    case Qt::Key_Right:
    case Qt::Key_Down:
        moveFocusAlong(1);
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter chooses, as Space does; held down it chooses once.
        if (!event->isAutoRepeat())
            click();
        return;
    default:
        QRadioButton::keyPressEvent(event);
    }
}

void OptionButton::focusInEvent(QFocusEvent* event)
{
    // Qt's button takes every other option of an exclusive group out of the Tab chain here;
    // each option keeps its place in it.
    QWidget::focusInEvent(event);
}

void OptionButton::moveFocusAlong(int step)
{
    QList<QAbstractButton*> options;
    if (QButtonGroup* buttons = group())
        options = buttons->buttons();
    const auto usable = [](const QAbstractButton* option) { return option->isVisible() && option->isEnabled(); };
    const qsizetype here = options.indexOf(this);
    if (here < 0) {
        focusNextPrevChild(step > 0);
        return;
    }
    const qsizetype count = options.size();
    for (qsizetype i = 1; i < count; ++i) {
        QAbstractButton* option = options.at((here + (step > 0 ? i : count - i)) % count);
        if (usable(option)) {
            option->setFocus(step > 0 ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return;
        }
    }
}

ValueLabel::ValueLabel(QWidget* parent)
    : QLabel(parent)
{
    installControlAccessibility();
}

UpDown::UpDown(QWidget* parent)
    : QSpinBox(parent)
{
    installControlAccessibility();
}

}  // namespace kelvora
