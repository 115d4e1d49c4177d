/*
 * Builds the header and data lines of a CSV event log in one of several column layouts, and finds
 * which layout a header line names. Each layout is a list of Column values, and kColumnNames gives
 * each Column its header name. columnsOf picks a layout's list, so the header and every line come
 * from the same list in the same order. eventCsvLine fills a value for each column it can, then
 * joins only the columns its layout lists. Small helpers format dates, offsets and milliseconds
 * into fixed stack buffers with snprintf.
 */
#include "formats/EventCsv.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <span>

namespace kelvora::clock {

namespace {

constexpr std::int64_t kMsecsPerDay = 86'400'000;
constexpr std::int64_t kMsecsPerHour = 3'600'000;

// Division that rounds toward negative infinity. Plain `/` truncates toward zero, so one step down
// is taken when the remainder is nonzero and the signs differ: floorDiv(-1, 86400000) is -1, not
// 0.
std::int64_t floorDiv(std::int64_t a, std::int64_t b)
{
    const std::int64_t q = a / b;
    return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

// "2026-12-13T05:31:02.417" for milliseconds since the epoch, of the wall clock they stand for.
std::string isoDateTime(std::int64_t msecs)
{
    // Flooring keeps instants before the epoch on their own day: -1 ms gives day -1 and ofDay
    // 86399999, which prints as 1969-12-31T23:59:59.999.
    const std::int64_t days = floorDiv(msecs, kMsecsPerDay);
    const std::int64_t ofDay = msecs - days * kMsecsPerDay;
    // sys_days counts days from 1970-01-01, and year_month_day turns that count into a proleptic
    // Gregorian date.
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
    // The offset is cut to whole minutes toward zero and its sign is printed on its own: -19800 s
    // gives 330 minutes, printed as "-05:30".
    const long long magnitude = std::llabs(seconds) / 60;
    char text[32];
    std::snprintf(text, sizeof text, "%c%02lld:%02lld", sign, magnitude / 60, magnitude % 60);
    return text;
}

// Milliseconds to the tenth: "243.5"; nothing for a value no clock has.
std::string tenthsText(double ms)
{
    // Non-finite values and magnitudes of 1e9 ms or more give an empty field, not a printed
    // number.
    if (!std::isfinite(ms) || std::fabs(ms) >= 1e9)
        return {};
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", ms);
    return text;
}

// UT1 - UTC in seconds to four decimals: "-0.1297", "0.0000" rather than "-0.0000".
std::string ut1MinusUtcText(double seconds)
{
    char text[32];
    // Any magnitude below half the last printed digit is printed as exactly 0.0, so a tiny
    // negative value cannot print with a minus sign.
    std::snprintf(text, sizeof text, "%.4f", std::fabs(seconds) < 0.00005 ? 0.0 : seconds);
    return text;
}

const char* methodText(CaptureMethod method)
{
    switch (method) {
    case CaptureMethod::Button: return "button";
    case CaptureMethod::Key: return "key";
    case CaptureMethod::Remote: return "remote";
    }
    // Reached only for a value outside the three enumerators, which then gives an empty field.
    return "";
}

// Every column a line has had, in the order they came.
enum class Column {
    Utc,
    Local,
    JulianDate,
    ModifiedJulianDate,
    GreenwichSidereal,
    LocalSidereal,
    Synchronised,
    EstimatedError,
    MaximumError,
    Capture,
    FaceUtcOffset,
    PersonalEquation,
    CorrectedUtc,
    CorrectedUncertainty,
    Target,
    BarycentricJulianDate,
    HeliocentricJulianDate,
    GreenwichApparentSidereal,
    LocalApparentSidereal,
    Ut1MinusUtc,
};
// The count depends on Ut1MinusUtc being the last enumerator, so a new column must go after it,
// and this line and kColumnNames must change with it.
constexpr size_t kColumnCount = static_cast<size_t>(Column::Ut1MinusUtc) + 1;

// Indexed by the Column value, so the names must stay in the enum's order.
constexpr std::array<const char*, kColumnCount> kColumnNames{
    "utc", "local", "jd", "mjd", "gst", "lst", "synchronised", "estimated_error_ms", "maximum_error_ms",
    "capture", "face_utc_offset", "personal_equation_ms", "corrected_utc", "corrected_uncertainty_ms",
    "target", "bjd_tdb", "hjd_utc", "gast", "last", "ut1_minus_utc_s",
};

// Each list below repeats the one before it and appends columns, so an older layout is always a
// prefix of a newer one.
constexpr Column kOriginalColumns[] = {
    Column::Utc, Column::Local, Column::JulianDate, Column::ModifiedJulianDate, Column::GreenwichSidereal,
    Column::LocalSidereal, Column::Synchronised, Column::EstimatedError, Column::MaximumError, Column::Capture,
};
constexpr Column kFaceOffsetColumns[] = {
    Column::Utc, Column::Local, Column::JulianDate, Column::ModifiedJulianDate, Column::GreenwichSidereal,
    Column::LocalSidereal, Column::Synchronised, Column::EstimatedError, Column::MaximumError, Column::Capture,
    Column::FaceUtcOffset,
};
constexpr Column kTimingColumns[] = {
    Column::Utc, Column::Local, Column::JulianDate, Column::ModifiedJulianDate, Column::GreenwichSidereal,
    Column::LocalSidereal, Column::Synchronised, Column::EstimatedError, Column::MaximumError, Column::Capture,
    Column::FaceUtcOffset, Column::PersonalEquation, Column::CorrectedUtc, Column::CorrectedUncertainty,
    Column::Target, Column::BarycentricJulianDate, Column::HeliocentricJulianDate,
};
constexpr Column kApparentSiderealColumns[] = {
    Column::Utc, Column::Local, Column::JulianDate, Column::ModifiedJulianDate, Column::GreenwichSidereal,
    Column::LocalSidereal, Column::Synchronised, Column::EstimatedError, Column::MaximumError, Column::Capture,
    Column::FaceUtcOffset, Column::PersonalEquation, Column::CorrectedUtc, Column::CorrectedUncertainty,
    Column::Target, Column::BarycentricJulianDate, Column::HeliocentricJulianDate,
    Column::GreenwichApparentSidereal, Column::LocalApparentSidereal, Column::Ut1MinusUtc,
};

// The known layouts, oldest first.
struct LayoutColumns {
    EventCsvLayout layout;
    std::span<const Column> columns;
};
// columnsOf and eventCsvLayoutOf search this table. The last entry serves as the newest layout.
constexpr LayoutColumns kLayouts[] = {
    {EventCsvLayout::Original, kOriginalColumns},
    {EventCsvLayout::FaceOffset, kFaceOffsetColumns},
    {EventCsvLayout::Timing, kTimingColumns},
    {EventCsvLayout::ApparentSidereal, kApparentSiderealColumns},
};

std::span<const Column> columnsOf(EventCsvLayout layout)
{
    for (const LayoutColumns& known : kLayouts) {
        if (known.layout == layout)
            return known.columns;
    }
    // A layout value not in the table falls back to the newest column list.
    return kLayouts[std::size(kLayouts) - 1].columns;
}

}  // namespace

std::string eventCsvHeader(EventCsvLayout layout)
{
    std::string header;
    for (const Column column : columnsOf(layout)) {
        if (!header.empty())
            header += ',';
        header += kColumnNames[static_cast<size_t>(column)];
    }
    return header + "\r\n";
}

std::optional<EventCsvLayout> eventCsvLayoutOf(std::string_view headerLine)
{
    // Any run of trailing CR and LF bytes is stripped, so a header given with or without its line
    // end matches.
    while (!headerLine.empty() && (headerLine.back() == '\n' || headerLine.back() == '\r'))
        headerLine.remove_suffix(1);
    for (const LayoutColumns& known : kLayouts) {
        const std::string header = eventCsvHeader(known.layout);
        // The comparison is exact against each header minus its CR LF. A header with added blanks
        // or columns matches nothing and gives nullopt, and because the layouts are prefixes of
        // one another, at most one of them can match.
        if (headerLine == std::string_view(header).substr(0, header.size() - 2))
            return known.layout;
    }
    return std::nullopt;
}

std::string eventCsvLine(const EventCsvRecord& record, EventCsvLayout layout)
{
    const EventInstant& instant = record.instant;
    // For utcMsecs 43,200,000 (noon, 1970-01-01), utcDays is 0, jdAtZeroUt is 2440587.5 and
    // utHours is 12.0. Flooring keeps utHours in [0, 24) for instants before the epoch as well.
    const std::int64_t utcDays = floorDiv(instant.utcMsecs, kMsecsPerDay);
    const double jdAtZeroUt = 2440587.5 + static_cast<double>(utcDays);
    const double utHours = static_cast<double>(instant.utcMsecs - utcDays * kMsecsPerDay) / kMsecsPerHour;
    const double gst = greenwichSiderealHours(jdAtZeroUt, utHours);
    const double lst = localSiderealHours(gst, record.observer);
    const ClockError& error = instant.error;

    // One slot per Column. A slot that is never set stays empty, so the CSV field is empty.
    std::array<std::string, kColumnCount> values;
    const auto set = [&values](Column column, std::string value) {
        values[static_cast<size_t>(column)] = std::move(value);
    };
    set(Column::Utc, isoDateTime(instant.utcMsecs) + 'Z');
    set(Column::Local, isoDateTime(instant.utcMsecs + std::int64_t{instant.localOffsetSeconds} * 1'000)
                           + offsetText(instant.localOffsetSeconds));
    set(Column::JulianDate, julianDateEightDecimals(instant.utcMsecs));
    set(Column::ModifiedJulianDate, modifiedJulianDateEightDecimals(instant.utcMsecs));
    set(Column::GreenwichSidereal, hoursToMillisText(gst));
    set(Column::LocalSidereal, hoursToMillisText(lst));
    set(Column::Synchronised, !error.known ? "unknown" : error.synchronised ? "yes" : "no");
    // When the error is unknown, both error fields are left empty.
    if (error.known) {
        set(Column::EstimatedError, millisecondsText(error.estimatedMicros));
        set(Column::MaximumError, millisecondsText(error.maximumMicros));
    }
    set(Column::Capture, methodText(instant.method));
    set(Column::FaceUtcOffset, offsetText(record.faceUtcOffsetSeconds));
    if (const std::optional<PersonalEquation>& equation = record.personalEquation) {
        // The delay is rounded to whole milliseconds with halves rounded away from zero: a mean of
        // 243.5 ms moves the corrected instant 244 ms earlier.
        const std::int64_t delayMsecs = std::llround(equation->meanMs);
        set(Column::PersonalEquation, tenthsText(equation->meanMs));
        set(Column::CorrectedUtc, isoDateTime(instant.utcMsecs - delayMsecs) + 'Z');
        if (error.known) {
            // Microseconds become milliseconds before combining in quadrature: a 30 ms maximum
            // error and a 9 ms deviation give sqrt(981), printed as "31.3".
            const double maximumMs = static_cast<double>(error.maximumMicros) / 1000.0;
            set(Column::CorrectedUncertainty, tenthsText(std::hypot(maximumMs, equation->standardDeviationMs)));
        }
    }
    set(Column::Target, record.observed.target);
    set(Column::BarycentricJulianDate, record.observed.bjdTdb);
    set(Column::HeliocentricJulianDate, record.observed.hjdUtc);
    // The nutation series behind the apparent sidereal times is most of a line's cost: it is
    // computed only for a layout with them.
    const std::span<const Column> columns = columnsOf(layout);
    // The apparent sidereal columns, and UT1 - UTC with them, are filled only when the layout
    // lists GAST. Older layouts skip the call.
    if (std::ranges::find(columns, Column::GreenwichApparentSidereal) != columns.end()) {
        const std::optional<TimeScales> scales = timeScalesAtMsecs(instant.utcMsecs, record.earthOrientation);
        // If the scales are missing or GAST is not finite, GAST, LAST and UT1 - UTC all stay
        // empty.
        if (scales && std::isfinite(scales->greenwichApparentSidereal)) {
            set(Column::GreenwichApparentSidereal, siderealMillis(scales->greenwichApparentSidereal));
            set(Column::LocalApparentSidereal,
                siderealMillis(scales->greenwichApparentSidereal + longitudeRadians(record.observer)));
            // Without earth orientation values, UT1 - UTC stays empty even when GAST was computed.
            if (scales->orientation)
                set(Column::Ut1MinusUtc, ut1MinusUtcText(scales->orientation->ut1MinusUtc));
        }
    }

    std::string line;
    line.reserve(220);
    // Only the layout's columns are joined, in its order. Values set for other columns are
    // dropped.
    for (const Column column : columns) {
        if (!line.empty())
            line += ',';
        line += values[static_cast<size_t>(column)];
    }
    line += "\r\n";
    return line;
}

size_t eventCsvHeaderLength(std::string_view bytes)
{
    // The length counts the LF itself. A buffer with no LF gives 0, even when it holds a complete
    // header.
    const size_t end = bytes.find('\n');
    return end == std::string_view::npos ? 0 : end + 1;
}

}  // namespace kelvora::clock
