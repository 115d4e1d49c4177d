#include "clock/SkyNight.h"

#include "clock/Angles.h"
#include "clock/SkyCrossings.h"

#include <erfa.h>
#include <erfam.h>

#include <algorithm>
#include <cmath>
#include <functional>

namespace kelvora::clock {

namespace {

constexpr double kArcminute = ERFA_DD2R / 60.0;
// The Sun's centre at sunrise and sunset, and the refraction at the horizon the Moon's upper
// limb is lifted by: the almanacs' standard figures.
constexpr double kSunriseAltitude = -50.0 * kArcminute;
constexpr double kHorizonRefraction = 34.0 * kArcminute;
constexpr double kMoonRadiusKm = 1737.4;

// The events are found by the search of SkyCrossings, to a hundredth of a second; the Moon's
// phases are settled as closely.
constexpr double kSettledDays = 0.01 / ERFA_DAYSEC;

constexpr double kSynodicMonthDays = 29.530588853;
constexpr double kLightAuPerDay = ERFA_CMPS * ERFA_DAYSEC / ERFA_DAU;
constexpr double kKmPerAu = ERFA_DAU / 1000.0;

// The years the sky of a night is computed for, as Julian Dates: 1800 to 2200.
constexpr double kFirstDay = 2378496.5;
constexpr double kLastDay = 2524593.5;
constexpr double kLongestSpanDays = 2.0;

constexpr double kHalfDay = 0.5;

// ERFA's Earth ephemeris costs some fifty microseconds a call, too much for the thousand places
// of a night and the searches for the Moon's phases a month either side: the places of the Sun
// and the Moon are computed at nodes and interpolated between them (cubic, four nodes). With
// nodes four days apart the Sun errs by at most 0.13 second of arc (the Moon's pull on the
// Earth included), with nodes two hours apart the Moon by far less than a thousandth. The Sun's
// nodes reach a month and a day beyond the night, for the phases; the Moon's half a day, and
// beyond them its places are computed directly.
constexpr double kSunNodeDays = 4.0;
constexpr double kSunMarginDays = 32.0;
constexpr double kMoonNodeDays = 2.0 / 24.0;
constexpr double kMoonMarginDays = 0.5;

// TT - UT in seconds. Within ERFA's table of leap seconds, from UTC's TAI offset; before and
// after it, from Espenak and Meeus' polynomials (NASA, "Polynomial Expressions for Delta T",
// 2006), which the eclipse predictions use.
double deltaTSeconds(double ut)
{
    int year = 0;
    int month = 0;
    int day = 0;
    double fraction = 0.0;
    if (eraJd2cal(ut, 0.0, &year, &month, &day, &fraction) != 0)
        return 0.0;
    double taiMinusUtc = 0.0;
    if (year >= 1960 && year <= 2030 && eraDat(year, month, day, fraction, &taiMinusUtc) >= 0)
        return 32.184 + taiMinusUtc;
    const double y = year + (month - 0.5) / 12.0;
    if (y < 1860) {
        const double t = y - 1800;
        return 13.72 - 0.332447 * t + 0.0068612 * t * t + 0.0041116 * std::pow(t, 3) - 0.00037436 * std::pow(t, 4)
            + 0.0000121272 * std::pow(t, 5) - 0.0000001699 * std::pow(t, 6) + 0.000000000875 * std::pow(t, 7);
    }
    if (y < 1900) {
        const double t = y - 1860;
        return 7.62 + 0.5737 * t - 0.251754 * t * t + 0.01680668 * std::pow(t, 3) - 0.0004473624 * std::pow(t, 4)
            + std::pow(t, 5) / 233174;
    }
    if (y < 1920) {
        const double t = y - 1900;
        return -2.79 + 1.494119 * t - 0.0598939 * t * t + 0.0061966 * std::pow(t, 3) - 0.000197 * std::pow(t, 4);
    }
    if (y < 1941) {
        const double t = y - 1920;
        return 21.20 + 0.84493 * t - 0.076100 * t * t + 0.0020936 * std::pow(t, 3);
    }
    if (y < 1961) {
        const double t = y - 1950;
        return 29.07 + 0.407 * t - t * t / 233 + std::pow(t, 3) / 2547;
    }
    if (y < 2050) {
        const double t = y - 2000;
        return 62.92 + 0.32217 * t + 0.005589 * t * t;
    }
    const double u = (y - 1820) / 100;
    return y < 2150 ? -20 + 32 * u * u - 0.5628 * (2150 - y) : -20 + 32 * u * u;
}

double wrapped(double angle)
{
    return eraAnp(angle);
}

double dot(const double a[3], const double b[3])
{
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

// A matrix times a vector (ERFA's own takes neither as const).
void rotate(const double matrix[3][3], const double vector[3], double result[3])
{
    for (int i = 0; i < 3; ++i)
        result[i] = dot(matrix[i], vector);
}

// Whether a curve stays above or below a level over the span, when it never crosses it.
Absence absenceOf(const std::vector<Sample>& points, double level, double start, double end,
                  const std::vector<Crossing>& found)
{
    if (!found.empty())
        return Absence::NotThisNight;
    for (const Sample& p : points) {
        if (p.at >= start && p.at <= end)
            return p.value >= level ? Absence::StaysAbove : Absence::StaysBelow;
    }
    return Absence::StaysBelow;
}

// The stretches of [start, end) where a curve is above (or below) a level.
std::vector<NightInterval> stretches(const std::vector<Crossing>& found, bool aboveAtStart, bool wantAbove,
                                     double start, double end)
{
    std::vector<NightInterval> result;
    bool inside = aboveAtStart == wantAbove;
    double from = start;
    for (const Crossing& crossing : found) {
        const bool nowAbove = crossing.rising;
        if (inside && nowAbove != wantAbove) {
            result.push_back({from, crossing.at});
            inside = false;
        } else if (!inside && nowAbove == wantAbove) {
            from = crossing.at;
            inside = true;
        }
    }
    if (inside)
        result.push_back({from, end});
    return result;
}

// A body's place at evenly spaced instants, and between them by Lagrange's cubic.
class Track {
public:
    Track() = default;
    Track(double from, double to, double step, const std::function<void(double, double[3])>& place)
        : m_first(from - step), m_step(step)
    {
        const int count = static_cast<int>(std::ceil((to - from) / step)) + 3;
        m_nodes.resize(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i)
            place(m_first + i * step, m_nodes[static_cast<size_t>(i)].data());
    }

    // The place at an instant between the second and the last but one node; false elsewhere.
    bool at(double ut, double place[3]) const
    {
        if (m_nodes.size() < 4)
            return false;
        const double position = (ut - m_first) / m_step;
        const auto last = static_cast<double>(m_nodes.size() - 2);
        if (!(position >= 1.0 && position <= last))
            return false;
        const int i = std::min(static_cast<int>(position), static_cast<int>(m_nodes.size()) - 3);
        const double x = position - i;
        const double weights[4] = {-x * (x - 1) * (x - 2) / 6, (x + 1) * (x - 1) * (x - 2) / 2,
                                   -(x + 1) * x * (x - 2) / 2, (x + 1) * x * (x - 1) / 6};
        for (int k = 0; k < 3; ++k) {
            place[k] = 0.0;
            for (int j = 0; j < 4; ++j)
                place[k] += weights[j] * m_nodes[static_cast<size_t>(i - 1 + j)][static_cast<size_t>(k)];
        }
        return true;
    }

private:
    double m_first = 0.0;
    double m_step = 1.0;
    std::vector<std::array<double, 3>> m_nodes;
};

double principalAngle(PrincipalPhase phase)
{
    return static_cast<int>(phase) * ERFA_DPI / 2;
}

}  // namespace

struct NightSky::Frame {
    NightSite site;
    double start = 0.0;
    double end = 0.0;
    double deltaTDays = 0.0;
    double equationOfEquinoxes = 0.0;
    double toDate[3][3] = {};      // GCRS to the true equator and equinox of date
    double toEcliptic[3][3] = {};  // GCRS to the ecliptic and equinox of date
    double ut1MinusUtcDays = 0.0;  // the IERS's UT1 - UTC at the middle of the night
    double siteKm[3] = {};         // the site in the Earth's frame, turned by the pole's motion
    double siteZenith[3] = {};     // the site's zenith in the same frame
    double earthVelocity[3] = {};  // the Earth's barycentric velocity, GCRS, in units of c
    Track sunTrack;
    Track moonTrack;

