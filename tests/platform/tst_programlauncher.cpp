// The real program launcher: programs start detached and without a shell, a missing program
// is reported as not started, and the desktop's directories follow the XDG variables. The
// default program is asked of an xdg-mime of the test's own: the answer comes later, once,
// within its bound, never to an asker that has gone, and nothing started for the question
// outlives it.

#include "platform/ProgramLauncher.h"
#include "TestPlatform.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace kelvora;

class ProgramLauncherTest : public QObject {
    Q_OBJECT

private slots:
    void startsDetachedWithoutAShell();
    void aMissingProgramIsNotStarted();
    void findsInstalledExecutables();
    void applicationDirsFollowTheDesktop();

    void defaultApplicationAnswers_data();
    void defaultApplicationAnswers();
    void noAnswerOnceTheAskerIsGone();
    void theLauncherEndEndsTheQuestion();
};

namespace {

// What an asker was told.
struct Answers {
    QStringList given;
    ProgramLauncher::DefaultApplicationAnswer receiver()
    {
        return [this](const QString& desktopId) { given << desktopId; };
    }
};

// An xdg-mime that leaves its process ID beside itself, then a child that waits a minute
// and leaves its own, and waits for it.
const QByteArray kHangingXdgMime = "echo $$ > \"${0%/*}/script.pid\"\n"
                                   "sleep 60 &\necho $! > \"${0%/*}/child.pid\"\nwait\n";

}  // namespace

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

void ProgramLauncherTest::defaultApplicationAnswers_data()
{
    QTest::addColumn<QByteArray>("xdgMime");     // the script asked, or none on PATH
    QTest::addColumn<QString>("expected");       // the answer
    QTest::addColumn<QStringList>("processes");  // files where the script leaves process IDs

    const QByteArray recordSelf = "echo $$ > \"${0%/*}/script.pid\"\n"
                                  "[ \"$*\" = \"query default text/plain\" ] || exit 2\n";
    QTest::newRow("a desktop file ID") << recordSelf + "echo '  org.example.Editor.desktop '\n"
                                       << "org.example.Editor.desktop" << QStringList{"script.pid"};
    QTest::newRow("answers and leaves a child behind")
        << recordSelf + "sleep 60 >/dev/null 2>&1 &\necho $! > \"${0%/*}/child.pid\"\n"
                        "echo org.example.Editor.desktop\n"
        << "org.example.Editor.desktop" << QStringList{"script.pid", "child.pid"};
    QTest::newRow("nothing set") << recordSelf << "" << QStringList{"script.pid"};
    QTest::newRow("two IDs") << recordSelf + "echo a.desktop\necho b.desktop\n" << ""
                             << QStringList{"script.pid"};
    QTest::newRow("no desktop file ID") << recordSelf + "echo gedit\n" << "" << QStringList{"script.pid"};
    QTest::newRow("fails") << recordSelf + "echo org.example.Editor.desktop\nexit 3\n" << ""
                           << QStringList{"script.pid"};
    QTest::newRow("killed") << recordSelf + "echo org.example.Editor.desktop\nkill -9 $$\n" << ""
                            << QStringList{"script.pid"};
    QTest::newRow("hangs after answering")
        << recordSelf + "echo org.example.Editor.desktop\nsleep 60 &\necho $! > \"${0%/*}/child.pid\"\nwait\n"
        << "" << QStringList{"script.pid", "child.pid"};
    QTest::newRow("hangs") << kHangingXdgMime << "" << QStringList{"script.pid", "child.pid"};
    QTest::newRow("no xdg-mime") << QByteArray() << "" << QStringList{};
}

void ProgramLauncherTest::defaultApplicationAnswers()
{
    QFETCH(QByteArray, xdgMime);
    QFETCH(QString, expected);
    QFETCH(QStringList, processes);

    QTemporaryDir emptyDir;
    std::optional<test::ScopedEnvironment> noPrograms;
    std::optional<test::FakeProgram> fake;
    if (xdgMime.isEmpty())
        noPrograms.emplace("PATH", QFile::encodeName(emptyDir.path()));
    else
        fake.emplace(QStringLiteral("xdg-mime"), xdgMime);

    SystemProgramLauncher launcher;
    QObject asker;
    Answers answers;
    QElapsedTimer elapsed;
    elapsed.start();
    launcher.queryDefaultApplication(QStringLiteral("text/plain"), &asker, answers.receiver());
    const qint64 askMs = elapsed.elapsed();
    // The question returns at once; the answer comes from the event loop.
    QVERIFY2(askMs < 1000, qPrintable(QStringLiteral("asking took %1 ms").arg(askMs)));
    QVERIFY(answers.given.isEmpty());

    QTRY_COMPARE_WITH_TIMEOUT(answers.given.size(), 1, 6000);
    QCOMPARE(answers.given.first(), expected);

    for (const QString& file : std::as_const(processes)) {
        const qint64 pid = fake->pid(file);
        QVERIFY2(pid > 0, qPrintable(file));
        QTRY_VERIFY2_WITH_TIMEOUT(test::processEnded(pid), qPrintable(file + QStringLiteral(" still runs")), 5000);
    }
    // Once only, also when the process ends after the bound has given the answer.
    QTest::qWait(200);
    QCOMPARE(answers.given.size(), 1);
}

void ProgramLauncherTest::noAnswerOnceTheAskerIsGone()
{
    const test::FakeProgram fake(QStringLiteral("xdg-mime"), kHangingXdgMime);
    SystemProgramLauncher launcher;
    auto asker = std::make_unique<QObject>();
    Answers answers;
    QElapsedTimer elapsed;
    elapsed.start();
    launcher.queryDefaultApplication(QStringLiteral("text/plain"), asker.get(), answers.receiver());
    QTRY_VERIFY(fake.pid(QStringLiteral("child.pid")) > 0);
    asker.reset();

    // Nobody waits for the answer: the script and its child end well before the bound.
    const qint64 script = fake.pid(QStringLiteral("script.pid"));
    const qint64 child = fake.pid(QStringLiteral("child.pid"));
    QVERIFY(script > 0);
    QTRY_VERIFY_WITH_TIMEOUT(test::processEnded(script) && test::processEnded(child), 2000);
    QVERIFY(elapsed.elapsed() < 3000);
    // And when the bound would have run out, no answer is given.
    QTest::qWait(int(std::max<qint64>(0, 4000 - elapsed.elapsed())));
    QVERIFY(answers.given.isEmpty());
}

void ProgramLauncherTest::theLauncherEndEndsTheQuestion()
{
    const test::FakeProgram fake(QStringLiteral("xdg-mime"), kHangingXdgMime);
    auto launcher = std::make_unique<SystemProgramLauncher>();
    QObject asker;
    Answers answers;
    launcher->queryDefaultApplication(QStringLiteral("text/plain"), &asker, answers.receiver());
    QTRY_VERIFY(fake.pid(QStringLiteral("child.pid")) > 0);
    const qint64 child = fake.pid(QStringLiteral("child.pid"));

    // The program ends while the desktop hangs: the launcher reaps the script at once and
    // its child goes with it.
    launcher.reset();
    const qint64 script = fake.pid(QStringLiteral("script.pid"));
    QVERIFY(script > 0);
    QVERIFY(test::processEnded(script));
    QTRY_VERIFY_WITH_TIMEOUT(test::processEnded(child), 2000);
    QTest::qWait(200);
    QVERIFY(answers.given.isEmpty());
}

QTEST_GUILESS_MAIN(ProgramLauncherTest)
#include "tst_programlauncher.moc"
