#pragma once

#include <QByteArray>
#include <QByteArrayView>

namespace kelvora {

// "Computerzone": whether the clock follows the computer's own time zone instead of the zone
// index, "1" CR LF on, "0" CR LF off.

// The line as it is written.
QByteArray computerZoneLine(bool on);

// Whether a "Computerzone" line says on: its first field (leading blanks skipped, ending at a
// blank, a comma or the line end) is "1".
bool parseComputerZone(QByteArrayView line);

}  // namespace kelvora
