#include "clock/NumberFormat.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <locale.h>

namespace kelvora::clock {

namespace {

constexpr int kSignificantDigits = 15;

// The C locale, for reading decimals with a point whatever the program's own locale says.
locale_t cLocale()
{
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", locale_t{});
    return locale;
}

// 10^0 .. 10^22, every one an exact double.
constexpr std::array<double, 23> kPowersOfTen = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                 1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                                 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// |value| times 10^scale (0 <= scale <= 22), rounded to a whole number with a half going to
// the even one: the exact product is hi + lo (fma gives lo without rounding), and only a hi
// exactly halfway between two whole numbers needs lo to decide.
double scaledAndRounded(double magnitude, int scale)
{
    const double power = kPowersOfTen[static_cast<size_t>(scale)];
    const double hi = magnitude * power;
    const double lo = std::fma(magnitude, power, -hi);
    const double nearest = std::nearbyint(hi);
    const double fraction = hi - nearest;
    if (fraction == 0.5 && lo > 0.0)
        return nearest + 1.0;
    if (fraction == -0.5 && lo < 0.0)
        return nearest - 1.0;
    return nearest;
}

// The same digits through printf: for the magnitudes the fast way does not cover. Only the
// digits and the exponent are read, so the locale's decimal point does not matter.
SignificantDigits significantDigitsByPrintf(double magnitude)
{
    char sci[40];
    const int written = std::snprintf(sci, sizeof sci, "%.*e", kSignificantDigits - 1, magnitude);
    const char* p = sci;
    const char* const end = sci + std::clamp(written, 0, static_cast<int>(sizeof sci) - 1);
    SignificantDigits out{};
    out.digits.fill('0');
    size_t count = 0;
    for (; p < end && *p != 'e'; ++p) {
        if (*p >= '0' && *p <= '9' && count < out.digits.size())
            out.digits[count++] = *p;
    }
    if (p < end)
        std::from_chars(p + 1 + (p[1] == '+' ? 1 : 0), end, out.exponent);
    return out;
}

}  // namespace

SignificantDigits significantDigits(double value)
{
    const double magnitude = std::fabs(value);
    SignificantDigits out{};
    out.digits.fill('0');
    if (magnitude == 0.0 || !std::isfinite(magnitude))
        return out;
    // A first guess of the power of ten of the first digit, from the table; the digits found
    // correct it by one where the guess was off.
    int exponent = 0;
    if (magnitude >= 1.0) {
        while (exponent + 1 < static_cast<int>(kPowersOfTen.size())
               && kPowersOfTen[static_cast<size_t>(exponent + 1)] <= magnitude)
            ++exponent;
    } else {
        exponent = -1;
        while (exponent > -9 && magnitude * kPowersOfTen[static_cast<size_t>(-exponent)] < 1.0)
            --exponent;
    }
    constexpr double kLeast = 1e14;  // fifteen digits: 10^14 <= digits < 10^15
    constexpr double kBeyond = 1e15;
    for (int attempt = 0; attempt < 3; ++attempt) {
        const int scale = kSignificantDigits - 1 - exponent;
        if (scale < 0 || scale >= static_cast<int>(kPowersOfTen.size()))
            break;
        const double whole = scaledAndRounded(magnitude, scale);
        if (whole >= kBeyond) {
            ++exponent;
        } else if (whole < kLeast) {
            --exponent;
        } else {
            auto number = static_cast<std::uint64_t>(whole);
            for (size_t i = out.digits.size(); i-- > 0; number /= 10)
                out.digits[i] = static_cast<char>('0' + number % 10);
            out.exponent = exponent;
            return out;
        }
    }
    return significantDigitsByPrintf(magnitude);
}

std::string formatFixed(double value, int minIntDigits, int decimals)
{
    if (!std::isfinite(value))
        value = 0.0;

    const bool negative = std::signbit(value);
    const SignificantDigits significant = significantDigits(value);
    const char* const digits = significant.digits.data();
    const int count = kSignificantDigits;
    const int exponent = significant.exponent;

    // digits[0] has the weight 10^exponent; keep every digit down to 10^-decimals. The kept
    // digits are the value times 10^decimals, rounded, with room in front for a carry.
    const int keep = exponent + decimals + 1;
    char buffer[64];
    char* start = buffer + 1;
    int length = 0;
    if (keep > 0 && keep < static_cast<int>(sizeof buffer) - 1) {
        for (int i = 0; i < keep; ++i)
            start[i] = i < count ? digits[i] : '0';
        length = keep;
        if (keep < count && digits[keep] >= '5') {
            int i = keep - 1;
            while (i >= 0 && start[i] == '9')
                start[i--] = '0';
            if (i >= 0) {
                ++start[i];
            } else {
                *--start = '1';  // the carry ran out of the first digit
                ++length;
            }
        }
    } else if (keep == 0 && digits[0] >= '5') {
        start[0] = '1';
        length = 1;
    }

    // Drop leading zeros, then pad to the pattern's width.
    while (length > 0 && *start == '0') {
        ++start;
        --length;
    }
    const bool isZero = length == 0;
    const int width = std::max(decimals + minIntDigits, decimals);
    const int padding = std::max(0, width - length);
    const int intLength = length + padding - decimals;

    std::string out;
    out.reserve(static_cast<size_t>(length + padding + 2));
    if (negative && !isZero)
        out.push_back('-');
    int emitted = 0;
    const auto emit = [&](char c) {
        if (emitted == intLength)
            out.push_back('.');
        out.push_back(c);
        ++emitted;
    };
    for (int i = 0; i < padding; ++i)
        emit('0');
    for (int i = 0; i < length; ++i)
        emit(start[i]);
    return out;
}

void appendTwoDigits(std::string& out, int value)
{
    if (value >= 0 && value < 10) {
        out.push_back('0');
        out.push_back(static_cast<char>('0' + value));
        return;
    }
    char buf[16];
    const auto res = std::to_chars(buf, buf + sizeof buf, value);
    out.append(buf, res.ptr);
}

double leadingNumber(std::string_view text)
{
    size_t i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    const size_t start = i;
    bool point = false;
    bool digits = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9')
            digits = true;
        else if (c == '.' && !point)
            point = true;
        else
            break;
    }
    if (!digits)
        return 0.0;
    const double value = decimalValue(text.substr(start, i - start)).value_or(0.0);
    return negative ? -value : value;
}

