#include "ui/Layout.h"

#include <QGuiApplication>
#include <QPalette>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace kelvora {

void placeTwips(QWidget* widget, int left, int top, int width, int height)
{
    widget->setGeometry(twipsRect(left, top, width, height));
}

QFont arialFont(double points, bool bold)
{
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

void setColors(QWidget* widget, const QColor& background, const QColor& text)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, background);
    palette.setColor(QPalette::Base, background);
    palette.setColor(QPalette::Button, background);
    palette.setColor(QPalette::WindowText, text);
    palette.setColor(QPalette::Text, text);
    palette.setColor(QPalette::ButtonText, text);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

void setTextColor(QWidget* widget, const QColor& text)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, text);
    palette.setColor(QPalette::Text, text);
    widget->setPalette(palette);
}

void useSystemColors(QWidget* widget)
{
    const QPalette system = QGuiApplication::palette();
    QPalette palette = widget->palette();
    for (int group = 0; group < QPalette::NColorGroups; ++group) {
        const auto g = static_cast<QPalette::ColorGroup>(group);
        for (int role = 0; role < QPalette::NColorRoles; ++role) {
            const auto r = static_cast<QPalette::ColorRole>(role);
            if (r != QPalette::NoRole)
                palette.setBrush(g, r, system.brush(g, r));
        }
    }
    widget->setPalette(palette);
}

QMargins expectedFrame(const QWidget* window)
{
    // Until the window is mapped the desktop has not said how wide its frame is.
    const QRect frame = window->frameGeometry();
    const QRect inside = window->geometry();
    if (frame != inside)
        return {inside.left() - frame.left(), inside.top() - frame.top(), frame.right() - inside.right(),
                frame.bottom() - inside.bottom()};
    return {kFrameBorderRoom, kTitleBarRoom, kFrameBorderRoom, kFrameBorderRoom};
}

QSize roomOnScreen(const QWidget* window)
{
    const QScreen* screen = window->screen();
    if (!screen)
        return {QWIDGETSIZE_MAX, QWIDGETSIZE_MAX};
    const QMargins frame = expectedFrame(window);
    const QSize available = screen->availableGeometry().size();
    return {available.width() - frame.left() - frame.right(), available.height() - frame.top() - frame.bottom()};
}

void centreOnScreen(QWidget* window)
{
    if (const QScreen* screen = window->screen()) {
        // The window with its frame in the middle of the available area; where it is larger
        // than the area, its title bar and left edge stay on the screen.
        const QRect available = screen->availableGeometry();
        QRect frame = window->geometry().marginsAdded(expectedFrame(window));
        frame.moveCenter(available.center());
        frame.moveLeft(std::max(frame.left(), available.left()));
        frame.moveTop(std::max(frame.top(), available.top()));
        window->move(frame.topLeft());
    }
}

void keepOnScreen(QWidget* window)
{
    const QScreen* screen = window->screen();
    if (!screen)
        return;
    // Nothing to do while what is known of the window lies on the screen: before the desktop
    // tells its frame, the window itself.
    const QRect available = screen->availableGeometry();
    if (available.contains(window->frameGeometry()))
        return;
    const QRect frame = window->geometry().marginsAdded(expectedFrame(window));
    QPoint corner = frame.topLeft();
    corner.setX(std::max(available.left(), std::min(corner.x(), available.right() + 1 - frame.width())));
    corner.setY(std::max(available.top(), std::min(corner.y(), available.bottom() + 1 - frame.height())));
    if (corner != frame.topLeft())
        window->move(corner);
}

void bringForward(QWidget* window)
{
    if (window->isMinimized())
        window->setWindowState((window->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    window->show();
    window->raise();
    window->activateWindow();
}

}  // namespace kelvora
