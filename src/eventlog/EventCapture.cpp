#include "eventlog/EventCapture.h"

#include "eventlog/EventCsvFile.h"
#include "eventlog/EventLogFile.h"
#include "eventlog/WaitingEvents.h"
#include "formats/EventCsv.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/Platform.h"
#include "ui/ClockSync.h"
#include "ui/MainWindowPort.h"
#include "ui/Text.h"

#include <QDir>

namespace kelvora {

EventTexts shownEventTexts(const clock::Face& face)
{
    return {fromAscii(face.localDate),  fromAscii(face.localTime),  fromAscii(face.localHours),
            fromAscii(face.utcDate),    fromAscii(face.utcTime),    fromAscii(face.utcHours),
            fromAscii(face.julianDate), fromAscii(face.greenwichSidereal), fromAscii(face.localSidereal)};
}

clock::EventInstant readEventInstant(const Platform& platform, clock::CaptureMethod method)
{
    const QDateTime now = platform.clock->now();
    clock::EventInstant instant;
    instant.utcMsecs = now.toMSecsSinceEpoch();
    instant.localOffsetSeconds = now.offsetFromUtc();
    instant.method = method;
    instant.error = readClockError(*platform.discipline);
    return instant;
}

bool captureEvent(MainWindowPort& main, const Platform& platform, QWidget* parent,
                  const clock::EventInstant& instant, LogAccess access)
{
    main.setMenuItemEnabled(MenuItem::ViewEventLog, true);

    const QByteArray record = eventRecord(shownEventTexts(main.face()));
    const EventLogFile log(platform.dataDir);
    const EventCsvFile csv(platform.dataDir);
    const clock::EventCsvRecord csvRecord{instant, main.face().observerLongitude, main.face().utcOffsetSeconds};
    const QByteArray line = QByteArray::fromStdString(clock::eventCsvLine(csvRecord, csv.layout()));
    const WaitingEvents waiting(platform.dataDir);
    // While the log window shows the log the record waits beside it; records still waiting
    // from before (a move that failed) go into the log first, and where they cannot, the new
    // one waits behind them, so the log keeps the order of the captures.
    bool waits = access == LogAccess::HeldByWindow;
    if (!waits && waiting.count() > 0)
        waits = !waiting.moveIntoLog().ok;
    const FileResult logged = waits ? waiting.append(record) : log.append(record);
    const FileResult listed = csv.append(line);
    if (logged.ok && listed.ok) {
        main.setPanelText(Panel::GmtOffset, QStringLiteral("Event Time Logged"));
        return true;
    }

    main.setPanelText(Panel::GmtOffset, QStringLiteral("Event Not Logged"));
    QString failures;
    const QString recordPath = waits ? waiting.path() : log.path();
    for (const auto& [path, result] : {std::pair{recordPath, logged}, std::pair{csv.path(), listed}}) {
        if (!result.ok)
            failures += QStringLiteral("%1\n(%2).\n").arg(QDir::toNativeSeparators(path), result.error);
    }
    QString times = QString::fromLatin1(record);
    times.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    const QString text = QStringLiteral("The event time could not be written to\n%1\n"
                                        "The times captured were:\n\n%2\n\n%3")
                             .arg(failures, times.trimmed(), QString::fromLatin1(line).trimmed());
    platform.dialogs->showMessage(parent, QStringLiteral("Event Not Logged"), text);
    return false;
}

}  // namespace kelvora
