// Application entries as the launchers read them: the keys of an entry's [Desktop Entry]
// group, the Exec line without a shell, and the application directories searched in order,
// an earlier one hiding an entry of the same ID. The entries are read as text through the
// file-system seam: only a regular file of at most a megabyte, never blocking on a pipe.

#include "platform/DesktopEntries.h"
#include "FaultyFileSystem.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

using namespace kelvora;
using kelvora::test::FaultyFileSystem;
using Kind = FaultyFileSystem::Kind;
using Operation = FaultyFileSystem::Operation;

Q_DECLARE_METATYPE(Kind)

class DesktopEntriesTest : public QObject {
    Q_OBJECT

private slots:
    void init();

    void execLines_data();
    void execLines();
    void desktopEntryKeys();
    void readAsText_data();
    void readAsText();
    void readThroughTheFileSystem_data();
    void readThroughTheFileSystem();
    void earlierDirectoryHidesTheSameId();

private:
    // Writes an application entry into the applications directory dir (one of m_dirs).
    void writeEntry(int dir, const QString& relativePath, const QByteArray& body);

    std::unique_ptr<QTemporaryDir> m_root;
    QStringList m_dirs;
};

void DesktopEntriesTest::init()
{
    m_root = std::make_unique<QTemporaryDir>();
    QVERIFY(m_root->isValid());
    m_dirs = {m_root->filePath(QStringLiteral("user/applications")),
              m_root->filePath(QStringLiteral("system/applications"))};
    for (const QString& dir : m_dirs)
        QVERIFY(QDir().mkpath(dir));
}

void DesktopEntriesTest::writeEntry(int dir, const QString& relativePath, const QByteArray& body)
{
    const QString path = m_dirs.at(dir) + QLatin1Char('/') + relativePath;
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(body);
}

void DesktopEntriesTest::execLines_data()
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

void DesktopEntriesTest::execLines()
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

void DesktopEntriesTest::desktopEntryKeys()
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

void DesktopEntriesTest::readAsText_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("exec");  // null: no entry

    const QByteArray group = "[Desktop Entry]\nType=Application\n";
    QTest::newRow("LF") << group + "Exec=kwrite %U\n" << QStringLiteral("kwrite %U");
    QTest::newRow("CR LF") << QByteArray("[Desktop Entry]\r\nType=Application\r\nExec=kwrite\r\n")
                           << QStringLiteral("kwrite");
    // Every CR goes, as a text read drops them, also one inside a line.
    QTest::newRow("CR inside a line") << group + "Exec=kw\rrite\n" << QStringLiteral("kwrite");
    QTest::newRow("UTF-8 byte order mark") << "\xef\xbb\xbf" + group + "Exec=kwrite\n" << QStringLiteral("kwrite");
    QTest::newRow("UTF-8 value") << group + "Exec=\xc3\xa9" "diteur\n" << QStringLiteral("\u00e9diteur");
    QTest::newRow("no last line end") << group + "Exec=kwrite" << QStringLiteral("kwrite");
    // A megabyte at most: comment lines fill the entry up to the limit, or one byte past it.
    const auto filled = [&group](qsizetype size) {
        QByteArray body = group + "Exec=kwrite\n";
        const QByteArray line = "# " + QByteArray(98, 'x') + "\n";
        while (body.size() + line.size() + 2 <= size)
            body += line;
        body += "#" + QByteArray(size - body.size() - 2, 'x') + "\n";
        return body;
    };
    QCOMPARE(filled(1 << 20).size(), 1 << 20);
    QTest::newRow("a megabyte") << filled(1 << 20) << QStringLiteral("kwrite");
    QTest::newRow("a byte over a megabyte") << filled((1 << 20) + 1) << QString();
    QTest::newRow("empty") << QByteArray() << QString();
}

void DesktopEntriesTest::readAsText()
{
    QFETCH(QByteArray, body);
    QFETCH(QString, exec);
    writeEntry(0, QStringLiteral("editor.desktop"), body);
    QCOMPARE(QFileInfo(m_dirs[0] + QStringLiteral("/editor.desktop")).size(), body.size());
    const std::optional<DesktopEntry> entry =
        readDesktopEntry(m_dirs[0] + QStringLiteral("/editor.desktop"), QStringLiteral("editor.desktop"));
    if (exec.isNull()) {
        QVERIFY(!entry);
        return;
    }
    QVERIFY(entry);
    QVERIFY(entry->application);
    QCOMPARE(entry->exec, exec);
}

