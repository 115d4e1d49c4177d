#include "ui/ColorItems.h"

#include "platform/Dialogs.h"
#include "ui/Layout.h"

#include <QWidget>

namespace kelvora {

void chooseBackgroundColor(Dialogs& dialogs, QWidget* parent, std::initializer_list<QWidget*> widgets)
{
    const std::optional<QColor> color =
        dialogs.chooseColor(parent, (*widgets.begin())->palette().color(QPalette::Window));
    if (!color)
        return;
    for (QWidget* widget : widgets) {
        QPalette palette = widget->palette();
        palette.setColor(QPalette::Window, *color);
        palette.setColor(QPalette::Base, *color);
        widget->setPalette(palette);
    }
}

void chooseTextColor(Dialogs& dialogs, QWidget* parent, std::initializer_list<QWidget*> widgets)
{
    const std::optional<QColor> color =
        dialogs.chooseColor(parent, (*widgets.begin())->palette().color(QPalette::WindowText));
    if (!color)
        return;
    for (QWidget* widget : widgets)
        setTextColor(widget, *color);
}

}  // namespace kelvora
