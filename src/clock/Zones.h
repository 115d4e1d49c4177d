#pragma once

#include <optional>
#include <string>

namespace kelvora::clock {

// How UTC follows from local time: west zones add the offset, east zones subtract it,
// the zone "GMT" has none.
enum class Direction { None, West, East };

// The families of built-in daylight-saving tables.
enum class RuleFamily { None, UnitedStates, UkAndFinland, AustralianEastern };

// A zone index that is missing from the file or is no index of the table shows this zone.
inline constexpr int kDefaultZoneIndex = 7;  // "GMT"
inline constexpr int kZoneCount = 10;

struct ZoneInfo {
    const char* shortName;
    Direction direction;
    int standardOffset;
    int daylightOffset;
    RuleFamily family;
    const char* panelFlagSet;
    const char* panelFlagNotSet;
    int dayBorrowThreshold;  // east zones: hours below which UTC falls on the previous day
    // What the time zone window says of the zone: its entry in the list (shown exactly so,
    // blanks included), its message when the window opens with the zone stored, and its
    // message when the zone is picked.
    const char* listText;
    const char* openingMessage;
    const char* chosenMessage;
};

// The zone table, by index 0 to 9; any other index gives the zone "GMT" (7).
const ZoneInfo& zoneInfo(int index);

// One row of a daylight-saving table: day-of-year numbers of the first and the last day.
struct RuleYear {
    int year;
    int startDay;
    int endDay;
};

// The row of a family's table for a year, if the table has one.
std::optional<RuleYear> ruleYear(RuleFamily family, int year);

// The daylight-saving flag of a family for a local year, day of year and whole local hour.
// Outside the years of its table the flag is not set.
bool daylightSavingFlag(RuleFamily family, int year, int dayOfYear, int hour);

// The zone as it stands on one tick.
struct ZoneState {
    int index = kDefaultZoneIndex;
    Direction direction = Direction::None;
    int offset = 0;                   // whole hours between local time and UTC, 0 to 11
    std::string label;                // "Eastern - 4", "UK + 1", "GMT"
    std::string hoursForGmt;          // "Local + 4 hrs for GMT", "GMT"
    std::string daylightSavingState;  // "DST", "Not DST", "BST", "Not BST", "No DST"
};

// Zone state for a zone index (an index outside 0 to 9, or none, shows the zone "GMT"),
// the local year, day of year and hour.
ZoneState zoneState(std::optional<int> zoneIndex, int year, int dayOfYear, int hour);

}  // namespace kelvora::clock
