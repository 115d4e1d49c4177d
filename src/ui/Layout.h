#pragma once

#include <QColor>
#include <QFont>
#include <QMargins>
#include <QPointer>
#include <QRect>

#include <QWidget>

namespace kelvora {

// Windows are laid out in twips, 1/1440 inch: 15 twips to a pixel at 96 dots per inch.
constexpr int twipsToPixels(int twips)
{
    // To the nearest pixel, the same way on both sides of zero (-480 twips is -32 pixels).
    return twips >= 0 ? (twips + 7) / 15 : -((-twips + 7) / 15);
}

inline QRect twipsRect(int left, int top, int width, int height)
{
    return {twipsToPixels(left), twipsToPixels(top), twipsToPixels(width), twipsToPixels(height)};
}

// Places a child at left, top with width × height, all in twips of its parent.
void placeTwips(QWidget* widget, int left, int top, int width, int height);

// Arial at a point size such as 8.25, 9.75 or 12.
QFont arialFont(double points, bool bold = false);

// Fills a widget's background and sets its text colour.
void setColors(QWidget* widget, const QColor& background, const QColor& text);

// Sets the text colour alone, the background staying that of the parent.
void setTextColor(QWidget* widget, const QColor& text);

// Gives a widget the desktop's own colours in every role, so that no colour of the window
// it sits in reaches it.
void useSystemColors(QWidget* widget);

// The room a desktop's frame takes around a window, in the window's own pixels, counted on
// before the window is mapped: a title bar above, a border on the other sides.
constexpr int kTitleBarRoom = 32;
constexpr int kFrameBorderRoom = 4;

// The frame a window has on screen, or while it is not yet mapped the room counted on.
QMargins expectedFrame(const QWidget* window);

// The largest size a window can take with its frame on the available area of its screen.
QSize roomOnScreen(const QWidget* window);

// Places a window with its frame in the middle of its screen's available area, its title bar
// kept on the screen.
void centreOnScreen(QWidget* window);

// Moves a window the least way that puts it with its frame inside its screen's available
// area, its title bar first where it is larger.
void keepOnScreen(QWidget* window);

// Shows a window, or brings an open one to the front, restoring it when minimised.
void bringForward(QWidget* window);

// The one way a menu item opens a tool window. An open window comes forward (restored if it
// was minimised); a hidden one that keeps its state is shown again; one that was never made,
// or was closed and is being destroyed, is made anew by make(), which may return nullptr when
// there is nothing to show. Returns the window shown, or nullptr.
template <class Window, class Make>
Window* openOrRaise(QPointer<Window>& slot, Make&& make)
{
    if (!slot || (slot->testAttribute(Qt::WA_DeleteOnClose) && !slot->isVisible()))
        slot = make();
    if (slot)
        bringForward(slot);
    return slot;
}

}  // namespace kelvora
