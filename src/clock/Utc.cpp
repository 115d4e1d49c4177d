#include "clock/Utc.h"

namespace kelvora::clock {

UtcDateTime toUtc(const LocalDateTime& local, const ZoneState& zone)
{
    UtcDateTime utc{local.year, local.month, local.day, local.hour, local.minute, local.second};

    switch (zone.direction) {
    case Direction::East:
        if (utc.hour < zoneInfo(zone.index).dayBorrowThreshold) {
            utc.hour += 24;
            utc.day -= 1;
        }
        utc.hour -= zone.offset;
        break;
    case Direction::West:
        utc.hour += zone.offset;
        break;
    case Direction::None:
        break;
    }
    if (utc.hour > 23) {
        utc.hour -= 24;
        utc.day += 1;
    }

    const int localMonthLength = monthLength(local.month, local.year);
    if (utc.day > localMonthLength) {
        utc.day -= localMonthLength;
        utc.month += 1;
    }
    if (utc.day == 0) {
        utc.month -= 1;
        if (utc.month == 0) {
            utc.month = 12;
            utc.year -= 1;
        }
        utc.day = monthLength(utc.month, local.year);
    }
    if (utc.month > 12) {
        utc.month = 1;
        utc.year += 1;
    }
    return utc;
}

std::string utcTimeText(const UtcDateTime& utc)
{
    return timeOfDayText(utc.hour, utc.minute, utc.second) + "  UTC";
}

std::string utcDateText(const UtcDateTime& utc)
{
    return dateText(utc.year, utc.month, utc.day) + " UTC";
}

}  // namespace kelvora::clock
