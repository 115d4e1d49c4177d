#include "platform/ClockDiscipline.h"

#include <sys/timex.h>

namespace kelvora {

std::optional<ClockDisciplineReading> KernelClockDiscipline::read() const
{
    struct timex state {};
    state.modes = 0;
    if (ntp_adjtime(&state) == -1)
        return std::nullopt;
    ClockDisciplineReading reading;
    reading.unsynchronisedFlag = (state.status & STA_UNSYNC) != 0;
    reading.estimatedErrorMicros = state.esterror;
    reading.maximumErrorMicros = state.maxerror;
    return reading;
}

}  // namespace kelvora
