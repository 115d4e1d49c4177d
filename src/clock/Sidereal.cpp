#include "clock/Sidereal.h"

#include "clock/NumberFormat.h"

#include <cmath>

namespace kelvora::clock {

namespace {

struct ShiftedDate {
    int year;   // Y
    int month;  // M
    int gregorianCorrection;  // B
};

ShiftedDate shifted(const LocalDateTime& local)
{
    ShiftedDate s{local.year, local.month, 0};
    if (local.month <= 2) {
        s.year = local.year - 1;
        s.month = local.month + 12;
    }
    const double a = std::floor(s.year / 100.0);
    s.gregorianCorrection = static_cast<int>(2 - a + std::floor(a / 4.0));
    return s;
}

double signedOffset(const ZoneState& zone)
{
    switch (zone.direction) {
    case Direction::West:
        return zone.offset;
    case Direction::East:
        return -zone.offset;
    case Direction::None:
        break;
    }
    return 0.0;
}

}  // namespace

double utHours(const LocalDateTime& local, const ZoneState& zone)
{
    return utHours(local, signedOffset(zone));
}

double julianDate(const LocalDateTime& local, const ZoneState& zone)
{
    return julianDate(local, signedOffset(zone));
}

double utHours(const LocalDateTime& local, double hoursToUtc)
{
    return decimalHours(local.hour, local.minute, local.second) + hoursToUtc;
}

double julianDate(const LocalDateTime& local, double hoursToUtc)
{
    const ShiftedDate s = shifted(local);
    const double n = s.gregorianCorrection + local.day + std::floor(30.6001 * (s.month + 1))
        + std::floor(365.25 * (s.year + 4716));
    const double f = local.second / 86400.0 + local.minute / 1440.0 + local.hour / 24.0
        + hoursToUtc / 24.0;
    return std::floor(n - 1524.5) + 0.5 + f;
}

double julianDateAtZeroUt(const LocalDateTime& local)
{
    const ShiftedDate s = shifted(local);
    return s.gregorianCorrection + std::floor(365.25 * s.year) + std::floor(30.6001 * (s.month + 1))
        + local.day + 1720994.5;
}

double greenwichSiderealHours(double jdAtZeroUt, double ut)
{
    const double t = (jdAtZeroUt - 2451545.0) / 36525.0;
    double t0 = 6.697374558 + 2400.051336 * t + 0.000025862 * t * t;
    while (t0 < 0.0)
        t0 += 24.0;
    while (t0 > 24.0)
        t0 -= 24.0;
    double gst = t0 + 1.002737909 * ut;
    if (gst >= 24.0)
        gst -= 24.0;
    if (gst < 0.0)
        gst += 24.0;
    return gst;
}

double localSiderealHours(double gstHours, const Longitude& longitude)
{
    const double hours = longitude.degrees / 15.0;
    return longitude.west ? gstHours - hours : gstHours + hours;
}

std::string siderealText(double hours, std::string_view suffix)
{
    if (!std::isfinite(hours))
        hours = 0.0;
    double whole = std::floor(hours);
    const double fraction = hours - whole;
    // Into 0 to 23. Within a day either side, as every longitude from -180 to 181 degrees
    // gives, this is the documented once-only step; a damaged "Userlongitude" with a number
    // far beyond that (E999999) still shows an hour of the day, never "-5143h".
    whole = std::fmod(whole, 24.0);
    if (whole < 0.0)
        whole += 24.0;
    const double minutes = std::floor(60.0 * fraction);
    const double seconds = std::floor(60.0 * (60.0 * fraction - minutes));

    std::string text;
    text.reserve(20);
    appendTwoDigits(text, static_cast<int>(whole));
    text += "h ";
    appendTwoDigits(text, static_cast<int>(minutes));
    text += "m ";
    appendTwoDigits(text, static_cast<int>(seconds));
    text += 's';
    text += suffix;
    return text;
}

std::string longitudeText(const Longitude& longitude)
{
    char letter = longitude.letter;
    if (letter == 'w')
        letter = 'W';
    else if (letter == 'e')
        letter = 'E';
    std::string text(1, letter);
    text.push_back(' ');
    text += formatFixed(longitude.degrees, 3, 2);
    return text;
}

std::string julianDateText(double jd)
{
    return "JD " + formatFixed(jd, 0, 8);
}

std::string julianDateAtZeroUtText(double jd0)
{
    return formatFixed(jd0, 0, 1);
}

}  // namespace kelvora::clock
