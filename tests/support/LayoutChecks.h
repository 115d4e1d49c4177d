#pragma once

// Checks that a window shows every text whole: each label, option button and line edit has
// room for its text in its own font, each control lies inside its parent, and no two sibling
// controls overlap. Each returns a line per fault, empty when all is well.

#include <QAbstractButton>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QStringList>
#include <QStyle>
#include <QStyleOption>
#include <QWidget>

namespace kelvora::test {

inline QString describe(const QWidget* widget)
{
    return widget->objectName().isEmpty() ? QString::fromLatin1(widget->metaObject()->className())
                                          : widget->objectName();
}

// Room the text needs against the room the control gives it, in pixels.
inline QStringList clippedTexts(const QWidget* window)
{
    QStringList faults;
    auto check = [&](const QWidget* widget, const QString& text, const QRect& room) {
        if (text.isEmpty())
            return;
        const QFontMetrics metrics(widget->font());
        // A text of several lines needs its widest line, and the lines' full height.
        const QStringList lines = text.split(QLatin1Char('\n'));
        int width = 0;
        for (const QString& line : lines)
            width = std::max({width, metrics.horizontalAdvance(line), metrics.boundingRect(line).width()});
        const int height = lines.size() == 1 ? metrics.tightBoundingRect(text).height()
                                             : metrics.boundingRect(QRect(0, 0, 1 << 20, 1 << 20), 0, text).height();
        if (width > room.width() || height > room.height())
            faults << QStringLiteral("%1 \"%2\" needs %3x%4, has %5x%6")
                          .arg(describe(widget), text)
                          .arg(width).arg(height).arg(room.width()).arg(room.height());
    };
    for (const QLabel* label : window->findChildren<QLabel*>()) {
        if (label->isVisibleTo(window))
            check(label, label->text().remove(QLatin1Char('&')), label->contentsRect());
    }
    for (const QRadioButton* button : window->findChildren<QRadioButton*>()) {
        if (!button->isVisibleTo(window))
            continue;
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        option.rect = button->rect();
        check(button, button->text().remove(QLatin1Char('&')),
              button->style()->subElementRect(QStyle::SE_RadioButtonContents, &option, button));
    }
    for (const QLineEdit* edit : window->findChildren<QLineEdit*>()) {
        if (!edit->isVisibleTo(window) || !edit->parentWidget() || edit->parentWidget()->inherits("QAbstractSpinBox"))
            continue;
        QStyleOptionFrame option;
        option.initFrom(edit);
        option.rect = edit->rect();
        option.lineWidth = edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit) : 0;
        QRect room = edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit);
        room = room.marginsRemoved(edit->textMargins());
        room.adjust(2, 0, -2, 0);  // the line edit's own margin on each side
        check(edit, edit->text(), room);
    }
    return faults;
}

// Controls that reach outside their parent, or overlap a sibling by more than the pixel that
// rounding twips to pixels may give.
inline QStringList misplacedControls(const QWidget* window)
{
    QStringList faults;
    QList<const QWidget*> parents{window};
    for (const QWidget* child : window->findChildren<QWidget*>())
        parents << child;
    for (const QWidget* parent : parents) {
        QList<const QWidget*> children;
        for (const QObject* object : parent->children()) {
            const auto* child = qobject_cast<const QWidget*>(object);
            if (child && !child->isWindow() && child->isVisibleTo(window) && !parent->inherits("QAbstractSpinBox")
                && !parent->inherits("QMenuBar"))
                children << child;
        }
        for (const QWidget* child : children) {
            if (!parent->rect().contains(child->geometry()))
                faults << QStringLiteral("%1 reaches outside %2").arg(describe(child), describe(parent));
        }
        for (qsizetype i = 0; i < children.size(); ++i) {
            for (qsizetype j = i + 1; j < children.size(); ++j) {
                const QRect overlap = children[i]->geometry() & children[j]->geometry();
                if (overlap.width() > 1 && overlap.height() > 1)
                    faults << QStringLiteral("%1 overlaps %2").arg(describe(children[i]), describe(children[j]));
            }
        }
    }
    return faults;
}

}  // namespace kelvora::test
