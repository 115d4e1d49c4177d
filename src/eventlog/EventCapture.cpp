#include "eventlog/EventCapture.h"

#include "clock/Angles.h"
#include "clock/SkyBarycentric.h"
#include "clock/SkyEarthOrientation.h"
#include "formats/EventCsv.h"
#include "formats/ObservingFile.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/Platform.h"
#include "stores/EventCsvFile.h"
#include "stores/EventLogFile.h"
#include "stores/ReactionStore.h"
#include "stores/SkyFiles.h"
#include "stores/WaitingEvents.h"
#include "ui/ClockSync.h"
#include "ui/MainWindowPort.h"
#include "ui/Text.h"

#include <QDir>

namespace kelvora {

namespace {

// The target observed and its barycentric and heliocentric times at the instant, from the
// files as stored; empty fields where none is observed or no latitude is stored.
clock::BarycentricFields observedFields(const QString& dataDir, const clock::Face& face, std::int64_t utcMsecs)
{
    const SkyFiles sky(dataDir);
    const std::optional<std::string> observing = sky.readObserving();
    if (!observing)
        return {};
    const std::optional<clock::Target> target = clock::observedTarget(observing, sky.readTargets().lines);
    const std::optional<double> latitude = sky.readLatitude();
    if (!target || !latitude)
        return {};
    const clock::Site site{clock::longitudeRadians(face.observerLongitude), clock::radiansFromDegrees(*latitude)};
    return clock::barycentricFields(utcMsecs, site, target);
}

// The personal equation: the last run "Reaction" keeps, none where it keeps none or cannot be
// read.
std::optional<clock::PersonalEquation> storedPersonalEquation(const QString& dataDir)
{
    const std::optional<clock::ReactionRun> run = clock::personalEquation(ReactionStore(dataDir).read().lines);
    if (!run)
        return std::nullopt;
    return clock::PersonalEquation{run->summary.meanMs, run->summary.deviationMs};
}

}  // namespace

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
    const clock::EventCsvLayout layout = csv.layout();
    clock::EventCsvRecord csvRecord;
    csvRecord.instant = instant;
    csvRecord.observer = main.face().observerLongitude;
    csvRecord.faceUtcOffsetSeconds = main.face().utcOffsetSeconds;
    // The instant is read: what the later layouts add is worked out after it, from the files
    // and the IERS data, for a file whose layout has their columns (each layout keeps every
    // column of the one before).
    if (layout >= clock::EventCsvLayout::Timing) {
        csvRecord.personalEquation = storedPersonalEquation(platform.dataDir);
        csvRecord.observed = observedFields(platform.dataDir, main.face(), instant.utcMsecs);
    }
    if (layout >= clock::EventCsvLayout::ApparentSidereal) {
        if (const std::optional<clock::TwoPartDate> utc = clock::utcDateOfMsecs(instant.utcMsecs))
            csvRecord.earthOrientation = main.earthOrientation().at(*utc);
    }
    const QByteArray line = QByteArray::fromStdString(clock::eventCsvLine(csvRecord, layout));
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
