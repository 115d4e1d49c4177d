#include "clock/EventStamp.h"

#include "clock/Sidereal.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace kelvora::clock {

namespace {

constexpr std::int64_t kMsecsPerDay = 86'400'000;
constexpr std::int64_t kMsecsPerHour = 3'600'000;
// The Unix epoch is JD 2440587.5 and MJD 40587.
constexpr std::int64_t kUnixEpochJdHalfDays = 2 * 2440587 + 1;
constexpr std::int64_t kUnixEpochMjdDays = 40587;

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
    const std::int64_t whole = floorDiv(units, 100'000'000);
    const std::int64_t fraction = units - whole * 100'000'000;
    char text[48];
    std::snprintf(text, sizeof text, "%lld.%08lld", static_cast<long long>(whole), static_cast<long long>(fraction));
    return text;
}

// "2026-12-13T05:31:02.417" for milliseconds since the epoch, of the wall clock they stand for.
std::string isoDateTime(std::int64_t msecs)
{
    const std::int64_t days = floorDiv(msecs, kMsecsPerDay);
    const std::int64_t ofDay = msecs - days * kMsecsPerDay;
    const std::chrono::year_month_day date{std::chrono::sys_days{std::chrono::days{days}}};
    char text[48];
    std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02lld:%02lld:%02lld.%03lld", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                  static_cast<long long>(ofDay / kMsecsPerHour), static_cast<long long>(ofDay / 60'000 % 60),
                  static_cast<long long>(ofDay / 1'000 % 60), static_cast<long long>(ofDay % 1'000));
    return text;
}

std::string offsetText(int seconds)
{
    const char sign = seconds < 0 ? '-' : '+';
    const int magnitude = std::abs(seconds) / 60;
    char text[16];
    std::snprintf(text, sizeof text, "%c%02d:%02d", sign, magnitude / 60, magnitude % 60);
    return text;
}

const char* methodText(CaptureMethod method)
{
    switch (method) {
    case CaptureMethod::Button: return "button";
    case CaptureMethod::Key: return "key";
    case CaptureMethod::Remote: return "remote";
    }
    return "";
}

}  // namespace

std::string eventCsvHeader()
{
    return "utc,local,jd,mjd,gst,lst,synchronised,estimated_error_ms,maximum_error_ms,capture\r\n";
}

std::string julianDateEightDecimals(std::int64_t utcMsecs)
{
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
    msecs = ((msecs % kMsecsPerDay) + kMsecsPerDay) % kMsecsPerDay;
    char text[24];
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld.%03lld", static_cast<long long>(msecs / kMsecsPerHour),
                  static_cast<long long>(msecs / 60'000 % 60), static_cast<long long>(msecs / 1'000 % 60),
                  static_cast<long long>(msecs % 1'000));
    return text;
}

std::string eventCsvLine(const EventInstant& instant, const Longitude& observer)
{
    const std::int64_t utcDays = floorDiv(instant.utcMsecs, kMsecsPerDay);
    const double jdAtZeroUt = 2440587.5 + static_cast<double>(utcDays);
    const double utHours = static_cast<double>(instant.utcMsecs - utcDays * kMsecsPerDay) / kMsecsPerHour;
    const double gst = greenwichSiderealHours(jdAtZeroUt, utHours);
    const double lst = localSiderealHours(gst, observer);

    std::string line;
    line.reserve(160);
    line += isoDateTime(instant.utcMsecs) + "Z,";
    line += isoDateTime(instant.utcMsecs + std::int64_t{instant.localOffsetSeconds} * 1'000)
        + offsetText(instant.localOffsetSeconds) + ',';
    line += julianDateEightDecimals(instant.utcMsecs) + ',';
    line += modifiedJulianDateEightDecimals(instant.utcMsecs) + ',';
    line += hoursToMillisText(gst) + ',';
    line += hoursToMillisText(lst) + ',';
    const ClockError& error = instant.error;
    line += !error.known ? "unknown," : error.synchronised ? "yes," : "no,";
    if (error.known)
        line += millisecondsText(error.estimatedMicros) + ',' + millisecondsText(error.maximumMicros) + ',';
    else
        line += ",,";
    line += methodText(instant.method);
    line += "\r\n";
    return line;
}

}  // namespace kelvora::clock
