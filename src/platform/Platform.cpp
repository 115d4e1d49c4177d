/*
 * Checks each seam of a Platform in field order and ends the program at the first one that is
 * unset.
 */
#include "platform/Platform.h"

#include <QtGlobal>

namespace kelvora {

const Platform& Platform::requireComplete() const
{
    // qFatal ends the process, so only the first gap is reported; the returned *this lets a caller
    // check and use the Platform in one expression.
    if (dataDir.isEmpty())
        qFatal("Platform: no data folder");
    if (!clock)
        qFatal("Platform: no clock");
    if (!beeper)
        qFatal("Platform: no beeper");
    if (!dialogs)
        qFatal("Platform: no dialogs");
    if (!launcher)
        qFatal("Platform: no program launcher");
    if (!discipline)
        qFatal("Platform: no clock discipline");
    if (!notifier)
        qFatal("Platform: no notifier");
    return *this;
}

}  // namespace kelvora
