#include "clock/SkyTargets.h"

#include <erfa.h>
#include <erfam.h>

namespace kelvora::clock {

SexagesimalParts rightAscensionParts(double hours)
{
    SexagesimalParts parts;
    int hmsf[4] = {};
    eraD2tf(1, eraAnp(hours * 15.0 * ERFA_DD2R) / ERFA_D2PI, &parts.sign, hmsf);
    if (hmsf[0] >= 24)
        hmsf[0] -= 24;
    parts.units = hmsf[0];
    parts.minutes = hmsf[1];
    parts.seconds = hmsf[2];
    parts.fraction = hmsf[3];
    return parts;
}

SexagesimalParts declinationParts(double degrees)
{
    SexagesimalParts parts;
    int dmsf[4] = {};
    eraA2af(0, degrees * ERFA_DD2R, &parts.sign, dmsf);
    if (dmsf[0] == 0 && dmsf[1] == 0 && dmsf[2] == 0)
        parts.sign = '+';
    parts.units = dmsf[0];
    parts.minutes = dmsf[1];
    parts.seconds = dmsf[2];
    parts.fraction = dmsf[3];
    return parts;
}

}  // namespace kelvora::clock