    double tt(double ut) const { return ut + deltaTDays; }

    double localSidereal(double ut) const
    {
        return eraGmst06(ut + ut1MinusUtcDays, 0.0, tt(ut), 0.0) + equationOfEquinoxes + site.longitude;
    }

    // The local zenith and the site, in the frame of date, km.
    void zenithAndSite(double ut, double zenith[3], double position[3]) const
    {
        const double sidereal = localSidereal(ut) - site.longitude;
        const double c = std::cos(sidereal);
        const double s = std::sin(sidereal);
        position[0] = c * siteKm[0] - s * siteKm[1];
        position[1] = s * siteKm[0] + c * siteKm[1];
        position[2] = siteKm[2];
        zenith[0] = c * siteZenith[0] - s * siteZenith[1];
        zenith[1] = s * siteZenith[0] + c * siteZenith[1];
        zenith[2] = siteZenith[2];
    }

    // The Sun from the Earth's centre, GCRS, au, displaced by the aberration of the Earth's
    // motion (which with the heliocentric place also takes the light's travel time).
    void sunGeocentric(double ut, double sun[3]) const
    {
        if (!sunTrack.at(ut, sun))
            sunComputed(ut, sun);
    }

    void sunComputed(double ut, double sun[3]) const
    {
        double heliocentric[2][3];
        double barycentric[2][3];
        eraEpv00(tt(ut), 0.0, heliocentric, barycentric);
        const double distance = eraPm(heliocentric[0]);
        for (int i = 0; i < 3; ++i)
            sun[i] = -heliocentric[0][i] / distance + barycentric[1][i] / kLightAuPerDay;
        const double norm = eraPm(sun);
        for (int i = 0; i < 3; ++i)
            sun[i] *= distance / norm;
    }

