#pragma once

#include "clock/SkyEarthOrientation.h"

#include <string_view>
#include <vector>

namespace kelvora::clock {

// An IERS Rapid Service file as read: its days with values, and how many lines were damaged.
struct IersRead {
    std::vector<EarthOrientationDay> days;  // in the order of the file
    int damagedLines = 0;
};

// The IERS Rapid Service's fixed-width daily files, "finals2000A.data", "finals2000A.all",
// "finals2000A.daily" and "finals.data" alike: of each line, columns 1 to 6 the date (two
// digits each of the year, month and day), 8 to 15 the Modified Julian Date, 17 the pole's
// flag ("I" measured, "P" predicted), 19 to 27 and 38 to 46 the pole's x and y in seconds of
// arc, 58 the flag of UT1 - UTC and 59 to 68 UT1 - UTC in seconds (Bulletin A). The columns
// beyond are not read. LF ends a line, a CR before it too. A line that has its date alone, as
// the days past the predictions do, and a blank line hold nothing; any other line without its
// date, flags and values in their columns, with a date that is not its Julian Date, or with
// values out of all reason (UT1 - UTC of a second or more, the pole beyond 2") is damaged:
// left out and counted.
IersRead parseIersFile(std::string_view bytes);

}  // namespace kelvora::clock
