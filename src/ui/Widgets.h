#pragma once

#include <QString>

#include <string_view>

class QAction;
class QFont;
class QGroupBox;
class QLabel;
class QLineEdit;
class QWidget;

namespace kelvora {

// The parts the windows are built of, each made one way for every window that has it.

// The parts every window with an options menu and a big display shares (the stop watch, the
// alarm clocks), named by what they are; objectName() keeps the documented name.
enum class OptionsWindowPart {
    MenuBar,              // MenuBar
    BackgroundColorItem,  // mnuBackgroundColorItem
    ForegroundColorItem,  // mnuForegroundColorItem
    Client,               // Client: the area below the menu bar
    BigDisplay,           // Display: the big time display
};

constexpr std::string_view objectName(OptionsWindowPart part)
{
    switch (part) {
    case OptionsWindowPart::MenuBar: return "MenuBar";
    case OptionsWindowPart::BackgroundColorItem: return "mnuBackgroundColorItem";
    case OptionsWindowPart::ForegroundColorItem: return "mnuForegroundColorItem";
    case OptionsWindowPart::Client: return "Client";
    case OptionsWindowPart::BigDisplay: return "Display";
    }
    return {};
}

// A place in twips: left, top, width, height within the parent.
struct TwipsRect {
    int left;
    int top;
    int width;
    int height;
};

// A frame with a caption, announced to assistive technology by its own caption (a frame
// inside another would otherwise borrow the outer one's).
QGroupBox* makeFrame(QWidget* parent, const char* objectName, const char* caption, const TwipsRect& place);

// A display label: a value in bold Arial, centred in a single border, in the desktop's
// highlight colours. description says what it shows, for assistive technology.
QLabel* makeDisplayLabel(QLabel* label, const char* objectName, const TwipsRect& place, double points,
                         const char* description);

// The big time display of the alarm windows and the stop watch ("Display"): bold Courier New
// of 42 points, centred in a single border.
QLabel* makeBigDisplay(QWidget* parent, const TwipsRect& place, const char* description);

// An edit box whose text comes only from typing through its key filter: no context menu, no
// drops, no input method, no middle-button paste.
void acceptTypingOnly(QLineEdit* box);

// The two colour items of a tool window's "&Options" menu.
struct ColorMenuItems {
    QAction* background = nullptr;  // mnuBackgroundColorItem
    QAction* foreground = nullptr;  // mnuForegroundColorItem
};

// Lays a tool window out as its menu bar ("MenuBar") with an "&Options" menu of the two colour
// items over a client area ("Client") of the given size in twips, and returns the client area.
QWidget* buildOptionsMenuAndClient(QWidget* window, const char* menuName, const char* backgroundCaption,
                                   const char* foregroundCaption, int clientWidthTwips, int clientHeightTwips,
                                   ColorMenuItems& items);

}  // namespace kelvora
