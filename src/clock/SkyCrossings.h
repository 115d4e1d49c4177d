#pragma once

#include <functional>
#include <vector>

namespace kelvora::clock {

// Where a smooth function of time (an altitude, the sine of an hour angle) crosses a level,
// found without missing a crossing: the function is sampled every ten minutes, wherever the
// samples turn its highest or lowest point between them is found and joins them, so that a
// body which dips through a level for a moment between two samples is still caught, and each
// pair of samples either side of the level is narrowed down to a hundredth of a second.
// Instants are Julian Dates; nothing here knows what the function measures.

using TimeFunction = std::function<double(double)>;

// The function's value at an instant.
struct Sample {
    double at = 0.0;
    double value = 0.0;
};

struct Crossing {
    double at = 0.0;
    bool rising = false;  // from below the level to at or above it
};

// The spacing of the samples, days.
inline constexpr double kSampleDays = 10.0 / 1440.0;

// Samples every kSampleDays from start to end and one step beyond each end, with the
// function's turning points between them added, in time order.
std::vector<Sample> samplesOf(const TimeFunction& function, double start, double end);

// The highest (or lowest) point of the function between two instants, to half a second, where
// it turns once between them.
Sample turningPoint(const TimeFunction& function, double from, double to, bool highest);

// The instant between two samples either side of a level at which the function crosses it, to
// a hundredth of a second (the Illinois method).
double narrowedCrossing(const TimeFunction& function, double level, Sample low, Sample high);

// Every crossing of a level within [start, end), in time order, from the function's samples.
std::vector<Crossing> crossingsOf(const TimeFunction& function, const std::vector<Sample>& samples, double level,
                                  double start, double end);

}  // namespace kelvora::clock
