#include "clock/Zones.h"

#include <array>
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

}  // namespace kelvora::clock
