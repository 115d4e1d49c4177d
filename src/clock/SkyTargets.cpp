#include "clock/SkyTargets.h"

#include <erfa.h>
#include <erfam.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace kelvora::clock {

namespace {

constexpr std::string_view kBlanks = " \t";

std::string_view trimmed(std::string_view text, std::string_view blanks = " ")
{
    const size_t first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos)
        return {};
    const size_t last = text.find_last_not_of(blanks);
    return text.substr(first, last - first + 1);
}

// Code points of a UTF-8 text, or nothing where it is no UTF-8 (a stray or overlong byte
// sequence, a surrogate, beyond U+10FFFF) or holds a control character.
std::optional<int> printableCharacters(std::string_view text)
{
    int count = 0;
    size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        int extra = 0;
        char32_t code = 0;
        if (lead < 0x80) {
            code = lead;
        } else if (lead >= 0xc2 && lead <= 0xdf) {
            extra = 1;
            code = lead & 0x1f;
        } else if (lead >= 0xe0 && lead <= 0xef) {
            extra = 2;
            code = lead & 0x0f;
        } else if (lead >= 0xf0 && lead <= 0xf4) {
            extra = 3;
            code = lead & 0x07;
        } else {
            return std::nullopt;
        }
        if (i + static_cast<size_t>(extra) >= text.size())
            return std::nullopt;  // cut short at the end
        for (int k = 1; k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
            if ((next & 0xc0) != 0x80)
                return std::nullopt;
            code = (code << 6) | (next & 0x3f);
        }
        const bool overlong = (extra == 2 && code < 0x800) || (extra == 3 && code < 0x10000);
        if (overlong || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff))
            return std::nullopt;
        if (code < 0x20 || code == 0x7f || (code >= 0x80 && code < 0xa0))
            return std::nullopt;
        i += static_cast<size_t>(extra) + 1;
        ++count;
    }
    return count;
}

