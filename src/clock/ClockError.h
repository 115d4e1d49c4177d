#pragma once

#include <cstdint>
#include <string>

namespace kelvora::clock {

// How far the computer's clock can be trusted, as the kernel's clock discipline reckons it:
// whether it is synchronised to a time source, the error it estimates and the most the error
// can be. Known is false when the state could not be read at all.
struct ClockError {
    bool known = false;
    bool synchronised = false;
    std::int64_t estimatedMicros = 0;
    std::int64_t maximumMicros = 0;
};

// The kernel's maximum error from which a clock counts as unsynchronised, whatever its flags
// say: 16 s, the limit the kernel itself keeps it under.
inline constexpr std::int64_t kUnsynchronisedMaximumMicros = 16'000'000;

// The state from the kernel's reading: synchronised when its unsynchronised flag is clear
// and the maximum error is under 16 s.
ClockError clockErrorFromKernel(bool unsynchronisedFlag, std::int64_t estimatedMicros,
                                std::int64_t maximumMicros);

// An error in the largest unit that keeps it readable, rounded up so it never understates:
// "0.4 ms" below a millisecond, "37 ms" below a second, "2.5 s" below 100 s, then "250 s".
std::string errorText(std::int64_t micros);

// An error in milliseconds with three decimals, "0.400", "37.000", as a spreadsheet reads it.
std::string millisecondsText(std::int64_t micros);

// The text of the status panel: "Sync ±2 ms" (the estimated error), "NOT SYNCED", or
// "SYNC UNKNOWN" when the state could not be read.
std::string syncPanelText(const ClockError& error);

// Whether the panel shows its text in the warning colour.
bool syncNeedsWarning(const ClockError& error);

// The panel's tool tip: the maximum error and the estimated error with what they mean, one
// sentence each, on two lines; or why nothing is known.
std::string syncToolTip(const ClockError& error);

}  // namespace kelvora::clock
