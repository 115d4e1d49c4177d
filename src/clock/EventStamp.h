#pragma once

#include "clock/ClockError.h"

#include <cstdint>
#include <string>

namespace kelvora::clock {

// The moment of a capture and the exact texts of its Julian Date and sidereal times; the line
// of "EventLog.csv" they go into is formats/EventCsv.

// How a capture was made.
enum class CaptureMethod { Button, Key, Remote };

// The moment of a capture as the system clock gave it, with the clock's error at that moment.
struct EventInstant {
    std::int64_t utcMsecs = 0;     // milliseconds since 1970-01-01T00:00:00Z
    int localOffsetSeconds = 0;    // the local zone's offset from UTC at that instant
    ClockError error;
    CaptureMethod method = CaptureMethod::Button;
};

// The Julian Date of an instant as eight-decimal text, exact to the rounding of its last
// digit; the Modified Julian Date likewise.
std::string julianDateEightDecimals(std::int64_t utcMsecs);
std::string modifiedJulianDateEightDecimals(std::int64_t utcMsecs);

// Hours of the day as "hh:mm:ss.sss", brought into 0 to 24 h first.
std::string hoursToMillisText(double hours);

}  // namespace kelvora::clock
