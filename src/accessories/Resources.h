#pragma once

#include <QString>

namespace kelvora {

// Registers the map picture and the information text (and the program's icon) with Qt's
// resource system; safe to call any number of times.
void initAccessoryResources();

// The program's icon, for windows of their own that show it.
QString programIconPath();

}  // namespace kelvora
