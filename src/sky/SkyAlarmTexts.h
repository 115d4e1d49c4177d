#pragma once

#include "formats/SkyAlarmsFile.h"
#include "sky/SkyAlarmSchedule.h"

#include <QString>

namespace kelvora {

// The words of the sky alarms, for their list, their editor and their notices.

// An event of the sky by its name, as Tonight lists it and the alarms' editor offers it:
// "Sunset", "Civil dusk", ..., "Solar midnight", ..., "Transit of a target", "Target rising
// above an altitude".
QString skyEventCaption(clock::SkyEventKind event);

// The event of one alarm in a sentence: "sunset", "the transit of Vega", "Vega rising above
// 30°".
QString skyAlarmEventPhrase(const clock::SkyAlarm& alarm);

// The same, beginning a sentence or a cell: "Sunset", "The transit of Vega".
QString skyAlarmEventTitle(const clock::SkyAlarm& alarm);

// The offset on its own: "at the event", "30 min before", "1 min after".
QString skyAlarmOffsetText(int offsetMinutes);

// When the alarm rings, as a sentence: "At sunset", "30 minutes before the transit of Vega",
// "1 minute after Vega rising above 30°".
QString skyAlarmWhenText(const clock::SkyAlarm& alarm);

// Why an alarm does not ring, for its row in the list; empty for an armed one.
QString skyAlarmStandingText(SkyAlarmStanding standing);

}  // namespace kelvora
