#pragma once

#include "formats/EventLogRecord.h"

#include <QByteArray>
#include <QString>

namespace kelvora::test {

// The example moment of the event log: 2002/10/20 22:15:03 local time, Eastern with daylight
// saving, 80° West; the nine texts the main window shows then.
inline EventTexts exampleTexts()
{
    return {QStringLiteral("2002/10/20"), QStringLiteral("22:15:03"), QStringLiteral("22.2508 hours"),
            QStringLiteral("2002/10/21 UTC"), QStringLiteral("02:15:03  UTC"), QStringLiteral("02.2508 hours"),
            QStringLiteral("JD 2452568.59378472"), QStringLiteral("04h 12m 30s  GST"),
            QStringLiteral("22h 52m 30s  LST")};
}

// What one capture at the example moment appends to "EventLog", byte for byte.
inline const QByteArray kExampleItem =
    "\"Event: 2002/10/20  22:15:03  22.2508 hours\r\n"
    "2002/10/21 UTC  02:15:03  UTC  02.2508 hours\r\n"
    "JD 2452568.59378472\r\n"
    "04h 12m 30s  GST\r\n"
    "22h 52m 30s  LST\r\n"
    "---------------------------- End Event ----------------------------\r\n"
    "\r\n"
    "\"\r\n";

// The record alone, without its quotes, as the reader gives it back.
inline const QByteArray kExampleRecord = kExampleItem.mid(1, kExampleItem.size() - 4);

// A record of the example moment with another local time of day ("22:15:04").
inline QByteArray exampleRecordAt(const char* localTime)
{
    EventTexts texts = exampleTexts();
    texts.localTime = QString::fromLatin1(localTime);
    return eventRecord(texts);
}

// Record number n of a made-up log: each one's local seconds and Julian Date differ.
inline QByteArray numberedRecord(int n)
{
    EventTexts texts = exampleTexts();
    texts.localTime = QStringLiteral("22:15:%1").arg(n % 60, 2, 10, QLatin1Char('0'));
    texts.julianDate = QStringLiteral("JD 2452568.%1").arg(59378472 + n);
    return eventRecord(texts);
}

// A log file as Clear Log leaves it, followed by `records` numbered records.
inline QByteArray logOf(int records)
{
    QByteArray bytes("\"\"\r\n");
    for (int i = 0; i < records; ++i)
        bytes += quotedItem(numberedRecord(i));
    return bytes;
}

}  // namespace kelvora::test
