/*
 * Holds daily IERS values sorted by date, each date once, and interpolates UT1 - UTC and the
 * pole's coordinates linearly to a UTC instant. Leap seconds are taken from ERFA's table so UT1 -
 * UTC keeps its whole-second jump. Pole coordinates are returned in radians.
 */
#include "clock/SkyEarthOrientation.h"

#include <erfa.h>
#include <erfam.h>

#include <algorithm>
#include <cmath>

namespace kelvora::clock {

namespace {

// TAI - UTC at 0h UTC of a Modified Julian Date; nothing before UTC's table begins.
std::optional<double> taiMinusUtcAt(int mjd, double dayFraction)
{
    int year = 0;
    int month = 0;
    int day = 0;
    double fraction = 0.0;
    if (eraJd2cal(ERFA_DJM0, mjd, &year, &month, &day, &fraction) != 0)
        return std::nullopt;
    double dat = 0.0;
    // A positive status (a dubious year) is accepted; only errors give nothing.
    if (eraDat(year, month, day, dayFraction, &dat) < 0)
        return std::nullopt;
    return dat;
}

}  // namespace

EarthOrientationTable::EarthOrientationTable(std::vector<EarthOrientationDay> days)
{
    // Stable sorting keeps equal dates in their given order, so the loop below keeps the first of
    // each.
    std::stable_sort(days.begin(), days.end(),
                     [](const EarthOrientationDay& a, const EarthOrientationDay& b) { return a.mjd < b.mjd; });
    for (const EarthOrientationDay& day : days) {
        if (m_days.empty() || m_days.back().mjd != day.mjd)
            m_days.push_back(day);
    }
}

std::optional<EarthOrientation> EarthOrientationTable::at(const TwoPartDate& utc) const
{
    if (m_days.empty())
        return std::nullopt;
    const double mjd = (utc.whole - ERFA_DJM0) + utc.fraction;
    if (!std::isfinite(mjd) || mjd < m_days.front().mjd || mjd > m_days.back().mjd)
        return std::nullopt;
    const double dayStart = std::floor(mjd);
    const double fraction = mjd - dayStart;
    const int dayNumber = static_cast<int>(dayStart);
    const auto after = std::lower_bound(m_days.begin(), m_days.end(), dayNumber,
                                        [](const EarthOrientationDay& day, int number) { return day.mjd < number; });
    if (after == m_days.end() || after->mjd != dayNumber)
        return std::nullopt;
    const EarthOrientationDay& first = *after;
    // Exactly at 0h of a listed day that day is returned as it stands; the last day is usable only
    // at that instant.
    if (fraction == 0.0 || std::next(after) == m_days.end()) {
        if (fraction != 0.0)
            return std::nullopt;
        return EarthOrientation{first.ut1MinusUtc, first.poleX * ERFA_DAS2R, first.poleY * ERFA_DAS2R,
                                first.ut1Predicted};
    }
    const EarthOrientationDay& second = *std::next(after);
    if (second.mjd != first.mjd + 1)
        return std::nullopt;

    // UT1 - TAI runs smoothly across a leap second, UT1 - UTC does not.
    const std::optional<double> firstDat = taiMinusUtcAt(first.mjd, 0.0);
    const std::optional<double> secondDat = taiMinusUtcAt(second.mjd, 0.0);
    // TAI - UTC at the instant itself. Example: -0.4 s before a leap at the day's end and +0.6 s
    // after give UT1 - TAI of -37.4 on both days with offsets 37 and 38, so at midday the result
    // is -37.4 + 37 = -0.4.
    const std::optional<double> nowDat = taiMinusUtcAt(first.mjd, std::min(fraction, 1.0 - 1e-12));
    if (!firstDat || !secondDat || !nowDat)
        return std::nullopt;
    const double firstUt1MinusTai = first.ut1MinusUtc - *firstDat;
    const double secondUt1MinusTai = second.ut1MinusUtc - *secondDat;
    EarthOrientation orientation;
    orientation.ut1MinusUtc = firstUt1MinusTai + fraction * (secondUt1MinusTai - firstUt1MinusTai) + *nowDat;
    orientation.poleX = (first.poleX + fraction * (second.poleX - first.poleX)) * ERFA_DAS2R;
    orientation.poleY = (first.poleY + fraction * (second.poleY - first.poleY)) * ERFA_DAS2R;
    // A value counts as predicted if either neighbour is.
    orientation.predicted = first.ut1Predicted || second.ut1Predicted;
    return orientation;
}

std::optional<int> EarthOrientationTable::lastMeasuredMjd() const
{
    // Searches from the latest day backwards.
    const auto measured = std::find_if(m_days.rbegin(), m_days.rend(),
                                       [](const EarthOrientationDay& day) { return !day.ut1Predicted; });
    if (measured == m_days.rend())
        return std::nullopt;
    return measured->mjd;
}

}  // namespace kelvora::clock
