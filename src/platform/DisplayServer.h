#pragma once

namespace kelvora {

// Returns once the display server has taken every drawing request the program sent before
// the call: on an X11 display a round trip on Qt's own connection, which the server answers
// only after the requests ahead of it. Elsewhere (Wayland, the offscreen platform of the tests)
// it returns at once. Call it after QWidget::repaint(), which draws and hands the frame to
// the platform, to learn when the frame reached the server.
void waitForDisplayServer();

}  // namespace kelvora
