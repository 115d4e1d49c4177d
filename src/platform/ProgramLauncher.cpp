#include "platform/ProgramLauncher.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace kelvora {

namespace {

// xdg-mime is a small script; an answer that takes longer than this is not waited for.
constexpr int kQueryTimeoutMs = 3000;

}  // namespace

bool SystemProgramLauncher::startDetached(const QString& program, const QStringList& arguments)
{
    // Started in the user's home, as the desktop's own menu would start it.
    return QProcess::startDetached(program, arguments, QDir::homePath());
}

QString SystemProgramLauncher::findExecutable(const QString& program) const
{
    if (program.isEmpty())
        return {};
    if (program.contains(QLatin1Char('/'))) {
        const QFileInfo info(program);
        // By its mode bits: for root, who may read anything, a file is still only a program
        // when it is marked as one.
        const auto anyExecute = QFileDevice::ExeOwner | QFileDevice::ExeGroup | QFileDevice::ExeOther;
        return info.isFile() && info.isExecutable() && (info.permissions() & anyExecute)
            ? info.absoluteFilePath() : QString();
    }
    return QStandardPaths::findExecutable(program);
}

QStringList SystemProgramLauncher::applicationDirs() const
{
    return QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation);
}

QString SystemProgramLauncher::defaultApplication(const QString& mimeType) const
{
    const QString xdgMime = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
    if (xdgMime.isEmpty())
        return {};
    QProcess query;
    query.setProcessChannelMode(QProcess::SeparateChannels);
    query.setStandardInputFile(QProcess::nullDevice());
    query.start(xdgMime, {QStringLiteral("query"), QStringLiteral("default"), mimeType});
    if (!query.waitForFinished(kQueryTimeoutMs)) {
        query.kill();
        query.waitForFinished(kQueryTimeoutMs);
        return {};
    }
    if (query.exitStatus() != QProcess::NormalExit || query.exitCode() != 0)
        return {};
    const QString answer = QString::fromUtf8(query.readAllStandardOutput()).trimmed();
    // One desktop file ID; anything else is not an answer.
    if (answer.contains(QLatin1Char('\n')) || !answer.endsWith(QLatin1String(".desktop")))
        return {};
    return answer;
}

}  // namespace kelvora
