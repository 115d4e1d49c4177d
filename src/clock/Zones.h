#pragma once

#include <cstdint>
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

// The index a zone state carries when it is the computer's own zone, none of the ten.
inline constexpr int kComputerZoneIndex = -1;

// The zone as it stands on one tick.
struct ZoneState {
    int index = kDefaultZoneIndex;    // 0 to 9, or kComputerZoneIndex
    Direction direction = Direction::None;
    int offset = 0;                   // whole hours between local time and UTC, 0 to 11
                                      // (the computer's zone: the whole hours of its offset)
    std::string label;                // "Eastern - 4", "UK + 1", "GMT"
    std::string hoursForGmt;          // "Local + 4 hrs for GMT", "GMT"
    std::string daylightSavingState;  // "DST", "Not DST", "BST", "Not BST", "No DST"
};

// Zone state for a zone index (an index outside 0 to 9, or none, shows the zone "GMT"),
// the local year, day of year and hour.
ZoneState zoneState(std::optional<int> zoneIndex, int year, int dayOfYear, int hour);

// Local time minus UTC in seconds for a zone state of the ten zones: east zones ahead,
// west zones behind, "GMT" none.
int utcOffsetSeconds(const ZoneState& zone);

// The computer's own zone at one instant, as the system's zone database gives it.
struct ComputerZone {
    std::string abbreviation;  // "EDT", "IST", "+0545"
    int offsetSeconds = 0;     // local time minus UTC: east of Greenwich positive
    bool daylightTime = false;
};

// An offset's size as hours, with the minutes only where there are any: "4", "5:30", "12:45".
std::string offsetHoursText(int offsetSeconds);

// The zone state of the computer's zone, in the patterns of the ten: "EDT - 4" and
// "Local + 4 hrs for GMT" west of Greenwich, "IST + 5:30" and "Local - 5:30 hrs for GMT" east
// of it, the abbreviation alone and "GMT" at offset zero; "DST" or "Not DST".
ZoneState computerZoneState(const ComputerZone& zone);

// The text the clock's synchronisation panel shows in place of its state while the zone in
// force gives a UTC a minute or more away from the system clock's.
inline constexpr const char* kZoneClockText = "ZONE \u2260 CLOCK";
inline constexpr std::int64_t kZoneClockToleranceSeconds = 60;

// Whether a UTC this many seconds away from the system clock's (face minus clock) calls for
// the warning.
bool zoneDisagreesWithClock(std::int64_t faceMinusClockSeconds);

// A span of time in words, its parts that are not zero: "4 h", "5 h 30 min", "1 min 5 s".
std::string spanText(std::int64_t seconds);

// What the warning means, one sentence a line: by how much and which way the zone's UTC is
// off, and what to do about it. zoneText is the zone as the face shows it ("Eastern - 5").
std::string zoneClockToolTip(std::int64_t faceMinusClockSeconds, const std::string& zoneText);

}  // namespace kelvora::clock
