#include "formats/TargetEntry.h"

#include "formats/Numbers.h"

#include <QStringDecoder>

#include <vector>

namespace kelvora::clock {

using formats::kBlanks;
using formats::trimmed;

namespace {

// Code points of a UTF-8 text, or nothing where it is no UTF-8 (a stray or overlong byte
// sequence, a surrogate, beyond U+10FFFF, cut short at the end) or holds a control character.
// A byte order mark is a character like any other.
std::optional<int> printableCharacters(std::string_view text)
{
    QStringDecoder decoder(QStringDecoder::Utf8,
                           QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    const QString decoded = decoder.decode(QByteArrayView(text.data(), static_cast<qsizetype>(text.size())));
    if (decoder.hasError())
        return std::nullopt;
    int count = 0;
    for (const QChar c : decoded) {
        if (c.isLowSurrogate())
            continue;  // the second half of a character beyond U+FFFF
        const char16_t code = c.unicode();
        if (code < 0x20 || code == 0x7f || (code >= 0x80 && code < 0xa0))
            return std::nullopt;
        ++count;
    }
    return count;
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
        return formats::unsignedDecimal(fields[0]);
    const std::optional<int> units = formats::unsignedWhole(fields[0]);
    if (!units || *units > maxUnits)
        return std::nullopt;
    double minutes = 0.0;
    double seconds = 0.0;
    if (fields.size() == 2) {
        const std::optional<double> m = formats::unsignedDecimal(fields[1]);
        if (!m)
            return std::nullopt;
        minutes = *m;
    } else {
        const std::optional<int> m = formats::unsignedWhole(fields[1]);
        const std::optional<double> s = formats::unsignedDecimal(fields[2]);
        if (!m || !s || *s >= 60.0)
            return std::nullopt;
        minutes = *m;
        seconds = *s;
    }
    if (minutes >= 60.0)
        return std::nullopt;
    return *units + minutes / 60.0 + seconds / 3600.0;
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
    const double sign = formats::takeSign(rest).value_or(1.0);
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
    const SexagesimalParts parts = rightAscensionParts(hours);
    return formats::printed("%02d %02d %02d.%01d", parts.units, parts.minutes, parts.seconds, parts.fraction);
}

std::string declinationText(double degrees)
{
    const SexagesimalParts parts = declinationParts(degrees);
    return formats::printed("%c%02d %02d %02d", parts.sign, parts.units, parts.minutes, parts.seconds);
}

}  // namespace kelvora::clock
