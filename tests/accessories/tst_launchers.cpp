// The Accessories menu's launchers on a desktop made of tables: which programs are tried in
// which order, what happens when one is missing or fails, what the user is told when nothing
// starts, and how application entries and their Exec lines are read.

#include "accessories/Launchers.h"
#include "app/MainWindow.h"
#include "TestPlatform.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QtTest>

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

    void execLines_data();
    void execLines();
    void desktopEntryKeys();

    void candidateOrder_data();
    void candidateOrder();
    void aFailingProgramLeadsToTheNext();
    void nothingToStartTellsTheUserAndTheClockRuns_data();
    void nothingToStartTellsTheUserAndTheClockRuns();
    void menuItemsStartTheirAccessory_data();
    void menuItemsStartTheirAccessory();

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

void LaunchersTest::execLines_data()
{
    QTest::addColumn<QString>("exec");
    QTest::addColumn<QStringList>("argv");  // empty: refused

    QTest::newRow("program alone") << "gedit" << QStringList{"gedit"};
    QTest::newRow("file code dropped") << "gedit %U" << QStringList{"gedit"};
    QTest::newRow("every code dropped")
        << "prog %f %F %u %U %i %c %k %d %D %n %N %v %m --x" << QStringList{"prog", "--x"};
    QTest::newRow("code inside an argument") << "prog --file=%f" << QStringList{"prog", "--file="};
    QTest::newRow("percent sign") << "prog 100%%" << QStringList{"prog", "100%"};
    QTest::newRow("options kept") << "libreoffice --writer %U" << QStringList{"libreoffice", "--writer"};
    QTest::newRow("quoted blank") << R"("/opt/My Editor/edit" --new)" << QStringList{"/opt/My Editor/edit", "--new"};
    QTest::newRow("quote escapes") << R"(prog "say \\"hi\\" \\$HOME \\`x\\` a\\\\b")"
                                   << QStringList{"prog", R"(say "hi" $HOME `x` a\b)"};
    // String escapes come first: \s is a blank, which splits unless quoted.
    QTest::newRow("string escape \\s") << R"(prog a\sb)" << QStringList{"prog", "a", "b"};
    QTest::newRow("quoted \\s") << R"(prog "a\sb")" << QStringList{"prog", "a b"};
    QTest::newRow("shell words stay words") << "prog ; rm -rf ~ | cat > x"
                                            << QStringList{"prog", ";", "rm", "-rf", "~", "|", "cat", ">", "x"};
    QTest::newRow("runs of blanks") << "  prog   a  " << QStringList{"prog", "a"};
    QTest::newRow("empty quoted argument kept") << R"(prog "")" << QStringList{"prog", ""};
    QTest::newRow("open quote") << R"(prog "a b)" << QStringList{};
    QTest::newRow("unknown code") << "prog %z" << QStringList{};
    QTest::newRow("lone percent at the end") << "prog %" << QStringList{};
    QTest::newRow("empty") << "" << QStringList{};
    QTest::newRow("only a code") << "%U" << QStringList{};
}

void LaunchersTest::execLines()
{
    QFETCH(QString, exec);
    QFETCH(QStringList, argv);
    const std::optional<QStringList> parsed = parseExec(exec);
    if (argv.isEmpty()) {
        QVERIFY2(!parsed, qPrintable(parsed ? parsed->join(QLatin1Char('|')) : QString()));
    } else {
        QVERIFY(parsed);
        QCOMPARE(*parsed, argv);
    }
}

