/*
 * Turns UTC milliseconds since 1970 into eight-decimal Julian and Modified Julian Date texts, and
 * hours into an "hh:mm:ss.sss" text. Both dates shift the milliseconds to count from their own
 * epoch and share daysEightDecimals, which works in integers only, so the last digit is rounded
 * exactly.
 */
#include "clock/EventStamp.h"

#include <cmath>
#include <cstdio>

namespace kelvora::clock {

namespace {

constexpr std::int64_t kMsecsPerDay = 86'400'000;
constexpr std::int64_t kMsecsPerHour = 3'600'000;
// The Unix epoch is JD 2440587.5 and MJD 40587.
constexpr std::int64_t kUnixEpochJdHalfDays = 2 * 2440587 + 1;
constexpr std::int64_t kUnixEpochMjdDays = 40587;

// Division rounded toward minus infinity: floorDiv(-7, 2) gives -3 - 1 = -4, where plain division
// gives -3.
std::int64_t floorDiv(std::int64_t a, std::int64_t b)
{
    const std::int64_t q = a / b;
    return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

// Days since an epoch, given as milliseconds since it, in hundred-millionths of a day,
// rounded half up; as text with eight decimals.
std::string daysEightDecimals(std::int64_t msecs)
{
    // 1e8 / 86 400 000 = 125 / 108.
    const std::int64_t units = floorDiv(msecs * 125 + 54, 108);
    // With floor division the fraction always lies in 0 to 99,999,999, so a day count before the
    // epoch still prints a positive fraction.
    const std::int64_t whole = floorDiv(units, 100'000'000);
    const std::int64_t fraction = units - whole * 100'000'000;
    char text[48];
    std::snprintf(text, sizeof text, "%lld.%08lld", static_cast<long long>(whole), static_cast<long long>(fraction));
    return text;
}

}  // namespace

std::string julianDateEightDecimals(std::int64_t utcMsecs)
{
    // The Julian Date's epoch falls at noon, so the offset is counted in half days: 4,881,175 half
    // days of 43,200,000 ms.
    return daysEightDecimals(utcMsecs + kUnixEpochJdHalfDays * (kMsecsPerDay / 2));
}

std::string modifiedJulianDateEightDecimals(std::int64_t utcMsecs)
{
    return daysEightDecimals(utcMsecs + kUnixEpochMjdDays * kMsecsPerDay);
}

std::string hoursToMillisText(double hours)
{
    if (!std::isfinite(hours))
        hours = 0.0;
    std::int64_t msecs = std::llround(std::fmod(hours, 24.0) * kMsecsPerHour);
    // fmod keeps the sign, so -1.5 h gives -5,400,000 ms, wrapped here to 81,000,000 ms,
    // "22:30:00.000"; a value rounding to a full 24 h wraps to 0.
    msecs = ((msecs % kMsecsPerDay) + kMsecsPerDay) % kMsecsPerDay;
    char text[24];
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld.%03lld", static_cast<long long>(msecs / kMsecsPerHour),
                  static_cast<long long>(msecs / 60'000 % 60), static_cast<long long>(msecs / 1'000 % 60),
                  static_cast<long long>(msecs % 1'000));
    return text;
}

}  // namespace kelvora::clock
