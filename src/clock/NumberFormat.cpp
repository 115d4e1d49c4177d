#include "clock/NumberFormat.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace kelvora::clock {

namespace {

constexpr int kSignificantDigits = 15;

}  // namespace

std::string formatFixed(double value, int minIntDigits, int decimals)
{
    if (!std::isfinite(value))
        value = 0.0;

    // Fifteen significant digits: d.dddddddddddddde±xx
    char sci[40];
    const auto res = std::to_chars(sci, sci + sizeof sci, value, std::chars_format::scientific,
                                   kSignificantDigits - 1);
    const char* p = sci;
    const char* const end = res.ptr;
    const bool negative = (*p == '-');
    if (negative)
        ++p;

    char digits[kSignificantDigits];
    int count = 0;
    for (; p < end && *p != 'e'; ++p) {
        if (*p >= '0' && *p <= '9')
            digits[count++] = *p;
    }
    int exponent = 0;
    std::from_chars(p + 1 + (p[1] == '+' ? 1 : 0), end, exponent);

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
    double value = 0.0;
    std::from_chars(text.data() + start, text.data() + i, value, std::chars_format::fixed);
    return negative ? -value : value;
}

std::string twoDigits(int value)
{
    std::string out;
    appendTwoDigits(out, value);
    return out;
}

}  // namespace kelvora::clock
