#include "clock/SkyTime.h"

#include "clock/Angles.h"
#include "clock/SkyEarthOrientation.h"

#include <erfa.h>
#include <erfam.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>

namespace kelvora::clock {

namespace {

// The windows convert with clock/Angles.h: the same figures as ERFA's.
static_assert(kPi == ERFA_DPI && kRadiansPerDegree == ERFA_DD2R);

// GPS time runs a constant 19 s behind TAI.
constexpr double kGpsBehindTaiSeconds = 19.0;
constexpr double kTtAheadOfTaiSeconds = 32.184;
constexpr double kSecondsPerDay = 86400.0;
constexpr double kCacheHoldDays = 1.0 / 24.0;
constexpr int kFirstUtcYear = 1960;
constexpr std::int64_t kMsecsPerDay = 86'400'000;
// 1960-01-01 and 9999-12-31 in days from 1970-01-01: the dates a calendar date is made for.
constexpr std::int64_t kFirstUtcDay = -3653;
constexpr std::int64_t kLastDay = 2932896;

std::string printed(const char* format, auto... values)
{
    char buffer[64];
    const int n = std::snprintf(buffer, sizeof buffer, format, values...);
    return std::string(buffer, n > 0 ? std::min<size_t>(static_cast<size_t>(n), sizeof buffer - 1) : 0);
}

std::int64_t floorDiv(std::int64_t a, std::int64_t b)
{
    const std::int64_t q = a / b;
    return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

// UTC, TAI, TT and TAI - UTC at a UTC date and time whose seconds, given apart, may carry a
// fraction; nothing where ERFA refuses the instant.
std::optional<TimeScales> atomicScalesAt(const UtcDateTime& utc, double second)
{
    // ERFA counts years before UTC began as merely doubtful; the clock shows nothing for them.
    if (utc.year < kFirstUtcYear)
        return std::nullopt;
    TimeScales s;
    const int made = eraDtf2d("UTC", utc.year, utc.month, utc.day, utc.hour, utc.minute, second, &s.utc.whole,
                              &s.utc.fraction);
    // Below zero: a year, month, day or time ERFA refuses; 2 and 3: a time past the day's end.
    if (made < 0 || made >= 2)
        return std::nullopt;
    if (eraUtctai(s.utc.whole, s.utc.fraction, &s.tai.whole, &s.tai.fraction) < 0)
        return std::nullopt;
    eraTaitt(s.tai.whole, s.tai.fraction, &s.tt.whole, &s.tt.fraction);

    double dat = 0.0;
    const double dayFraction = (utc.hour * 3600.0 + utc.minute * 60.0 + second) / kSecondsPerDay;
    const int counted = eraDat(utc.year, utc.month, utc.day, std::min(dayFraction, 1.0 - 1e-12), &dat);
    if (counted < 0)
        return std::nullopt;
    s.taiMinusUtc = dat;
    s.leapSeconds = counted == 1 ? LeapSecondCount::MayBeOutOfDate : LeapSecondCount::Known;
    return s;
}

// UT1 from UTC and the IERS's values the scales hold (UTC itself without them), the Earth
// rotation angle and the sidereal times; false where ERFA refuses the instant.
bool addEarthRotation(TimeScales& s, EquinoxesCache* cache)
{
    const double ut1MinusUtc = s.orientation ? s.orientation->ut1MinusUtc : 0.0;
    if (eraUtcut1(s.utc.whole, s.utc.fraction, ut1MinusUtc, &s.ut1.whole, &s.ut1.fraction) < 0)
        return false;
    s.earthRotationAngle = eraEra00(s.ut1.whole, s.ut1.fraction);
    s.greenwichMeanSidereal = eraGmst06(s.ut1.whole, s.ut1.fraction, s.tt.whole, s.tt.fraction);
    s.equationOfEquinoxes = cache ? cache->at(s.tt) : eraEe06a(s.tt.whole, s.tt.fraction);
    s.greenwichApparentSidereal = eraAnp(s.greenwichMeanSidereal + s.equationOfEquinoxes);
    return true;
}

// An angle in radians as the time of day it stands for, "hh:mm:ss" and the given decimals of
// the second; a day rounded up is the next day's 00.
std::string siderealTimeOfDay(double angle, int decimals)
{
    if (!std::isfinite(angle))
        angle = 0.0;
    char sign = '+';
    int hmsf[4] = {};
    eraA2tf(decimals, eraAnp(angle), &sign, hmsf);
    if (hmsf[0] >= 24)  // rounded up to the next day
        hmsf[0] -= 24;
    return printed("%02d:%02d:%02d.%0*d", hmsf[0], hmsf[1], hmsf[2], decimals, hmsf[3]);
}

}  // namespace

double EquinoxesCache::at(const TwoPartDate& tt)
{
    if (!m_computedAt
        || std::fabs((tt.whole - m_computedAt->whole) + (tt.fraction - m_computedAt->fraction)) >= kCacheHoldDays) {
        m_value = eraEe06a(tt.whole, tt.fraction);
        m_computedAt = tt;
    }
    return m_value;
}

std::optional<TimeScales> timeScalesAt(const UtcDateTime& utc, EquinoxesCache* cache,
                                       const EarthOrientationTable* orientation)
{
    std::optional<TimeScales> s = atomicScalesAt(utc, static_cast<double>(utc.second));
    if (!s)
        return std::nullopt;
    if (orientation)
        s->orientation = orientation->at(s->utc);
    if (!addEarthRotation(*s, cache))
        return std::nullopt;
    return s;
}

std::optional<TimeScales> timeScalesAtMsecs(std::int64_t utcMsecs, const std::optional<EarthOrientation>& orientation)
{
    const std::int64_t days = floorDiv(utcMsecs, kMsecsPerDay);
    if (days < kFirstUtcDay || days > kLastDay)
        return std::nullopt;
    const std::int64_t ofDay = utcMsecs - days * kMsecsPerDay;
    const std::chrono::year_month_day date{std::chrono::sys_days{std::chrono::days{days}}};
    const UtcDateTime utc{static_cast<int>(date.year()), static_cast<int>(static_cast<unsigned>(date.month())),
                          static_cast<int>(static_cast<unsigned>(date.day())), static_cast<int>(ofDay / 3'600'000),
                          static_cast<int>(ofDay / 60'000 % 60), static_cast<int>(ofDay / 1'000 % 60)};
    // On a day with a leap second ERFA stretches its day over 86401 s; the computer's clock,
    // which does not count it, reads the same hours, minutes and seconds.
    std::optional<TimeScales> s = atomicScalesAt(utc, static_cast<double>(ofDay % 60'000) / 1000.0);
    if (!s)
        return std::nullopt;
    s->orientation = orientation;
    if (!addEarthRotation(*s, nullptr))
        return std::nullopt;
    return s;
}

double longitudeRadians(const Longitude& longitude)
{
    const double degrees = longitude.west ? -longitude.degrees : longitude.degrees;
    return degrees * ERFA_DD2R;
}

std::string timeOfDayTenths(const char* scale, const TwoPartDate& date)
{
    int year = 0;
    int month = 0;
    int day = 0;
    int hmsf[4] = {};
    if (eraD2dtf(scale, 1, date.whole, date.fraction, &year, &month, &day, hmsf) < 0)
        return "--:--:--.-";
    return printed("%02d:%02d:%02d.%01d", hmsf[0], hmsf[1], hmsf[2], hmsf[3]);
}

std::string siderealHundredths(double angle)
{
    return siderealTimeOfDay(angle, 2);
}

std::string siderealMillis(double angle)
{
    return siderealTimeOfDay(angle, 3);
}

TimeScaleTexts timeScaleTexts(const TimeScales& scales, const Longitude& longitude)
{
    TimeScaleTexts t;
    t.utc = timeOfDayTenths("UTC", scales.utc);
    t.tai = timeOfDayTenths("TAI", scales.tai);
    t.tt = timeOfDayTenths("TT", scales.tt);
    t.gps = timeOfDayTenths("TAI", {scales.tai.whole, scales.tai.fraction - kGpsBehindTaiSeconds / kSecondsPerDay});

    t.taiMinusUtc = printed("%.0f s", scales.taiMinusUtc);
    if (scales.leapSeconds == LeapSecondCount::MayBeOutOfDate)
        t.taiMinusUtc += " (may be out of date)";
    t.ttMinusUtc = printed("%.3f s", scales.taiMinusUtc + kTtAheadOfTaiSeconds);

    t.julianDateUtc = printed("%.6f", scales.utc.jd());
    t.julianDateTt = printed("%.6f", scales.tt.jd());
    t.modifiedJulianDateUtc = printed("%.6f", (scales.utc.whole - ERFA_DJM0) + scales.utc.fraction);

    const double lon = longitudeRadians(longitude);
    t.greenwichMeanSidereal = siderealHundredths(scales.greenwichMeanSidereal);
    t.localMeanSidereal = siderealHundredths(scales.greenwichMeanSidereal + lon);
    t.greenwichApparentSidereal = siderealHundredths(scales.greenwichApparentSidereal);
    t.localApparentSidereal = siderealHundredths(scales.greenwichApparentSidereal + lon);
    const double eeSeconds = scales.equationOfEquinoxes / ERFA_D2PI * kSecondsPerDay;
    t.equationOfEquinoxes = printed("%+.2f s", std::fabs(eeSeconds) < 0.005 ? 0.0 : eeSeconds);

    t.ut1 = timeOfDayTenths("UT1", scales.ut1);
    if (scales.orientation) {
        const double dut1 = scales.orientation->ut1MinusUtc;
        t.ut1MinusUtc = printed("%+.4f s ", std::fabs(dut1) < 0.00005 ? 0.0 : dut1)
            + (scales.orientation->predicted ? "predicted" : "measured");
    }
    // Rounded to the shown digits, 360 comes back as 0.
    const double eraDegrees = scales.earthRotationAngle * ERFA_DR2D;
    t.earthRotationAngle = printed("%.5f", eraDegrees >= 359.999995 ? 0.0 : eraDegrees);
    return t;
}

}  // namespace kelvora::clock
