/*
 * Writes the stored longitude as one CR LF line, reads the first comma-separated field back out of
 * such a line, and turns a stored longitude text into the clock's Longitude. A text that fails the
 * printable-ASCII check is replaced by W000.00 before it is read, so parseLongitude always has
 * seven characters to index.
 */
#include "formats/LongitudeLine.h"

#include "clock/NumberFormat.h"

namespace kelvora {

QByteArray longitudeLine(QByteArrayView text)
{
    QByteArray line = text.toByteArray();
    line += "\r\n";
    return line;
}

QByteArray parseLongitudeField(QByteArrayView line)
{
    // Only spaces are skipped, not tabs; e.g. "  W075.50,x\r\n" gives "W075.50".
    qsizetype i = 0;
    while (i < line.size() && line[i] == ' ')
        ++i;
    qsizetype end = i;
    while (end < line.size() && line[end] != ',' && line[end] != '\r' && line[end] != '\n')
        ++end;
    return line.sliced(i, end - i).toByteArray();
}

}  // namespace kelvora

namespace kelvora::clock {

bool isUsableLongitudeText(std::string_view text)
{
    // Longer texts pass: only the first seven characters are checked.
    if (text.size() < kDefaultLongitudeText.size())
        return false;
    for (size_t i = 0; i < kDefaultLongitudeText.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c < 0x20 || c > 0x7e)
            return false;
    }
    return true;
}

Longitude parseLongitude(std::string_view text)
{
    if (!isUsableLongitudeText(text))
        text = kDefaultLongitudeText;
    Longitude lon;
    lon.letter = text[0];
    // Any letter other than W or w, "E" included, reads as not west.
    lon.west = lon.letter == 'W' || lon.letter == 'w';
    // The six characters after the letter, e.g. "075.50" of "W075.50".
    lon.degrees = leadingNumber(text.substr(1, 6));
    return lon;
}

}  // namespace kelvora::clock
