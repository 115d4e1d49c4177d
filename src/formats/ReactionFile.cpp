/*
 * Reads and writes the "Reaction" file of kept reaction runs, one TAB-separated line per run.
 * parseReactionFile pairs each non-blank line's text with the run parsed from it, so a damaged
 * line survives a rewrite unchanged through reactionFileText. Each field is read by its own
 * checker (date, counts, milliseconds) before the counts are cross-checked. personalEquation picks
 * the newest good run from the same list.
 */
#include "formats/ReactionFile.h"

#include "formats/Numbers.h"
#include "formats/StoredLines.h"

#include <cmath>

namespace kelvora::clock {

namespace {

// Date, four counts, then mean, median and deviation.
constexpr size_t kFieldCount = 8;

bool isLeapYear(int year)
{
    // Gregorian rule: 2000 is a leap year, 2100 is not.
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int daysInMonth(int year, int month)
{
    constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // month must be 1 to 12; parseDate checks this before it calls here.
    return month == 2 && isLeapYear(year) ? 29 : kDays[month - 1];
}

// Exactly count decimal digits.
std::optional<int> digits(std::string_view text, size_t count)
{
    // The exact length refuses both short and padded fields, e.g. "7" for a two-digit month.
    if (text.size() != count)
        return std::nullopt;
    int value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

// "yyyy-mm-ddThh:mm:ssZ", a real date of the Gregorian calendar.
std::optional<UtcDateTime> parseDate(std::string_view field)
{
    const std::string_view text = formats::trimmed(field, formats::kBlanks);
    // The separators sit at fixed places of the 20-character form, so the digit groups can then be
    // read by position.
    if (text.size() != 20 || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':'
        || text[16] != ':' || text[19] != 'Z')
        return std::nullopt;
    const std::optional<int> year = digits(text.substr(0, 4), 4);
    const std::optional<int> month = digits(text.substr(5, 2), 2);
    const std::optional<int> day = digits(text.substr(8, 2), 2);
    const std::optional<int> hour = digits(text.substr(11, 2), 2);
    const std::optional<int> minute = digits(text.substr(14, 2), 2);
    const std::optional<int> second = digits(text.substr(17, 2), 2);
    if (!year || !month || !day || !hour || !minute || !second)
        return std::nullopt;
    // The month is checked before daysInMonth runs, because || stops at the first true test;
    // 2025-02-29 is refused while 2024-02-29 is taken.
    if (*year < 1 || *month < 1 || *month > 12 || *day < 1 || *day > daysInMonth(*year, *month) || *hour > 23
        || *minute > 59 || *second > 59)
        return std::nullopt;
    return UtcDateTime{*year, *month, *day, *hour, *minute, *second};
}

std::optional<int> parseCount(std::string_view field)
{
    // At most three digits, so 0 to 999 before the run checks.
    return formats::unsignedWhole(formats::trimmed(field, formats::kBlanks));
}

// Milliseconds from low to high.
std::optional<double> parseMs(std::string_view field, double low, double high)
{
    const std::optional<double> ms = formats::unsignedDecimal(formats::trimmed(field, formats::kBlanks));
    // The bounds are inclusive.
    if (!ms || !std::isfinite(*ms) || *ms < low || *ms > high)
        return std::nullopt;
    return ms;
}

std::optional<ReactionRun> parseReactionLine(std::string_view line)
{
    const std::vector<std::string_view> fields = formats::tabFields(line);
    if (fields.size() != kFieldCount)
        return std::nullopt;
    const std::optional<UtcDateTime> when = parseDate(fields[0]);
    const std::optional<int> trials = parseCount(fields[1]);
    const std::optional<int> valid = parseCount(fields[2]);
    const std::optional<int> anticipations = parseCount(fields[3]);
    const std::optional<int> misses = parseCount(fields[4]);
    const auto lowest = static_cast<double>(kAnticipationBelowMs);
    const auto highest = static_cast<double>(kMissAboveMs);
    const std::optional<double> mean = parseMs(fields[5], lowest, highest);
    const std::optional<double> median = parseMs(fields[6], lowest, highest);
    // A deviation can be no larger than the whole span of reaction times.
    const std::optional<double> deviation = parseMs(fields[7], 0.0, highest - lowest);
    if (!when || !trials || !valid || !anticipations || !misses || !mean || !median || !deviation)
        return std::nullopt;
    // The counts must add up: 20 trials with 17 valid, 2 anticipations and 1 miss is taken, but 16
    // + 2 + 1 = 19 against 20 trials is refused.
    if (*trials > kReactionMostTrials || *valid < kKeptRunLeastValid || *valid + *anticipations + *misses != *trials)
        return std::nullopt;
    return ReactionRun{*when, {*trials, *valid, *anticipations, *misses, *mean, *median, *deviation}};
}

// Tenths of a millisecond, never a negative zero.
std::string msText(double ms)
{
    // E.g. 243.46 becomes 2434.6 tenths, rounds to 2435 and prints "243.5"; adding 0.0 turns a
    // rounded -0.0 into 0.0, so "-0.0" is never written.
    return formats::printed("%.1f", std::round(ms * 10.0) / 10.0 + 0.0);
}

}  // namespace

std::string reactionDateText(const UtcDateTime& when)
{
    // Zero-padded to the same 20-character form parseDate reads.
    return formats::printed("%04d-%02d-%02dT%02d:%02d:%02dZ", when.year, when.month, when.day, when.hour,
                            when.minute, when.second);
}

std::vector<ReactionLine> parseReactionFile(std::string_view bytes)
{
    std::vector<ReactionLine> lines;
    for (const std::string_view line : formats::nonBlankLines(bytes))
        lines.push_back({std::string(line), parseReactionLine(line)});
    return lines;
}

std::string reactionFileLine(const ReactionRun& run)
{
    const ReactionSummary& s = run.summary;
    // Fields are written in the order parseReactionLine reads them.
    return reactionDateText(run.when) + '\t' + std::to_string(s.trials) + '\t' + std::to_string(s.valid) + '\t'
        + std::to_string(s.anticipations) + '\t' + std::to_string(s.misses) + '\t' + msText(s.meanMs) + '\t'
        + msText(s.medianMs) + '\t' + msText(s.deviationMs);
}

std::string reactionFileText(const std::vector<ReactionLine>& lines)
{
    return formats::linesFileText(lines);
}

std::optional<ReactionRun> personalEquation(const std::vector<ReactionLine>& lines)
{
    // Scans from the end, so the newest good run wins and damaged lines after it are passed over.
    for (auto line = lines.rbegin(); line != lines.rend(); ++line) {
        if (line->run)
            return line->run;
    }
    return std::nullopt;
}

}  // namespace kelvora::clock
