#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

// The pieces the typed entries and the sky files share: blanks, signs, plain decimals, and
// numbers printed into a short text. Inside formats/ only.
namespace kelvora::formats {

inline constexpr std::string_view kBlanks = " \t";

// The text without the given blanks at either end.
std::string_view trimmed(std::string_view text, std::string_view blanks = " ");

// A sign at the start of a typed value, taken off it: "+", "-" or the minus sign U+2212 (as
// the windows show a negative value, so a value copied out of them reads back). 1 or -1, or
// nothing where the value has no sign.
std::optional<double> takeSign(std::string_view& text);

// Digits with at most one decimal point, at least one digit, nothing else.
std::optional<double> unsignedDecimal(std::string_view text);

// Whole units of at most three digits, nothing else.
std::optional<int> unsignedWhole(std::string_view text);

// printf's text of a few values, at most 63 characters.
std::string printed(const char* format, auto... values)
{
    char buffer[64];
    const int n = std::snprintf(buffer, sizeof buffer, format, values...);
    return std::string(buffer, n > 0 ? std::min<std::size_t>(static_cast<std::size_t>(n), sizeof buffer - 1) : 0);
}

}  // namespace kelvora::formats
