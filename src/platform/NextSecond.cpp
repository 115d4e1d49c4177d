/*
 * Rounds a clock reading to the second it shows and times the wait until the next second.
 */
#include "platform/NextSecond.h"

#include <algorithm>

namespace kelvora {

QDateTime shownSecond(const QDateTime& reading)
{
    const int msec = reading.time().msec();
    // Example: 12:00:00.995 shows 12:00:01, while 12:00:00.989 shows 12:00:00.
    return msec >= 1000 - kEarlyFiringMs ? reading.addMSecs(1000 - msec) : reading.addMSecs(-msec);
}

int msecsToNextSecond(const QDateTime& now, const QDateTime& shown)
{
    return static_cast<int>(std::clamp<qint64>(now.msecsTo(shown.addMSecs(1000)), 1, 2000));
}

}  // namespace kelvora
