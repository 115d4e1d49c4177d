// Where a copy of Kelvora finds its parts and keeps its files: beside itself in a program
// folder the user may write, in the user's data folder for a system install or a folder that
// is not theirs.

#include "platform/Installation.h"
#include "platform/ProgramParts.h"
#include "settings/TimeZoneWindow.h"

#include "FaultyFileSystem.h"
#include "Names.h"
#include "TestPlatform.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QtTest>

using namespace kelvora;
using kelvora::test::nameOf;

namespace {

// Makes any missing parent folders before writing, so a row can name a file deep under the root
// without listing its folders. A failing QVERIFY here returns only from this helper: the failure
// is recorded, but the calling test goes on.
void makeFile(const QString& path, const QByteArray& bytes = {})
{
    QVERIFY(QDir().mkpath(QFileInfo(path).path()));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

}  // namespace

// Tests how Installation::around reads the folders around a program, where the guide and the data
// folder fall, and what the user is told when a part or the data folder cannot be had. Each test
// works under a fresh temporary root.
class InstallationTest : public QObject {
    Q_OBJECT

private slots:
    // Runs before each test function and before each data row, so every row starts from an empty
    // root.
    void init();

    void layoutAroundTheExecutable_data();
    void layoutAroundTheExecutable();

    void guideBesideTheProgramOrInTheSystemShare_data();
    void guideBesideTheProgramOrInTheSystemShare();
    void theBuildFolderHoldsTheGuide();

    void dataFolder_data();
    void dataFolder();

    void aMissingPartIsToldByWhatBringsIt_data();
    void aMissingPartIsToldByWhatBringsIt();

