// The Accessories menu's launchers on a desktop made of tables: which programs are tried in
// which order, what happens when one is missing or fails, and what the user is told when
// nothing starts (the entries and their Exec lines are read by platform/DesktopEntries). Then on the real
// launcher with an xdg-mime of the test's own: a slow or hanging desktop never stops the
// clock, and nothing started to ask it is left running.

#include "accessories/Launchers.h"
#include "app/MainWindow.h"
#include "TestPlatform.h"

#include <QAction>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QtTest>

#include <algorithm>

using namespace kelvora;

namespace {

QStringList attempts(const test::RecordingLauncher& launcher)
{
    QStringList out;
    for (const auto& start : launcher.starts)
        out << (QStringList{start.program} + start.arguments).join(QLatin1Char(' '))
                   + (start.started ? QString() : QStringLiteral(" (failed)"));
    return out;
}

}  // namespace

class LaunchersTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void candidateOrder_data();
    void candidateOrder();
    void aFailingProgramLeadsToTheNext_data();
    void aFailingProgramLeadsToTheNext();
    void nothingToStartTellsTheUserAndTheClockRuns_data();
    void nothingToStartTellsTheUserAndTheClockRuns();
    void menuItemsStartTheirAccessory_data();
    void menuItemsStartTheirAccessory();
    void closingTheWindowDropsTheLaunch();

    void aSlowDesktopNeverStopsTheClock_data();
    void aSlowDesktopNeverStopsTheClock();
    void closingWhileTheDesktopHangsEndsTheQuestion();

private:
    // Writes an application entry into the applications directory dir (one of m_dirs).
    void writeEntry(int dir, const QString& relativePath, const QByteArray& body);

    std::unique_ptr<test::TestPlatform> m_env;
    QList<QString> m_dirs;
};

void LaunchersTest::init()
{
    m_env = std::make_unique<test::TestPlatform>();
    m_dirs = {m_env->path(QStringLiteral("user/applications")), m_env->path(QStringLiteral("system/applications"))};
    for (const QString& dir : m_dirs)
        QDir().mkpath(dir);
    m_env->launcher.dirs = m_dirs;
}

void LaunchersTest::cleanup()
{
    m_env.reset();
}

void LaunchersTest::writeEntry(int dir, const QString& relativePath, const QByteArray& body)
{
    const QString path = m_dirs.at(dir) + QLatin1Char('/') + relativePath;
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(body);
}

void LaunchersTest::candidateOrder_data()
{
    QTest::addColumn<int>("accessory");
    QTest::addColumn<QStringList>("installed");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("default, then category, then well-known")
        << int(Accessory::TextEditor) << QStringList{"gedit", "kate", "mousepad", "gnome-text-editor"}
        << QStringList{"kate -b", "gedit --new-window", "gnome-text-editor", "mousepad"};
    QTest::newRow("only well-known programs, in their order")
        << int(Accessory::Calculator) << QStringList{"xcalc", "galculator"}
        << QStringList{"galculator", "xcalc"};
    QTest::newRow("missing first candidate: the next one is first")
        << int(Accessory::Calculator) << QStringList{"kcalc"} << QStringList{"kcalc"};
    QTest::newRow("word processor with its option")
        << int(Accessory::WordProcessor) << QStringList{"libreoffice", "abiword"}
        << QStringList{"libreoffice --writer", "abiword"};
    QTest::newRow("nothing installed") << int(Accessory::WordProcessor) << QStringList{} << QStringList{};
}

