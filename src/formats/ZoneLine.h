#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <optional>

namespace kelvora {

// "Zone": the zone index as one line, " 3 " CR LF.

// The line as it is written: a blank in place of the sign, the digits, one blank, CR LF.
QByteArray zoneLine(int index);

// The first field of a zone line read as a number: leading blanks skipped, the field ends
// at a blank, a comma or the line end. Only a whole number from 0 to 9 is an index.
std::optional<int> parseZoneIndex(QByteArrayView line);

}  // namespace kelvora
