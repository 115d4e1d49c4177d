#pragma once

#include "clock/LocalTime.h"
#include "clock/Zones.h"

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

// "hh:mm:ss  UTC"
std::string utcTimeText(const UtcDateTime& utc);

// "yyyy/mm/dd UTC"
std::string utcDateText(const UtcDateTime& utc);

}  // namespace kelvora::clock
