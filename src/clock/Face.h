#pragma once

#include "clock/LocalTime.h"
#include "clock/Sidereal.h"
#include "clock/Utc.h"
#include "clock/Zones.h"

#include <optional>
#include <string>
#include <string_view>

namespace kelvora::clock {

// Every text that one tick shows, computed from one reading of the clock.
struct Face {
    std::string localTime;         // Label3   "21:30:15"
    std::string localHours;        // Label1   "21.5042 hours"
    std::string localDate;         // Label2   "2002/10/25"
    std::string dayOfYear;         // panel 5  "DOY: 298"
    std::string zone;              // Label5   "Eastern - 4"
    std::string hoursForGmt;       // panel 1  "Local + 4 hrs for GMT"
    std::string daylightSaving;    // panel 2  "DST"
    std::string utcTime;           // Label4   "01:30:15  UTC"
    std::string utcDate;           // Label15  "2002/10/26 UTC"
    std::string utcHours;          // Label6   "01.5042 hours"
    std::string julianDate;        // Label11  "JD 2452573.56267361"
    std::string julianDateAtZero;  // JD       "2452572.5"
    std::string greenwichSidereal; // Label13  "03h 47m 17s  GST"
    std::string localSidereal;     // Label12  "22h 37m 17s  LST"
    std::string longitude;         // Label14  "W 077.50"

    ZoneState zoneState;           // index, offset and direction used for the tick
    int utcOffsetSeconds = 0;      // local time minus UTC as the face reckoned it
    bool computerZone = false;     // the computer's own zone, not one of the ten

    // The instant and the place behind the texts, for the windows that go on from them.
    LocalDateTime local;           // the clock's reading
    UtcDateTime utc;               // the same instant in UTC
    Longitude observerLongitude;   // as read from "Userlongitude"
};

// The whole face from a local date and time, the zone index read from "Zone" (none when
// missing or unreadable) and the longitude text read from "Userlongitude" (empty when
// missing). An unknown zone shows "GMT"; an unusable longitude shows W 000.00.
Face computeFace(const LocalDateTime& local, std::optional<int> zoneIndex,
                 const Longitude& longitude);

// The whole face in the computer's own zone: the local date and time the system gives for the
// instant and the zone it gives with them. UTC is the local time less the zone's offset, by the
// calendar; the Julian Date, GST and LST follow from the same local date and offset as with
// the ten zones.
Face computeFace(const LocalDateTime& local, const ComputerZone& zone, const Longitude& longitude);

}  // namespace kelvora::clock
