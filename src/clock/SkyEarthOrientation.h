#pragma once

#include "clock/SkyTime.h"

#include <optional>
#include <vector>

namespace kelvora::clock {

// One day of the IERS Rapid Service's Earth orientation values, at 0h UTC.
struct EarthOrientationDay {
    int mjd = 0;               // Modified Julian Date of the day
    double ut1MinusUtc = 0.0;  // seconds
    bool ut1Predicted = false; // the IERS's flag: "P", a prediction, or "I", measured
    double poleX = 0.0;        // the pole's coordinates, seconds of arc
    double poleY = 0.0;
};

// The days of an IERS file, in order of their dates, each date once.
class EarthOrientationTable {
public:
    EarthOrientationTable() = default;
    // Days out of order or given twice keep the first of each date.
    explicit EarthOrientationTable(std::vector<EarthOrientationDay> days);

    bool empty() const { return m_days.empty(); }
    const std::vector<EarthOrientationDay>& days() const { return m_days; }

    // The values at a UTC instant (ERFA's quasi Julian Date, as TimeScales::utc), interpolated
    // between the two days around it; nothing where the table has no day on either side (a
    // gap of a day or more, or beyond its dates). UT1 - UTC is interpolated as UT1 - TAI, so a
    // leap second between the two days is never spread over the day: it jumps by a whole
    // second at the leap, as UT1 - UTC does.
    std::optional<EarthOrientation> at(const TwoPartDate& utc) const;

    // The last day whose UT1 - UTC was measured, not predicted; nothing in a file of
    // predictions alone.
    std::optional<int> lastMeasuredMjd() const;

private:
    std::vector<EarthOrientationDay> m_days;
};

}  // namespace kelvora::clock
