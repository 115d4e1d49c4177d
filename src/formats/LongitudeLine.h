#pragma once

#include <QByteArray>
#include <QByteArrayView>

namespace kelvora {

// "Userlongitude": the longitude text as one line, "W075.50" CR LF. The text is stored as the
// longitude window made it; what the clock makes of a short or damaged one is its own rule.

// The line as it is written: the text, CR LF.
QByteArray longitudeLine(QByteArrayView text);

// The first field of a longitude line: leading blanks skipped, the field ends at a comma
// or the line end.
QByteArray parseLongitudeField(QByteArrayView line);

}  // namespace kelvora
