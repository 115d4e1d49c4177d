#pragma once

#include "clock/EventStamp.h"
#include "clock/Face.h"
#include "formats/EventLogRecord.h"

class QWidget;

namespace kelvora {

class MainWindowPort;
struct Platform;

// The times a capture records: nine texts of the face the main window shows now, that is as
// the last tick left them.
EventTexts shownEventTexts(const clock::Face& face);

// The moment of a capture: the system clock is read first, to the millisecond, then the
// kernel's word on its error. Whoever handles the user's action calls this before anything
// else, so the moment is that of the action, not of the work that follows it.
clock::EventInstant readEventInstant(const Platform& platform, clock::CaptureMethod method);

// Whether the log window holds "EventLog": while it shows the log, the log does not change
// under it, and the records of new captures wait beside it (WaitingEvents) until it closes.
enum class LogAccess { Free, HeldByWindow };

// One capture at the instant given: enables the View Event Log item, appends the shown times
// as one record to "EventLog" in the program directory (to "EventLog.waiting" while the log
// window holds the log, or while older records wait) and the instant as one line to
// "EventLog.csv" beside it. Panel 1 then says "Event Time Logged" until the next tick writes
// its own text. When either cannot be written the user is told which and why in one message
// box that also shows the times, so they can be noted by hand, and panel 1 says "Event Not
// Logged". Returns whether both were stored.
bool captureEvent(MainWindowPort& main, const Platform& platform, QWidget* parent,
                  const clock::EventInstant& instant, LogAccess access);

}  // namespace kelvora
