#pragma once

#include "clock/LocalTime.h"
#include "clock/SkyTargets.h"
#include "clock/SkyTime.h"

#include <erfa.h>
#include <erfam.h>

#include <optional>
#include <string>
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
    double secondsToTransit = 0.0;    // until the next meridian crossing, 0 up to a sidereal day
    std::optional<double> altitude;   // radians, geometric (no refraction); none without a latitude
};

// ERFA's star-independent quantities for one site: precession-nutation, aberration (the
// observer's own motion with the Earth's turning included) and light deflection, computed
// again when a minute has passed or the site changed; the Earth's rotation brought up to the
// instant at every update. In a minute the slow part moves a target by a few milliarcseconds
// (a hundredth of a second of time by the pole).
class SkyFrame {
public:
    // Up to the instant for the site; false where ERFA refuses the instant.
    bool update(const TimeScales& now, const Site& site);

    // The place of a target from its J2000 coordinates; valid after a successful update().
    TargetPlace observe(const Target& target) const;

private:
    eraASTROM m_astrom{};
    std::optional<TwoPartDate> m_computedAt;
    Site m_site;
};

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

// "hh:mm:ss" of a local time moved on by seconds, whole seconds cut, within the day.
std::string timeOfDayAfter(const LocalDateTime& local, double seconds);

}  // namespace kelvora::clock
