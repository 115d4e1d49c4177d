#pragma once

#include "clock/ClockError.h"
#include "clock/Sidereal.h"

#include <cstdint>
#include <string>

namespace kelvora::clock {

// How a capture was made.
enum class CaptureMethod { Button, Key, Remote };

// The moment of a capture as the system clock gave it, with the clock's error at that moment.
struct EventInstant {
    std::int64_t utcMsecs = 0;     // milliseconds since 1970-01-01T00:00:00Z
    int localOffsetSeconds = 0;    // the local zone's offset from UTC at that instant
    ClockError error;
    CaptureMethod method = CaptureMethod::Button;
};

// The first line of "EventLog.csv", naming its columns, CR LF ended.
std::string eventCsvHeader();

// One line of "EventLog.csv", CR LF ended: the UTC instant in ISO 8601 with milliseconds
// ("2026-12-13T05:31:02.417Z"), the local date and time with milliseconds and the zone's
// offset ("2026-12-13T06:31:02.417+01:00"), the Julian Date and the Modified Julian Date to
// eight decimals, GST and LST to the millisecond ("hh:mm:ss.sss"), the synchronisation state
// ("yes", "no", "unknown"), the estimated and maximum error in milliseconds (empty when
// unknown) and the capture method ("button", "key", "remote"). The dates are those of the
// Gregorian calendar; the sidereal times follow the face's formula, the LST for the observer's
// longitude.
std::string eventCsvLine(const EventInstant& instant, const Longitude& observer);

// The Julian Date of an instant as eight-decimal text, exact to the rounding of its last
// digit; the Modified Julian Date likewise.
std::string julianDateEightDecimals(std::int64_t utcMsecs);
std::string modifiedJulianDateEightDecimals(std::int64_t utcMsecs);

// Hours of the day as "hh:mm:ss.sss", brought into 0 to 24 h first.
std::string hoursToMillisText(double hours);

}  // namespace kelvora::clock
