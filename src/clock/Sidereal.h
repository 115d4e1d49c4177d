#pragma once

#include "clock/LocalTime.h"
#include "clock/Zones.h"

#include <string>
#include <string_view>

namespace kelvora::clock {

// Universal Time of the instant in hours from 0 h UT of the local date; below 0 or from 24
// on where the zone moves the instant into the neighbouring UT day.
double utHours(const LocalDateTime& local, const ZoneState& zone);

// Julian Date of the instant (Meeus, Gregorian calendar).
double julianDate(const LocalDateTime& local, const ZoneState& zone);

// The same two with the hours from local time to UTC given as they are (UTC minus local time,
// west positive), for the computer's zone, whose offset may hold half and quarter hours.
double utHours(const LocalDateTime& local, double hoursToUtc);
double julianDate(const LocalDateTime& local, double hoursToUtc);

// Julian Date at 0 h UT of the local date; always ends in .5.
double julianDateAtZeroUt(const LocalDateTime& local);

// Greenwich Sidereal Time in hours, reduced once into the day: it may still be 24 or more.
double greenwichSiderealHours(double jdAtZeroUt, double utHours);

// The observer's longitude as the tick reads it from its seven-character text.
struct Longitude {
    char letter = 'W';     // as stored: any character
    double degrees = 0.0;  // the leading number of characters 2 to 7
    bool west = true;      // "W" or "w"; every other letter counts as east
};

// Local Sidereal Time in hours from GST and the longitude (west subtracts, east adds).
double localSiderealHours(double gstHours, const Longitude& longitude);

// hours, "h ", minutes, "m ", seconds, "s" and the suffix ("  GST", "  LST"); the hours are
// taken down to the whole hour (also below zero) and brought into 0 to 23, the seconds are
// cut, never rounded.
std::string siderealText(double hours, std::string_view suffix);

// "W 077.50": the letter ("w" and "e" shown in capitals), a blank, the degrees as "0##.00".
std::string longitudeText(const Longitude& longitude);

// "JD " and the Julian Date with the pattern "#######.00000000".
std::string julianDateText(double jd);

// The Julian Date at 0 h UT with the pattern "#######.0".
std::string julianDateAtZeroUtText(double jd0);

}  // namespace kelvora::clock
