#include "EventCapture.h"

#include "app/MainWindowPort.h"
#include "platform/Dialogs.h"
#include "platform/Platform.h"

#include <QDir>

namespace kelvora {

EventTexts shownEventTexts(const MainWindowPort& main)
{
    const auto label = [&](const char* name) { return main.labelText(QString::fromLatin1(name)); };
    return {label("Label2"), label("Label3"), label("Label1"),
            label("Label15"), label("Label4"), label("Label6"),
            label("Label11"), label("Label13"), label("Label12")};
}

bool captureEvent(MainWindowPort& main, const Platform& platform, QWidget* parent)
{
    main.setMenuItemEnabled(QStringLiteral("mnuViewEventLogItem"), true);

    const QByteArray record = eventRecord(shownEventTexts(main));
    const EventLogFile log(platform.programDir);
    const FileResult result = log.append(record);
    if (result.ok) {
        main.setPanelText(1, QStringLiteral("Event Time Logged"));
        return true;
    }

    main.setPanelText(1, QStringLiteral("Event Not Logged"));
    if (platform.dialogs) {
        QString times = QString::fromLatin1(record);
        times.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        const QString text = QStringLiteral("The event time could not be written to\n%1\n(%2).\n\n"
                                            "The times captured were:\n\n%3")
                                 .arg(QDir::toNativeSeparators(log.path()), result.error, times.trimmed());
        platform.dialogs->showMessage(parent, QStringLiteral("Event Not Logged"), text);
    }
    return false;
}

}  // namespace kelvora
