#pragma once

#include "clock/EventStamp.h"
#include "clock/Sidereal.h"
#include "clock/SkyBarycentric.h"
#include "clock/SkyTime.h"

#include <optional>
#include <string>
#include <string_view>

namespace kelvora::clock {

// The layouts "EventLog.csv" has had, oldest first, each a list of columns. A file keeps the
// layout its header names, so a reader of it never meets a line longer than its header; a new
// file gets the newest. A later column is added as a layout of its own at the end.
enum class EventCsvLayout {
    Original,    // utc, local, jd, mjd, gst, lst, synchronised, the two errors, capture
    FaceOffset,  // the same, then face_utc_offset
    Timing,      // the same, then the personal equation, the corrected instant and its
                 // uncertainty, the target observed, BJD_TDB and HJD_UTC
    ApparentSidereal,  // the same, then GAST, LAST and UT1 - UTC
};
inline constexpr EventCsvLayout kNewestEventCsvLayout = EventCsvLayout::ApparentSidereal;

// The observer's own delay in answering what is seen, from the last kept run of reaction
// trials: its mean and standard deviation, milliseconds.
struct PersonalEquation {
    double meanMs = 0.0;
    double standardDeviationMs = 0.0;
};

// What one line of "EventLog.csv" is made of.
struct EventCsvRecord {
    EventInstant instant;
    Longitude observer;            // for the LST
    int faceUtcOffsetSeconds = 0;  // local time minus UTC as the face of the capture used it
    std::optional<PersonalEquation> personalEquation;  // none where no run is kept
    BarycentricFields observed;    // the target observed and its times, empty where none is
    // The IERS's values at the instant, for UT1; none where their data does not cover it, and
    // UT1 is then taken as UTC.
    std::optional<EarthOrientation> earthOrientation;
};

// The first line of "EventLog.csv" in a layout, naming its columns, CR LF ended.
std::string eventCsvHeader(EventCsvLayout layout = kNewestEventCsvLayout);

// The layout whose header a file's first line is (with or without its line end); nothing
// when it is none of them (a file edited by hand, a damaged one).
std::optional<EventCsvLayout> eventCsvLayoutOf(std::string_view headerLine);

// The bytes of a file's header line, its line end included: up to its first LF; none (0) in a
// file without one.
size_t eventCsvHeaderLength(std::string_view bytes);

// One line of "EventLog.csv" in a layout, CR LF ended: the UTC instant of the system clock in
// ISO 8601 with milliseconds ("2026-12-13T05:31:02.417Z"), the local date and time with
// milliseconds and the computer's offset ("2026-12-13T06:31:02.417+01:00"), the Julian Date
// and the Modified Julian Date to eight decimals, GST and LST to the millisecond
// ("hh:mm:ss.sss"), the synchronisation state ("yes", "no", "unknown"), the estimated and
// maximum error in milliseconds (empty when unknown), the capture method ("button", "key",
// "remote") and, from the second layout on, the offset the face used ("-04:00", "+05:30"), by
// which the times of "EventLog" are reconciled with these. From the third on: the personal
// equation in milliseconds ("243.5"), the instant less it in the layout of the UTC instant, and
// the root of the sum of the squares of the clock's maximum error and the run's standard
// deviation ("31.2"), all three empty without a personal equation (the last also where the
// clock's error is not known); then the target observed as a CSV field, BJD_TDB and HJD_UTC
// ("2460000.12345678"), empty where none is observed. From the fourth on: GAST and LAST
// ("hh:mm:ss.sss"), the apparent sidereal times as the "Time Scales" window computes them
// (timeScalesAtMsecs: IAU 2006/2000A on UT1), both empty before 1960, where ERFA has no UTC,
// and the UT1 - UTC they used in seconds to four decimals ("-0.1297"), empty where no IERS data
// covers the instant and UT1 is taken as UTC.
// The dates are those of the Gregorian calendar; GST and LST follow the face's formula, on UTC
// as if it were UT1; the LST and the LAST are for the observer's longitude.
std::string eventCsvLine(const EventCsvRecord& record, EventCsvLayout layout = kNewestEventCsvLayout);

}  // namespace kelvora::clock
