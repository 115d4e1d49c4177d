#pragma once

#include "clock/LocalTime.h"
#include "clock/Zones.h"

#include <cstdint>
#include <string>

namespace kelvora::clock {

struct UtcDateTime {
    int year = 2000;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
};

// Local date and time to UTC with a zone's offset and direction. The offset never exceeds
// 11 hours, so the date moves by one day at most; February's length follows the local
// year by the clock's leap-year rule.
UtcDateTime toUtc(const LocalDateTime& local, const ZoneState& zone);

// Local date and time to UTC by an offset in seconds (local time minus UTC), by the
// Gregorian calendar: the computer's own zone, whose offset may hold half and quarter hours.
UtcDateTime toUtc(const LocalDateTime& local, int offsetSeconds);

// Seconds from 1970-01-01 00:00:00 UTC to a UTC date and time of the Gregorian calendar; a day
// past the end of its month counts on into the next.
std::int64_t secondsSinceEpoch(const UtcDateTime& utc);

// "hh:mm:ss  UTC"
std::string utcTimeText(const UtcDateTime& utc);

// "yyyy/mm/dd UTC"
std::string utcDateText(const UtcDateTime& utc);

}  // namespace kelvora::clock
