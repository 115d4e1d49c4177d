#include "clock/SkyPlaces.h"

#include <cmath>

namespace kelvora::clock {

namespace {

// The Earth's rotation in turns per day of UT1 beyond the whole turn, as ERFA's eraEra00
// counts it: the hour angle of a fixed star grows at 1 + this turns a day.
constexpr double kExtraTurnsPerDay = 0.00273781191135448;
constexpr double kHoldDays = 1.0 / 1440.0;

bool sameSite(const Site& a, const Site& b)
{
    return a.longitude == b.longitude && a.latitude == b.latitude;
}

}  // namespace

bool SkyFrame::update(const TimeScales& now, const Site& site)
{
    const bool stale = !m_computedAt || !sameSite(site, m_site)
        || std::fabs((now.utc.whole - m_computedAt->whole) + (now.utc.fraction - m_computedAt->fraction)) >= kHoldDays;
    if (stale) {
        double equationOfOrigins = 0.0;
        // No refraction (pressure 0), UT1 taken as UTC, no polar motion, sea level.
        if (eraApco13(now.utc.whole, now.utc.fraction, 0.0, site.longitude, site.latitude.value_or(0.0), 0.0,
                      0.0, 0.0, 0.0, 0.0, 0.0, 0.55, &m_astrom, &equationOfOrigins)
            < 0) {
            m_computedAt.reset();
            return false;
        }
        m_computedAt = now.utc;
        m_site = site;
        return true;
    }
    double ut1Whole = 0.0;
    double ut1Fraction = 0.0;
    if (eraUtcut1(now.utc.whole, now.utc.fraction, 0.0, &ut1Whole, &ut1Fraction) < 0)
        return false;
    eraAper13(ut1Whole, ut1Fraction, &m_astrom);
    return true;
}

TargetPlace SkyFrame::observe(const Target& target) const
{
    // ERFA takes the parameters by pointer without changing them: a copy keeps this const.
    eraASTROM astrom = m_astrom;
    double ri = 0.0;
    double di = 0.0;
    eraAtciq(target.rightAscension * 15.0 * ERFA_DD2R, target.declination * ERFA_DD2R, 0.0, 0.0, 0.0, 0.0,
             &astrom, &ri, &di);
    double azimuth = 0.0;
    double zenithDistance = 0.0;
    double hourAngle = 0.0;
    double dec = 0.0;
    double ra = 0.0;
    eraAtioq(ri, di, &astrom, &azimuth, &zenithDistance, &hourAngle, &dec, &ra);

    TargetPlace place;
    place.hourAngle = eraAnpm(hourAngle);
    const double turnsToGo = eraAnp(-place.hourAngle) / ERFA_D2PI;
    place.secondsToTransit = turnsToGo / (1.0 + kExtraTurnsPerDay) * ERFA_DAYSEC;
    if (m_site.latitude)
        place.altitude = ERFA_DPI / 2.0 - zenithDistance;
    return place;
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
    total = std::fmod(std::floor(total), ERFA_DAYSEC);
    if (total < 0.0)
        total += ERFA_DAYSEC;
    const int whole = static_cast<int>(total);
    return timeOfDayText(whole / 3600, whole / 60 % 60, whole % 60);
}

}  // namespace kelvora::clock
