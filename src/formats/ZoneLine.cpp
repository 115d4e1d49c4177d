#include "formats/ZoneLine.h"

#include "formats/Fields.h"

#include <charconv>
#include <cmath>

namespace kelvora {

QByteArray zoneLine(int index)
{
    // A number written as a line: a blank in place of the sign, the digits, one blank.
    QByteArray line(" ");
    line += QByteArray::number(index);
    line += " \r\n";
    return line;
}

std::optional<int> parseZoneIndex(QByteArrayView line)
{
    const QByteArrayView field = formats::firstField(line);
    if (field.isEmpty())
        return std::nullopt;

    const char* first = field.data();
    const char* last = field.data() + field.size();
    if (*first == '+')
        ++first;
    double value = 0.0;
    const auto res = std::from_chars(first, last, value, std::chars_format::fixed);
    if (res.ec != std::errc() || res.ptr != last || !std::isfinite(value))
        return std::nullopt;
    if (value != std::floor(value) || value < 0.0 || value > 9.0)
        return std::nullopt;
    return static_cast<int>(value);
}

}  // namespace kelvora
