#pragma once

#include <string>

namespace kelvora::clock {

// One reading of the computer's local clock and calendar.
struct LocalDateTime {
    int year = 2000;
    int month = 1;   // 1 to 12
    int day = 1;     // 1 to 31
    int hour = 0;    // 0 to 23
    int minute = 0;  // 0 to 59
    int second = 0;  // 0 to 59
};

// The clock's leap-year rule: every year divisible by 4 (2100 included, no century rule).
bool isLeapYear(int year);

// 1 for 1 January up to 365, or 366 on 31 December of a leap year.
int dayOfYear(int year, int month, int day);

// Days of a month, February by the clock's leap-year rule for the given year.
int monthLength(int month, int year);

// hour + (minute + second / 60) / 60, in that order.
double decimalHours(int hour, int minute, int second);

// "hh:mm:ss"
std::string timeOfDayText(int hour, int minute, int second);

// decimal hours with the pattern "0#.0000", then " hours"
std::string decimalHoursText(double hours);

// year "/" month "/" day, month and day in two-digit form
std::string dateText(int year, int month, int day);

}  // namespace kelvora::clock
