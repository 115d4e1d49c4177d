/*
 * Reads and writes the stored latitude line: a hemisphere letter followed by degrees up to 90.
 */
#include "formats/LatitudeLine.h"

#include "formats/Fields.h"
#include "formats/Numbers.h"

#include <algorithm>
#include <cmath>

namespace kelvora::clock {

std::optional<double> parseLatitudeLine(std::string_view line)
{
    const QByteArrayView field
        = formats::firstField(QByteArrayView(line.data(), static_cast<qsizetype>(line.size())));
    // At least a letter and one digit are needed.
    if (field.size() < 2)
        return std::nullopt;
    const char letter = field[0];
    double sign = 0.0;
    if (letter == 'N' || letter == 'n')
        sign = 1.0;
    else if (letter == 'S' || letter == 's')
        sign = -1.0;
    else
        return std::nullopt;
    const std::optional<double> degrees
        = formats::unsignedDecimal(std::string_view(field.data() + 1, static_cast<size_t>(field.size() - 1)));
    if (!degrees || *degrees > 90.0)
        return std::nullopt;
    // Adding 0.0 turns "S0" into +0.0 rather than -0.0.
    return sign * *degrees + 0.0;
}

std::string latitudeLine(double degrees)
{
    // Rounded first, so that -0.001 is N00.00 and 89.999 is N90.00.
    const double hundredths = std::round(std::fabs(degrees) * 100.0);
    // A value that rounds to 0.00 gets 'N', so "S00.00" is never written.
    const char letter = degrees < 0.0 && hundredths > 0.0 ? 'S' : 'N';
    // Clamping prints anything past 90 as N90.00 or S90.00, and the 05 width pads 5.2 to "N05.20".
    return formats::printed("%c%05.2f", letter, std::min(hundredths, 9000.0) / 100.0);
}

}  // namespace kelvora::clock
