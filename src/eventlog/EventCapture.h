#pragma once

#include "clock/Face.h"
#include "eventlog/EventLogFile.h"

class QWidget;

namespace kelvora {

class MainWindowPort;
struct Platform;

// The times a capture records: nine texts of the face the main window shows now, that is as
// the last tick left them.
EventTexts shownEventTexts(const clock::Face& face);

// One press of "Capture Event Time to File": enables the View Event Log item and appends the
// shown times as one record to "EventLog" in the program directory. Panel 1 then says
// "Event Time Logged" until the next tick writes its own text. When the record cannot be
// written the user is told why in a message box that also shows the times, so they can be
// noted by hand, and panel 1 says "Event Not Logged". Returns whether the record was stored.
bool captureEvent(MainWindowPort& main, const Platform& platform, QWidget* parent);

}  // namespace kelvora
