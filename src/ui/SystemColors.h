#pragma once

#include <QColor>

namespace kelvora {

// The desktop's colours by role, numbered as the system colour indices the windows are
// described with.
enum class SystemColor {
    ScrollBar = 0,
    ActiveTitleBar = 2,
    InactiveTitleBar = 3,
    WindowBackground = 5,
    MenuText = 7,
    TitleBarText = 9,
    ActiveBorder = 10,
    Highlight = 13,
    HighlightText = 14,
    ButtonFace = 15,
};

// The colour of a role in the application's current palette.
QColor systemColor(SystemColor role);

}  // namespace kelvora
