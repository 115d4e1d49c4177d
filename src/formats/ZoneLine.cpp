#include "formats/ZoneLine.h"

#include "clock/NumberFormat.h"
#include "formats/Fields.h"

#include <cmath>
#include <optional>
#include <string_view>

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

    std::string_view text(field.data(), static_cast<size_t>(field.size()));
    if (text.front() == '+')
        text.remove_prefix(1);
    const std::optional<double> value = clock::decimalValue(text);
    if (!value || *value != std::floor(*value) || *value < 0.0 || *value > 9.0)
        return std::nullopt;
    return static_cast<int>(*value);
}

}  // namespace kelvora
