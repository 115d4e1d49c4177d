// The real program launcher: programs start detached and without a shell, a missing program
// is reported as not started, and the desktop's directories follow the XDG variables.

#include "platform/ProgramLauncher.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace kelvora;

class ProgramLauncherTest : public QObject {
    Q_OBJECT

private slots:
    void startsDetachedWithoutAShell();
    void aMissingProgramIsNotStarted();
    void findsInstalledExecutables();
    void applicationDirsFollowTheDesktop();
};

void ProgramLauncherTest::startsDetachedWithoutAShell()
{
    QTemporaryDir dir;
    const QString marker = dir.filePath(QStringLiteral("touched; rm -rf x"));
    SystemProgramLauncher launcher;
    // The file name is passed as one argument, shell characters and all.
    QVERIFY(launcher.startDetached(QStringLiteral("touch"), {marker}));
    QTRY_VERIFY(QFile::exists(marker));
}

void ProgramLauncherTest::aMissingProgramIsNotStarted()
{
    SystemProgramLauncher launcher;
    QVERIFY(!launcher.startDetached(QStringLiteral("kelvora-no-such-program"), {}));
    QVERIFY(!launcher.startDetached(QStringLiteral("/nonexistent/calc"), {}));
}

void ProgramLauncherTest::findsInstalledExecutables()
{
    SystemProgramLauncher launcher;
    const QString sh = launcher.findExecutable(QStringLiteral("sh"));
    QVERIFY(!sh.isEmpty());
    QVERIFY(QFileInfo(sh).isAbsolute());
    QCOMPARE(launcher.findExecutable(sh), sh);
    QVERIFY(launcher.findExecutable(QStringLiteral("kelvora-no-such-program")).isEmpty());
    QTemporaryDir dir;
    const QString text = dir.filePath(QStringLiteral("notes.txt"));
    QFile file(text);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    QVERIFY(file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther));
    QVERIFY(launcher.findExecutable(text).isEmpty());  // a file, but no program
    QVERIFY(file.setPermissions(file.permissions() | QFile::ExeOwner));
    QCOMPARE(launcher.findExecutable(text), text);
    QVERIFY(launcher.findExecutable(QString()).isEmpty());
}

void ProgramLauncherTest::applicationDirsFollowTheDesktop()
{
    QTemporaryDir home;
    QTemporaryDir system;
    qputenv("XDG_DATA_HOME", QFile::encodeName(home.path()));
    qputenv("XDG_DATA_DIRS", QFile::encodeName(system.path()));
    SystemProgramLauncher launcher;
    const QStringList dirs = launcher.applicationDirs();
    QCOMPARE(dirs.value(0), home.filePath(QStringLiteral("applications")));
    QVERIFY(dirs.contains(system.filePath(QStringLiteral("applications"))));
}

QTEST_GUILESS_MAIN(ProgramLauncherTest)
#include "tst_programlauncher.moc"
