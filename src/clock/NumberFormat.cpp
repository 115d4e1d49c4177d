#include "NumberFormat.h"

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

    // digits[0] has the weight 10^exponent; keep every digit down to 10^-decimals.
    const int keep = exponent + decimals + 1;

    std::string kept;
    kept.reserve(32);
    if (keep > 0) {
        for (int i = 0; i < keep; ++i)
            kept.push_back(i < count ? digits[i] : '0');
        if (keep < count && digits[keep] >= '5') {
            int i = keep - 1;
            while (i >= 0 && kept[static_cast<size_t>(i)] == '9') {
                kept[static_cast<size_t>(i)] = '0';
                --i;
            }
            if (i >= 0)
                ++kept[static_cast<size_t>(i)];
            else
                kept.insert(kept.begin(), '1');
        }
    } else if (keep == 0 && digits[0] >= '5') {
        kept = "1";
    }

    // kept is now the value times 10^decimals, rounded; drop leading zeros and pad on the left.
    const size_t firstNonZero = kept.find_first_not_of('0');
    kept.erase(0, firstNonZero == std::string::npos ? kept.size() : firstNonZero);
    const bool isZero = kept.empty();
    const size_t width = static_cast<size_t>(decimals + minIntDigits);
    if (kept.size() < width)
        kept.insert(0, width - kept.size(), '0');
    if (kept.size() < static_cast<size_t>(decimals))
        kept.insert(0, static_cast<size_t>(decimals) - kept.size(), '0');

    std::string out;
    out.reserve(kept.size() + 2);
    if (negative && !isZero)
        out.push_back('-');
    const size_t intLength = kept.size() - static_cast<size_t>(decimals);
    out.append(kept, 0, intLength);
    if (decimals > 0) {
        out.push_back('.');
        out.append(kept, intLength, std::string::npos);
    }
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