    // The Moon from the Earth's centre, GCRS, au.
    void moonGeocentric(double ut, double moon[3]) const
    {
        if (!moonTrack.at(ut, moon))
            moonComputed(ut, moon);
    }

    void moonComputed(double ut, double moon[3]) const
    {
        double pv[2][3];
        eraMoon98(tt(ut), 0.0, pv);
        eraCp(pv[0], moon);
    }

    // The altitude of a body from the Earth's centre (au, GCRS), seen from the site; the
    // distance from the site in km when asked.
    double altitudeOf(const double geocentricAu[3], double ut, double* distanceKm = nullptr) const
    {
        double ofDate[3];
        rotate(toDate, geocentricAu, ofDate);
        double zenith[3];
        double position[3];
        zenithAndSite(ut, zenith, position);
        double seen[3];
        for (int i = 0; i < 3; ++i)
            seen[i] = ofDate[i] * kKmPerAu - position[i];
        const double distance = eraPm(seen);
        if (distanceKm)
            *distanceKm = distance;
        return std::asin(std::clamp(dot(seen, zenith) / distance, -1.0, 1.0));
    }

    // A target's direction in the frame of date: its J2000 place displaced by the aberration
    // of the Earth's motion (up to 20 seconds of arc, which by the pole moves a transit by a
    // minute and more), the motion taken at the middle of the night.
    void targetOfDate(const Target& target, double ofDate[3]) const
    {
        double place[3];
        eraS2c(target.rightAscension * 15.0 * ERFA_DD2R, target.declination * ERFA_DD2R, place);
        const double along = dot(place, earthVelocity);
        double seen[3];
        for (int i = 0; i < 3; ++i)
            seen[i] = place[i] + earthVelocity[i] - along * place[i];
        double unit[3];
        double length = 0.0;
        eraPn(seen, &length, unit);
        rotate(toDate, unit, ofDate);
    }

    double sunHourAngleSine(double ut) const
    {
        double sun[3];
        sunGeocentric(ut, sun);
        double ofDate[3];
        rotate(toDate, sun, ofDate);
        return std::sin(localSidereal(ut) - std::atan2(ofDate[1], ofDate[0]));
    }