void LaunchersTest::candidateOrder()
{
    QFETCH(int, accessory);
    QFETCH(QStringList, installed);
    QFETCH(QStringList, expected);

    // The user's default for plain text is Kate; the menus list gedit under TextEditor,
    // and entries that cannot serve: a terminal editor, a hidden one, one whose TryExec is
    // missing, one with a broken Exec, and a user entry that hides the system's gedit.
    m_env->launcher.defaults[QStringLiteral("text/plain")] = QStringLiteral("org.kde.kate.desktop");
    writeEntry(1, QStringLiteral("org.kde.kate.desktop"),
               "[Desktop Entry]\nType=Application\nExec=kate -b %U\nCategories=Utility;TextEditor;\n");
    writeEntry(1, QStringLiteral("org.gnome.gedit.desktop"),
               "[Desktop Entry]\nType=Application\nExec=gedit --old %U\nCategories=TextEditor;\n");
    writeEntry(0, QStringLiteral("org.gnome.gedit.desktop"),
               "[Desktop Entry]\nType=Application\nExec=gedit --new-window %U\nCategories=GNOME;TextEditor;\n");
    writeEntry(1, QStringLiteral("vim.desktop"),
               "[Desktop Entry]\nType=Application\nExec=vim %F\nTerminal=true\nCategories=TextEditor;\n");
    writeEntry(1, QStringLiteral("hidden.desktop"),
               "[Desktop Entry]\nType=Application\nExec=mousepad\nHidden=true\nCategories=TextEditor;\n");
    writeEntry(1, QStringLiteral("tryexec.desktop"),
               "[Desktop Entry]\nType=Application\nExec=mousepad\nTryExec=not-here\nCategories=TextEditor;\n");
    writeEntry(1, QStringLiteral("broken.desktop"),
               "[Desktop Entry]\nType=Application\nExec=mousepad \"open\nCategories=TextEditor;\n");
    writeEntry(1, QStringLiteral("link.desktop"),
               "[Desktop Entry]\nType=Link\nURL=https://example.org/\nCategories=TextEditor;\n");
    m_env->launcher.installed = QSet<QString>(installed.begin(), installed.end());
    m_env->launcher.installed << QStringLiteral("vim");

    // The desktop's answer for the accessory's own file type, as the launch asks for it.
    const QString defaultId = m_env->launcher.defaults.value(accessoryMimeType(static_cast<Accessory>(accessory)));
    QStringList got;
    for (const LaunchCandidate& candidate :
         launchCandidates(static_cast<Accessory>(accessory), m_env->launcher, defaultId))
        got << (QStringList{candidate.program} + candidate.arguments).join(QLatin1Char(' '));
    QCOMPARE(got, expected);
}

void LaunchersTest::aFailingProgramLeadsToTheNext_data()
{
    QTest::addColumn<int>("item");
    QTest::addColumn<QStringList>("installed");
    QTest::addColumn<QStringList>("failing");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("Calculator") << int(MenuItem::Calculator)
                                << QStringList{"gnome-calculator", "kcalc", "xcalc"}
                                << QStringList{"gnome-calculator"}
                                << QStringList{"gnome-calculator (failed)", "kcalc"};
    // The user's default (Kate) fails: the editors of the menus and the well-known ones follow.
    QTest::newRow("Note Pad, failing default") << int(MenuItem::NotePad)
                                               << QStringList{"kate", "gedit", "mousepad"}
                                               << QStringList{"kate", "gedit"}
                                               << QStringList{"kate -b (failed)", "gedit (failed)", "mousepad"};
}

void LaunchersTest::aFailingProgramLeadsToTheNext()
{
    QFETCH(int, item);
    QFETCH(QStringList, installed);
    QFETCH(QStringList, failing);
    QFETCH(QStringList, expected);
    m_env->launcher.defaults[QStringLiteral("text/plain")] = QStringLiteral("org.kde.kate.desktop");
    writeEntry(1, QStringLiteral("org.kde.kate.desktop"),
               "[Desktop Entry]\nType=Application\nExec=kate -b %U\nCategories=Utility;TextEditor;\n");
    writeEntry(1, QStringLiteral("org.gnome.gedit.desktop"),
               "[Desktop Entry]\nType=Application\nExec=gedit\nCategories=TextEditor;\n");
    m_env->launcher.installed = QSet<QString>(installed.begin(), installed.end());
    m_env->launcher.failing = QSet<QString>(failing.begin(), failing.end());

    MainWindow window(m_env->platform());
    window.menuItem(static_cast<MenuItem>(item))->trigger();
    QTRY_COMPARE(attempts(m_env->launcher), expected);
    QVERIFY(m_env->dialogs.messages.isEmpty());
}

