#pragma once

#include "clock/SkyPlaces.h"
#include "clock/SkyTargets.h"
#include "clock/SkyTime.h"

#include <cstdint>
#include <optional>
#include <string>

namespace kelvora::clock {

// The times a photometric observer reports: the instant as it would have been seen at the
// solar system's barycentre (BJD_TDB) and at the Sun's centre (HJD_UTC), for a target's
// direction.
//
// The light time is the observer's position onto the target's unit vector, over the speed of
// light: the Earth's centre from ERFA's eraEpv00 (barycentric, resp. heliocentric, in the
// axes of the ICRS), plus the observer's own place on the WGS84 ellipsoid at sea level turned
// by the Earth's rotation angle and brought into the same axes by precession-nutation (IAU
// 2006/2000A, no polar motion). The observer's part reaches 21 ms; left out, BJD would err by
// that much. TDB is TT plus eraDtdb's periodic terms for the observer's place. The target's
// J2000 place is taken as its ICRS direction (they differ by some 20 milliarcseconds: a few
// microseconds of light time).
struct BarycentricTimes {
    TwoPartDate bjdTdb;  // Julian Date in TDB, barycentric
    TwoPartDate hjdUtc;  // ERFA's quasi Julian Date in UTC, heliocentric
    double barycentricSeconds = 0.0;   // light time added to TDB
    double heliocentricSeconds = 0.0;  // light time added to UTC
};

// The precession-nutation matrix that brings the observer's place into the axes of the ICRS,
// computed again when TT has moved an hour from the last computation. Its nutation series is
// most of the cost of the times; in an hour the matrix turns the observer's place by well under
// a metre, a few nanoseconds of light time.
class PrecessionNutationCache {
public:
    void at(const TwoPartDate& tt, double (&matrix)[3][3]);

private:
    std::optional<TwoPartDate> m_computedAt;
    double m_matrix[3][3] = {};
};

// The times for an observer at a site and a target at a UTC instant (ERFA's quasi Julian Date,
// as TimeScales::utc). dut1 is UT1 - UTC in seconds, for the Earth's rotation; 0 takes UT1 as
// UTC, which moves the result by at most 2 us. Nothing without the site's latitude (the
// observer's place is needed to the millisecond), or where ERFA refuses the instant. A cache
// given keeps the precession-nutation matrix between calls; without one it is computed afresh.
std::optional<BarycentricTimes> barycentricTimes(const TwoPartDate& utc, const Site& site, const Target& target,
                                                 double dut1 = 0.0, PrecessionNutationCache* cache = nullptr);

// The quasi Julian Date of a UTC date and time (second 60 on a day with a leap second);
// nothing before 1960 or for a time the day does not have.
std::optional<TwoPartDate> utcDateOf(const UtcDateTime& utc);

// The quasi Julian Date of UTC for milliseconds since 1970-01-01T00:00:00Z, as the computer's
// clock counts them (no leap second); nothing before 1960, where ERFA has no UTC.
std::optional<TwoPartDate> utcDateOfMsecs(std::int64_t utcMsecs);

// A Julian Date to eight decimals, some 0.9 ms: "2460000.12345678"; empty for no number.
std::string julianDateEightDecimals(const TwoPartDate& date);

// The three fields a capture's line of "EventLog.csv" gives the observed target: its name as
// a CSV field (within double quotes, a quote doubled, where it holds a comma, a quote or a
// blank at either end), BJD_TDB and HJD_UTC to eight decimals. All three are empty where no
// target is observed, the site has no latitude or ERFA refuses the instant.
struct BarycentricFields {
    std::string target;
    std::string bjdTdb;
    std::string hjdUtc;
};
BarycentricFields barycentricFields(std::int64_t utcMsecs, const Site& site, const std::optional<Target>& target);

}  // namespace kelvora::clock