    // The Moon's ecliptic longitude less the Sun's, 0 to 2 pi.
    double elongationInLongitude(double ut) const
    {
        double sun[3];
        double moon[3];
        sunGeocentric(ut, sun);
        moonGeocentric(ut, moon);
        double sunEcliptic[3];
        double moonEcliptic[3];
        rotate(toEcliptic, sun, sunEcliptic);
        rotate(toEcliptic, moon, moonEcliptic);
        return wrapped(std::atan2(moonEcliptic[1], moonEcliptic[0]) - std::atan2(sunEcliptic[1], sunEcliptic[0]));
    }

    // The instant nearest a first guess at which the Moon stands at an angle from the Sun in
    // longitude (Newton's steps at the mean rate, which the true rate stays within a fifth of).
    double phaseNear(double angle, double guess) const
    {
        constexpr double kRate = ERFA_D2PI / kSynodicMonthDays;
        double at = guess;
        for (int step = 0; step < 20; ++step) {
            const double correction = eraAnpm(elongationInLongitude(at) - angle) / kRate;
            at -= correction;
            if (std::fabs(correction) < kSettledDays)
                break;
        }
        return at;
    }

    // The first instant after ut (strictly) at which the Moon reaches the phase.
    double phaseAfter(PrincipalPhase phase, double ut) const
    {
        constexpr double kRate = ERFA_D2PI / kSynodicMonthDays;
        const double angle = principalAngle(phase);
        const double ahead = wrapped(angle - elongationInLongitude(ut)) / kRate;
        double at = phaseNear(angle, ut + ahead);
        if (at <= ut)
            at = phaseNear(angle, at + kSynodicMonthDays);
        else if (at - kSynodicMonthDays > ut)
            at = phaseNear(angle, at - kSynodicMonthDays);
        return at;
    }

