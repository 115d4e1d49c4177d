/*
 * Reads an IERS Rapid Service daily file line by line into EarthOrientationDay values, counting
 * the lines it cannot read. parseIersFile splits the bytes at LF and strips a CR, skips blank
 * lines, and hands each other line to readLine. readLine slices fixed columns, checks the date
 * against its Modified Julian Date, and sorts the line as a day with values, a date alone, or
 * damaged. Days are kept in file order, and dates that repeat are kept as they come.
 */
#include "formats/IersFile.h"

#include "formats/Numbers.h"

#include <cmath>

namespace kelvora::clock {

namespace {

// The IERS's columns, counted from 0.
constexpr size_t kYear = 0;
// Offsets are 0-based, one less than the 1-based columns of the file's description.
constexpr size_t kMonth = 2;
constexpr size_t kDay = 4;
constexpr size_t kMjd = 7;
constexpr size_t kMjdWidth = 8;
constexpr size_t kPoleFlag = 16;
constexpr size_t kPoleX = 18;
constexpr size_t kPoleY = 37;
constexpr size_t kPoleWidth = 9;
constexpr size_t kUt1Flag = 57;
constexpr size_t kUt1 = 58;
constexpr size_t kUt1Width = 10;
// Column 68: a line with values must reach at least this far.
constexpr size_t kValuesEnd = kUt1 + kUt1Width;

// The files count years in two digits: 1900 added up to the end of 1999 (MJD 51543), 2000
// after it.
constexpr int kLastMjdOf1900s = 51543;
// UTC's leap seconds began in 1972; the IERS's daily series in 1973. Nothing past 2100.
constexpr int kFirstMjd = 41317;  // 1 January 1972
// Both bounds are inclusive, and a line whose MJD lies outside them is damaged.
constexpr int kLastMjd = 88069;   // 31 December 2100
// UT1 - UTC must be strictly below 1 s, while the pole may reach 2 arcseconds exactly.
constexpr double kMostUt1MinusUtc = 1.0;
constexpr double kMostPole = 2.0;

// The Modified Julian Date of a Gregorian date.
int mjdOfDate(int year, int month, int day)
{
    // Integer day-number arithmetic with March as the first month of the year. For 1972-01-01: a =
    // 1, y = 6771, m = 10, julianDay = 2441318, giving MJD 41317, which equals kFirstMjd.
    const int a = (14 - month) / 12;
    const int y = year + 4800 - a;
    const int m = month + 12 * a - 3;
    const int julianDay = day + (153 * m + 2) / 5 + 365 * y + y / 4 - y / 100 + y / 400 - 32045;
    return julianDay - 2400001;
}

std::string_view column(std::string_view line, size_t from, size_t width)
{
    // An offset past the end gives an empty view, and substr cuts the width short at the line's
    // end.
    return from < line.size() ? line.substr(from, width) : std::string_view{};
}

// A two-digit field of the date, a blank in place of a leading nought allowed.
std::optional<int> twoDigits(std::string_view line, size_t from)
{
    const std::string_view field = formats::trimmed(column(line, from, 2));
    // The untrimmed slice must be two characters long, so a line cut off inside the field is
    // refused. " 5" is accepted.
    if (field.empty() || column(line, from, 2).size() < 2)
        return std::nullopt;
    return formats::unsignedWhole(field);
}

// A fixed-width decimal with an optional sign right before it, blanks around.
std::optional<double> signedDecimal(std::string_view field)
{
    std::string_view text = formats::trimmed(field);
    double sign = 1.0;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        sign = text.front() == '-' ? -1.0 : 1.0;
        text.remove_prefix(1);
    }
    const std::optional<double> magnitude = formats::unsignedDecimal(text);
    if (!magnitude)
        return std::nullopt;
    return sign * *magnitude;
}

std::optional<bool> predictedFlag(std::string_view line, size_t at)
{
    if (at >= line.size())
        return std::nullopt;
    // Only the exact letters 'P' and 'I' are read. Anything else makes the line damaged.
    if (line[at] == 'P')
        return true;
    if (line[at] == 'I')
        return false;
    return std::nullopt;
}

bool blank(std::string_view text)
{
    return formats::trimmed(text).empty();
}

enum class LineKind { Day, Empty, Damaged };

LineKind readLine(std::string_view line, EarthOrientationDay& day)
{
    const std::optional<int> year = twoDigits(line, kYear);
    const std::optional<int> month = twoDigits(line, kMonth);
    const std::optional<int> dayOfMonth = twoDigits(line, kDay);
    const std::optional<double> mjd = formats::unsignedDecimal(formats::trimmed(column(line, kMjd, kMjdWidth)));
    // Column 6 must be a blank between the date and the MJD. The MJD must be whole and within the
    // range.
    if (!year || !month || !dayOfMonth || !mjd || column(line, 6, 1) != " " || *month < 1 || *month > 12
        || *dayOfMonth < 1 || *dayOfMonth > 31 || *mjd != std::floor(*mjd) || *mjd < kFirstMjd || *mjd > kLastMjd)
        return LineKind::Damaged;
    day.mjd = static_cast<int>(*mjd);
    // The century comes from the MJD, not from the two digits: year 99 with an MJD of 51543 or
    // less is 1999.
    const int fullYear = *year + (day.mjd <= kLastMjdOf1900s ? 1900 : 2000);
    // The date and the MJD must name the same day, or the line is damaged.
    if (mjdOfDate(fullYear, *month, *dayOfMonth) != day.mjd)
        return LineKind::Damaged;
    // Past the predictions a line has its date and nothing else.
    if (blank(line.substr(std::min(line.size(), kMjd + kMjdWidth))))
        return LineKind::Empty;

    const std::optional<bool> polePredicted = predictedFlag(line, kPoleFlag);
    const std::optional<bool> ut1Predicted = predictedFlag(line, kUt1Flag);
    const std::optional<double> poleX = signedDecimal(column(line, kPoleX, kPoleWidth));
    const std::optional<double> poleY = signedDecimal(column(line, kPoleY, kPoleWidth));
    const std::optional<double> ut1MinusUtc = signedDecimal(column(line, kUt1, kUt1Width));
    // The length check makes sure a line is not cut off inside the UT1 field, which substr would
    // otherwise shorten without notice.
    if (line.size() < kValuesEnd || !polePredicted || !ut1Predicted || !poleX || !poleY || !ut1MinusUtc
        || std::fabs(*ut1MinusUtc) >= kMostUt1MinusUtc || std::fabs(*poleX) > kMostPole
        || std::fabs(*poleY) > kMostPole)
        return LineKind::Damaged;
    day.ut1MinusUtc = *ut1MinusUtc;
    day.ut1Predicted = *ut1Predicted;
    day.poleX = *poleX;
    day.poleY = *poleY;
    return LineKind::Day;
}

}  // namespace

IersRead parseIersFile(std::string_view bytes)
{
    IersRead read;
    while (!bytes.empty()) {
        const size_t end = bytes.find('\n');
        std::string_view line = bytes.substr(0, end);
        // The last line may lack an LF. The whole rest is then taken and consumed.
        bytes.remove_prefix(end == std::string_view::npos ? bytes.size() : end + 1);
        if (line.ends_with('\r'))
            line.remove_suffix(1);
        // A blank line is skipped and is not counted as damaged.
        if (blank(line))
            continue;
        EarthOrientationDay day;
        switch (readLine(line, day)) {
        case LineKind::Day:
            read.days.push_back(day);
            break;
        // A date-only line is neither stored nor counted.
        case LineKind::Empty:
            break;
        case LineKind::Damaged:
            ++read.damagedLines;
            break;
        }
    }
    return read;
}

}  // namespace kelvora::clock
