#pragma once

#include "clock/SkyNight.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kelvora::clock {

// What a sky alarm rings at: an event of the Sun or the Moon, or one of a target's; every sky
// event but solar midnight.
inline constexpr std::array<SkyEventKind, 12> kSkyAlarmEvents = {
    SkyEventKind::Sunset,           SkyEventKind::CivilDusk,    SkyEventKind::NauticalDusk,
    SkyEventKind::AstronomicalDusk, SkyEventKind::AstronomicalDawn, SkyEventKind::NauticalDawn,
    SkyEventKind::CivilDawn,        SkyEventKind::Sunrise,      SkyEventKind::Moonrise,
    SkyEventKind::Moonset,          SkyEventKind::Transit,      SkyEventKind::Rising,
};

inline constexpr bool isTargetEvent(SkyEventKind event)
{
    return event == SkyEventKind::Transit || event == SkyEventKind::Rising;
}

inline constexpr int kSkyAlarmMostOffsetMinutes = 180;
// The altitudes a target may be awaited at, degrees: from the horizon up to below the zenith.
inline constexpr double kSkyAlarmLowestAltitude = 0.0;
inline constexpr double kSkyAlarmHighestAltitude = 89.9;

// One sky alarm: it rings offsetMinutes after its event (before it where negative).
struct SkyAlarm {
    SkyEventKind event = SkyEventKind::Sunset;
    int offsetMinutes = 0;  // -180 to +180
    bool on = true;
    std::string target;     // target events: the name of a target in "Targets"; else empty
    double altitude = 0.0;  // Rising: degrees, kSkyAlarmLowestAltitude to kSkyAlarmHighestAltitude

    bool operator==(const SkyAlarm&) const = default;
};

// The event's name in "SkyAlarms": "sunset", "civil dusk", "nautical dusk", "astronomical
// dusk", "astronomical dawn", "nautical dawn", "civil dawn", "sunrise", "moonrise", "moonset",
// "transit", "rising".
std::string_view skyAlarmEventName(SkyEventKind event);
// The event of a stored name, read regardless of case and outer blanks; none for any other.
std::optional<SkyEventKind> skyAlarmEventNamed(std::string_view name);

// One line of "SkyAlarms" as read: its text as stored (without the line end) and the alarm it
// holds, none when the line is damaged.
struct SkyAlarmLine {
    std::string text;
    std::optional<SkyAlarm> alarm;
};

// The "SkyAlarms" file: one alarm a line, fields separated by TAB: the event's name, the
// offset in whole minutes ("-30", "0", "15"), "on" or "off", and for a transit the target's
// name, for a rising the target's name and the altitude in degrees ("30", "12.5"); lines end in
// CR LF. Read tolerantly: LF alone ends a line too, blanks around the fields, a '+' before the
// offset and either case are allowed; blank lines are skipped; every other line that holds no
// alarm (an unknown event, an offset beyond 180 minutes, a missing or surplus field, a name not
// fit for a target, text not UTF-8) is kept as damaged.
std::vector<SkyAlarmLine> parseSkyAlarmsFile(std::string_view bytes);

// The line an alarm is written as, without the line end.
std::string skyAlarmFileLine(const SkyAlarm& alarm);

// The whole file: each line's text (a damaged one as it was read) and CR LF.
std::string skyAlarmsFileText(const std::vector<SkyAlarmLine>& lines);

}  // namespace kelvora::clock
