#include "clock/Zones.h"

#include <array>
#include <cstdlib>
#include <span>

namespace kelvora::clock {

namespace {

// The list texts are shown exactly so, blanks included: " Hawaii-Aleutian" begins with a
// blank, the Finland entry ends with eight, and the AEST one has none after its semicolon.
constexpr std::array<ZoneInfo, kZoneCount> kZones{{
    {"UK", Direction::East, 0, 1, RuleFamily::UkAndFinland, "BST", "Not BST", 1,
     "(GMT - 00:00) Greenwich Mean Time: Dublin, Edinburgh, Lisbon, London",
     "Kelvora is currently set to GMT Time Zone with DST", "GMT Time Zone set"},
    {"Atlantic", Direction::West, 4, 4, RuleFamily::None, "No DST", "No DST", 0,
     "(GMT - 04:00) Atlantic Time (Canada)",
     "Kelvora is currently set to Atlantic Time Zone", "Atlantic Time Zone set"},
    {"Eastern", Direction::West, 5, 4, RuleFamily::UnitedStates, "DST", "Not DST", 0,
     "(GMT - 05:00) Eastern Time (US & Canada)",
     "Kelvora is currently set to Eastern Time Zone", "Eastern Time Zone set"},
    {"Central", Direction::West, 6, 5, RuleFamily::UnitedStates, "DST", "Not DST", 0,
     "(GMT - 06:00) Central Time (US & Canada)",
     "Kelvora is currently set to Central Time Zone", "Central Time Zone set"},
    {"Mountain", Direction::West, 7, 6, RuleFamily::UnitedStates, "DST", "Not DST", 0,
     "(GMT - 07:00) Mountain Time (US & Canada)",
     "Kelvora is currently set to Mountain Time Zone", "Mountain Time Zone set"},
    {"Pacific", Direction::West, 8, 7, RuleFamily::UnitedStates, "DST", "Not DST", 0,
     "(GMT - 08:00) Pacific Time (US & Canada); Tijuana",
     "Kelvora is currently set to Pacific Time Zone", "Pacific Time Zone set"},
    {"Hawaii-A", Direction::West, 10, 9, RuleFamily::UnitedStates, "DST", "Not DST", 0,
     " Hawaii-Aleutian",
     "Kelvora is currently set to Hawaii-Aleutian Time Zone", "Hawaii-Aleutian Time Zone set"},
    {"GMT", Direction::None, 0, 0, RuleFamily::None, "No DST", "No DST", 0,
     "(GMT) Casablanca, Monrovia",
     "Kelvora is currently set to GMT", "GMT set"},
    {"Finland", Direction::East, 2, 3, RuleFamily::UkAndFinland, "DST", "Not DST", 3,
     "(GMT + 03:00) Finland        ",
     "Kelvora is currently set to Finland Time Zone", "Finland Time Zone set"},
    // The AEST table lists the southern winter: its flag set means standard time.
    {"AEST", Direction::East, 10, 11, RuleFamily::AustralianEastern, "Not DST", "DST", 11,
     "(GMT + 10:00) Australian Eastern Standard Time (AEST);New South Wales, Victoria",
     "Kelvora is currently set to Australian Eastern Standard Time Zone",
     "Australian Eastern Standard Time Zone set"},
}};

// First Sunday of April to last Sunday of October.
constexpr RuleYear kUnitedStates[] = {
    {2002, 97, 300}, {2003, 96, 299}, {2004, 95, 305}, {2005, 93, 303}, {2006, 92, 302},
    {2007, 91, 301}, {2008, 97, 300}, {2009, 95, 298}, {2010, 94, 304},
};

constexpr RuleYear kUkAndFinland[] = {
    {2002, 120, 304},
    {2003, 120, 304},
    {2004, 121, 305},
};

// Period of standard time.
constexpr RuleYear kAustralianEastern[] = {
    {2002, 89, 300},
    {2003, 88, 299},
    {2004, 86, 305},
};

std::span<const RuleYear> table(RuleFamily family)
{
    switch (family) {
    case RuleFamily::UnitedStates:
        return kUnitedStates;
    case RuleFamily::UkAndFinland:
        return kUkAndFinland;
    case RuleFamily::AustralianEastern:
        return kAustralianEastern;
    case RuleFamily::None:
        break;
    }
    return {};
}

}  // namespace

const ZoneInfo& zoneInfo(int index)
{
    if (index < 0 || index >= kZoneCount)
        index = kDefaultZoneIndex;
    return kZones[static_cast<size_t>(index)];
}

std::optional<RuleYear> ruleYear(RuleFamily family, int year)
{
    for (const RuleYear& row : table(family)) {
        if (row.year == year)
            return row;
    }
    return std::nullopt;
}

bool daylightSavingFlag(RuleFamily family, int year, int dayOfYear, int hour)
{
    const std::optional<RuleYear> row = ruleYear(family, year);
    if (!row)
        return false;
    // The switch happens at 02:00 by the local clock; only the whole hour counts.
    return (dayOfYear > row->startDay && dayOfYear < row->endDay)
        || (dayOfYear == row->startDay && hour > 1.99)
        || (dayOfYear == row->endDay && hour < 2);
}

ZoneState zoneState(std::optional<int> zoneIndex, int year, int dayOfYear, int hour)
{
    ZoneState state;
    state.index = (zoneIndex && *zoneIndex >= 0 && *zoneIndex < kZoneCount) ? *zoneIndex
                                                                            : kDefaultZoneIndex;
    const ZoneInfo& zone = zoneInfo(state.index);
    state.direction = zone.direction;

    const bool flag = zone.family != RuleFamily::None
        && daylightSavingFlag(zone.family, year, dayOfYear, hour);
    const bool daylightSaving =
        zone.family == RuleFamily::AustralianEastern ? !flag : flag;
    state.offset = daylightSaving ? zone.daylightOffset : zone.standardOffset;
    state.daylightSavingState = flag ? zone.panelFlagSet : zone.panelFlagNotSet;

    const std::string n = std::to_string(state.offset);
    switch (zone.direction) {
    case Direction::West:
        state.label = std::string(zone.shortName) + " - " + n;
        state.hoursForGmt = "Local + " + n + " hrs for GMT";
        break;
    case Direction::East:
        state.label = std::string(zone.shortName) + " + " + n;
        state.hoursForGmt = "Local - " + n + " hrs for GMT";
        break;
    case Direction::None:
        state.label = "GMT";
        state.hoursForGmt = "GMT";
        break;
    }
    return state;
}

int utcOffsetSeconds(const ZoneState& zone)
{
    switch (zone.direction) {
    case Direction::West:
        return -zone.offset * 3600;
    case Direction::East:
        return zone.offset * 3600;
    case Direction::None:
        break;
    }
    return 0;
}

std::string offsetHoursText(int offsetSeconds)
{
    const long long minutes = std::llabs(offsetSeconds) / 60;
    std::string text = std::to_string(minutes / 60);
    if (minutes % 60 != 0) {
        text += ':';
        if (minutes % 60 < 10)
            text += '0';
        text += std::to_string(minutes % 60);
    }
    return text;
}

ZoneState computerZoneState(const ComputerZone& zone)
{
    ZoneState state;
    state.index = kComputerZoneIndex;
    state.offset = static_cast<int>(std::llabs(zone.offsetSeconds) / 3600);
    state.daylightSavingState = zone.daylightTime ? "DST" : "Not DST";
    // The face's texts are plain ASCII; a zone without a usable abbreviation is "Local". Where
    // the zone database has no name for a zone, only its offset ("+0545"), the offset follows
    // anyway: the zone is called "UTC", as in "UTC + 5:45", never "+0545 + 5:45".
    std::string abbreviation;
    for (const char c : zone.abbreviation) {
        if (c > 0x20 && c < 0x7f)
            abbreviation += c;
    }
    if (abbreviation.empty())
        abbreviation = "Local";
    else if (abbreviation.front() == '+' || abbreviation.front() == '-'
             || (abbreviation.front() >= '0' && abbreviation.front() <= '9'))
        abbreviation = "UTC";
    const std::string n = offsetHoursText(zone.offsetSeconds);
    // Whole minutes decide: an offset under a minute shows as none.
    if (std::llabs(zone.offsetSeconds) < 60) {
        state.direction = Direction::None;
        state.label = abbreviation;
        state.hoursForGmt = "GMT";
    } else if (zone.offsetSeconds < 0) {
        state.direction = Direction::West;
        state.label = abbreviation + " - " + n;
        state.hoursForGmt = "Local + " + n + " hrs for GMT";
    } else {
        state.direction = Direction::East;
        state.label = abbreviation + " + " + n;
        state.hoursForGmt = "Local - " + n + " hrs for GMT";
    }
    return state;
}

bool zoneDisagreesWithClock(std::int64_t faceMinusClockSeconds)
{
    return faceMinusClockSeconds >= kZoneClockToleranceSeconds
        || faceMinusClockSeconds <= -kZoneClockToleranceSeconds;
}

std::string spanText(std::int64_t seconds)
{
    // No clock is off by more than a few centuries; a wilder figure is shown as that much.
    std::int64_t left = seconds < 0 ? (seconds < -10'000'000'000 ? 10'000'000'000 : -seconds)
                                    : (seconds > 10'000'000'000 ? 10'000'000'000 : seconds);
    const std::int64_t hours = left / 3600;
    left -= hours * 3600;
    const std::int64_t minutes = left / 60;
    left -= minutes * 60;
    std::string text;
    const auto part = [&text](std::int64_t value, const char* unit) {
        if (value == 0)
            return;
        if (!text.empty())
            text += ' ';
        text += std::to_string(value) + ' ' + unit;
    };
    part(hours, "h");
    part(minutes, "min");
    part(left, "s");
    return text.empty() ? std::string("0 s") : text;
}

std::string zoneClockToolTip(std::int64_t faceMinusClockSeconds, const std::string& zoneText)
{
    return "The time zone in force (" + zoneText + ") gives a UTC " + spanText(faceMinusClockSeconds)
        + (faceMinusClockSeconds < 0 ? " behind" : " ahead of") + " the system clock's.\n"
        + "Click here to use the computer's time zone instead.";
}

}  // namespace kelvora::clock
