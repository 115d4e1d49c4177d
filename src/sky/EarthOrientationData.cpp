/*
 * Keeps the Earth orientation table read from the stored "IERS" file and takes in a replacement
 * the user picks. The constructor reads at once through reload(), which sets the table, the
 * damaged line count and the problem sentence together and emits changed(). takeFile() reads a
 * candidate, keeps its bytes only when it parsed to at least one day, then calls reload() so the
 * table comes from the stored copy. askForFile() wraps takeFile() in the open dialog and a message
 * box.
 */
#include "sky/EarthOrientationData.h"

#include "platform/Dialogs.h"
#include "stores/IersStore.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>

namespace kelvora {

namespace {

const QString kTitle = QStringLiteral("IERS Data");

QDate dateOfMjd(int mjd)
{
    // A Modified Julian Date counts days from the midnight that starts 1858-11-17, whose Julian
    // Day Number is 2400001, so MJD 0 gives 1858-11-17; the sum is done in qint64, the type
    // fromJulianDay takes.
    return QDate::fromJulianDay(static_cast<qint64>(mjd) + 2400001);
}

QString isoDate(int mjd)
{
    return dateOfMjd(mjd).toString(Qt::ISODate);
}

QString damagedText(int lines)
{
    return lines == 1 ? QStringLiteral("1 damaged line was skipped.")
                      : QStringLiteral("%1 damaged lines were skipped.").arg(lines);
}

}  // namespace

using Read = IersStore::Read;

EarthOrientationData::EarthOrientationData(QString dataDir, QObject* parent)
    : QObject(parent)
    , m_dataDir(std::move(dataDir))
{
    reload();
}

QString EarthOrientationData::path() const
{
    return IersStore(m_dataDir).path();
}

void EarthOrientationData::reload()
{
    // The table and the damaged count are replaced on every status, by whatever the read returned.
    const Read read = IersStore(m_dataDir).read();
    m_damagedLines = read.iers.damagedLines;
    m_table = clock::EarthOrientationTable(read.iers.days);
    switch (read.status) {
    case Read::Status::Read:
        m_problem = m_table.empty() ? QStringLiteral("\"IERS\" holds no Earth orientation values.") : QString();
        break;
    // No file yet gives no problem sentence.
    case Read::Status::Missing:
        m_problem.clear();
        break;
    case Read::Status::Failed:
        m_problem = QStringLiteral("\"IERS\" could not be read (%1).").arg(read.error);
        break;
    case Read::Status::TooLarge:
        // Integer division: the limit is told in whole megabytes, rounded down.
        m_problem = QStringLiteral("\"IERS\" is larger than %1 MB: it is no IERS file.").arg(kMaxBytes / (1024 * 1024));
        break;
    }
    // Emitted on every status, so listeners redraw after a failed read as well.
    emit changed();
}

EarthOrientationData::Taken EarthOrientationData::takeFile(const QString& sourcePath)
{
    const QString name = QFileInfo(sourcePath).fileName();
    // Reads from the source path, not the data folder, so nothing is written until the checks
    // below pass.
    const Read read = IersStore::readFile(sourcePath);
    switch (read.status) {
    case Read::Status::Read:
        break;
    case Read::Status::Missing:
        return {false, QStringLiteral("\"%1\" could not be found.").arg(name)};
    case Read::Status::Failed:
        return {false, QStringLiteral("\"%1\" could not be read (%2).").arg(name, read.error)};
    case Read::Status::TooLarge:
        return {false, QStringLiteral("\"%1\" is larger than %2 MB: it is no IERS file, and the IERS data is "
                                      "left as it was.")
                           .arg(name)
                           .arg(kMaxBytes / (1024 * 1024))};
    }
    // A file that reads but parses to no days is refused too, so "IERS" is only replaced by a file
    // with values.
    if (read.iers.days.empty())
        return {false, QStringLiteral("\"%1\" holds no IERS Earth orientation values (finals2000A.data, "
                                      "finals2000A.all or finals.data are such files): the IERS data is left as "
                                      "it was.")
                           .arg(name)};
    // The raw bytes are stored, not the parsed table; where keeping fails, the earlier "IERS" and
    // the table in memory stay as they were.
    const FileResult kept = IersStore(m_dataDir).keep(read.bytes);
    if (!kept.ok)
        return {false, QStringLiteral("The IERS data could not be kept (%1): the data before stays in use.")
                           .arg(kept.error)};
    // Re-reading the stored copy makes the table, count and problem match what is now on disk
    // before they go into the message.
    reload();
    QString message = QStringLiteral("\"%1\" is kept as the IERS data. %2.").arg(name, earthOrientationCoverage(m_table));
    if (m_damagedLines > 0)
        message += QLatin1Char(' ') + damagedText(m_damagedLines);
    return {true, message};
}

void EarthOrientationData::askForFile(QWidget* parent, Dialogs& dialogs)
{
    Dialogs::OpenFileRequest request;
    request.title = QStringLiteral("IERS Rapid Service File");
    request.filters = {QStringLiteral("IERS Rapid Service Files (finals*)"), QStringLiteral("All Files (*)")};
    const std::optional<QString> chosen = dialogs.chooseOpenFile(parent, request);
    if (!chosen)
        return;
    dialogs.showMessage(parent, kTitle, takeFile(*chosen).message);
}

QString earthOrientationCoverage(const clock::EarthOrientationTable& table)
{
    if (table.empty())
        return QStringLiteral("The IERS data holds no days");
    const std::vector<clock::EarthOrientationDay>& days = table.days();
    const QString span = QStringLiteral("The IERS data covers %1 to %2").arg(isoDate(days.front().mjd), isoDate(days.back().mjd));
    const std::optional<int> measured = table.lastMeasuredMjd();
    // No measured day means every day in the table is a prediction.
    if (!measured)
        return span + QStringLiteral(", predictions only");
    return span + QStringLiteral(" (measured to %1)").arg(isoDate(*measured));
}

}  // namespace kelvora
