#include "eventlog/EventCapture.h"

#include "platform/Dialogs.h"
#include "platform/Platform.h"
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

bool captureEvent(MainWindowPort& main, const Platform& platform, QWidget* parent)
{
    main.setMenuItemEnabled(MenuItem::mnuViewEventLogItem, true);

    const QByteArray record = eventRecord(shownEventTexts(main.face()));
    const EventLogFile log(platform.dataDir);
    const FileResult result = log.append(record);
    if (result.ok) {
        main.setPanelText(Panel::GmtOffset, QStringLiteral("Event Time Logged"));
        return true;
    }

    main.setPanelText(Panel::GmtOffset, QStringLiteral("Event Not Logged"));
    QString times = QString::fromLatin1(record);
    times.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    const QString text = QStringLiteral("The event time could not be written to\n%1\n(%2).\n\n"
                                        "The times captured were:\n\n%3")
                             .arg(QDir::toNativeSeparators(log.path()), result.error, times.trimmed());
    platform.dialogs->showMessage(parent, QStringLiteral("Event Not Logged"), text);
    return false;
}

}  // namespace kelvora
