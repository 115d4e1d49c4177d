/*
 * Small text readers shared by the format files: trimming blanks, taking a leading sign, and
 * reading plain decimals and short whole numbers. Callers trim first and then hand the bare text
 * to takeSign, unsignedDecimal or unsignedWhole, which each refuse anything beyond the characters
 * they expect.
 */
#include "formats/Numbers.h"

#include "clock/NumberFormat.h"

namespace kelvora::formats {

namespace {

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

}  // namespace

std::string_view trimmed(std::string_view text, std::string_view blanks)
{
    // A text made only of blanks gives an empty view, e.g. "   " gives "".
    const size_t first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos)
        return {};
    const size_t last = text.find_last_not_of(blanks);
    return text.substr(first, last - first + 1);
}

std::optional<double> takeSign(std::string_view& text)
{
    constexpr std::string_view kMinusSign = "\xe2\x88\x92";
    // The multi-byte minus sign is tried before the one-byte signs.
    if (text.starts_with(kMinusSign)) {
        text.remove_prefix(kMinusSign.size());
        return -1.0;
    }
    // Without a sign the text is left untouched, so the caller can still read it as a number.
    if (text.empty() || (text.front() != '+' && text.front() != '-'))
        return std::nullopt;
    const double sign = text.front() == '-' ? -1.0 : 1.0;
    text.remove_prefix(1);
    return sign;
}

std::optional<double> unsignedDecimal(std::string_view text)
{
    // A plain decimal without its sign.
    if (!text.empty() && text.front() == '-')
        return std::nullopt;
    return clock::decimalValue(text);
}

std::optional<int> unsignedWhole(std::string_view text)
{
    // At most three digits, so the largest value is 999; an empty text is refused.
    if (text.empty() || text.size() > 3)
        return std::nullopt;
    int value = 0;
    for (char c : text) {
        if (!isDigit(c))
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

}  // namespace kelvora::formats