void LaunchersTest::nothingToStartTellsTheUserAndTheClockRuns_data()
{
    QTest::addColumn<int>("accessory");
    QTest::addColumn<QStringList>("failing");
    QTest::addColumn<QString>("what");

    QTest::newRow("no calculator installed") << int(Accessory::Calculator) << QStringList{} << "calculator";
    QTest::newRow("every editor fails") << int(Accessory::TextEditor) << QStringList{"gedit", "kate"}
                                        << "plain-text editor";
    QTest::newRow("no word processor") << int(Accessory::WordProcessor) << QStringList{} << "word processor";
}

void LaunchersTest::nothingToStartTellsTheUserAndTheClockRuns()
{
    QFETCH(int, accessory);
    QFETCH(QStringList, failing);
    QFETCH(QString, what);
    m_env->launcher.installed = QSet<QString>(failing.begin(), failing.end());
    m_env->launcher.failing = m_env->launcher.installed;

    MainWindow window(m_env->platform());
    const MenuItem items[] = {MenuItem::Calculator, MenuItem::NotePad, MenuItem::WordPad};
    window.menuItem(items[accessory])->trigger();

    QTRY_COMPARE(m_env->dialogs.messages.size(), 1);
    QCOMPARE(m_env->launcher.starts.size(), failing.size());
    QCOMPARE(m_env->dialogs.messages[0].title, QStringLiteral("Kelvora"));
    QVERIFY2(m_env->dialogs.messages[0].text.startsWith(QStringLiteral("No ") + what + QStringLiteral(" could be started")),
             qPrintable(m_env->dialogs.messages[0].text));
    // The clock goes on.
    QVERIFY(window.isClockRunning());
    window.tick();
    QVERIFY(!window.labelText(FaceLabel::LocalTime).isEmpty());
}

void LaunchersTest::menuItemsStartTheirAccessory_data()
{
    QTest::addColumn<int>("item");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("asked");  // the file type whose default program is asked for
    QTest::newRow("Calculator") << int(MenuItem::Calculator) << "galculator" << "";
    QTest::newRow("Note Pad") << int(MenuItem::NotePad) << "mousepad" << "text/plain";
    QTest::newRow("Word Pad") << int(MenuItem::WordPad) << "abiword"
                              << "application/vnd.oasis.opendocument.text";
}

void LaunchersTest::menuItemsStartTheirAccessory()
{
    QFETCH(int, item);
    QFETCH(QString, expected);
    QFETCH(QString, asked);
    m_env->launcher.installed = {QStringLiteral("galculator"), QStringLiteral("mousepad"), QStringLiteral("abiword")};
    MainWindow window(m_env->platform());
    // Every click starts another instance.
    window.menuItem(static_cast<MenuItem>(item))->trigger();
    window.menuItem(static_cast<MenuItem>(item))->trigger();
    QTRY_COMPARE(attempts(m_env->launcher), (QStringList{expected, expected}));
    QCOMPARE(m_env->launcher.questions, (asked.isEmpty() ? QStringList() : QStringList{asked, asked}));
    QVERIFY(m_env->dialogs.messages.isEmpty());
}

void LaunchersTest::closingTheWindowDropsTheLaunch()
{
    // The window goes before the desktop has answered: nothing starts and nobody is told.
    m_env->launcher.installed = {QStringLiteral("mousepad")};
    {
        MainWindow window(m_env->platform());
        window.menuItem(MenuItem::NotePad)->trigger();
    }
    QCOMPARE(m_env->launcher.questions, QStringList{QStringLiteral("text/plain")});
    QTest::qWait(100);
    QVERIFY(m_env->launcher.starts.isEmpty());
    QVERIFY(m_env->dialogs.messages.isEmpty());
}

