// The two settings files: their bytes, the tolerant readers, and replacement that never
// leaves a half-written setting.

#include "platform/Files.h"
#include "stores/SettingsFiles.h"
#include "FaultyFileSystem.h"
#include "TestPlatform.h"

#include <QDir>
#include <QtTest>

#include <cerrno>


using namespace kelvora;

class SettingsFilesTest : public QObject {
    Q_OBJECT

private slots:
    void zoneBytes_data();
    void zoneBytes();
    void longitudeBytes();
    void writeReplacesTheWholeContent();

    void readFirstLine_data();
    void readFirstLine();
    void readsOnlyTheStartOfAHugeFile();

    void failedWritesLeaveTheOldFile_data();
    void failedWritesLeaveTheOldFile();
};

void SettingsFilesTest::zoneBytes_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QByteArray>("bytes");
    for (int i = 0; i <= 9; ++i) {
        // Each expected Zone file is space, digit, space, then CR LF; the write at 72 shows the
        // same form, " 4 \r\n".
        QByteArray bytes("\x20\x30\x20\x0d\x0a");
        // Only the digit varies: index 7 expects " 7 \r\n". Indices run 0 to 9, so each is one
        // character.
        bytes[1] = char('0' + i);
        QTest::addRow("index %d", i) << i << bytes;
    }
}

void SettingsFilesTest::zoneBytes()
{
    QFETCH(int, index);
    QFETCH(QByteArray, bytes);
    test::TestPlatform env;
    const SettingsFiles files(env.dir.path());
    // Checks both the exact bytes on disk and that reading them back returns the same index.
    QVERIFY(files.writeZone(index).ok);
    QCOMPARE(env.readFile(QStringLiteral("Zone")), bytes);
    QCOMPARE(files.readZone(), std::optional<int>(index));
}

void SettingsFilesTest::longitudeBytes()
{
    test::TestPlatform env;
    const SettingsFiles files(env.dir.path());
    QVERIFY(files.writeLongitude("E005.25").ok);
    // The longitude text is stored as given with CR LF appended. The reader hands it back without
    // the line end.
    QCOMPARE(env.readFile(QStringLiteral("Userlongitude")), QByteArray("E005.25\r\n"));
    QCOMPARE(files.readLongitude(), std::optional<QByteArray>("E005.25"));
}

void SettingsFilesTest::writeReplacesTheWholeContent()
{
    test::TestPlatform env;
    // The old content is longer than the new. If the file were overwritten in place without
    // truncation, its tail would survive and the comparison at 72 would fail.
    env.writeFile(QStringLiteral("Zone"), " 9 \r\n and a long tail of old bytes\r\n");
    const SettingsFiles files(env.dir.path());
    QVERIFY(files.writeZone(4).ok);
    QCOMPARE(env.readFile(QStringLiteral("Zone")), QByteArray(" 4 \r\n"));
    // Nothing but the setting is left in the directory: no temporary file beside it.
    QCOMPARE(QDir(env.dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"Zone"});
}

void SettingsFilesTest::readFirstLine_data()
{
    // Besides real file content, this column holds three markers that set up a missing file, a
    // directory or a pipe in the file's place.
    QTest::addColumn<QByteArray>("content");  // "<missing>", "<directory>", "<pipe>"
    QTest::addColumn<bool>("readable");
    QTest::addColumn<QByteArray>("expected");

    // Only the first line comes back, with its line end removed and its surrounding spaces kept: "
    // 3 \r\n 4 \r\n" gives " 3 ".
    QTest::newRow("crlf line") << QByteArray(" 3 \r\n 4 \r\n") << true << QByteArray(" 3 ");
    QTest::newRow("lf line") << QByteArray("W075.50\nrest") << true << QByteArray("W075.50");
    QTest::newRow("no line end") << QByteArray("E010.00") << true << QByteArray("E010.00");
    // An empty file still yields a value, the empty line. A missing file yields no value at all.
    QTest::newRow("empty file") << QByteArray("") << true << QByteArray("");
    QTest::newRow("missing") << QByteArray("<missing>") << false << QByteArray();
    QTest::newRow("directory") << QByteArray("<directory>") << false << QByteArray();
    QTest::newRow("pipe") << QByteArray("<pipe>") << false << QByteArray();
}