void DesktopEntriesTest::readThroughTheFileSystem_data()
{
    QTest::addColumn<int>("fault");      // a FaultyFileSystem::Kind in the entry's way, or -1
    QTest::addColumn<int>("operation");  // the call it strikes, or -1 for its own
    QTest::newRow("no fault") << -1 << -1;
    QTest::newRow("open refused") << int(Kind::PermissionDenied) << int(Operation::OpenToRead);
    QTest::newRow("read fails") << int(Kind::PartialWrite) << int(Operation::Read);
    QTest::newRow("device in place") << int(Kind::DeviceInPlace) << -1;
    QTest::newRow("directory in place") << int(Kind::DirectoryInPlace) << -1;
    QTest::newRow("pipe in place") << int(Kind::PipeInPlace) << -1;
}

void DesktopEntriesTest::readThroughTheFileSystem()
{
    // A good entry behind each fault: nothing is read from it, and the other entries are.
    QFETCH(int, fault);
    QFETCH(int, operation);
    const QByteArray body = "[Desktop Entry]\nType=Application\nExec=kcalc\nCategories=Calculator;\n";
    writeEntry(0, QStringLiteral("calc.desktop"), body);
    writeEntry(0, QStringLiteral("editor.desktop"), "[Desktop Entry]\nType=Application\nExec=kwrite\n");
    const QString path = m_dirs[0] + QStringLiteral("/calc.desktop");

    FaultyFileSystem files;
    if (fault >= 0)
        files.add(static_cast<Kind>(fault), path, operation >= 0 ? std::optional(static_cast<Operation>(operation)) : std::nullopt);
    const std::optional<DesktopEntry> entry = readDesktopEntry(path, QStringLiteral("calc.desktop"));
    QStringList ids;
    for (const DesktopEntry& installed : installedDesktopEntries({m_dirs[0]}))
        ids << installed.id;
    QCOMPARE(files.strikes() > 0, fault >= 0);

    if (fault < 0) {
        QVERIFY(entry);
        QCOMPARE(entry->exec, QStringLiteral("kcalc"));
        QCOMPARE(ids, (QStringList{"calc.desktop", "editor.desktop"}));
    } else {
        QVERIFY(!entry);
        QCOMPARE(ids, QStringList{"editor.desktop"});
    }
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), body);
}

void DesktopEntriesTest::earlierDirectoryHidesTheSameId()
{
    const QByteArray calculator = "[Desktop Entry]\nType=Application\nExec=kcalc\nCategories=Calculator;\n";
    writeEntry(0, QStringLiteral("kde/calc.desktop"), calculator + "Hidden=true\n");
    writeEntry(1, QStringLiteral("kde/calc.desktop"), calculator);
    writeEntry(1, QStringLiteral("kde-editor.desktop"), "[Desktop Entry]\nType=Application\nExec=kwrite\n");
    writeEntry(1, QStringLiteral("notes.txt.desktop"), "no entry here\n");
    writeEntry(1, QStringLiteral("readme.txt"), "[Desktop Entry]\nType=Application\nExec=cat\n");

    const QList<DesktopEntry> entries = installedDesktopEntries(m_dirs);
    QStringList ids;
    for (const DesktopEntry& entry : entries)
        ids << entry.id;
    // The ID is the path below the directory with '/' as '-'; the user's hidden entry stands
    // for the system's, and a file that is no entry, or no .desktop file, is none.
    QCOMPARE(ids, (QStringList{"kde-calc.desktop", "kde-editor.desktop"}));
    QVERIFY(entries.at(0).hidden);
    QVERIFY(!entries.at(1).hidden);
    QCOMPARE(installedDesktopEntries({m_root->filePath(QStringLiteral("nowhere"))}).size(), 0);
}

QTEST_GUILESS_MAIN(DesktopEntriesTest)
#include "tst_desktopentries.moc"