    void aFolderNotTheUsersMovesTheFilesToTheDataFolder();
    void aSharedFolderMadeReadyKeepsItsFiles();
    void whereNeitherCanBeWrittenTheSettingIsToldNotSaved();

private:
    // Held by pointer so init can put a new QTemporaryDir in place; replacing it destroys the old
    // one, which removes its folder.
    std::unique_ptr<QTemporaryDir> m_root;
    // Turns a path relative to the root into an absolute one, so every expected path in the rows
    // compares as an absolute path.
    QString at(const QString& relative) const { return m_root->filePath(relative); }
};

void InstallationTest::init()
{
    m_root = std::make_unique<QTemporaryDir>();
    QVERIFY(m_root->isValid());
}

void InstallationTest::layoutAroundTheExecutable_data()
{
    QTest::addColumn<QStringList>("files");   // made under the root; a name ending in / is a folder
    QTest::addColumn<QString>("programDir");
    QTest::addColumn<QString>("partsDir");
    // The rows show this is true only where the parts sit in a lib/kelvora folder beside the bin
    // folder, not beside the program.
    QTest::addColumn<bool>("systemInstall");

    QTest::newRow("build folder: parts beside")
        << QStringList{"build/kelvora", "build/kelvora-print.so", "build/kelvora-browser.so"} << "build" << "build"
        << false;
    QTest::newRow("portable copy without the browser")
        << QStringList{"opt/kelvora/kelvora", "opt/kelvora/kelvora-print.so"} << "opt/kelvora" << "opt/kelvora"
        << false;
    QTest::newRow("Debian package unpacked anywhere")
        << QStringList{"usr/bin/kelvora", "usr/lib/kelvora/kelvora-print.so"} << "usr/bin" << "usr/lib/kelvora"
        << true;
    // An emptied usr/lib/kelvora folder still marks a system install: the folder decides, not what
    // it holds.
    QTest::newRow("system install with its parts' folder emptied")
        << QStringList{"usr/bin/kelvora", "usr/lib/kelvora/"} << "usr/bin" << "usr/lib/kelvora" << true;
    // A part beside the program wins over usr/lib/kelvora, and the copy then counts as not a
    // system install even from usr/bin.
    QTest::newRow("parts beside win over a lib folder")
        << QStringList{"usr/bin/kelvora", "usr/bin/kelvora-print.so", "usr/lib/kelvora/kelvora-print.so"}
        << "usr/bin" << "usr/bin" << false;
    // With no part anywhere, partsDir falls back to the program folder itself.
    QTest::newRow("no part anywhere: a folder of its own")
        << QStringList{"copy/kelvora"} << "copy" << "copy" << false;
}

void InstallationTest::layoutAroundTheExecutable()
{
    QFETCH(QStringList, files);
    QFETCH(QString, programDir);
    QFETCH(QString, partsDir);
    QFETCH(bool, systemInstall);

    // A trailing slash makes a bare folder with mkpath instead of an empty file, which the
    // emptied-parts row needs.
    for (const QString& file : files) {
        if (file.endsWith(QLatin1Char('/')))
            QVERIFY(QDir().mkpath(at(file)));
        else
            makeFile(at(file));
    }
    // Given the program folder, not the executable's path.
    const Installation installation = Installation::around(at(programDir));
    QCOMPARE(installation.programDir, at(programDir));
    QCOMPARE(installation.partsDir, at(partsDir));
    QCOMPARE(installation.systemInstall, systemInstall);
}

void InstallationTest::guideBesideTheProgramOrInTheSystemShare_data()
{
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QString>("programDir");
    QTest::addColumn<QString>("guide");

    QTest::newRow("build folder") << QStringList{"build/kelvora", "build/kelvora-print.so"} << "build"
                                  << "build/guide/index.html";
    QTest::newRow("make install into ~/.local") << QStringList{"opt/kelvora/kelvora", "opt/kelvora/kelvora-print.so"}
                                                << "opt/kelvora" << "opt/kelvora/guide/index.html";
    // For a system install the guide sits under share/kelvora beside the bin folder's parent:
    // usr/bin gives usr/share/kelvora/guide/index.html.
    QTest::newRow("Debian package unpacked anywhere")
        << QStringList{"usr/bin/kelvora", "usr/lib/kelvora/kelvora-print.so"} << "usr/bin"
        << "usr/share/kelvora/guide/index.html";
    // The same rule at another prefix: local/bin gives local/share/kelvora/guide/index.html, here
    // found only through an empty local/lib/kelvora folder.
    QTest::newRow("system install under /usr/local")
        << QStringList{"local/bin/kelvora", "local/lib/kelvora/"} << "local/bin"
        << "local/share/kelvora/guide/index.html";
}

void InstallationTest::guideBesideTheProgramOrInTheSystemShare()
{
    QFETCH(QStringList, files);
    QFETCH(QString, programDir);
    QFETCH(QString, guide);
    for (const QString& file : files) {
        if (file.endsWith(QLatin1Char('/')))
            QVERIFY(QDir().mkpath(at(file)));
        else
            makeFile(at(file));
    }
    QCOMPARE(Installation::around(at(programDir)).guidePath(), at(guide));
}

// Uses the real build folder, not the temporary root, so it fails when the build left no guide
// there or the guide lacks its title.
void InstallationTest::theBuildFolderHoldsTheGuide()
{
    // The build puts the guide and its pictures beside the program it builds.
    const QString build = QStringLiteral(KELVORA_BUILD_DIR);
    const Installation installation = Installation::around(build);
    QCOMPARE(installation.guidePath(), build + QStringLiteral("/guide/index.html"));
    QFile guide(installation.guidePath());
    QVERIFY2(guide.open(QIODevice::ReadOnly), qPrintable(guide.fileName()));
    QVERIFY(guide.readAll().contains("<title>Kelvora user guide</title>"));
}

void InstallationTest::dataFolder_data()
{
    QTest::addColumn<bool>("systemInstall");
    // A value starting with "=" is passed on without the root prefix, so a relative path reaches
    // chooseDataFolder as it stands.
    QTest::addColumn<QString>("xdgDataHome");  // relative to the root; "" unset; "=" + text as it stands
    QTest::addColumn<QString>("expected");     // relative to the root

    // A writable program folder of its own is used directly; the XDG_DATA_HOME value plays no
    // part.
    QTest::newRow("program folder of its own, writable") << false << "data" << "program";
    QTest::newRow("system install") << true << "data" << "data/kelvora";
    QTest::newRow("system install, XDG_DATA_HOME unset") << true << "" << "home/.local/share/kelvora";
    // A relative XDG_DATA_HOME is treated as unset and falls back to home/.local/share/kelvora.
    QTest::newRow("system install, relative XDG_DATA_HOME ignored")
        << true << "=relative/data" << "home/.local/share/kelvora";
    // A kelvora folder already under XDG_DATA_HOME is taken as it is.
    QTest::newRow("system install, data folder already there") << true << "existing" << "existing/kelvora";
}

void InstallationTest::dataFolder()
{
    QFETCH(bool, systemInstall);
    QFETCH(QString, xdgDataHome);
    QFETCH(QString, expected);

    QVERIFY(QDir().mkpath(at("program")));
    QVERIFY(QDir().mkpath(at("home")));
    // Made in every row with a stored file, so the last check proves no row disturbs an existing
    // data folder, whichever folder is chosen.
    QVERIFY(QDir().mkpath(at("existing/kelvora")));
    makeFile(at("existing/kelvora/Userlongitude"), "W075.50\r\n");
    // Program and parts folders are the same, so only the systemInstall flag changes between rows.
    Installation installation{at("program"), at("program"), systemInstall};
    const QString xdg = xdgDataHome.startsWith(QLatin1Char('='))  ? xdgDataHome.mid(1)
                        : xdgDataHome.isEmpty()                    ? QString()
                                                                   : at(xdgDataHome);

    // The chosen folder must also exist afterwards, as the next check requires.
    const QString folder = chooseDataFolder(installation, xdg, at("home"));
    QCOMPARE(folder, at(expected));
    QVERIFY(QFileInfo(folder).isDir());
    // A folder it makes is the user's alone; one already there keeps its permissions.
    if (folder.startsWith(at("data")) || folder.startsWith(at("home"))) {
        // A folder made here may give others neither read nor write and the group no write;
        // existing/kelvora is left out by the prefix test.
        QCOMPARE(QFile::permissions(folder) & (QFile::ReadOther | QFile::WriteOther | QFile::WriteGroup),
                 QFileDevice::Permissions());
    }
    // What was stored there before stays as it was.
    QFile stored(at("existing/kelvora/Userlongitude"));
    QVERIFY(stored.open(QIODevice::ReadOnly));
    QCOMPARE(stored.readAll(), QByteArray("W075.50\r\n"));
}

void InstallationTest::aMissingPartIsToldByWhatBringsIt_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("reason");  // ends "The web browser cannot be opened: ..."

