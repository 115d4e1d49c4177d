#include "platform/SystemZone.h"

#include <QTimeZone>

namespace kelvora {

SystemZoneReading readSystemZone(const QDateTime& instant)
{
    const QDateTime utc = instant.toUTC();
    SystemZoneReading reading;
    const QTimeZone zone = QTimeZone::systemTimeZone();
    if (zone.isValid()) {
        reading.local = utc.toTimeZone(zone);
        reading.abbreviation = zone.abbreviation(utc);
        reading.offsetSeconds = zone.offsetFromUtc(utc);
        reading.daylightTime = zone.isDaylightTime(utc);
    } else {
        reading.local = utc.toLocalTime();
        reading.abbreviation = reading.local.timeZoneAbbreviation();
        reading.offsetSeconds = reading.local.offsetFromUtc();
        reading.daylightTime = reading.local.isDaylightTime();
    }
    return reading;
}

}  // namespace kelvora
