#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace kelvora::clock {

// Writes a number the way the display patterns of the clock do ("0#.0000", "0##.00",
// "#######.00000000", "000"): at least minIntDigits digits before the point, zeros on the
// left, and exactly `decimals` digits after it. The double is first reduced to fifteen
// significant decimal digits, then rounded at the last shown decimal with a half going away
// from zero. With minIntDigits 0 a value below 1 shows nothing before the point.
std::string formatFixed(double value, int minIntDigits, int decimals);

// The first fifteen significant decimal digits of |value| and the power of ten of the first,
// rounded to the nearest with a half going to the even digit: what printf's "%.14e" writes, a
// zero as fifteen zeros with the power 0.
struct SignificantDigits {
    std::array<char, 15> digits;
    int exponent = 0;
};
SignificantDigits significantDigits(double value);

// The two-digit form of the clock texts: below 10 with a leading "0", otherwise unchanged.
std::string twoDigits(int value);

// Appends the two-digit form of value to out (the allocation-free form of twoDigits).
void appendTwoDigits(std::string& out, int value);

// The leading decimal number of a text: leading blanks, an optional sign, digits and at most
// one point, read up to the first character that cannot continue it; no digits give 0.
double leadingNumber(std::string_view text);

// The value of a plain decimal: an optional "-", then digits with at most one point among or
// around them, nothing else (no blanks, no "+", no exponent). Rounded to the nearest double as
// strtod does in the C locale, whatever the program's locale; nothing for any other text or a
// value beyond the range of a double.
std::optional<double> decimalValue(std::string_view text);

}  // namespace kelvora::clock
