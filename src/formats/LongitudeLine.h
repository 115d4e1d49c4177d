#pragma once

#include "clock/Sidereal.h"

#include <QByteArray>
#include <QByteArrayView>

#include <string_view>

namespace kelvora {

// "Userlongitude": the longitude text as one line, "W075.50" CR LF. The text is stored as the
// longitude window made it; the clock reads a short or damaged one as W 000.00.

// The line as it is written: the text, CR LF.
QByteArray longitudeLine(QByteArrayView text);

// The first field of a longitude line: leading blanks skipped, the field ends at a comma
// or the line end.
QByteArray parseLongitudeField(QByteArrayView line);

}  // namespace kelvora

namespace kelvora::clock {

// The text shown while the stored longitude is missing or unusable.
inline constexpr std::string_view kDefaultLongitudeText = "W000.00";

// A stored text the tick can use: at least seven characters, the first seven printable ASCII.
bool isUsableLongitudeText(std::string_view text);

// Reads a usable longitude text; anything else gives the default W 000.00.
Longitude parseLongitude(std::string_view text);

}  // namespace kelvora::clock
