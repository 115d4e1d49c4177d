#pragma once

#include <cstdint>
#include <optional>

namespace kelvora {

// What the kernel's clock discipline says about the system clock, whichever program
// disciplines it (chrony, systemd-timesyncd, ntpd, a GPS with PPS).
struct ClockDisciplineReading {
    bool unsynchronisedFlag = true;      // STA_UNSYNC
    std::int64_t estimatedErrorMicros = 0;
    std::int64_t maximumErrorMicros = 0;
};

// The kernel's clock discipline, only ever read. The product asks the kernel; tests set the
// reading by hand.
class ClockDiscipline {
public:
    virtual ~ClockDiscipline() = default;
    // The state now; nothing when it cannot be read.
    virtual std::optional<ClockDisciplineReading> read() const = 0;
};

// ntp_adjtime with no modes: needs no privilege and changes nothing.
class KernelClockDiscipline final : public ClockDiscipline {
public:
    std::optional<ClockDisciplineReading> read() const override;
};

}  // namespace kelvora
