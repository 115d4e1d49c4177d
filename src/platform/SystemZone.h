#pragma once

#include <QDateTime>
#include <QString>

namespace kelvora {

// One instant in the computer's own time zone, as the system's zone database gives it.
struct SystemZoneReading {
    QDateTime local;        // the local date and time of the instant
    QString abbreviation;   // "EDT", "IST", "+0545"
    int offsetSeconds = 0;  // local time minus UTC at the instant
    bool daylightTime = false;
};

// Converts an instant with the system's time zone (QTimeZone::systemTimeZone(), which
// follows TZ and /etc/localtime): the local time, the offset with its half and quarter hours,
// the abbreviation and whether daylight time is in force. The repeated hour of an autumn
// night comes out right, since the instant, not the local time, is converted. Where the
// system names a zone Qt cannot load, the C library's local time stands in.
SystemZoneReading readSystemZone(const QDateTime& instant);

}  // namespace kelvora
