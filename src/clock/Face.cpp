#include "clock/Face.h"

#include "clock/Sidereal.h"
#include "clock/Utc.h"

namespace kelvora::clock {

Face computeFace(const LocalDateTime& local, std::optional<int> zoneIndex,
                 std::string_view storedLongitude)
{
    Face face;
    face.local = local;
    face.localTime = timeOfDayText(local.hour, local.minute, local.second);
    face.localHours = decimalHoursText(decimalHours(local.hour, local.minute, local.second));
    face.localDate = dateText(local.year, local.month, local.day);
    const int doy = dayOfYear(local.year, local.month, local.day);
    face.dayOfYear = "DOY: " + std::to_string(doy);

    face.zoneState = zoneState(zoneIndex, local.year, doy, local.hour);
    const ZoneState& zone = face.zoneState;
    face.zone = zone.label;
    face.hoursForGmt = zone.hoursForGmt;
    face.daylightSaving = zone.daylightSavingState;

    const UtcDateTime utc = toUtc(local, zone);
    face.utc = utc;
    face.utcTime = utcTimeText(utc);
    face.utcDate = utcDateText(utc);
    face.utcHours = decimalHoursText(decimalHours(utc.hour, utc.minute, utc.second));

    face.julianDate = julianDateText(julianDate(local, zone));
    const double jd0 = julianDateAtZeroUt(local);
    face.julianDateAtZero = julianDateAtZeroUtText(jd0);
    const double gst = greenwichSiderealHours(jd0, utHours(local, zone));
    face.greenwichSidereal = siderealText(gst, "  GST");

    const Longitude longitude = parseLongitude(storedLongitude);
    face.localSidereal = siderealText(localSiderealHours(gst, longitude), "  LST");
    face.longitude = longitudeText(longitude);
    face.observerLongitude = longitude;
    return face;
}

}  // namespace kelvora::clock
