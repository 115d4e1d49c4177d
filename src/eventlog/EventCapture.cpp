#include "eventlog/EventCapture.h"

#include "platform/Dialogs.h"
#include "platform/Platform.h"
#include "ui/MainWindowPort.h"

#include <QDir>

namespace kelvora {

EventTexts shownEventTexts(const MainWindowPort& main)
{
    const auto label = [&](FaceLabel name) { return main.labelText(name); };
    return {label(FaceLabel::Label2), label(FaceLabel::Label3), label(FaceLabel::Label1),
            label(FaceLabel::Label15), label(FaceLabel::Label4), label(FaceLabel::Label6),
            label(FaceLabel::Label11), label(FaceLabel::Label13), label(FaceLabel::Label12)};
}

bool captureEvent(MainWindowPort& main, const Platform& platform, QWidget* parent)
{
    main.setMenuItemEnabled(MenuItem::mnuViewEventLogItem, true);

    const QByteArray record = eventRecord(shownEventTexts(main));
    const EventLogFile log(platform.programDir);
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
