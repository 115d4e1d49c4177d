#pragma once

#include <QIcon>

namespace kelvora {

// The program's icon for its windows: the PNG sizes rendered from the SVG picture at build
// time and compiled in. The desktop gets every size in the window's icon property; nothing
// is decoded before a size is asked for, and no SVG engine is loaded for it.
QIcon programIcon();

}  // namespace kelvora
