#pragma once

#include <QString>

namespace kelvora {

// Registers the map picture and the information text with Qt's resource system; safe to call
// any number of times.
void initAccessoryResources();

}  // namespace kelvora
