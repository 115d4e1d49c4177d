#include "clock/SkyBarycentric.h"

#include <erfa.h>
#include <erfam.h>

#include <chrono>
#include <cmath>
#include <cstdio>

namespace kelvora::clock {

namespace {

constexpr std::int64_t kMsecsPerDay = 86'400'000;
constexpr int kFirstUtcYear = 1960;
// 1960-01-01 and 9999-12-31 in days from 1970-01-01: the dates a calendar date is made for.
constexpr std::int64_t kFirstUtcDay = -3653;
constexpr std::int64_t kLastDay = 2932896;
constexpr double kMetresPerKilometre = 1000.0;
constexpr double kCacheHoldDays = 1.0 / 24.0;

std::int64_t floorDiv(std::int64_t a, std::int64_t b)
{
    const std::int64_t q = a / b;
    return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

// The fraction of a day since midnight of a two-part Julian Date (whose days begin at noon).
double fractionSinceMidnight(const TwoPartDate& date)
{
    const double fromMidnight = date.whole - 0.5;
    double fraction = (fromMidnight - std::floor(fromMidnight)) + (date.fraction - std::floor(date.fraction));
    return fraction - std::floor(fraction);
}

// A two-part date moved on by seconds.
TwoPartDate secondsAfter(const TwoPartDate& date, double seconds)
{
    return {date.whole, date.fraction + seconds / ERFA_DAYSEC};
}

// A CSV field: within double quotes, each quote doubled, where a reader would otherwise take
// it apart or trim it.
std::string csvField(const std::string& text)
{
    const bool quoted = text.find_first_of(",\"") != std::string::npos
        || (!text.empty() && (text.front() == ' ' || text.back() == ' '));
    if (!quoted)
        return text;
    std::string field = "\"";
    for (const char c : text) {
        if (c == '"')
            field += '"';
        field += c;
    }
    field += '"';
    return field;
}

}  // namespace

void PrecessionNutationCache::at(const TwoPartDate& tt, double (&matrix)[3][3])
{
    if (!m_computedAt
        || std::fabs((tt.whole - m_computedAt->whole) + (tt.fraction - m_computedAt->fraction)) >= kCacheHoldDays) {
        eraC2i06a(tt.whole, tt.fraction, m_matrix);
        m_computedAt = tt;
    }
    eraCr(m_matrix, matrix);
}

std::optional<BarycentricTimes> barycentricTimes(const TwoPartDate& utc, const Site& site, const Target& target,
                                                 double dut1, PrecessionNutationCache* cache)
{
    if (!site.latitude)
        return std::nullopt;
    const double latitude = *site.latitude;

    TwoPartDate tai;
    TwoPartDate tt;
    TwoPartDate ut1;
    if (eraUtctai(utc.whole, utc.fraction, &tai.whole, &tai.fraction) < 0)
        return std::nullopt;
    eraTaitt(tai.whole, tai.fraction, &tt.whole, &tt.fraction);
    if (eraUtcut1(utc.whole, utc.fraction, dut1, &ut1.whole, &ut1.fraction) < 0)
        return std::nullopt;

    // The observer on the ellipsoid, metres: its distance from the Earth's axis and from the
    // equator's plane give TDB's topocentric term.
    double geocentric[3] = {};
    if (eraGd2gc(ERFA_WGS84, site.longitude, latitude, 0.0, geocentric) != 0)
        return std::nullopt;
    const double fromAxis = std::hypot(geocentric[0], geocentric[1]) / kMetresPerKilometre;
    const double fromEquator = geocentric[2] / kMetresPerKilometre;
    const double tdbMinusTt = eraDtdb(tt.whole, tt.fraction, fractionSinceMidnight(ut1), site.longitude, fromAxis,
                                      fromEquator);
    const TwoPartDate tdb = secondsAfter(tt, tdbMinusTt);

    // The Earth's centre, au, in the axes of the ICRS. Outside 1900 to 2100 the series still
    // answers, with less accuracy.
    double heliocentric[2][3] = {};
    double barycentric[2][3] = {};
    eraEpv00(tdb.whole, tdb.fraction, heliocentric, barycentric);

    // The observer from the Earth's centre: turned by the Earth's rotation into the celestial
    // intermediate frame, then by precession-nutation into the axes of the ICRS.
    double observerTurned[2][3] = {};
    eraPvtob(site.longitude, latitude, 0.0, 0.0, 0.0, 0.0, eraEra00(ut1.whole, ut1.fraction), observerTurned);
    double celestialToIntermediate[3][3] = {};
    if (cache)
        cache->at(tt, celestialToIntermediate);
    else
        eraC2i06a(tt.whole, tt.fraction, celestialToIntermediate);
    double observer[3] = {};
    eraTrxp(celestialToIntermediate, observerTurned[0], observer);
    eraSxp(1.0 / ERFA_DAU, observer, observer);

    double direction[3] = {};
    eraS2c(target.rightAscension * 15.0 * ERFA_DD2R, target.declination * ERFA_DD2R, direction);

    double fromBarycentre[3] = {};
    double fromSun[3] = {};
    eraPpp(barycentric[0], observer, fromBarycentre);
    eraPpp(heliocentric[0], observer, fromSun);

    BarycentricTimes times;
    times.barycentricSeconds = eraPdp(fromBarycentre, direction) * ERFA_AULT;
    times.heliocentricSeconds = eraPdp(fromSun, direction) * ERFA_AULT;
    times.bjdTdb = secondsAfter(tdb, times.barycentricSeconds);
    // Seconds of UTC are counted through TAI: on a day with a leap second ERFA's quasi Julian
    // Date has 86401 of them, and the light time may cross into the next day.
    const TwoPartDate taiAtSun = secondsAfter(tai, times.heliocentricSeconds);
    if (eraTaiutc(taiAtSun.whole, taiAtSun.fraction, &times.hjdUtc.whole, &times.hjdUtc.fraction) < 0)
        return std::nullopt;
    return times;
}

std::optional<TwoPartDate> utcDateOf(const UtcDateTime& utc)
{
    if (utc.year < kFirstUtcYear)
        return std::nullopt;
    TwoPartDate date;
    const int made = eraDtf2d("UTC", utc.year, utc.month, utc.day, utc.hour, utc.minute,
                              static_cast<double>(utc.second), &date.whole, &date.fraction);
    // Below zero: a date ERFA refuses; 2 and 3: a time past the day's end.
    if (made < 0 || made >= 2)
        return std::nullopt;
    return date;
}

std::optional<TwoPartDate> utcDateOfMsecs(std::int64_t utcMsecs)
{
    const std::int64_t days = floorDiv(utcMsecs, kMsecsPerDay);
    if (days < kFirstUtcDay || days > kLastDay)
        return std::nullopt;
    const std::int64_t ofDay = utcMsecs - days * kMsecsPerDay;
    const std::chrono::year_month_day date{std::chrono::sys_days{std::chrono::days{days}}};
    const int year = static_cast<int>(date.year());
    if (year < kFirstUtcYear || !date.ok())
        return std::nullopt;
    // On a day with a leap second ERFA stretches the fraction over 86401 s; the computer's
    // clock, which does not count it, reads the same hours, minutes and seconds.
    TwoPartDate utc;
    const int made = eraDtf2d("UTC", year, static_cast<int>(static_cast<unsigned>(date.month())),
                              static_cast<int>(static_cast<unsigned>(date.day())), static_cast<int>(ofDay / 3'600'000),
                              static_cast<int>(ofDay / 60'000 % 60), static_cast<double>(ofDay % 60'000) / 1000.0,
                              &utc.whole, &utc.fraction);
    if (made < 0)
        return std::nullopt;
    return utc;
}

std::string julianDateEightDecimals(const TwoPartDate& date)
{
    if (!std::isfinite(date.whole) || !std::isfinite(date.fraction))
        return {};
    double whole = std::floor(date.whole);
    double fraction = (date.whole - whole) + date.fraction;
    whole += std::floor(fraction);
    fraction -= std::floor(fraction);
    long long units = std::llround(fraction * 1e8);
    if (units >= 100'000'000) {
        whole += 1.0;
        units -= 100'000'000;
    }
    char text[48];
    std::snprintf(text, sizeof text, "%.0f.%08lld", whole, units);
    return text;
}

BarycentricFields barycentricFields(std::int64_t utcMsecs, const Site& site, const std::optional<Target>& target)
{
    if (!target)
        return {};
    const std::optional<TwoPartDate> utc = utcDateOfMsecs(utcMsecs);
    if (!utc)
        return {};
    const std::optional<BarycentricTimes> times = barycentricTimes(*utc, site, *target);
    if (!times)
        return {};
    return {csvField(target->name), julianDateEightDecimals(times->bjdTdb), julianDateEightDecimals(times->hjdUtc)};
}

}  // namespace kelvora::clock
