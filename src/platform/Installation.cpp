/*
 * Works out the layout of a copy from the folder of its executable, and from that layout and the
 * user's environment the folder for the kept files. around() looks for a part file beside the
 * executable before it looks for a sibling lib folder, so a folder holding parts always counts as
 * a program folder of its own. chooseDataFolder() then prefers the program folder, unless the copy
 * is a system install, and otherwise falls back to the XDG data folder.
 */
#include "platform/Installation.h"

#include "platform/FileSystem.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace kelvora {

namespace {

// The parts a copy of Kelvora may carry: any one of them beside the executable marks a program
// folder of its own.
constexpr const char* kPartFileNames[] = {"kelvora-print.so", "kelvora-browser.so"};

}  // namespace

// Example: for /usr/bin with no part beside it and /usr/lib/kelvora a folder, partsDir becomes
// /usr/lib/kelvora and systemInstall is set; with a part beside it, both folders stay /usr/bin.
Installation Installation::around(const QString& programDir)
{
    Installation installation;
    // Cleaned once here, so the joins below and in guidePath() start from a path without a
    // trailing slash or "." parts.
    installation.programDir = QDir::cleanPath(programDir);
    installation.partsDir = installation.programDir;
    const QDir beside(installation.programDir);
    // A single part present is enough, and it ends the search even where a lib folder also exists.
    for (const char* part : kPartFileNames) {
        if (QFileInfo(beside.filePath(QLatin1String(part))).exists())
            return installation;
    }
    // cleanPath resolves ".." as text, not through links: /opt/x/bin/../lib/kelvora becomes
    // /opt/x/lib/kelvora.
    const QString systemParts = QDir::cleanPath(installation.programDir + QStringLiteral("/../lib/kelvora"));
    if (QFileInfo(systemParts).isDir()) {
        installation.partsDir = systemParts;
        installation.systemInstall = true;
    }
    return installation;
}

QString Installation::guidePath() const
{
    const QString guide = systemInstall ? QStringLiteral("/../share/kelvora/guide/index.html")
                                        : QStringLiteral("/guide/index.html");
    return QDir::cleanPath(programDir + guide);
}

const Installation& Installation::running()
{
    // A function-local static: computed once, on the first call, so a QCoreApplication must exist
    // before then for applicationDirPath().
    static const Installation installation = around(QCoreApplication::applicationDirPath());
    return installation;
}

bool userMayWrite(const QString& path)
{
    // Only a zero result from the seam means writable; any other value counts as not.
    return fileSystem().mayWrite(path) == 0;
}

QString chooseDataFolder(const Installation& installation, const QString& xdgDataHome, const QString& home)
{
    // A system install skips both checks below and always goes to the XDG folder.
    if (!installation.systemInstall) {
        if (userMayWrite(installation.programDir))
            return installation.programDir;
        const QDir beside(installation.programDir);
        // A folder the user cannot write still counts when one kept file in it is a regular file
        // the user may write.
        for (const char* name : kKeptFileNames) {
            const QString path = beside.filePath(QLatin1String(name));
            if (QFileInfo(path).isFile() && userMayWrite(path))
                return installation.programDir;
        }
    }

    // The XDG Base Directory rules: a relative XDG_DATA_HOME is invalid and ignored.
    const QString dataHome = !xdgDataHome.isEmpty() && QDir::isAbsolutePath(xdgDataHome)
                                 ? xdgDataHome
                                 : home + QStringLiteral("/.local/share");
    const QString folder = QDir::cleanPath(dataHome + QStringLiteral("/kelvora"));
    // Permissions are set only on a folder this call created; an existing folder keeps its own,
    // and a failed mkpath still returns the path.
    if (!QFileInfo(folder).isDir() && QDir().mkpath(folder))
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return folder;
}

}  // namespace kelvora