namespace {

// A desktop for the real launcher, on the test's own directories: two plain-text editors,
// small scripts that leave the arguments they were started with in a file. "default" has
// no menu category and can only be started as the user's default; "other" is what the menus
// list under TextEditor.
class ScriptedDesktop {
public:
    explicit ScriptedDesktop(const QString& root)
        : m_root(root)
        , m_dataHome("XDG_DATA_HOME", QFile::encodeName(root + QStringLiteral("/home")))
        , m_dataDirs("XDG_DATA_DIRS", QFile::encodeName(root + QStringLiteral("/system")))
    {
        QDir().mkpath(root + QStringLiteral("/home/applications"));
        QDir().mkpath(root + QStringLiteral("/system/applications"));
        addEditor(QStringLiteral("default"), QByteArray());
        addEditor(QStringLiteral("other"), "Categories=Utility;TextEditor;\n");
    }

    // The arguments an editor was started with, or nothing when it never started.
    std::optional<QByteArray> started(const QString& editor) const
    {
        QFile file(m_root + QLatin1Char('/') + editor + QStringLiteral(".started"));
        if (!file.open(QIODevice::ReadOnly))
            return std::nullopt;
        return file.readAll().trimmed();
    }

private:
    void addEditor(const QString& name, const QByteArray& extra)
    {
        const QString program = m_root + QStringLiteral("/bin/") + name + QStringLiteral("-editor");
        QDir().mkpath(QFileInfo(program).path());
        QFile script(program);
        QVERIFY(script.open(QIODevice::WriteOnly));
        script.write("#!/bin/sh\necho \"$@\" > \"" + QFile::encodeName(m_root) + "/" + name.toUtf8()
                     + ".started.part\"\nmv \"" + QFile::encodeName(m_root) + "/" + name.toUtf8()
                     + ".started.part\" \"" + QFile::encodeName(m_root) + "/" + name.toUtf8() + ".started\"\n");
        script.close();
        QVERIFY(script.setPermissions(script.permissions() | QFile::ExeOwner));
        QFile entry(m_root + QStringLiteral("/home/applications/kelvora-test-") + name + QStringLiteral(".desktop"));
        QVERIFY(entry.open(QIODevice::WriteOnly));
        entry.write("[Desktop Entry]\nType=Application\nName=" + name.toUtf8() + "\nExec=" + QFile::encodeName(program)
                    + " --" + name.toUtf8() + " %U\n" + extra);
    }

    QString m_root;
    test::ScopedEnvironment m_dataHome;
    test::ScopedEnvironment m_dataDirs;
};

// How late the clock may tick, with room for a busy machine: a tick is due every second.
constexpr qint64 kTickDueMs = 1500;

}  // namespace

void LaunchersTest::aSlowDesktopNeverStopsTheClock_data()
{
    QTest::addColumn<QByteArray>("xdgMime");      // the script the launcher asks
    QTest::addColumn<QString>("expected");        // the editor that starts
    QTest::addColumn<QStringList>("processes");   // files where the script leaves process IDs

    // The script leaves its own process ID, and answers only the question Note Pad asks.
    const QByteArray recordSelf = "echo $$ > \"${0%/*}/script.pid\"\n"
                                  "[ \"$*\" = \"query default text/plain\" ] || exit 2\n";
    QTest::newRow("answers at once")
        << recordSelf + "echo kelvora-test-default.desktop\n" << "default" << QStringList{"script.pid"};
    QTest::newRow("answers and leaves a child behind")
        << recordSelf + "sleep 60 >/dev/null 2>&1 &\necho $! > \"${0%/*}/child.pid\"\n"
                        "echo kelvora-test-default.desktop\n"
        << "default" << QStringList{"script.pid", "child.pid"};
    QTest::newRow("no default set") << recordSelf + "exit 0\n" << "other" << QStringList{"script.pid"};
    QTest::newRow("fails") << recordSelf + "echo kelvora-test-default.desktop\nexit 1\n" << "other"
                           << QStringList{"script.pid"};
    // Hangs with a child of its own: after the bound the question is given up, the menus'
    // editor starts, and neither the script nor its child is left running.
    QTest::newRow("hangs")
        << recordSelf + "sleep 60 &\necho $! > \"${0%/*}/child.pid\"\nwait\n" << "other"
        << QStringList{"script.pid", "child.pid"};
}

