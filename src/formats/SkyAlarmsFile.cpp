/*
 * Reads and writes the "Sky alarms" file, one TAB-separated alarm per line. The first field names
 * the event and decides how many fields the line must have; offset and on/off follow, then a
 * target for target events and an altitude for risings. Parsed lines keep their text beside the
 * alarm, so damaged lines are written back unchanged, and skyAlarmFileLine writes fields in the
 * order the parser reads them.
 */
#include "formats/SkyAlarmsFile.h"

#include "formats/Numbers.h"
#include "formats/StoredLines.h"
#include "formats/TargetEntry.h"

#include <cmath>

namespace kelvora::clock {

namespace {

// The events' names in the file, in the order of kSkyAlarmEvents.
constexpr std::array<std::string_view, kSkyAlarmEvents.size()> kEventNames = {
    "sunset",       "civil dusk", "nautical dusk", "astronomical dusk", "astronomical dawn", "nautical dawn",
    "civil dawn",   "sunrise",    "moonrise",      "moonset",           "transit",           "rising",
};

// The number of fields a line of the event holds.
constexpr size_t fieldCount(SkyEventKind event)
{
    // Transit adds the target name to event, offset and switch; Rising adds the altitude after it.
    switch (event) {
    case SkyEventKind::Transit:
        return 4;
    case SkyEventKind::Rising:
        return 5;
    default:
        return 3;
    }
}

bool sameIgnoringAsciiCase(std::string_view text, std::string_view lowerCase)
{
    if (text.size() != lowerCase.size())
        return false;
    for (size_t i = 0; i < text.size(); ++i) {
        // Only A to Z are lowered, so case is ignored for ASCII letters alone.
        const char c = text[i] >= 'A' && text[i] <= 'Z' ? static_cast<char>(text[i] - 'A' + 'a') : text[i];
        if (c != lowerCase[i])
            return false;
    }
    return true;
}

// Whole minutes from -180 to +180, a sign allowed before them.
std::optional<int> parseOffset(std::string_view text)
{
    // Blanks are trimmed before the sign, so a blank between the sign and the digits is refused.
    std::string_view digits = formats::trimmed(text, formats::kBlanks);
    int sign = 1;
    if (!digits.empty() && (digits.front() == '+' || digits.front() == '-')) {
        sign = digits.front() == '-' ? -1 : 1;
        digits.remove_prefix(1);
    }
    const std::optional<int> minutes = formats::unsignedWhole(digits);
    // "-0" reads as 0; more than three digits fail in unsignedWhole.
    if (!minutes || *minutes > kSkyAlarmMostOffsetMinutes)
        return std::nullopt;
    return sign * *minutes;
}

std::optional<bool> parseSwitch(std::string_view text)
{
    const std::string_view word = formats::trimmed(text, formats::kBlanks);
    if (sameIgnoringAsciiCase(word, "on"))
        return true;
    if (sameIgnoringAsciiCase(word, "off"))
        return false;
    return std::nullopt;
}

// Decimal degrees from the horizon up to the highest altitude an alarm awaits.
std::optional<double> parseAltitude(std::string_view text)
{
    // unsignedDecimal refuses a leading minus, so a below-horizon value cannot be given with a
    // sign.
    const std::optional<double> degrees = formats::unsignedDecimal(formats::trimmed(text, formats::kBlanks));
    if (!degrees || *degrees < kSkyAlarmLowestAltitude || *degrees > kSkyAlarmHighestAltitude)
        return std::nullopt;
    return degrees;
}

// "30", "12.5": tenths of a degree, rounded, the decimal only where it is not zero.
std::string altitudeText(double degrees)
{
    // E.g. 29.96 gives 300 tenths and prints "30"; 12.46 gives 125 and prints "12.5".
    const double tenths = std::round(degrees * 10.0) + 0.0;  // + 0.0: never a negative zero
    if (std::fmod(tenths, 10.0) == 0.0)
        return formats::printed("%.0f", tenths / 10.0);
    return formats::printed("%.1f", tenths / 10.0);
}

std::optional<SkyAlarm> parseSkyAlarmLine(std::string_view line)
{
    const std::vector<std::string_view> fields = formats::tabFields(line);
    // The event decides how many fields the line needs, so it is read before the field count is
    // checked.
    const std::optional<SkyEventKind> event = skyAlarmEventNamed(fields[0]);
    if (!event || fields.size() != fieldCount(*event))
        return std::nullopt;
    const std::optional<int> offset = parseOffset(fields[1]);
    const std::optional<bool> on = parseSwitch(fields[2]);
    if (!offset || !on)
        return std::nullopt;
    // The altitude stays 0.0 unless the event is a rising.
    SkyAlarm alarm{*event, *offset, *on, {}, 0.0};
    if (!isTargetEvent(*event))
        return alarm;
    // Target events read their target name from the fourth field.
    std::optional<std::string> target = parseTargetName(fields[3]);
    if (!target)
        return std::nullopt;
    alarm.target = std::move(*target);
    if (*event == SkyEventKind::Rising) {
        const std::optional<double> altitude = parseAltitude(fields[4]);
        if (!altitude)
            return std::nullopt;
        alarm.altitude = *altitude;
    }
    return alarm;
}

}  // namespace

std::string_view skyAlarmEventName(SkyEventKind event)
{
    for (size_t i = 0; i < kSkyAlarmEvents.size(); ++i) {
        if (kSkyAlarmEvents[i] == event)
            return kEventNames[i];
    }
    // An event outside the list gives an empty name.
    return {};
}

std::optional<SkyEventKind> skyAlarmEventNamed(std::string_view name)
{
    const std::string_view word = formats::trimmed(name, formats::kBlanks);
    for (const SkyEventKind event : kSkyAlarmEvents) {
        // Blanks around the name and its case are ignored: "Civil Dusk" finds civil dusk.
        if (sameIgnoringAsciiCase(word, skyAlarmEventName(event)))
            return event;
    }
    return std::nullopt;
}

std::vector<SkyAlarmLine> parseSkyAlarmsFile(std::string_view bytes)
{
    std::vector<SkyAlarmLine> lines;
    for (const std::string_view line : formats::nonBlankLines(bytes))
        lines.push_back({std::string(line), parseSkyAlarmLine(line)});
    return lines;
}

std::string skyAlarmFileLine(const SkyAlarm& alarm)
{
    // The offset is written with a minus sign only when negative, which parseOffset reads back.
    std::string line = std::string(skyAlarmEventName(alarm.event)) + '\t' + std::to_string(alarm.offsetMinutes)
        + '\t' + (alarm.on ? "on" : "off");
    if (isTargetEvent(alarm.event))
        line += '\t' + alarm.target;
    if (alarm.event == SkyEventKind::Rising)
        line += '\t' + altitudeText(alarm.altitude);
    return line;
}

std::string skyAlarmsFileText(const std::vector<SkyAlarmLine>& lines)
{
    return formats::linesFileText(lines);
}

}  // namespace kelvora::clock
