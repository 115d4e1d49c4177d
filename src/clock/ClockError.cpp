/*
 * Turns the kernel's clock-discipline reading into a ClockError, then into the texts the sync
 * status panel and its tool tip show. clockErrorFromKernel clamps and judges the reading.
 * errorText picks the largest readable unit and always rounds up through divideUp, so a shown
 * error never understates; syncPanelText and syncToolTip build on it. millisecondsText instead
 * gives a fixed three-decimal millisecond form that keeps the sign.
 */
#include "clock/ClockError.h"

#include <algorithm>

namespace kelvora::clock {

namespace {

// value / divisor, rounded up, for value >= 0.
std::int64_t divideUp(std::int64_t value, std::int64_t divisor)
{
    // Adding divisor - 1 before the integer division rounds any remainder up: divideUp(401, 100) =
    // 500 / 100 = 5, shown as "0.5 ms".
    return (value + divisor - 1) / divisor;
}

// tenths as "whole.tenth".
std::string tenthsText(std::int64_t tenths)
{
    return std::to_string(tenths / 10) + '.' + std::to_string(tenths % 10);
}

}  // namespace

ClockError clockErrorFromKernel(bool unsynchronisedFlag, std::int64_t estimatedMicros, std::int64_t maximumMicros)
{
    ClockError error;
    error.known = true;
    error.estimatedMicros = std::max<std::int64_t>(estimatedMicros, 0);
    error.maximumMicros = std::max<std::int64_t>(maximumMicros, 0);
    // Both conditions must hold; a clear flag with a 16 s or larger maximum still counts as
    // unsynchronised, and negative inputs were clamped to 0 above.
    error.synchronised = !unsynchronisedFlag && error.maximumMicros < kUnsynchronisedMaximumMicros;
    return error;
}

std::string errorText(std::int64_t micros)
{
    // No clock is off by more than a few decades; a wilder figure is shown as that much.
    micros = std::clamp<std::int64_t>(micros, 0, 1'000'000'000'000'000);
    if (micros < 1'000)
        return tenthsText(divideUp(micros, 100)) + " ms";
    if (micros < 1'000'000) {
        const std::int64_t ms = divideUp(micros, 1'000);
        // Rounding up can reach the next unit: 999,001 µs gives 1,000 ms, so the text falls
        // through to seconds and reads "1.0 s".
        if (ms < 1'000)
            return std::to_string(ms) + " ms";
    }
    if (micros < 100'000'000) {
        const std::int64_t tenths = divideUp(micros, 100'000);
        // 99,950,001 µs rounds up to 1,000 tenths, so it falls through to whole seconds:
        // (99,950,001 + 999,999) / 1,000,000 = 100, "100 s".
        if (tenths < 1'000)
            return tenthsText(tenths) + " s";
    }
    return std::to_string(divideUp(micros, 1'000'000)) + " s";
}

std::string millisecondsText(std::int64_t micros)
{
    const bool negative = micros < 0;
    // Negating in unsigned arithmetic gives the magnitude even for the most negative int64, whose
    // signed negation would overflow.
    const std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(micros) : static_cast<std::uint64_t>(micros);
    std::string fraction = std::to_string(magnitude % 1'000);
    // Pads the remainder to three digits: -1,005 µs gives magnitude 1,005, fraction "5" becomes
    // "005", and the result is "-1.005".
    fraction.insert(0, 3 - fraction.size(), '0');
    return (negative ? "-" : "") + std::to_string(magnitude / 1'000) + '.' + fraction;
}

std::string syncPanelText(const ClockError& error)
{
    if (!error.known)
        return "SYNC UNKNOWN";
    if (!error.synchronised)
        return "NOT SYNCED";
    return "Sync \u00b1" + errorText(error.estimatedMicros);
}

bool syncNeedsWarning(const ClockError& error)
{
    return !error.known || !error.synchronised;
}

std::string syncToolTip(const ClockError& error)
{
    if (!error.known)
        return "The system clock's synchronisation state could not be read, so how far its time "
               "can be trusted is unknown.";
    std::string tip;
    if (!error.synchronised)
        tip = "The system clock is not synchronised to a time source, so its time cannot be trusted.\n";
    tip += "Maximum error " + errorText(error.maximumMicros)
        + ": the most the system clock can be away from true time, as the kernel reckons it.\n";
    tip += "Estimated error " + errorText(error.estimatedMicros)
        + ": how far the system clock is most likely away from true time.";
    return tip;
}

}  // namespace kelvora::clock
