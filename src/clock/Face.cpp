/*
 * Builds a Face, every value and text the clock face shows for one local moment, from either a
 * zone chosen by index or the computer's own zone. Both overloads fill the local texts first, then
 * the zone texts and the UTC offset, and finally the UTC, Julian Date and sidereal texts.
 * showUtcAndSidereal reads face.local, so localFace has to fill it before that call.
 */
#include "clock/Face.h"

#include "clock/Sidereal.h"
#include "clock/Utc.h"

namespace kelvora::clock {

namespace {

// The local texts: time, decimal hours, date and day of year.
Face localFace(const LocalDateTime& local)
{
    Face face;
    face.local = local;
    face.localTime = timeOfDayText(local.hour, local.minute, local.second);
    face.localHours = decimalHoursText(decimalHours(local.hour, local.minute, local.second));
    face.localDate = dateText(local.year, local.month, local.day);
    face.dayOfYear = "DOY: " + std::to_string(dayOfYear(local.year, local.month, local.day));
    return face;
}

// Label5 and panels 1 and 2 from the zone state.
void showZone(Face& face, const ZoneState& zone)
{
    face.zoneState = zone;
    face.zone = zone.label;
    face.hoursForGmt = zone.hoursForGmt;
    face.daylightSaving = zone.daylightSavingState;
}

// The UTC texts, then the Julian Date, GST and LST from the local date and the hours from
// local time to UTC.
void showUtcAndSidereal(Face& face, const UtcDateTime& utc, double hoursToUtc, const Longitude& longitude)
{
    const LocalDateTime& local = face.local;
    face.utc = utc;
    face.utcTime = utcTimeText(utc);
    face.utcDate = utcDateText(utc);
    face.utcHours = decimalHoursText(decimalHours(utc.hour, utc.minute, utc.second));

    // The Julian Date comes from the local date and time moved by hoursToUtc, not from the
    // converted utc value.
    face.julianDate = julianDateText(julianDate(local, hoursToUtc));
    const double jd0 = julianDateAtZeroUt(local);
    face.julianDateAtZero = julianDateAtZeroUtText(jd0);
    // GST needs both the Julian Date at 0 h UT and the hours of UT since then; LST below adds the
    // observer's longitude to it.
    const double gst = greenwichSiderealHours(jd0, utHours(local, hoursToUtc));
    face.greenwichSidereal = siderealText(gst, "  GST");

    face.localSidereal = siderealText(localSiderealHours(gst, longitude), "  LST");
    face.longitude = longitudeText(longitude);
    face.observerLongitude = longitude;
}

}  // namespace

Face computeFace(const LocalDateTime& local, std::optional<int> zoneIndex,
                 const Longitude& longitude)
{
    Face face = localFace(local);
    // The zone state is judged from the local year, day of year and hour, so the same index can
    // yield different states on different dates.
    const ZoneState zone = zoneState(zoneIndex, local.year, dayOfYear(local.year, local.month, local.day), local.hour);
    showZone(face, zone);
    face.utcOffsetSeconds = utcOffsetSeconds(zone);
    // Hours to UTC are the offset negated: an offset of +36,000 s (ten hours ahead) gives -10 h.
    showUtcAndSidereal(face, toUtc(local, zone), -static_cast<double>(face.utcOffsetSeconds) / 3600.0, longitude);
    return face;
}

Face computeFace(const LocalDateTime& local, const ComputerZone& zone, const Longitude& longitude)
{
    Face face = localFace(local);
    showZone(face, computerZoneState(zone));
    // Marks the face as showing the computer's zone; its offset comes straight from that zone, not
    // from zoneState.
    face.computerZone = true;
    face.utcOffsetSeconds = zone.offsetSeconds;
    showUtcAndSidereal(face, toUtc(local, zone.offsetSeconds), -static_cast<double>(zone.offsetSeconds) / 3600.0, longitude);
    return face;
}

}  // namespace kelvora::clock
