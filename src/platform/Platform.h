#pragma once

#include <QString>

namespace kelvora {

class Beeper;
class Clock;
class ClockDiscipline;
class Dialogs;
class Notifier;
class ProgramLauncher;

// Everything the program touches outside itself, handed to the windows that need it.
// The product fills it with the real parts; tests with their doubles and a temporary
// program directory. The objects are owned by whoever builds the Platform and outlive
// every window. Whoever builds one checks it with requireComplete(), so the windows can rely
// on every seam being there.
struct Platform {
    // The folder of "Zone", "Userlongitude", "EventLog" and every file the program keeps:
    // beside the program where the user may write there, else the user's data folder.
    QString dataDir;
    const Clock* clock = nullptr;
    Beeper* beeper = nullptr;
    Dialogs* dialogs = nullptr;
    ProgramLauncher* launcher = nullptr;  // the desktop's calculator, editor, word processor
    // Whether dataDir is the program's own folder, where the files are documented to live;
    // false when they follow the user (a system install, a folder not the user's).
    bool dataBesideProgram = true;
    // The kernel's word on how far the system clock can be trusted.
    const ClockDiscipline* discipline = nullptr;
    // The desktop's notifications, for the sky alarms.
    Notifier* notifier = nullptr;

    // Ends the program with a message naming the first seam that is missing.
    const Platform& requireComplete() const;
};

}  // namespace kelvora