    QTest::newRow("browser of a system install")
        << "/usr/lib/kelvora/kelvora-browser.so" << "the package kelvora-browser is not installed.";
    // A missing print part of a system install names the folder it is missing from and the package
    // that brings it.
    QTest::newRow("print part of a system install")
        << "/usr/lib/kelvora/kelvora-print.so"
        << "its part kelvora-print.so is missing from /usr/lib/kelvora; installing the package kelvora again mends it.";
    // Outside a system layout the reason points to the program's own folder rather than to a
    // package.
    QTest::newRow("browser of a program folder")
        << "/home/ann/kelvora/kelvora-browser.so" << "its part kelvora-browser.so is not installed beside Kelvora.";
}

void InstallationTest::aMissingPartIsToldByWhatBringsIt()
{
    QFETCH(QString, path);
    QFETCH(QString, reason);
    // Nothing exists on disk here, so the wording follows from the path alone.
    QCOMPARE(missingPartReason(path), reason);
}

void InstallationTest::aFolderNotTheUsersMovesTheFilesToTheDataFolder()
{
    QVERIFY(QDir().mkpath(at("program")));
    makeFile(at("program/kelvora"));
    // Not the user's, for root as for any user: the fault-injecting file system says so.
    test::FaultyFileSystem notTheUsers;
    // With the program folder refused, around does not call this a system install, and
    // chooseDataFolder moves to data/kelvora.
    notTheUsers.add(test::FaultyFileSystem::Kind::PermissionDenied, at("program"));
    const Installation installation = Installation::around(at("program"));
    QVERIFY(!installation.systemInstall);
    QCOMPARE(chooseDataFolder(installation, at("data"), at("home")), at("data/kelvora"));
}

void InstallationTest::aSharedFolderMadeReadyKeepsItsFiles()
{
    // An administrator's copy in a folder the user cannot add files to, with the files made
    // ready for the user to write: the program keeps using them there.
    QVERIFY(QDir().mkpath(at("program")));
    makeFile(at("program/Zone"), " 3 \r\n");
    // For root as for any user: the fault-injecting file system refuses what the test says.
    test::FaultyFileSystem files;
    // The folder refuses new files, but the stored Zone file can still be written, so the program
    // folder is kept.
    files.add(test::FaultyFileSystem::Kind::PermissionDenied, at("program"));
    QCOMPARE(chooseDataFolder(Installation::around(at("program")), at("data"), at("home")), at("program"));

    // Faults accumulate: once the stored file is refused as well, the data folder moves to
    // data/kelvora.
    files.add(test::FaultyFileSystem::Kind::PermissionDenied, at("program/Zone"));
    QCOMPARE(chooseDataFolder(Installation::around(at("program")), at("data"), at("home")), at("data/kelvora"));
}

void InstallationTest::whereNeitherCanBeWrittenTheSettingIsToldNotSaved()
{
    // XDG_DATA_HOME names a regular file: no folder can be made beneath it, not even by root.
    makeFile(at("blocked"));
    // XDG_DATA_HOME names a regular file: the path is still returned, but the folder cannot be
    // made, as the next check proves.
    const QString folder = chooseDataFolder(Installation{at("usr/bin"), at("usr/lib/kelvora"), true},
                                            at("blocked"), at("home"));
    QCOMPARE(folder, at("blocked/kelvora"));
    QVERIFY(!QFileInfo::exists(folder));

    test::TestPlatform test;
    Platform platform = test.platform();
    // Points the window at the folder that does not exist, so saving the zone must fail.
    platform.dataDir = folder;
    TimeZoneWindow window(platform);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto* combo = window.findChild<QComboBox*>(nameOf(TimeZoneControl::ZoneList));
    combo->setFocus();
    // Moving the selection down in the zone list triggers a save, whose failure the current-zone
    // label reports by file name.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QCOMPARE(window.findChild<QLabel*>(nameOf(TimeZoneControl::CurrentZone))->text(),
             QStringLiteral("Time zone NOT saved: the file \"Zone\" cannot be written"));
}

QTEST_MAIN(InstallationTest)
#include "tst_installation.moc"
