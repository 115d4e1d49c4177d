#pragma once

#include "clock/ClockError.h"
#include "platform/ClockDiscipline.h"

namespace kelvora {

// One reading of the kernel's clock discipline as the clock's error: unknown when the kernel
// could not be asked.
inline clock::ClockError readClockError(const ClockDiscipline& discipline)
{
    const std::optional<ClockDisciplineReading> reading = discipline.read();
    if (!reading)
        return {};
    return clock::clockErrorFromKernel(reading->unsynchronisedFlag, reading->estimatedErrorMicros,
                                       reading->maximumErrorMicros);
}

}  // namespace kelvora
