#pragma once

// Checks that a window shows every text whole: each label, button, check box, option button
// and line edit has room for its text in its own font, each control lies inside its parent,
// and no two sibling controls overlap. Each returns a line per fault, empty when all is well.

#include <QAbstractButton>
#include <QCheckBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>
#include <QStyle>
#include <QScrollBar>
#include <QStyleOption>
#include <QTreeWidget>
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
    auto check = [&](const QWidget* widget, const QString& text, const QRect& room, bool wraps = false) {
        if (text.isEmpty())
            return;
        const QFontMetrics metrics(widget->font());
        if (wraps) {
            // A wrapping label needs the height of its text broken at its width.
            const QRect needed = metrics.boundingRect(QRect(0, 0, room.width(), 1 << 20), Qt::TextWordWrap, text);
            if (needed.width() > room.width() || needed.height() > room.height())
                faults << QStringLiteral("%1 \"%2\" needs %3x%4 wrapped, has %5x%6")
                              .arg(describe(widget), text)
                              .arg(needed.width()).arg(needed.height()).arg(room.width()).arg(room.height());
            return;
        }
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
            check(label, label->text().remove(QLatin1Char('&')), label->contentsRect(), label->wordWrap());
    }
    for (const QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
        // Push buttons, check boxes and option buttons; a tool button shows an icon or its
        // own menu arrow and has no contents rectangle of its own.
        const QStyle::SubElement contents = qobject_cast<const QRadioButton*>(button)  ? QStyle::SE_RadioButtonContents
                                            : qobject_cast<const QCheckBox*>(button)   ? QStyle::SE_CheckBoxContents
                                            : qobject_cast<const QPushButton*>(button) ? QStyle::SE_PushButtonContents
                                                                                        : QStyle::SE_CustomBase;
        if (contents == QStyle::SE_CustomBase || !button->isVisibleTo(window))
            continue;
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        option.icon = button->icon();
        option.iconSize = button->iconSize();
        option.rect = button->rect();
        QRect room = button->style()->subElementRect(contents, &option, button);
        if (contents == QStyle::SE_PushButtonContents && !button->icon().isNull())
            room.setLeft(room.left() + button->iconSize().width() + 4);  // the icon and its gap
        check(button, button->text().remove(QLatin1Char('&')), room);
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

// The cells of a list whose text does not fit its column, and the rows it does not show.
inline QStringList clippedRows(const QTreeWidget* list)
{
    QStringList faults;
    if (list->verticalScrollBar()->isVisible())
        faults << QStringLiteral("%1 scrolls").arg(list->objectName());
    const QFontMetrics metrics(list->font());
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = list->topLevelItem(i);
        const QRect row = list->visualItemRect(item);
        if (row.isEmpty() || !list->viewport()->rect().contains(row))
            faults << QStringLiteral("%1 does not show row %2 (%3,%4 %5x%6 in %7x%8)")
                          .arg(list->objectName()).arg(i).arg(row.x()).arg(row.y()).arg(row.width()).arg(row.height())
                          .arg(list->viewport()->width()).arg(list->viewport()->height());
        for (int column = 0; column < list->columnCount(); ++column) {
            // The text and the margins of the item's focus frame on either side.
            const int needed = metrics.horizontalAdvance(item->text(column)) + 6;
            const int room = std::min(list->columnWidth(column), list->viewport()->width() - list->columnViewportPosition(column));
            if (needed > room)
                faults << QStringLiteral("%1 \"%2\" needs %3, has %4").arg(list->objectName(), item->text(column)).arg(needed).arg(room);
        }
    }
    return faults;
}

// The same for every list of rows in a window.
inline QStringList clippedRows(const QWidget* window)
{
    QStringList faults;
    for (const QTreeWidget* list : window->findChildren<QTreeWidget*>()) {
        if (list->isVisibleTo(window))
            faults << clippedRows(list);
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
