#include "eventlog/DateStamps.h"

namespace kelvora {

namespace {

constexpr const char* kDayNames[7] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
constexpr const char* kMonthNames[12] = {"January", "February", "March", "April", "May", "June",
                                         "July", "August", "September", "October", "November",
                                         "December"};

QString twoDigit(int value)
{
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

// "hh:mm AM/PM": two-digit hour of the 12-hour clock, 12 for the first hour of each half.
QString clockTime(const QTime& time)
{
    const int hour = time.hour() % 12 == 0 ? 12 : time.hour() % 12;
    return twoDigit(hour) + QLatin1Char(':') + twoDigit(time.minute())
           + (time.hour() < 12 ? QLatin1String(" AM") : QLatin1String(" PM"));
}

}  // namespace

QString noteStamp(const QDateTime& when)
{
    const QDate date = when.date();
    return QStringLiteral("%1/%2/%3  %4")
        .arg(QString::number(date.year()), twoDigit(date.month()), twoDigit(date.day()), clockTime(when.time()));
}

QString cancelStamp(const QDateTime& when)
{
    const QDate date = when.date();
    return QStringLiteral("%1/%2/%3   %4")
        .arg(QString::number(date.year()), twoDigit(date.month()), QString::number(date.day()),
             clockTime(when.time()));
}

QString headerStamp(const QDateTime& when)
{
    const QDate date = when.date();
    return QStringLiteral("%1, %2 %3, %4  %5")
        .arg(QLatin1String(kDayNames[date.dayOfWeek() - 1]), QLatin1String(kMonthNames[date.month() - 1]),
             QString::number(date.day()), QString::number(date.year()), clockTime(when.time()));
}

}  // namespace kelvora
