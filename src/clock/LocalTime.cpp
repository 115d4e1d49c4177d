#include "clock/LocalTime.h"

#include "clock/NumberFormat.h"

#include <charconv>
#include <cmath>

namespace kelvora::clock {

bool isLeapYear(int year)
{
    const double quarter = year / 4.0;
    return quarter - std::floor(quarter) == 0.0;
}

int dayOfYear(int year, int month, int day)
{
    if (month == 1)
        return day;
    if (month == 2)
        return day + 31;
    const int daysBefore = static_cast<int>(std::floor(30.6 * (month + 1)));
    return daysBefore - (isLeapYear(year) ? 62 : 63) + day;
}

int monthLength(int month, int year)
{
    static constexpr int kLengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12)
        return 31;
    if (month == 2 && isLeapYear(year))
        return 29;
    return kLengths[month - 1];
}

double decimalHours(int hour, int minute, int second)
{
    return hour + (minute + second / 60.0) / 60.0;
}

std::string timeOfDayText(int hour, int minute, int second)
{
    std::string text;
    text.reserve(16);
    appendTwoDigits(text, hour);
    text.push_back(':');
    appendTwoDigits(text, minute);
    text.push_back(':');
    appendTwoDigits(text, second);
    return text;
}

std::string decimalHoursText(double hours)
{
    return formatFixed(hours, 2, 4) + " hours";
}

std::string dateText(int year, int month, int day)
{
    char buf[16];
    const auto res = std::to_chars(buf, buf + sizeof buf, year);
    std::string text(buf, res.ptr);
    text.push_back('/');
    appendTwoDigits(text, month);
    text.push_back('/');
    appendTwoDigits(text, day);
    return text;
}

}  // namespace kelvora::clock
