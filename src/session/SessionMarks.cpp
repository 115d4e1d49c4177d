/*
 * Formats the texts of the session marks: times of day as "hh:mm:ss", decimal hours to four
 * places, and the time between two clock moments folded into one day. The unnamed helpers do the
 * digit work for the public functions.
 */
#include "session/SessionMarks.h"

#include "clock/NumberFormat.h"
#include "ui/Text.h"
#include "formats/Fields.h"

#include <QTime>

#include <string>

namespace kelvora {

namespace {

constexpr qint64 kSecondsPerDay = 24 * 60 * 60;

double leadingNumber(const QString& text)
{
    const QByteArray bytes = text.toLatin1();
    return clock::leadingNumber(formats::viewOf(bytes));
}

QString fourDecimals(double hours)
{
    return fromAscii(clock::formatFixed(hours, 2, 4));
}

QString hms(int hours, int minutes, int seconds, char separator)
{
    std::string text = clock::twoDigits(hours);
    text += separator;
    clock::appendTwoDigits(text, minutes);
    text += separator;
    clock::appendTwoDigits(text, seconds);
    return fromAscii(text);
}

// The seconds from start to end, modulo a day.
int elapsedSecondsOfDay(const QDateTime& start, const QDateTime& end)
{
    // The remainder keeps the sign of secsTo(), so an end 90 s before the start gives -90, then
    // 86310, shown as "23+58+30".
    qint64 seconds = start.secsTo(end) % kSecondsPerDay;
    if (seconds < 0)
        seconds += kSecondsPerDay;
    return static_cast<int>(seconds);
}

}  // namespace

QDateTime wholeSecond(const QDateTime& moment)
{
    // For example, 21:30:15.750 becomes 21:30:15.000.
    return moment.addMSecs(-moment.time().msec());
}

QString timeOfDayText(const QString& text)
{
    // "H:m:s" takes one or two digits in each field, so "9:5:7" is written "09:05:07".
    const QTime time = QTime::fromString(text.trimmed(), QStringLiteral("H:m:s"));
    if (!time.isValid())
        return {};
    return hms(time.hour(), time.minute(), time.second(), ':');
}

QString clockText(const QDateTime& moment)
{
    const QTime time = moment.time();
    return hms(time.hour(), time.minute(), time.second(), ':');
}

QString decimalHoursText(const QString& text)
{
    return fourDecimals(leadingNumber(text));
}

QString elapsedTimeText(const QDateTime& start, const QDateTime& end)
{
    const int s = elapsedSecondsOfDay(start, end);
    // 8103 s splits into 2 h, 15 min and 3 s, giving "02+15+03".
    return hms(s / 3600, s / 60 % 60, s % 60, '+');
}

QString elapsedHoursText(const QDateTime& start, const QDateTime& end)
{
    // 8103 / 3600 is 2.25083…, which is written "02.2508 hours".
    return fourDecimals(elapsedSecondsOfDay(start, end) / 3600.0) + QStringLiteral(" hours");
}

}  // namespace kelvora