// A sign at the start of a typed value, taken off it: "+", "-" or the minus sign U+2212 (as
// the windows show a negative value, so a value copied out of them reads back). 1 or -1, or
// nothing where the value has no sign.
std::optional<double> takeSign(std::string_view& text)
{
    constexpr std::string_view kMinusSign = "\xe2\x88\x92";
    if (text.starts_with(kMinusSign)) {
        text.remove_prefix(kMinusSign.size());
        return -1.0;
    }
    if (text.empty() || (text.front() != '+' && text.front() != '-'))
        return std::nullopt;
    const double sign = text.front() == '-' ? -1.0 : 1.0;
    text.remove_prefix(1);
    return sign;
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Digits with at most one decimal point, at least one digit, nothing else.
std::optional<double> unsignedDecimal(std::string_view text)
{
    bool digit = false;
    int points = 0;
    for (char c : text) {
        if (isDigit(c))
            digit = true;
        else if (c == '.')
            ++points;
        else
            return std::nullopt;
    }
    if (!digit || points > 1)
        return std::nullopt;
    double value = 0.0;
    const auto res = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
    if (res.ec != std::errc() || res.ptr != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<int> unsignedWhole(std::string_view text)
{
    if (text.empty() || text.size() > 3)
        return std::nullopt;
    int value = 0;
    for (char c : text) {
        if (!isDigit(c))
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

// The fields of a sexagesimal value, split at blanks and colons.
std::vector<std::string_view> sexagesimalFields(std::string_view text)
{
    std::vector<std::string_view> fields;
    size_t i = 0;
    while (i < text.size() && fields.size() <= 3) {
        while (i < text.size() && (text[i] == ' ' || text[i] == ':'))
            ++i;
        const size_t start = i;
        while (i < text.size() && text[i] != ' ' && text[i] != ':')
            ++i;
        if (i > start)
            fields.push_back(text.substr(start, i - start));
    }
    return fields;
}

// A value of one, two or three fields: decimal units; whole units and decimal minutes; whole
// units, whole minutes and decimal seconds. Nothing where minutes or seconds reach 60 or the
// units pass maxUnits.
std::optional<double> sexagesimal(std::string_view text, int maxUnits)
{
    const std::vector<std::string_view> fields = sexagesimalFields(text);
    if (fields.empty() || fields.size() > 3)
        return std::nullopt;
    if (fields.size() == 1)
        return unsignedDecimal(fields[0]);
    const std::optional<int> units = unsignedWhole(fields[0]);
    if (!units || *units > maxUnits)
        return std::nullopt;
    double minutes = 0.0;
    double seconds = 0.0;
    if (fields.size() == 2) {
        const std::optional<double> m = unsignedDecimal(fields[1]);
        if (!m)
            return std::nullopt;
        minutes = *m;
    } else {
        const std::optional<int> m = unsignedWhole(fields[1]);
        const std::optional<double> s = unsignedDecimal(fields[2]);
        if (!m || !s || *s >= 60.0)
            return std::nullopt;
        minutes = *m;
        seconds = *s;
    }
    if (minutes >= 60.0)
        return std::nullopt;
    return *units + minutes / 60.0 + seconds / 3600.0;
}

std::string printed(const char* format, auto... values)
{
    char buffer[64];
    const int n = std::snprintf(buffer, sizeof buffer, format, values...);
    return std::string(buffer, n > 0 ? std::min<size_t>(static_cast<size_t>(n), sizeof buffer - 1) : 0);
}

}  // namespace

std::optional<std::string> parseTargetName(std::string_view text)
{
    const std::string_view name = trimmed(text);
    const std::optional<int> characters = printableCharacters(name);
    if (!characters || *characters < 1 || *characters > kTargetNameMaxCharacters)
        return std::nullopt;
    return std::string(name);
}

std::optional<double> parseRightAscension(std::string_view text)
{
    const std::optional<double> hours = sexagesimal(trimmed(text, kBlanks), 23);
    if (!hours || *hours >= 24.0)
        return std::nullopt;
    return hours;
}

std::optional<double> parseDeclination(std::string_view text)
{
    std::string_view rest = trimmed(text, kBlanks);
    const double sign = takeSign(rest).value_or(1.0);
    rest = trimmed(rest);
    const std::optional<double> degrees = sexagesimal(rest, 90);
    if (!degrees || *degrees > 90.0)
        return std::nullopt;
    return sign * *degrees + 0.0;  // + 0.0: never a negative zero
}

std::string refusalMessage(TargetField field)
{
    switch (field) {
    case TargetField::Name:
        return "Name: enter 1 to 40 characters without tabs, as M42 Orion Nebula.";
    case TargetField::RightAscension:
        return "Right ascension: enter hours, minutes and seconds as 05 34 31.9, "
               "or decimal hours from 0 up to 24 as 5.5755.";
    case TargetField::Declination:
        return "Declination: enter degrees, minutes and seconds as +22 00 52 or -05 23 28, "
               "or decimal degrees from -90 to +90 as 22.0144.";
    }
    return {};
}

TargetEntry parseTargetEntry(std::string_view name, std::string_view rightAscension,
                             std::string_view declination)
{
    TargetEntry entry;
    const std::optional<std::string> parsedName = parseTargetName(name);
    if (!parsedName) {
        entry.refused = TargetField::Name;
        return entry;
    }
    const std::optional<double> ra = parseRightAscension(rightAscension);
    if (!ra) {
        entry.refused = TargetField::RightAscension;
        return entry;
    }
    const std::optional<double> dec = parseDeclination(declination);
    if (!dec) {
        entry.refused = TargetField::Declination;
        return entry;
    }
    entry.target = Target{*parsedName, *ra, *dec};
    return entry;
}

std::string rightAscensionText(double hours)
{
    char sign = '+';
    int hmsf[4] = {};
    eraD2tf(1, eraAnp(hours * 15.0 * ERFA_DD2R) / ERFA_D2PI, &sign, hmsf);
    if (hmsf[0] >= 24)
        hmsf[0] -= 24;
    return printed("%02d %02d %02d.%01d", hmsf[0], hmsf[1], hmsf[2], hmsf[3]);
}

std::string declinationText(double degrees)
{
    char sign = '+';
    int dmsf[4] = {};
    eraA2af(0, degrees * ERFA_DD2R, &sign, dmsf);
    if (dmsf[0] == 0 && dmsf[1] == 0 && dmsf[2] == 0)
        sign = '+';
    return printed("%c%02d %02d %02d", sign, dmsf[0], dmsf[1], dmsf[2]);
}

std::vector<TargetLine> parseTargetsFile(std::string_view bytes)
{
    std::vector<TargetLine> lines;
    size_t start = 0;
    while (start < bytes.size()) {
        size_t end = bytes.find('\n', start);
        const size_t next = end == std::string_view::npos ? bytes.size() : end + 1;
        if (end == std::string_view::npos)
            end = bytes.size();
        std::string_view line = bytes.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        start = next;
        if (trimmed(line, kBlanks).empty())
            continue;

        TargetLine read{std::string(line), std::nullopt};
        const size_t tab1 = line.find('\t');
        const size_t tab2 = tab1 == std::string_view::npos ? tab1 : line.find('\t', tab1 + 1);
        if (tab2 != std::string_view::npos && line.find('\t', tab2 + 1) == std::string_view::npos) {
            const TargetEntry entry = parseTargetEntry(line.substr(0, tab1), line.substr(tab1 + 1, tab2 - tab1 - 1),
                                                       line.substr(tab2 + 1));
            read.target = entry.target;
        }
        lines.push_back(std::move(read));
    }
    return lines;
}

std::string targetFileLine(const Target& target)
{
    return target.name + '\t' + printed("%.6f", target.rightAscension) + '\t'
        + printed("%+.5f", target.declination);
}

std::string targetsFileText(const std::vector<TargetLine>& lines)
{
    std::string text;
    for (const TargetLine& line : lines) {
        text += line.text;
        text += "\r\n";
    }
    return text;
}

std::optional<double> parseLatitudeLine(std::string_view line)
{
    size_t i = 0;
    while (i < line.size() && line[i] == ' ')
        ++i;
    size_t end = i;
    while (end < line.size() && line[end] != ',' && line[end] != ' ' && line[end] != '\r' && line[end] != '\n')
        ++end;
    const std::string_view field = line.substr(i, end - i);
    if (field.size() < 2)
        return std::nullopt;
    const char letter = field[0];
    double sign = 0.0;
    if (letter == 'N' || letter == 'n')
        sign = 1.0;
    else if (letter == 'S' || letter == 's')
        sign = -1.0;
    else
        return std::nullopt;
    const std::optional<double> degrees = unsignedDecimal(field.substr(1));
    if (!degrees || *degrees > 90.0)
        return std::nullopt;
    return sign * *degrees + 0.0;
}

std::string latitudeLine(double degrees)
{
    // Rounded first, so that -0.001 is N00.00 and 89.999 is N90.00.
    const double hundredths = std::round(std::fabs(degrees) * 100.0);
    const char letter = degrees < 0.0 && hundredths > 0.0 ? 'S' : 'N';
    return printed("%c%05.2f", letter, std::min(hundredths, 9000.0) / 100.0);
}

std::optional<double> parseLatitudeEntry(std::string_view text)
{
    std::string_view rest = trimmed(text, kBlanks);
    if (rest.empty())
        return std::nullopt;
    double sign = 1.0;
    const auto hemisphere = [](char c) -> double {
        if (c == 'N' || c == 'n')
            return 1.0;
        if (c == 'S' || c == 's')
            return -1.0;
        return 0.0;
    };
    if (hemisphere(rest.front()) != 0.0) {
        sign = hemisphere(rest.front());
        rest = trimmed(rest.substr(1));
    } else if (hemisphere(rest.back()) != 0.0) {
        sign = hemisphere(rest.back());
        rest = trimmed(rest.substr(0, rest.size() - 1));
    } else if (const std::optional<double> typed = takeSign(rest)) {
        sign = *typed;
        rest = trimmed(rest);
    }
    const std::optional<double> degrees = unsignedDecimal(rest);
    if (!degrees || *degrees > 90.0)
        return std::nullopt;
    return sign * *degrees + 0.0;
}

std::string latitudeRefusalMessage()
{
    return "Latitude: enter N or S and degrees from 0 to 90, as N40.50 or S33.87, "
           "or signed decimal degrees, as -33.87.";
}

}  // namespace kelvora::clock
