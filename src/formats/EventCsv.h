#pragma once

#include "clock/EventStamp.h"
#include "clock/Sidereal.h"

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
};
inline constexpr EventCsvLayout kNewestEventCsvLayout = EventCsvLayout::FaceOffset;

// What one line of "EventLog.csv" is made of.
struct EventCsvRecord {
    EventInstant instant;
    Longitude observer;            // for the LST
    int faceUtcOffsetSeconds = 0;  // local time minus UTC as the face of the capture used it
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
// which the times of "EventLog" are reconciled with these. The dates are those of the
// Gregorian calendar; the sidereal times follow the face's formula, the LST for the observer's
// longitude.
std::string eventCsvLine(const EventCsvRecord& record, EventCsvLayout layout = kNewestEventCsvLayout);

}  // namespace kelvora::clock