void LaunchersTest::desktopEntryKeys()
{
    writeEntry(0, QStringLiteral("kde/calc.desktop"),
               "# comment\n[Desktop Entry]\nName=Calc\nName[de]=Rechner\nType = Application\n"
               "Exec=kcalc %u\nTryExec=kcalc\nCategories=Qt;KDE;Utility;Calculator;\n"
               "NoDisplay=false\nTerminal=true\n[Desktop Action New]\nExec=other\n");
    const std::optional<DesktopEntry> entry =
        readDesktopEntry(m_dirs[0] + QStringLiteral("/kde/calc.desktop"), QStringLiteral("kde-calc.desktop"));
    QVERIFY(entry);
    QVERIFY(entry->application);
    QCOMPARE(entry->exec, QStringLiteral("kcalc %u"));  // the action's Exec is another group's
    QCOMPARE(entry->tryExec, QStringLiteral("kcalc"));
    QCOMPARE(entry->categories, (QStringList{"Qt", "KDE", "Utility", "Calculator"}));
    QVERIFY(entry->terminal);
    QVERIFY(!entry->noDisplay);
    QVERIFY(!entry->hidden);

    writeEntry(0, QStringLiteral("junk.desktop"), QByteArray("\x00\xff garbage", 10));
    QVERIFY(!readDesktopEntry(m_dirs[0] + QStringLiteral("/junk.desktop"), QStringLiteral("junk.desktop")));
    QVERIFY(!readDesktopEntry(m_dirs[0] + QStringLiteral("/missing.desktop"), QStringLiteral("missing.desktop")));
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

    QStringList got;
    for (const LaunchCandidate& candidate : launchCandidates(static_cast<Accessory>(accessory), m_env->launcher))
        got << (QStringList{candidate.program} + candidate.arguments).join(QLatin1Char(' '));
    QCOMPARE(got, expected);
}

void LaunchersTest::aFailingProgramLeadsToTheNext()
{
    m_env->launcher.installed = {QStringLiteral("gnome-calculator"), QStringLiteral("kcalc"), QStringLiteral("xcalc")};
    m_env->launcher.failing = {QStringLiteral("gnome-calculator")};
    QVERIFY(launchAccessory(Accessory::Calculator, m_env->platform(), nullptr));
    QCOMPARE(attempts(m_env->launcher), (QStringList{"gnome-calculator (failed)", "kcalc"}));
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
    const MenuItem items[] = {MenuItem::mnuCalculatorItem, MenuItem::mnuNotePadItem, MenuItem::mnuWordPadItem};
    window.menuItem(items[accessory])->trigger();

    QCOMPARE(m_env->launcher.starts.size(), failing.size());
    QCOMPARE(m_env->dialogs.messages.size(), 1);
    QCOMPARE(m_env->dialogs.messages[0].title, QStringLiteral("Kelvora"));
    QVERIFY2(m_env->dialogs.messages[0].text.startsWith(QStringLiteral("No ") + what + QStringLiteral(" could be started")),
             qPrintable(m_env->dialogs.messages[0].text));
    // The clock goes on.
    QVERIFY(window.isClockRunning());
    window.tick();
    QVERIFY(!window.labelText(FaceLabel::Label3).isEmpty());
}

void LaunchersTest::menuItemsStartTheirAccessory_data()
{
    QTest::addColumn<int>("item");
    QTest::addColumn<QString>("expected");
    QTest::newRow("Calculator") << int(MenuItem::mnuCalculatorItem) << "galculator";
    QTest::newRow("Note Pad") << int(MenuItem::mnuNotePadItem) << "mousepad";
    QTest::newRow("Word Pad") << int(MenuItem::mnuWordPadItem) << "abiword";
}

void LaunchersTest::menuItemsStartTheirAccessory()
{
    QFETCH(int, item);
    QFETCH(QString, expected);
    m_env->launcher.installed = {QStringLiteral("galculator"), QStringLiteral("mousepad"), QStringLiteral("abiword")};
    MainWindow window(m_env->platform());
    // Every click starts another instance.
    window.menuItem(static_cast<MenuItem>(item))->trigger();
    window.menuItem(static_cast<MenuItem>(item))->trigger();
    QCOMPARE(attempts(m_env->launcher), (QStringList{expected, expected}));
    QVERIFY(m_env->dialogs.messages.isEmpty());
}

QTEST_MAIN(LaunchersTest)
#include "tst_launchers.moc"