std::optional<double> decimalValue(std::string_view text)
{
    const bool negative = !text.empty() && text.front() == '-';
    bool digit = false;
    int points = 0;
    // The digits as a whole number and the count of them after the point, while they fit.
    std::uint64_t whole = 0;
    int significant = 0;
    int decimals = 0;
    for (char c : text.substr(negative ? 1 : 0)) {
        if (c >= '0' && c <= '9') {
            digit = true;
            if (whole != 0 || c != '0')
                ++significant;
            if (significant <= kSignificantDigits)
                whole = whole * 10 + static_cast<std::uint64_t>(c - '0');
            decimals += points;
        } else if (c == '.') {
            ++points;
        } else {
            return std::nullopt;
        }
    }
    if (!digit || points > 1)
        return std::nullopt;
    // Up to fifteen significant digits and 22 decimals, the whole number and the power of ten
    // are both exact doubles, and one division rounds to the nearest: the common case, at a
    // fifth of strtod's time. Anything longer goes to strtod.
    if (significant <= kSignificantDigits && decimals < static_cast<int>(kPowersOfTen.size())) {
        const double value = static_cast<double>(whole) / kPowersOfTen[static_cast<size_t>(decimals)];
        return negative ? -value : value;
    }
    // strtod reads up to a terminating zero; the checks above keep it to this text.
    const std::string terminated(text);
    char* end = nullptr;
    errno = 0;
    const double value = strtod_l(terminated.c_str(), &end, cLocale());
    if (errno == ERANGE || end != terminated.c_str() + terminated.size())
        return std::nullopt;
    return value;
}

std::string twoDigits(int value)
{
    std::string out;
    appendTwoDigits(out, value);
    return out;
}

}  // namespace kelvora::clock
