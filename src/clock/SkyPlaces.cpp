#include "clock/SkyPlaces.h"

#include <erfa.h>
#include <erfam.h>

#include <cmath>
#include <cstdio>

namespace kelvora::clock {

namespace {

// The Earth's rotation in turns per day of UT1 beyond the whole turn, as ERFA's eraEra00
// counts it: the hour angle of a fixed star grows at 1 + this turns a day.
constexpr double kExtraTurnsPerDay = 0.00273781191135448;
constexpr double kHoldDays = 1.0 / 1440.0;

// The hour angle of a fixed star, radians per second of UTC, and the time of a turn of it.
constexpr double kHourAngleRate = ERFA_D2PI * (1.0 + kExtraTurnsPerDay) / ERFA_DAYSEC;
constexpr double kSiderealDaySeconds = ERFA_D2PI / kHourAngleRate;

// The search for a transit: Newton's steps on the hour angle until a step is below a tenth of
// a millisecond; the star-independent quantities computed afresh where the steps start and
// again whenever the steps moved on by two seconds or more, within which they move even a
// target 0.01 degree from the pole by well under a tenth of a second of time. The projection
// the steps start from errs by a second or so for most stars, by a few for Polaris and by
// some ten seconds 0.01 degree from the pole: one computation afresh, or two.
constexpr double kSettledSeconds = 1e-4;
constexpr double kFrameHoldSeconds = 2.0;
constexpr int kMostSteps = 8;
constexpr int kMostFrames = 5;

// Searches for transits in one update, some 8 ms: more targets than this wait for the next.
constexpr int kSearchesPerUpdate = 32;

// An hour angle above this (radians, some two minutes of time) has surely passed the meridian,
// even as a kept frame has it; below it, the search first looks at the transit just gone.
constexpr double kSurelyPassed = 0.01;

bool sameSite(const Site& a, const Site& b)
{
    return a.longitude == b.longitude && a.latitude == b.latitude;
}

TwoPartDate secondsAfter(const TwoPartDate& date, double seconds)
{
    return {date.whole, date.fraction + seconds / ERFA_DAYSEC};
}

double secondsFrom(const TwoPartDate& from, const TwoPartDate& to)
{
    return ((to.whole - from.whole) + (to.fraction - from.fraction)) * ERFA_DAYSEC;
}

// The star-independent quantities for the site at an instant; false where ERFA refuses it.
// No refraction (pressure 0), sea level; UT1 and the pole from the IERS's values (UT1 taken as
// UTC and the pole as the mean pole without them).
bool frameAt(const TwoPartDate& utc, const Site& site, const EarthOrientation& orientation, eraASTROM& astrom)
{
    double equationOfOrigins = 0.0;
    return eraApco13(utc.whole, utc.fraction, orientation.ut1MinusUtc, site.longitude, site.latitude.value_or(0.0),
                     0.0, orientation.poleX, orientation.poleY, 0.0, 0.0, 0.0, 0.55, &astrom, &equationOfOrigins)
        >= 0;
}

// The Earth's rotation of a frame brought to an instant; false where ERFA refuses it.
bool turnFrameTo(const TwoPartDate& utc, const EarthOrientation& orientation, eraASTROM& astrom)
{
    double ut1Whole = 0.0;
    double ut1Fraction = 0.0;
    if (eraUtcut1(utc.whole, utc.fraction, orientation.ut1MinusUtc, &ut1Whole, &ut1Fraction) < 0)
        return false;
    eraAper13(ut1Whole, ut1Fraction, &astrom);
    return true;
}

struct ObservedPlace {
    double hourAngle = 0.0;       // radians, as ERFA gives it
    double zenithDistance = 0.0;  // radians
};

ObservedPlace observed(const Target& target, const eraASTROM& frame)
{
    // ERFA takes the parameters by pointer without changing them: a copy keeps the frame const.
    eraASTROM astrom = frame;
    double ri = 0.0;
    double di = 0.0;
    eraAtciq(target.rightAscension * 15.0 * ERFA_DD2R, target.declination * ERFA_DD2R, 0.0, 0.0, 0.0, 0.0,
             &astrom, &ri, &di);
    double azimuth = 0.0;
    double dec = 0.0;
    double ra = 0.0;
    ObservedPlace place;
    eraAtioq(ri, di, &astrom, &azimuth, &place.zenithDistance, &place.hourAngle, &dec, &ra);
    return place;
}

// The transit nearest to a first guess, in seconds after an instant (negative: before it).
// Nothing where ERFA refuses an instant of the search.
std::optional<double> transitNear(const Target& target, const Site& site, const EarthOrientation& orientation,
                                  const TwoPartDate& from, double guess)
{
    double seconds = guess;
    for (int frame = 0; frame < kMostFrames; ++frame) {
        eraASTROM astrom{};
        const double frameSeconds = seconds;
        if (!frameAt(secondsAfter(from, seconds), site, orientation, astrom))
            return std::nullopt;
        for (int step = 0; step < kMostSteps; ++step) {
            if (!turnFrameTo(secondsAfter(from, seconds), orientation, astrom))
                return std::nullopt;
            const double correction = eraAnpm(observed(target, astrom).hourAngle) / kHourAngleRate;
            seconds -= correction;
            if (std::fabs(correction) < kSettledSeconds)
                break;
        }
        if (std::fabs(seconds - frameSeconds) < kFrameHoldSeconds)
            break;
    }
    return seconds;
}

// Seconds from an instant to the first transit strictly after it, from the hour angle there
// (-pi to pi). Nothing where ERFA refuses an instant of the search.
std::optional<double> nextTransit(const Target& target, const Site& site, const EarthOrientation& orientation,
                                  const TwoPartDate& now, double hourAngle)
{
    const double guess = hourAngle > kSurelyPassed ? (ERFA_D2PI - hourAngle) / kHourAngleRate
                                                   : -hourAngle / kHourAngleRate;
    std::optional<double> found = transitNear(target, site, orientation, now, guess);
    if (found && *found <= 0.0)
        found = transitNear(target, site, orientation, now, *found + kSiderealDaySeconds);
    if (!found || !std::isfinite(*found) || *found <= 0.0)
        return std::nullopt;
    return found;
}

// A UTC instant in seconds as the computer's clock counts them: 86400 to a day, also on a day
// with a leap second (ERFA's quasi Julian Date stretches that day's fraction over 86401
// seconds), from the start of the Modified Julian Date. The leap second itself counts on from
// 86400 of its day. Nothing where ERFA refuses the instant.
std::optional<double> clockSeconds(const TwoPartDate& utc)
{
    int year = 0;
    int month = 0;
    int day = 0;
    int hmsf[4] = {};
    if (eraD2dtf("UTC", 6, utc.whole, utc.fraction, &year, &month, &day, hmsf) < 0)
        return std::nullopt;
    double mjdZero = 0.0;
    double mjd = 0.0;
    if (eraCal2jd(year, month, day, &mjdZero, &mjd) < 0)
        return std::nullopt;
    return mjd * ERFA_DAYSEC + hmsf[0] * 3600.0 + hmsf[1] * 60.0 + hmsf[2] + hmsf[3] * 1e-6;
}

}  // namespace

struct SkyFrame::Astrometry {
    eraASTROM astrom{};
};

SkyFrame::SkyFrame() : m_astrometry(std::make_unique<Astrometry>()) {}

SkyFrame::~SkyFrame() = default;

bool SkyFrame::update(const TimeScales& now, const Site& site)
{
    const std::optional<double> nowOnClock = clockSeconds(now.utc);
    if (!nowOnClock)
        return false;
    const bool siteChanged = !sameSite(site, m_site);
    m_orientation = now.orientation.value_or(EarthOrientation{});
    const bool stale = !m_computedAt || siteChanged
        || std::fabs((now.utc.whole - m_computedAt->whole) + (now.utc.fraction - m_computedAt->fraction)) >= kHoldDays;
    if (stale) {
        if (!frameAt(now.utc, site, m_orientation, m_astrometry->astrom)) {
            m_computedAt.reset();
            return false;
        }
        m_computedAt = now.utc;
    } else if (!turnFrameTo(now.utc, m_orientation, m_astrometry->astrom)) {
        return false;
    }
    if (siteChanged)
        m_transits.clear();
    m_site = site;
    m_now = now.utc;
    m_nowOnClock = *nowOnClock;
    m_searchesLeft = kSearchesPerUpdate;
    // A known transit stays the next one from the instant it was found until it comes.
    std::erase_if(m_transits, [&](const auto& entry) {
        const KnownTransit& known = entry.second;
        return secondsFrom(known.foundAt, m_now) < 0.0 || secondsFrom(m_now, known.at) <= 0.0;
    });
    return true;
}

TargetPlace SkyFrame::observe(const Target& target) const
{
    const ObservedPlace seen = observed(target, m_astrometry->astrom);
    TargetPlace place;
    place.hourAngle = eraAnpm(seen.hourAngle);
    place.secondsToTransit = secondsToTransit(target, place.hourAngle);
    if (m_site.latitude)
        place.altitude = ERFA_DPI / 2.0 - seen.zenithDistance;
    return place;
}

double SkyFrame::secondsToTransit(const Target& target, double hourAngle) const
{
    const TargetKey key{target.rightAscension, target.declination};
    if (const auto known = m_transits.find(key); known != m_transits.end())
        return known->second.atOnClock - m_nowOnClock;
    std::optional<double> found;
    if (m_searchesLeft > 0) {
        --m_searchesLeft;
        found = nextTransit(target, m_site, m_orientation, m_now, hourAngle);
    }
    const TwoPartDate at = secondsAfter(m_now, found.value_or(0.0));
    const std::optional<double> atOnClock = found ? clockSeconds(at) : std::nullopt;
    if (!atOnClock) {
        // Until a search finds it, or where ERFA refuses the search: projected from the hour
        // angle, on the meridian now counting as passed.
        const double turnsToGo = hourAngle < 0.0 ? -hourAngle / ERFA_D2PI : 1.0 - hourAngle / ERFA_D2PI;
        return turnsToGo * kSiderealDaySeconds;
    }
    m_transits[key] = {m_now, at, *atOnClock};
    return *atOnClock - m_nowOnClock;
}

std::string hourAngleText(double angle)
{
    char sign = '+';
    int hmsf[4] = {};
    eraA2tf(0, angle, &sign, hmsf);
    if (hmsf[0] == 0 && hmsf[1] == 0 && hmsf[2] == 0)
        sign = '+';
    char text[64];
    std::snprintf(text, sizeof text, "%c%02d:%02d:%02d", sign, hmsf[0], hmsf[1], hmsf[2]);
    return text;
}

SubsolarPoint subsolarPoint(const TimeScales& now)
{
    double heliocentric[2][3] = {};
    double barycentric[2][3] = {};
    eraEpv00(now.tt.whole, now.tt.fraction, heliocentric, barycentric);
    double toSun[3] = {};
    eraSxp(-1.0, heliocentric[0], toSun);
    double npb[3][3] = {};
    eraPnm06a(now.tt.whole, now.tt.fraction, npb);
    double ofDate[3] = {};
    eraRxp(npb, toSun, ofDate);
    double ra = 0.0;
    double dec = 0.0;
    eraC2s(ofDate, &ra, &dec);
    return {eraAnpm(ra - now.greenwichApparentSidereal), dec};
}

bool isNight(const SubsolarPoint& sun, double longitude, double latitude)
{
    double place[3] = {};
    double zenithSun[3] = {};
    eraS2c(longitude, latitude, place);
    eraS2c(sun.longitude, sun.latitude, zenithSun);
    return eraPdp(place, zenithSun) < 0.0;
}

std::vector<unsigned char> nightGrid(const SubsolarPoint& sun, const std::vector<double>& longitudes,
                                     const std::vector<double>& latitudes)
{
    // The dot product of a place's unit vector with the Sun's, split into what each column and
    // each row contributes, so that a pixel costs a multiplication and an addition.
    double zenithSun[3] = {};
    eraS2c(sun.longitude, sun.latitude, zenithSun);
    std::vector<double> columnPart(longitudes.size());
    for (size_t x = 0; x < longitudes.size(); ++x) {
        double onEquator[3] = {};
        eraS2c(longitudes[x], 0.0, onEquator);
        columnPart[x] = eraPdp(onEquator, zenithSun);
    }
    std::vector<unsigned char> night(longitudes.size() * latitudes.size());
    for (size_t y = 0; y < latitudes.size(); ++y) {
        double onMeridian[3] = {};
        eraS2c(0.0, latitudes[y], onMeridian);  // cos(latitude), 0, sin(latitude)
        const double scale = onMeridian[0];
        const double rowPart = onMeridian[2] * zenithSun[2];
        unsigned char* row = night.data() + y * longitudes.size();
        for (size_t x = 0; x < longitudes.size(); ++x)
            row[x] = scale * columnPart[x] + rowPart < 0.0 ? 1 : 0;
    }
    return night;
}

std::string timeOfDayAfter(const LocalDateTime& local, double seconds)
{
    double total = local.hour * 3600.0 + local.minute * 60.0 + local.second + (std::isfinite(seconds) ? seconds : 0.0);
    total = std::fmod(std::round(total), ERFA_DAYSEC);
    if (total < 0.0)
        total += ERFA_DAYSEC;
    const int whole = static_cast<int>(total);
    return timeOfDayText(whole / 3600, whole / 60 % 60, whole % 60);
}

}  // namespace kelvora::clock
