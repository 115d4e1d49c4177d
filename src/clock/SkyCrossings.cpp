/*
 * Finds where a function of time crosses a level without missing brief excursions. samplesOf
 * evaluates the function on a grid and inserts a golden-section estimate of every local extremum
 * between grid points. crossingsOf then takes that time-ordered list and, for each neighbouring
 * pair on opposite sides of the level, narrows the crossing with a safeguarded false-position
 * search. The sample list must come from samplesOf, since crossingsOf only looks between
 * neighbours.
 */
#include "clock/SkyCrossings.h"

#include <algorithm>
#include <cmath>

namespace kelvora::clock {

namespace {

constexpr double kSecondsPerDay = 86400.0;
// A crossing is narrowed down to a hundredth of a second, a turning point to half a second.
constexpr double kSettledDays = 0.01 / kSecondsPerDay;
constexpr double kTurnSettledDays = 0.5 / kSecondsPerDay;
constexpr int kMostSteps = 100;

}  // namespace

std::vector<Sample> samplesOf(const TimeFunction& function, double start, double end)
{
    std::vector<Sample> samples;
    // For a one-day span, 1440/10 gives 144 steps; the loop from -1 to 145 then yields 147
    // samples, one step past each end.
    const int steps = static_cast<int>(std::ceil((end - start) / kSampleDays));
    samples.reserve(static_cast<size_t>(steps) + 8);
    for (int i = -1; i <= steps + 1; ++i) {
        const double at = start + i * kSampleDays;
        samples.push_back({at, function(at)});
    }
    std::vector<Sample> turns;
    for (size_t i = 1; i + 1 < samples.size(); ++i) {
        const double before = samples[i].value - samples[i - 1].value;
        const double after = samples[i + 1].value - samples[i].value;
        // Only a strictly monotone triple is skipped; a flat difference also counts as a turn. A
        // rise into sample i means the turn is a maximum.
        if (before * after > 0.0)
            continue;
        // A turning point lies between the neighbours.
        turns.push_back(turningPoint(function, samples[i - 1].at, samples[i + 1].at, before >= 0.0));
    }
    samples.insert(samples.end(), turns.begin(), turns.end());
    std::sort(samples.begin(), samples.end(), [](const Sample& x, const Sample& y) { return x.at < y.at; });
    return samples;
}

Sample turningPoint(const TimeFunction& function, double from, double to, bool highest)
{
    // Golden-section search.
    const double sign = highest ? -1.0 : 1.0;  // minimise sign * function
    // (sqrt 5 - 1)/2: each pass shrinks the bracket by this factor and reuses one earlier
    // evaluation. The 20-minute bracket needs about 17 passes to fall under half a second.
    constexpr double kGolden = 0.6180339887498949;
    double a = from;
    double b = to;
    double c = b - kGolden * (b - a);
    double d = a + kGolden * (b - a);
    double fc = sign * function(c);
    double fd = sign * function(d);
    while (b - a > kTurnSettledDays) {
        if (fc < fd) {
            b = d;
            d = c;
            fd = fc;
            c = b - kGolden * (b - a);
            fc = sign * function(c);
        } else {
            a = c;
            c = d;
            fc = fd;
            d = a + kGolden * (b - a);
            fd = sign * function(d);
        }
    }
    const double at = (a + b) / 2;
    return {at, function(at)};
}

double narrowedCrossing(const TimeFunction& function, double level, Sample low, Sample high)
{
    double a = low.at;
    double fa = low.value - level;
    double b = high.at;
    double fb = high.value - level;
    double c = a;
    int side = 0;
    for (int step = 0; step < kMostSteps; ++step) {
        const double previous = c;
        // The secant through the bracket's two ends.
        c = (a * fb - b * fa) / (fb - fa);
        const double fc = function(c) - level;
        // The search also stops after kMostSteps passes, whatever the precision reached.
        if (fc == 0.0 || std::fabs(c - previous) < kSettledDays || b - a < kSettledDays)
            break;
        // When the same end is replaced twice running, the retained end's value is halved
        // (Illinois), so the secant stops creeping towards one side.
        if ((fc > 0.0) == (fb > 0.0)) {
            b = c;
            fb = fc;
            if (side == -1)
                fa /= 2;
            side = -1;
        } else {
            a = c;
            fa = fc;
            if (side == 1)
                fb /= 2;
            side = 1;
        }
    }
    return c;
}

std::vector<Crossing> crossingsOf(const TimeFunction& function, const std::vector<Sample>& samples, double level,
                                  double start, double end)
{
    std::vector<Crossing> found;
    for (size_t i = 0; i + 1 < samples.size(); ++i) {
        // A sample exactly at the level counts as above, so a rising crossing goes from below to
        // at or above.
        const bool above = samples[i].value >= level;
        if ((samples[i + 1].value >= level) == above)
            continue;
        const double at = narrowedCrossing(function, level, samples[i], samples[i + 1]);
        // Samples reach one step beyond the span so edge crossings can be narrowed; only those
        // inside [start, end) are kept.
        if (at >= start && at < end)
            found.push_back({at, !above});
    }
    return found;
}

}  // namespace kelvora::clock
