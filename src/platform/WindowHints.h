#pragma once

class QWidget;

namespace kelvora {

// Wishes for the window manager beyond what Qt's window flags can say. On an X11 desktop they
// are the standard window properties; elsewhere (Wayland, the offscreen platform of the
// tests) they do nothing. Each is asked once the window has its native window and before it
// is first shown.

// No taskbar button and no entry in the pager (_NET_WM_STATE_SKIP_TASKBAR, _SKIP_PAGER).
void askNoTaskbarButton(QWidget* window);

// The user cannot move the window: the window manager's move function is withheld
// (_MOTIF_WM_HINTS without MWM_FUNC_MOVE); closing and the title bar stay.
void askNotMovable(QWidget* window);

}  // namespace kelvora
