/*
 * Reads a typed latitude with an optional hemisphere letter before or after the number, or a sign
 * taken by takeSign, and refuses anything over 90 degrees. It also holds the refusal message.
 */
#include "formats/LatitudeEntry.h"

#include "formats/Numbers.h"

namespace kelvora::clock {

std::optional<double> parseLatitudeEntry(std::string_view text)
{
    std::string_view rest = formats::trimmed(text, formats::kBlanks);
    if (rest.empty())
        return std::nullopt;
    double sign = 1.0;
    const auto hemisphere = [](char c) -> double {
        if (c == 'N' || c == 'n')
            return 1.0;
        if (c == 'S' || c == 's')
            return -1.0;
        return 0.0;
    };
    // A letter at the front is tried first, then one at the back, then a sign. Only one of them is
    // taken: "40.5N" gives 40.5.
    if (hemisphere(rest.front()) != 0.0) {
        sign = hemisphere(rest.front());
        rest = formats::trimmed(rest.substr(1));
    } else if (hemisphere(rest.back()) != 0.0) {
        sign = hemisphere(rest.back());
        rest = formats::trimmed(rest.substr(0, rest.size() - 1));
    } else if (const std::optional<double> typed = formats::takeSign(rest)) {
        sign = *typed;
        rest = formats::trimmed(rest);
    }
    const std::optional<double> degrees = formats::unsignedDecimal(rest);
    // 90 itself is allowed, and anything above it is refused.
    if (!degrees || *degrees > 90.0)
        return std::nullopt;
    // Adding 0.0 turns the -0.0 of "S0" into +0.0.
    return sign * *degrees + 0.0;
}

std::string latitudeRefusalMessage()
{
    return "Latitude: enter N or S and degrees from 0 to 90, as N40.50 or S33.87, "
           "or signed decimal degrees, as -33.87.";
}

}  // namespace kelvora::clock
