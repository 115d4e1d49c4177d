// The arithmetic of one tick: computeFace over any local date and time, any zone index and
// any stored longitude text, and the number patterns under it. Every text keeps its layout:
// two-digit hours, minutes and seconds in range, the suffixes, the zone "GMT" for an unknown
// index; formatFixed writes the number it is given.
//
// Input: date and time, zone index, a value and pattern for formatFixed, then the longitude.

#include "FuzzSupport.h"

#include "clock/Face.h"
#include "clock/LocalTime.h"
#include "clock/NumberFormat.h"
#include "clock/Sidereal.h"
#include "formats/LongitudeLine.h"

#include <cmath>
#include <cstring>
#include <map>
#include <regex>
#include <string>

using namespace kelvora;
using namespace kelvora::clock;

namespace {

bool matches(const std::string& text, const char* pattern)
{
    static std::map<const char*, std::regex> compiled;
    auto it = compiled.find(pattern);
    if (it == compiled.end())
        it = compiled.emplace(pattern, std::regex(pattern)).first;
    return std::regex_match(text, it->second);
}

// A sidereal text "hhh mmm sss  GST": hours of the day, minutes and seconds below 60.
void checkSidereal(const std::string& text, const char* suffix)
{
    FUZZ_CHECK(matches(text, "\\d\\dh \\d\\dm \\d\\ds  (GST|LST)"));
    FUZZ_CHECK(text.substr(text.size() - 5) == suffix);
    FUZZ_CHECK(std::stoi(text.substr(0, 2)) <= 23);
    FUZZ_CHECK(std::stoi(text.substr(4, 2)) <= 59 && std::stoi(text.substr(8, 2)) <= 59);
}

void checkFormatFixed(double value, int minIntDigits, int decimals)
{
    if (!std::isfinite(value) || std::abs(value) >= 1e15)
        return;  // beyond anything the clock shows
    const std::string text = formatFixed(value, minIntDigits, decimals);
    FUZZ_CHECK(matches(text, "-?\\d*(\\.\\d+)?"));
    const size_t point = text.find('.');
    FUZZ_CHECK(decimals == 0 ? point == std::string::npos : text.size() - point - 1 == static_cast<size_t>(decimals));
    const size_t intDigits = (point == std::string::npos ? text.size() : point) - (text[0] == '-' ? 1 : 0);
    FUZZ_CHECK(intDigits >= static_cast<size_t>(minIntDigits));
    // The value to the shown decimals, allowing for the fifteen significant digits.
    const double shown = text == "-" || text.empty() ? 0.0 : std::strtod(text.c_str(), nullptr);
    const double step = std::pow(10.0, -decimals);
    FUZZ_CHECK(std::abs(shown - value) <= step / 2 + std::abs(value) * 1e-14 + 1e-300);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::Input input(data, size);
    LocalDateTime local;
    // Mostly the years a computer's clock may show, now and then far beyond them.
    local.year = (input.byte() & 7) == 0 ? input.inRange(-99999, 999999) : input.inRange(1, 9999);
    local.month = input.inRange(1, 12);
    local.day = input.inRange(1, monthLength(local.month, local.year));
    local.hour = input.inRange(0, 23);
    local.minute = input.inRange(0, 59);
    local.second = input.inRange(0, 59);
    const uint8_t zoneKind = input.byte();
    std::optional<int> zone;
    if (zoneKind & 1)
        zone = (zoneKind & 2) ? input.inRange(0, 9) : static_cast<int>(input.upTo(UINT32_MAX));
    double value = 0.0;
    const QByteArray valueBytes = input.bytes(sizeof value);
    std::memcpy(&value, valueBytes.constData(), static_cast<size_t>(valueBytes.size()));
    const int minIntDigits = input.inRange(0, 3);
    const int decimals = input.inRange(0, 8);
    const QByteArray longitude = input.rest();
    const std::string_view stored(longitude.constData(), static_cast<size_t>(longitude.size()));

    checkFormatFixed(value, minIntDigits, decimals);

    const Face face = computeFace(local, zone, parseLongitude(stored));
    char time[16];
    std::snprintf(time, sizeof time, "%02d:%02d:%02d", local.hour, local.minute, local.second);
    FUZZ_CHECK(face.localTime == time);
    FUZZ_CHECK(matches(face.localHours, "\\d\\d\\.\\d{4} hours"));
    FUZZ_CHECK(matches(face.utcHours, "\\d\\d\\.\\d{4} hours"));
    FUZZ_CHECK(matches(face.utcTime, "\\d\\d:\\d\\d:\\d\\d  UTC"));
    FUZZ_CHECK(std::stoi(face.utcTime.substr(0, 2)) <= 23);
    FUZZ_CHECK(face.utcTime.substr(3, 5) == face.localTime.substr(3, 5));
    const int doy = std::stoi(face.dayOfYear.substr(5));
    FUZZ_CHECK(face.dayOfYear.rfind("DOY: ", 0) == 0 && doy >= 1 && doy <= 366);
    if (!zone || *zone < 0 || *zone > 9)
        FUZZ_CHECK(face.zone == "GMT" && face.zoneState.offset == 0);
    FUZZ_CHECK(face.zoneState.offset >= 0 && face.zoneState.offset <= 11);
    FUZZ_CHECK(face.julianDate.rfind("JD ", 0) == 0);
    FUZZ_CHECK(face.julianDateAtZero.size() >= 2 && face.julianDateAtZero.substr(face.julianDateAtZero.size() - 2) == ".5");

    // Every longitude keeps the sidereal hour within the day; one that the clock cannot use
    // shows W 000.00.
    checkSidereal(face.greenwichSidereal, "  GST");
    checkSidereal(face.localSidereal, "  LST");
    if (!isUsableLongitudeText(stored))
        FUZZ_CHECK(face.longitude == "W 000.00" && face.localSidereal.substr(0, 11) == face.greenwichSidereal.substr(0, 11));
    FUZZ_CHECK(face.longitude.size() >= 8 && face.longitude[1] == ' ');
    return 0;
}
