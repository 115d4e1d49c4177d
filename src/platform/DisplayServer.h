#pragma once

namespace kelvora {

// Returns once the display server has taken every drawing request the program sent before
// the call: on an X11 display a round trip on Qt's own connection, which the server answers
// only after the requests ahead of it. Elsewhere it returns at once: the offscreen platform of
// the tests has no server, and on Wayland Qt 6.4 offers no handle on its connection (the frame
// goes to the compositor when the event loop next runs). Call it after QWidget::repaint(),
// which draws and hands the frame to the platform, to learn when the frame reached the server.
void waitForDisplayServer();

// Whether the desktop alone decides where a window opens, whether it stays on top, which
// window comes to the front and which keys reach a program without the focus: true on
// Wayland, where a program may only ask. Window positions, the window manager hints of
// platform/WindowHints and desktop-wide keys are then the desktop's, and a window comes to
// the front only where the compositor grants it (xdg-activation).
bool desktopDecidesPlacement();

}  // namespace kelvora
