#include "clock/Utc.h"

#include <chrono>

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

namespace {

// Days from 1970-01-01 to a date; a month outside 1 to 12 counts on into the years around.
std::int64_t daysSinceEpoch(int year, int month, int day)
{
    using namespace std::chrono;
    const int monthsFromJanuary = month - 1;
    const int yearsOn = monthsFromJanuary >= 0 ? monthsFromJanuary / 12 : (monthsFromJanuary - 11) / 12;
    const int monthOfYear = monthsFromJanuary - yearsOn * 12 + 1;
    const year_month_day first{std::chrono::year{year + yearsOn},
                               std::chrono::month{static_cast<unsigned>(monthOfYear)}, std::chrono::day{1}};
    return sys_days{first}.time_since_epoch().count() + (day - 1);
}

}  // namespace

UtcDateTime toUtc(const LocalDateTime& local, int offsetSeconds)
{
    using namespace std::chrono;
    const std::int64_t localSeconds = daysSinceEpoch(local.year, local.month, local.day) * 86'400
        + local.hour * 3'600 + local.minute * 60 + local.second;
    const std::int64_t utcSeconds = localSeconds - offsetSeconds;
    std::int64_t days = utcSeconds / 86'400;
    std::int64_t ofDay = utcSeconds % 86'400;
    if (ofDay < 0) {
        ofDay += 86'400;
        days -= 1;
    }
    const year_month_day date{sys_days{std::chrono::days{days}}};
    return {static_cast<int>(date.year()), static_cast<int>(static_cast<unsigned>(date.month())),
            static_cast<int>(static_cast<unsigned>(date.day())), static_cast<int>(ofDay / 3'600),
            static_cast<int>(ofDay / 60 % 60), static_cast<int>(ofDay % 60)};
}

std::int64_t secondsSinceEpoch(const UtcDateTime& utc)
{
    return daysSinceEpoch(utc.year, utc.month, utc.day) * 86'400 + utc.hour * 3'600 + utc.minute * 60
        + utc.second;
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
