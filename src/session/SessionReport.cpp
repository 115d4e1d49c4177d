/*
 * Builds the session report that the copy button puts on the clipboard. It starts with a heading,
 * the local date with the moment the report was made, the day of the year and the Julian Date. The
 * session's label texts follow in fixed columns with runs of spaces between them, and the two
 * Julian Dates come last. The weekday and month names come from fixed English tables, not from the
 * locale.
 */
#include "session/SessionReport.h"

#include <QStringList>

namespace kelvora {

namespace {

// The names are the report's own, not the desktop's language.
constexpr const char* kWeekdays[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
// Indexed by month() - 1, so January is 0.
constexpr const char* kMonths[] = {"January", "February", "March", "April", "May", "June", "July",
                                   "August", "September", "October", "November", "December"};

QString spaces(int count)
{
    return QString(count, QLatin1Char(' '));
}

QString twoDigits(int value)
{
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

}  // namespace

QString reportMoment(const QDateTime& moment)
{
    const QDate date = moment.date();
    const QTime time = moment.time();
    // Midnight gives 12 AM, noon gives 12 PM, and 22:15 gives 10 PM.
    const int hour12 = time.hour() % 12 == 0 ? 12 : time.hour() % 12;
    return QStringLiteral("%1, %2 %3, %4  %5:%6 %7")
        .arg(QLatin1String(kWeekdays[date.dayOfWeek() - 1]), QLatin1String(kMonths[date.month() - 1]))
        .arg(date.day())
        .arg(date.year(), 4, 10, QLatin1Char('0'))
        .arg(twoDigits(hour12), twoDigits(time.minute()),
             time.hour() < 12 ? QStringLiteral("AM") : QStringLiteral("PM"));
}

QString sessionReport(const SessionTexts& s, const ReportContext& context)
{
    using L = SessionLabel;
    // The runs of spaces are fixed, so the columns line up only when the label texts have their
    // usual widths; an empty label shifts the rest of its line to the left.
    const QStringList lines = {
        QStringLiteral("Observing Session Elapsed Time"),
        QStringLiteral("Report generated on:") + spaces(5) + context.localDate + spaces(7)
            + reportMoment(context.made) + QStringLiteral("  (local time)"),
        context.dayOfYear,
        QStringLiteral("JD:  ") + context.jd,
        QString(),
        QStringLiteral("Local Time") + spaces(54) + QStringLiteral("UTC"),
        s[L::EndTime] + spaces(4) + s[L::EndHours] + spaces(4) + QStringLiteral("End") + spaces(20) + s[L::EndUtcTime] + spaces(5) + s[L::EndUtcHours]
            + spaces(4) + QStringLiteral("End"),
        s[L::StartTime] + spaces(4) + s[L::StartHours] + spaces(4) + QStringLiteral("Begin") + spaces(17) + s[L::StartUtcTime] + spaces(5) + s[L::StartUtcHours]
            + spaces(4) + QStringLiteral("Begin"),
        QString(84, QLatin1Char('-')) + spaces(5),
        s[L::Elapsed] + spaces(5) + s[L::ElapsedHours] + spaces(3) + QStringLiteral("Elapsed Time"),
        QString(),
        QStringLiteral("Julian Date"),
        s[L::EndJulianDate] + QStringLiteral("  End"),
        s[L::StartJulianDate] + QStringLiteral("  Begin"),
    };
    return lines.join(QStringLiteral("\r\n"));
}

}  // namespace kelvora
