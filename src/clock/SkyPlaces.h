#pragma once

#include "clock/LocalTime.h"
#include "clock/SkyTargets.h"
#include "clock/SkyTime.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace kelvora::clock {

// Where the observer stands. Without a latitude the hour angles still hold (they barely
// depend on it); altitudes are not known.
struct Site {
    double longitude = 0.0;               // radians, east positive
    std::optional<double> latitude;       // radians, north positive
};

// A target as seen now.
struct TargetPlace {
    double hourAngle = 0.0;           // radians, from -pi to pi: west of the meridian positive
    // Until the next meridian crossing, strictly after now: above 0, about a sidereal day at
    // most. Seconds as the computer's clock counts them (a leap second not counted).
    double secondsToTransit = 0.0;
    std::optional<double> altitude;   // radians, geometric (no refraction); none without a latitude
};

// ERFA's star-independent quantities for one site: precession-nutation, aberration (the
// observer's own motion with the Earth's turning included) and light deflection, computed
// again when a minute has passed or the site changed; the Earth's rotation brought up to the
// instant at every update. In a minute the slow part moves a target by a few milliarcseconds
// (a hundredth of a second of time by the pole).
//
// The next transit is found, not projected from the hour angle: where the apparent place moves
// (most by the pole, with the aberration), the hour angle does not grow at the Earth's rate, and
// Polaris would cross seconds away from the projection. It is found the first time a target is
// observed and kept until it has passed, or the clock went back, or the site changed. A search
// costs some 250 us, so an update allows a few dozen: past them, a target's transit is
// projected until a later update finds it, and a long list of targets never holds up the clock.
class SkyFrame {
public:
    SkyFrame();
    SkyFrame(const SkyFrame&) = delete;
    SkyFrame& operator=(const SkyFrame&) = delete;
    ~SkyFrame();

    // Up to the instant for the site, with UT1 and the pole of the instant's time scales; false
    // where ERFA refuses the instant.
    bool update(const TimeScales& now, const Site& site);

    // The place of a target from its J2000 coordinates; valid after a successful update().
    TargetPlace observe(const Target& target) const;

private:
    // The next transit of one target, found at an instant (ERFA's quasi Julian Date of UTC).
    struct KnownTransit {
        TwoPartDate foundAt;
        TwoPartDate at;
        double atOnClock = 0.0;  // the transit in seconds of the clock (clockSeconds)
    };
    // A target's right ascension and declination as given.
    using TargetKey = std::pair<double, double>;

    double secondsToTransit(const Target& target, double hourAngle) const;

    // ERFA's star-independent quantities, kept where only the sky arithmetic sees them.
    struct Astrometry;
    std::unique_ptr<Astrometry> m_astrometry;
    std::optional<TwoPartDate> m_computedAt;
    TwoPartDate m_now;
    double m_nowOnClock = 0.0;
    Site m_site;
    EarthOrientation m_orientation;  // of the last update: the IERS's, or none (zeros)
    mutable std::map<TargetKey, KnownTransit> m_transits;
    mutable int m_searchesLeft = 0;  // in this update
};

// "+01:23:45": an hour angle in radians as signed hours, minutes and seconds to the nearest
// second, the sign a plain '+' or '-' ("+00:00:00" where it rounds to nought).
std::string hourAngleText(double angle);

// The Sun's place as the map draws it: the point of the Earth that has it in the zenith.
struct SubsolarPoint {
    double longitude = 0.0;  // radians, east positive, from -pi to pi
    double latitude = 0.0;   // radians
};

// The subsolar point from the Sun's apparent place (ERFA's Earth ephemeris, precession and
// nutation of date) and the apparent sidereal time.
SubsolarPoint subsolarPoint(const TimeScales& now);

// Whether the Sun's centre is below the horizon at a point of the Earth (radians).
bool isNight(const SubsolarPoint& sun, double longitude, double latitude);

// isNight over a grid, row after row: one row per latitude, one column per longitude (radians);
// 1 where the Sun is down.
std::vector<unsigned char> nightGrid(const SubsolarPoint& sun, const std::vector<double>& longitudes,
                                     const std::vector<double>& latitudes);

// "hh:mm:ss" of a local time moved on by seconds, to the nearest second, within the day.
std::string timeOfDayAfter(const LocalDateTime& local, double seconds);

}  // namespace kelvora::clock
