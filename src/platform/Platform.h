#pragma once

#include <QString>

namespace kelvora {

class Beeper;
class Clock;
class Dialogs;

// Everything the program touches outside itself, handed to the windows that need it.
// The product fills it with the real parts; tests with their doubles and a temporary
// program directory. The objects are owned by whoever builds the Platform and outlive
// every window.
struct Platform {
    QString programDir;  // where "Zone", "Userlongitude" and "EventLog" live
    const Clock* clock = nullptr;
    Beeper* beeper = nullptr;
    Dialogs* dialogs = nullptr;
};

}  // namespace kelvora