void LaunchersTest::aSlowDesktopNeverStopsTheClock()
{
    QFETCH(QByteArray, xdgMime);
    QFETCH(QString, expected);
    QFETCH(QStringList, processes);

    const ScriptedDesktop desktop(m_env->path(QStringLiteral("desktop")));
    const test::FakeProgram fake(QStringLiteral("xdg-mime"), xdgMime);
    SystemProgramLauncher launcher;
    Platform platform = m_env->platform();
    platform.launcher = &launcher;
    MainWindow window(platform);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(window.isClockRunning());

    QElapsedTimer elapsed;
    elapsed.start();
    QList<qint64> ticks;  // milliseconds after the click
    connect(&window, &MainWindow::ticked, this, [&] { ticks << elapsed.elapsed(); });

    elapsed.restart();
    window.menuItem(MenuItem::NotePad)->trigger();
    const qint64 clickMs = elapsed.elapsed();
    QVERIFY2(clickMs < 1000, qPrintable(QStringLiteral("the click took %1 ms").arg(clickMs)));

    // The editor starts: the user's default, or the next one when the desktop does not say.
    QTRY_VERIFY_WITH_TIMEOUT(desktop.started(expected).has_value(), 10000);
    QCOMPARE(*desktop.started(expected), QByteArray("--") + expected.toUtf8());
    const QString otherEditor = expected == QLatin1String("default") ? QStringLiteral("other") : QStringLiteral("default");
    QVERIFY(!desktop.started(otherEditor));
    QVERIFY(m_env->dialogs.messages.isEmpty());

    // Everything started for the question has ended.
    for (const QString& file : std::as_const(processes)) {
        const qint64 pid = fake.pid(file);
        QVERIFY2(pid > 0, qPrintable(file));
        QTRY_VERIFY2_WITH_TIMEOUT(test::processEnded(pid), qPrintable(file + QStringLiteral(" still runs")), 5000);
    }

    // And the clock ticked on time all along, from the click to now.
    QTRY_VERIFY_WITH_TIMEOUT(!ticks.isEmpty(), 5000);
    ticks << elapsed.elapsed();
    qint64 previous = 0;
    for (const qint64 tick : std::as_const(ticks)) {
        QVERIFY2(tick - previous <= kTickDueMs,
                 qPrintable(QStringLiteral("no tick from %1 ms to %2 ms after the click").arg(previous).arg(tick)));
        previous = tick;
    }
}

void LaunchersTest::closingWhileTheDesktopHangsEndsTheQuestion()
{
    const ScriptedDesktop desktop(m_env->path(QStringLiteral("desktop")));
    const test::FakeProgram fake(QStringLiteral("xdg-mime"),
                                 "echo $$ > \"${0%/*}/script.pid\"\nsleep 60 &\necho $! > \"${0%/*}/child.pid\"\nwait\n");
    SystemProgramLauncher launcher;
    Platform platform = m_env->platform();
    platform.launcher = &launcher;
    QElapsedTimer elapsed;
    elapsed.start();
    {
        MainWindow window(platform);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.menuItem(MenuItem::NotePad)->trigger();
        QTRY_VERIFY(fake.pid(QStringLiteral("child.pid")) > 0);
    }
    // The window is gone and nobody waits for the answer: the question ends at once, well
    // before its bound, and when the bound would have run out nothing starts.
    const qint64 script = fake.pid(QStringLiteral("script.pid"));
    const qint64 child = fake.pid(QStringLiteral("child.pid"));
    QVERIFY(script > 0);
    QTRY_VERIFY_WITH_TIMEOUT(test::processEnded(script) && test::processEnded(child), 2000);
    QVERIFY(elapsed.elapsed() < 3000);
    QTest::qWait(int(std::max<qint64>(0, 4000 - elapsed.elapsed())));
    QVERIFY(!desktop.started(QStringLiteral("default")));
    QVERIFY(!desktop.started(QStringLiteral("other")));
    QVERIFY(m_env->dialogs.messages.isEmpty());
}

QTEST_MAIN(LaunchersTest)
#include "tst_launchers.moc"