void SettingsFilesTest::readFirstLine()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, readable);
    QFETCH(QByteArray, expected);

    test::TestPlatform env;
    const QString path = env.path(QStringLiteral("Zone"));
    if (content == "<directory>")
        QVERIFY(env.obstruct(QStringLiteral("Zone"), test::Obstacle::Directory));
    else if (content == "<pipe>")
        QVERIFY(env.obstruct(QStringLiteral("Zone"), test::Obstacle::Pipe));
    else if (content != "<missing>")
        env.writeFile(QStringLiteral("Zone"), content);

    // Called without a size limit, so the reader's default applies.
    const std::optional<QByteArray> line = kelvora::readFirstLine(path);
    QCOMPARE(line.has_value(), readable);
    if (readable)
        QCOMPARE(*line, expected);
}

void SettingsFilesTest::readsOnlyTheStartOfAHugeFile()
{
    test::TestPlatform env;
    QFile huge(env.path(QStringLiteral("Userlongitude")));
    QVERIFY(huge.open(QIODevice::WriteOnly));
    QVERIFY(huge.write("W010.00") == 7);
    // Resizing pads the file with zero bytes it never wrote, so the first line has no end within
    // 512 MB.
    QVERIFY(huge.resize(qint64(512) * 1024 * 1024));  // sparse: no line end for 512 MB
    huge.close();

    // With a limit of 64, the result is cut at exactly 64 bytes: "W010.00" followed by 57 zero
    // bytes. The reader never looks for a line end further in.
    const std::optional<QByteArray> line = kelvora::readFirstLine(huge.fileName(), 64);
    QVERIFY(line);
    QCOMPARE(line->size(), 64);
    QVERIFY(line->startsWith("W010.00"));
}

void SettingsFilesTest::failedWritesLeaveTheOldFile_data()
{
    QTest::addColumn<QString>("obstacle");
    QTest::newRow("read-only directory") << "read-only";
    QTest::newRow("directory in the file's place") << "directory";
}

void SettingsFilesTest::failedWritesLeaveTheOldFile()
{
    QFETCH(QString, obstacle);
    test::TestPlatform env;
    const SettingsFiles files(env.dir.path());

    if (obstacle == QStringLiteral("directory")) {
        QVERIFY(env.obstruct(QStringLiteral("Zone"), test::Obstacle::Directory));
        // The write must fail, the directory must still be there, and no regular file may be left
        // beside it.
        QVERIFY(!files.writeZone(3).ok);
        QVERIFY(QFileInfo(files.zonePath()).isDir());
        QCOMPARE(QDir(env.dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{});
        return;
    }

    // Known contents are written first, so the checks at 160 and 161 can show that they survived.
    QVERIFY(files.writeZone(5).ok);
    QVERIFY(files.writeLongitude("W075.50").ok);
    {
        // The directory and its files read-only, for root as for any user.
        test::FaultyFileSystem readOnly;
        // The injected permission failure lasts only while readOnly is in scope. Each of the three
        // writes must report the EACCES reason.
        readOnly.add(test::FaultyFileSystem::Kind::PermissionDenied);
        for (const FileResult& result : {files.writeZone(3), files.writeLongitude("E001.00"), files.writeComputerZone(true)}) {
            QVERIFY(!result.ok);
            QCOMPARE(result.error, reasonFor(EACCES));
        }
    }
    // After the fault is lifted, both files still hold their earlier bytes exactly.
    QCOMPARE(env.readFile(QStringLiteral("Zone")), QByteArray(" 5 \r\n"));
    QCOMPARE(env.readFile(QStringLiteral("Userlongitude")), QByteArray("W075.50\r\n"));
}

QTEST_GUILESS_MAIN(SettingsFilesTest)
#include "tst_settingsfiles.moc"
