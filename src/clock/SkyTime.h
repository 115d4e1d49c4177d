#pragma once

#include "clock/Sidereal.h"
#include "clock/Utc.h"

#include <cstdint>
#include <optional>
#include <string>

namespace kelvora::clock {

// A Julian Date in two parts as ERFA takes it: the first carries the whole days, the second
// the fraction, so that a second keeps its digits.
struct TwoPartDate {
    double whole = 0.0;
    double fraction = 0.0;

    double jd() const { return whole + fraction; }
};

// How far the count of leap seconds can be trusted at a date.
enum class LeapSecondCount {
    Known,          // within ERFA's table of leap seconds
    MayBeOutOfDate, // beyond it: a leap second announced since may be missing
};

class EarthOrientationTable;

// What the IERS measured or predicted of the Earth's rotation at an instant: UT1 - UTC and
// the pole's coordinates, as ERFA's observed-place routines take them.
struct EarthOrientation {
    double ut1MinusUtc = 0.0;  // seconds, under 0.9 in size
    double poleX = 0.0;        // radians
    double poleY = 0.0;        // radians
    bool predicted = false;    // a prediction of the IERS's, not yet a measurement
};

// Every time scale of one UTC instant, from ERFA. UT1 comes from the IERS's values where they
// cover the instant; elsewhere it is taken as UTC: they never differ by 0.9 s or more.
struct TimeScales {
    TwoPartDate utc;  // ERFA's quasi Julian Date: a day with a leap second has 86401 seconds
    TwoPartDate tai;
    TwoPartDate tt;
    double taiMinusUtc = 0.0;  // seconds
    LeapSecondCount leapSeconds = LeapSecondCount::Known;

    // UT1 and the Earth rotation angle (radians, 0 to 2 pi); orientation holds the IERS's
    // values where UT1 came from them, nothing where UT1 was taken as UTC.
    TwoPartDate ut1;
    double earthRotationAngle = 0.0;
    std::optional<EarthOrientation> orientation;

    // Angles in radians from 0 to 2 pi: Greenwich mean sidereal time (IAU 2006) and Greenwich
    // apparent sidereal time (IAU 2006/2000A); their difference, the equation of the
    // equinoxes, from -pi to pi.
    double greenwichMeanSidereal = 0.0;
    double greenwichApparentSidereal = 0.0;
    double equationOfEquinoxes = 0.0;
};

// The equation of the equinoxes, computed again when TT has moved an hour from the last
// computation. Its nutation series is what makes apparent sidereal time costly, and in an
// hour it moves by less than 0.001 s of time, a tenth of what the clock shows.
class EquinoxesCache {
public:
    double at(const TwoPartDate& tt);

private:
    std::optional<TwoPartDate> m_computedAt;
    double m_value = 0.0;
};

// The time scales at a UTC date and time; second 60 is the leap second of a day that has one.
// Nothing where ERFA refuses the instant: before 1960, when UTC began, or a time the day does
// not have (a second 60 on a day without a leap second). A cache given keeps the equation of
// the equinoxes between calls; without one it is computed afresh. UT1, and with it the
// sidereal times, come from the Earth orientation table where it covers the instant.
std::optional<TimeScales> timeScalesAt(const UtcDateTime& utc, EquinoxesCache* cache = nullptr,
                                       const EarthOrientationTable* orientation = nullptr);

// The same at an instant of the computer's clock, milliseconds since 1970-01-01T00:00:00Z (it
// counts no leap second), the equation of the equinoxes computed afresh: UT1 from the IERS's
// values given for the instant (the table's at ERFA's quasi Julian Date of it, as
// utcDateOfMsecs gives it), taken as UTC without them. Nothing before 1960 or past the year
// 9999. A capture's apparent sidereal times in "EventLog.csv" come from here.
std::optional<TimeScales> timeScalesAtMsecs(std::int64_t utcMsecs, const std::optional<EarthOrientation>& orientation);

// The observer's longitude in radians, east positive.
double longitudeRadians(const Longitude& longitude);

// What the "Time Scales" window shows, every text plain ASCII.
struct TimeScaleTexts {
    std::string utc;    // "23:59:60.0"
    std::string tai;    // "00:00:36.0"
    std::string tt;     // "00:01:08.2"
    std::string gps;    // "00:00:17.0"
    std::string taiMinusUtc;  // "37 s"; "37 s (may be out of date)" beyond the leap-second table
    std::string ttMinusUtc;   // "69.184 s"
    std::string julianDateUtc;          // "2457754.499994"
    std::string julianDateTt;           // "2457754.500795"
    std::string modifiedJulianDateUtc;  // "57753.999994"
    std::string greenwichMeanSidereal;      // "06:40:29.07"
    std::string localMeanSidereal;
    std::string greenwichApparentSidereal;
    std::string localApparentSidereal;
    std::string equationOfEquinoxes;  // "-0.96 s"
    std::string ut1;                  // "23:59:59.6"
    std::string ut1MinusUtc;          // "-0.1332 s measured", "+0.0263 s predicted"; empty
                                      // where UT1 is taken as UTC
    std::string earthRotationAngle;   // "123.45678" degrees
};

// The texts of the time scales for an observer at the given longitude.
TimeScaleTexts timeScaleTexts(const TimeScales& scales, const Longitude& longitude);

// "hh:mm:ss.s" of a two-part date in a time scale ERFA knows ("UTC", "TAI", "TT").
std::string timeOfDayTenths(const char* scale, const TwoPartDate& date);

// An angle in radians as the time of day it stands for, "hh:mm:ss.ss", from 00:00:00.00 to
// 23:59:59.99.
std::string siderealHundredths(double angle);

// The same to the millisecond, "hh:mm:ss.sss", from 00:00:00.000 to 23:59:59.999.
std::string siderealMillis(double angle);

}  // namespace kelvora::clock
