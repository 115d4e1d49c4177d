#pragma once

#include "clock/SkyTargets.h"
#include "clock/SkyTime.h"

#include <array>
#include <memory>
#include <optional>
#include <vector>

namespace kelvora::clock {

// The sky of one night for one observer: the Sun, the Moon and the targets, their altitudes at
// any instant of the night, and the night's events found from them.
//
// Instants are Julian Dates of UTC (UT1 follows from the IERS's UT1 - UTC where given), continuous
// across leap seconds, which the night's events are far too coarse to feel. The night's span is
// the caller's: from one local noon to the next, in whatever zone the face uses.

// Where the observer stands on the Earth's ellipsoid, at sea level.
struct NightSite {
    double longitude = 0.0;  // radians, east positive
    double latitude = 0.0;   // radians, north positive
};

// The events of the sky, one list for the night's plan and its alarms. The night's, in the
// almanacs' conventions: the Sun rises and sets when its upper limb touches the horizon with
// standard refraction (its centre at -0 deg 50'), the twilights begin and end with its centre
// at -6, -12 and -18 deg, the Moon rises and sets when its upper limb, as seen from the site,
// touches the horizon with standard refraction (34'), and solar midnight is the Sun's lower
// transit; then a target's, which its alarms ring at: its transit, and its rising above an
// altitude.
enum class SkyEventKind {
    Sunset,
    CivilDusk,
    NauticalDusk,
    AstronomicalDusk,
    SolarMidnight,
    AstronomicalDawn,
    NauticalDawn,
    CivilDawn,
    Sunrise,
    Moonrise,
    Moonset,
    Transit,  // a target crosses the meridian, culminating
    Rising,   // a target rises above an altitude
};

// The Sun's and the Moon's events, those a night has.
inline constexpr std::array<SkyEventKind, 11> kSkyEventKinds = {
    SkyEventKind::Sunset,           SkyEventKind::CivilDusk,    SkyEventKind::NauticalDusk,
    SkyEventKind::AstronomicalDusk, SkyEventKind::SolarMidnight, SkyEventKind::AstronomicalDawn,
    SkyEventKind::NauticalDawn,     SkyEventKind::CivilDawn,    SkyEventKind::Sunrise,
    SkyEventKind::Moonrise,         SkyEventKind::Moonset,
};

struct SkyEvent {
    SkyEventKind kind = SkyEventKind::Sunset;
    double ut = 0.0;  // Julian Date of UT
};

// Why a kind of event has no instant in a night.
enum class Absence {
    StaysAbove,    // the body stays above the event's altitude all night: the Sun does not
                   // set, or no astronomical darkness comes
    StaysBelow,    // it stays below all night: polar night, or the Moon does not rise
    NotThisNight,  // it crosses, but only the other way in this night (a moonset, no moonrise)
};

struct MissingEvent {
    SkyEventKind kind = SkyEventKind::Sunset;
    Absence why = Absence::StaysAbove;
};

// A stretch of the night, Julian Dates of UT, from before to.
struct NightInterval {
    double from = 0.0;
    double to = 0.0;
};

enum class PrincipalPhase { NewMoon, FirstQuarter, FullMoon, LastQuarter };

enum class MoonPhaseName {
    NewMoon,
    WaxingCrescent,
    FirstQuarter,
    WaxingGibbous,
    FullMoon,
    WaningGibbous,
    LastQuarter,
    WaningCrescent,
};

struct MoonPhase {
    double illuminated = 0.0;  // the illuminated fraction of the disc, 0 to 1
    double ageDays = 0.0;      // days since the last new Moon
    MoonPhaseName name = MoonPhaseName::NewMoon;
};

struct PhaseInstant {
    PrincipalPhase phase = PrincipalPhase::NewMoon;
    double ut = 0.0;
};

struct Night {
    double start = 0.0;  // the span it was computed for
    double end = 0.0;
    std::vector<SkyEvent> events;        // in the order they happen; a kind may come twice
    std::vector<MissingEvent> missing;   // each kind that does not happen, once
    std::vector<NightInterval> dark;     // the Sun's centre below -18 deg
    std::vector<NightInterval> moonlessDark;  // of those, with the Moon below the horizon
    MoonPhase moon;                      // at the instant asked for (local midnight)
    std::array<PhaseInstant, 4> nextPhases{};  // the first of each after the night's start,
                                               // new, first quarter, full, last quarter
};

// Altitudes and events for one night; all the slow parts of the sky (precession, nutation,
// the equation of the equinoxes) are taken once, at the middle of the night, where over half a
// day they move a place by well under a second of arc.
class NightSky {
public:
    // Nothing for a span that is empty, longer than two days, or outside the years 1800 to 2200.
    // UT1 and the pole from the IERS's values at the middle of the night where given; UT1 is
    // taken as UTC and the pole as the mean pole where not.
    static std::optional<NightSky> forSpan(const NightSite& site, double start, double end,
                                           const EarthOrientation& orientation = {});

    NightSky(const NightSky&);
    NightSky& operator=(const NightSky&);
    NightSky(NightSky&&) noexcept;
    NightSky& operator=(NightSky&&) noexcept;
    ~NightSky();

    const NightSite& site() const;
    double start() const;
    double end() const;

    // Geometric altitudes, radians, without refraction: the Sun's centre, the Moon's centre
    // as seen from the site, a target's J2000 place carried to the date.
    double sunAltitude(double ut) const;
    double moonAltitude(double ut) const;
    double targetAltitude(const Target& target, double ut) const;

    // The altitude the Moon's centre has when it rises or sets at an instant (it moves with
    // the Moon's distance): minus the refraction at the horizon and the apparent semidiameter.
    double moonRiseAltitude(double ut) const;

    // The Moon's phase at an instant.
    MoonPhase moonPhase(double ut) const;

    // The whole night, the Moon's phase taken at the instant given (local midnight).
    Night night(double moonPhaseAt) const;

    // The stretches of the span in which a target stands above an altitude (radians).
    std::vector<NightInterval> targetAbove(const Target& target, double altitude) const;

    // The instants within the span at which a target crosses the meridian above the pole, its
    // hour angle passing nought (the latitude plays no part).
    std::vector<double> targetTransits(const Target& target) const;

    // The instants within the span at which a target rises through an altitude (radians).
    std::vector<double> targetRisings(const Target& target, double altitude) const;

private:
    struct Frame;
    explicit NightSky(std::unique_ptr<Frame> frame);
    std::unique_ptr<Frame> m_frame;
};

// The stretches where both lists of stretches hold.
std::vector<NightInterval> overlap(const std::vector<NightInterval>& a, const std::vector<NightInterval>& b);

// The altitude each event kind is defined by, radians (the Moon's moves: see moonRiseAltitude).
double sunEventAltitude(SkyEventKind kind);

}  // namespace kelvora::clock