    double phaseAtOrBefore(PrincipalPhase phase, double ut) const
    {
        constexpr double kRate = ERFA_D2PI / kSynodicMonthDays;
        const double angle = principalAngle(phase);
        const double behind = wrapped(elongationInLongitude(ut) - angle) / kRate;
        double at = phaseNear(angle, ut - behind);
        if (at > ut)
            at = phaseNear(angle, at - kSynodicMonthDays);
        return at;
    }
};

std::optional<NightSky> NightSky::forSpan(const NightSite& site, double start, double end,
                                          const EarthOrientation& orientation)
{
    if (!std::isfinite(start) || !std::isfinite(end) || !std::isfinite(site.longitude)
        || !std::isfinite(site.latitude) || end <= start || end - start > kLongestSpanDays || start < kFirstDay
        || end > kLastDay || std::fabs(site.latitude) > ERFA_DPI / 2)
        return std::nullopt;
    auto frame = std::make_unique<Frame>();
    frame->site = site;
    frame->start = start;
    frame->end = end;
    const double middle = (start + end) / 2;
    frame->deltaTDays = deltaTSeconds(middle) / ERFA_DAYSEC;
    const double tt = frame->tt(middle);
    frame->equationOfEquinoxes = eraEe06a(tt, 0.0);
    eraPnm06a(tt, 0.0, frame->toDate);
    eraEcm06(tt, 0.0, frame->toEcliptic);
    frame->ut1MinusUtcDays = orientation.ut1MinusUtc / ERFA_DAYSEC;
    double metres[3];
    if (eraGd2gc(ERFA_WGS84, site.longitude, site.latitude, 0.0, metres) != 0)
        return std::nullopt;
    double zenith[3] = {std::cos(site.latitude) * std::cos(site.longitude),
                              std::cos(site.latitude) * std::sin(site.longitude), std::sin(site.latitude)};
    // The terrestrial frame turned to the Earth's axis of rotation: polar motion.
    double pole[3][3];
    eraPom00(orientation.poleX, orientation.poleY, eraSp00(tt, 0.0), pole);
    eraTrxp(pole, metres, frame->siteKm);
    eraTrxp(pole, zenith, frame->siteZenith);
    for (double& km : frame->siteKm)
        km /= 1000.0;
    double heliocentric[2][3];
    double barycentric[2][3];
    eraEpv00(tt, 0.0, heliocentric, barycentric);
    for (int i = 0; i < 3; ++i)
        frame->earthVelocity[i] = barycentric[1][i] / kLightAuPerDay;
    const Frame& computing = *frame;
    frame->sunTrack = Track(start - kSunMarginDays, end + kSunMarginDays, kSunNodeDays,
                            [&computing](double ut, double place[3]) { computing.sunComputed(ut, place); });
    frame->moonTrack = Track(start - kMoonMarginDays, end + kMoonMarginDays, kMoonNodeDays,
                             [&computing](double ut, double place[3]) { computing.moonComputed(ut, place); });
    return NightSky(std::move(frame));
}

NightSky::NightSky(std::unique_ptr<Frame> frame) : m_frame(std::move(frame)) {}

NightSky::NightSky(const NightSky& other) : m_frame(std::make_unique<Frame>(*other.m_frame)) {}

NightSky& NightSky::operator=(const NightSky& other)
{
    if (this != &other)
        m_frame = std::make_unique<Frame>(*other.m_frame);
    return *this;
}

NightSky::NightSky(NightSky&&) noexcept = default;
NightSky& NightSky::operator=(NightSky&&) noexcept = default;
NightSky::~NightSky() = default;

const NightSite& NightSky::site() const
{
    return m_frame->site;
}

double NightSky::start() const
{
    return m_frame->start;
}

double NightSky::end() const
{
    return m_frame->end;
}

double NightSky::sunAltitude(double ut) const
{
    double sun[3];
    m_frame->sunGeocentric(ut, sun);
    return m_frame->altitudeOf(sun, ut);
}

double NightSky::moonAltitude(double ut) const
{
    double moon[3];
    m_frame->moonGeocentric(ut, moon);
    return m_frame->altitudeOf(moon, ut);
}

double NightSky::moonRiseAltitude(double ut) const
{
    double moon[3];
    m_frame->moonGeocentric(ut, moon);
    double distanceKm = 0.0;
    m_frame->altitudeOf(moon, ut, &distanceKm);
    return -kHorizonRefraction - std::asin(kMoonRadiusKm / distanceKm);
}

double NightSky::targetAltitude(const Target& target, double ut) const
{
    double ofDate[3];
    m_frame->targetOfDate(target, ofDate);
    double zenith[3];
    double position[3];
    m_frame->zenithAndSite(ut, zenith, position);
    return std::asin(std::clamp(dot(ofDate, zenith), -1.0, 1.0));
}

MoonPhase NightSky::moonPhase(double ut) const
{
    double sun[3];
    double moon[3];
    m_frame->sunGeocentric(ut, sun);
    m_frame->moonGeocentric(ut, moon);
    // The phase angle, at the Moon between the Sun and the Earth, from the elongation.
    const double sunDistance = eraPm(sun);
    const double moonDistance = eraPm(moon);
    const double elongation = eraSepp(sun, moon);
    const double phaseAngle = std::atan2(sunDistance * std::sin(elongation),
                                         moonDistance - sunDistance * std::cos(elongation));
    MoonPhase phase;
    phase.illuminated = (1.0 + std::cos(phaseAngle)) / 2;
    phase.ageDays = ut - m_frame->phaseAtOrBefore(PrincipalPhase::NewMoon, ut);

    // A principal phase gives its name to the day around it; between them the Moon is a
    // crescent or gibbous, waxing or waning, by its longitude from the Sun.
    constexpr std::array<PrincipalPhase, 4> kPrincipal = {PrincipalPhase::NewMoon, PrincipalPhase::FirstQuarter,
                                                          PrincipalPhase::FullMoon, PrincipalPhase::LastQuarter};
    constexpr std::array<MoonPhaseName, 4> kPrincipalName = {MoonPhaseName::NewMoon, MoonPhaseName::FirstQuarter,
                                                             MoonPhaseName::FullMoon, MoonPhaseName::LastQuarter};
    const double longitude = m_frame->elongationInLongitude(ut);
    const int quarter = std::clamp(static_cast<int>(longitude / (ERFA_DPI / 2)), 0, 3);
    for (int i : {quarter, (quarter + 1) % 4}) {
        const double guess = ut + eraAnpm(principalAngle(kPrincipal[i]) - longitude) / (ERFA_D2PI / kSynodicMonthDays);
        if (std::fabs(m_frame->phaseNear(principalAngle(kPrincipal[i]), guess) - ut) <= kHalfDay) {
            phase.name = kPrincipalName[i];
            return phase;
        }
    }
    constexpr std::array<MoonPhaseName, 4> kBetween = {MoonPhaseName::WaxingCrescent, MoonPhaseName::WaxingGibbous,
                                                       MoonPhaseName::WaningGibbous, MoonPhaseName::WaningCrescent};
    phase.name = kBetween[static_cast<size_t>(quarter)];
    return phase;
}

Night NightSky::night(double moonPhaseAt) const
{
    const Frame& frame = *m_frame;
    Night night;
    night.start = frame.start;
    night.end = frame.end;

    const TimeFunction sun = [this](double ut) { return sunAltitude(ut); };
    const std::vector<Sample> sunPoints = samplesOf(sun, frame.start, frame.end);
    struct SunLevel {
        SkyEventKind falling;
        SkyEventKind rising;
    };
    constexpr std::array<SunLevel, 4> kSunLevels = {{
        {SkyEventKind::Sunset, SkyEventKind::Sunrise},
        {SkyEventKind::CivilDusk, SkyEventKind::CivilDawn},
        {SkyEventKind::NauticalDusk, SkyEventKind::NauticalDawn},
        {SkyEventKind::AstronomicalDusk, SkyEventKind::AstronomicalDawn},
    }};
    auto addEvents = [&](const std::vector<Crossing>& found, const std::vector<Sample>& points, double level,
                         SkyEventKind falling, SkyEventKind rising) {
        bool fell = false;
        bool rose = false;
        for (const Crossing& crossing : found) {
            night.events.push_back({crossing.rising ? rising : falling, crossing.at});
            (crossing.rising ? rose : fell) = true;
        }
        if (!fell)
            night.missing.push_back({falling, absenceOf(points, level, frame.start, frame.end, found)});
        if (!rose)
            night.missing.push_back({rising, absenceOf(points, level, frame.start, frame.end, found)});
    };
    std::vector<Crossing> darkness;
    for (const SunLevel& level : kSunLevels) {
        const double altitude = sunEventAltitude(level.falling);
        const std::vector<Crossing> found = crossingsOf(sun, sunPoints, altitude, frame.start, frame.end);
        addEvents(found, sunPoints, altitude, level.falling, level.rising);
        if (level.falling == SkyEventKind::AstronomicalDusk)
            darkness = found;
    }
    night.dark = stretches(darkness, sun(frame.start) >= sunEventAltitude(SkyEventKind::AstronomicalDusk), false,
                           frame.start, frame.end);

    // Solar midnight: the sine of the Sun's hour angle falls through nought.
    const TimeFunction hourAngleSine = [&frame](double ut) { return frame.sunHourAngleSine(ut); };
    const std::vector<Sample> hourPoints = samplesOf(hourAngleSine, frame.start, frame.end);
    bool midnight = false;
    for (const Crossing& crossing : crossingsOf(hourAngleSine, hourPoints, 0.0, frame.start, frame.end)) {
        if (!crossing.rising) {
            night.events.push_back({SkyEventKind::SolarMidnight, crossing.at});
            midnight = true;
        }
    }
    if (!midnight)
        night.missing.push_back({SkyEventKind::SolarMidnight, Absence::NotThisNight});

    // The Moon against its own rising altitude, which moves with its distance.
    const TimeFunction moonAboveRising = [this](double ut) {
        double moon[3];
        m_frame->moonGeocentric(ut, moon);
        double distanceKm = 0.0;
        const double altitude = m_frame->altitudeOf(moon, ut, &distanceKm);
        return altitude + kHorizonRefraction + std::asin(kMoonRadiusKm / distanceKm);
    };
    const std::vector<Sample> moonPoints = samplesOf(moonAboveRising, frame.start, frame.end);
    const std::vector<Crossing> moonCrossings = crossingsOf(moonAboveRising, moonPoints, 0.0, frame.start, frame.end);
    addEvents(moonCrossings, moonPoints, 0.0, SkyEventKind::Moonset, SkyEventKind::Moonrise);
    const std::vector<NightInterval> moonDown =
        stretches(moonCrossings, moonAboveRising(frame.start) >= 0.0, false, frame.start, frame.end);
    night.moonlessDark = overlap(night.dark, moonDown);

    std::sort(night.events.begin(), night.events.end(),
              [](const SkyEvent& a, const SkyEvent& b) { return a.ut < b.ut; });
    std::sort(night.missing.begin(), night.missing.end(),
              [](const MissingEvent& a, const MissingEvent& b) { return a.kind < b.kind; });

    night.moon = moonPhase(moonPhaseAt);
    for (size_t i = 0; i < night.nextPhases.size(); ++i) {
        const auto phase = static_cast<PrincipalPhase>(i);
        night.nextPhases[i] = {phase, frame.phaseAfter(phase, frame.start)};
    }
    return night;
}

std::vector<NightInterval> NightSky::targetAbove(const Target& target, double altitude) const
{
    const TimeFunction curve = [this, &target](double ut) { return targetAltitude(target, ut); };
    const std::vector<Sample> points = samplesOf(curve, m_frame->start, m_frame->end);
    const std::vector<Crossing> found = crossingsOf(curve, points, altitude, m_frame->start, m_frame->end);
    return stretches(found, curve(m_frame->start) >= altitude, true, m_frame->start, m_frame->end);
}

std::vector<double> NightSky::targetTransits(const Target& target) const
{
    double ofDate[3];
    m_frame->targetOfDate(target, ofDate);
    const double rightAscension = std::atan2(ofDate[1], ofDate[0]);
    // The sine of the hour angle rises through nought at the upper transit.
    const TimeFunction hourAngleSine = [this, rightAscension](double ut) {
        return std::sin(m_frame->localSidereal(ut) - rightAscension);
    };
    const std::vector<Sample> points = samplesOf(hourAngleSine, m_frame->start, m_frame->end);
    std::vector<double> transits;
    for (const Crossing& crossing : crossingsOf(hourAngleSine, points, 0.0, m_frame->start, m_frame->end)) {
        if (crossing.rising)
            transits.push_back(crossing.at);
    }
    return transits;
}

std::vector<double> NightSky::targetRisings(const Target& target, double altitude) const
{
    const TimeFunction curve = [this, &target](double ut) { return targetAltitude(target, ut); };
    const std::vector<Sample> points = samplesOf(curve, m_frame->start, m_frame->end);
    std::vector<double> risings;
    for (const Crossing& crossing : crossingsOf(curve, points, altitude, m_frame->start, m_frame->end)) {
        if (crossing.rising)
            risings.push_back(crossing.at);
    }
    return risings;
}

std::vector<NightInterval> overlap(const std::vector<NightInterval>& a, const std::vector<NightInterval>& b)
{
    std::vector<NightInterval> result;
    size_t i = 0;
    size_t j = 0;
    while (i < a.size() && j < b.size()) {
        const double from = std::max(a[i].from, b[j].from);
        const double to = std::min(a[i].to, b[j].to);
        if (from < to)
            result.push_back({from, to});
        (a[i].to < b[j].to ? i : j) += 1;
    }
    return result;
}

double sunEventAltitude(SkyEventKind kind)
{
    switch (kind) {
    case SkyEventKind::CivilDusk:
    case SkyEventKind::CivilDawn:
        return -6.0 * ERFA_DD2R;
    case SkyEventKind::NauticalDusk:
    case SkyEventKind::NauticalDawn:
        return -12.0 * ERFA_DD2R;
    case SkyEventKind::AstronomicalDusk:
    case SkyEventKind::AstronomicalDawn:
        return -18.0 * ERFA_DD2R;
    default:
        return kSunriseAltitude;
    }
}

}  // namespace kelvora::clock
