// The event log file: the bytes of a record, appending (and failing to append) to
// "EventLog", clearing it, and reading it back from sound and damaged files.

#include "eventlog/EventLogFile.h"
#include "EventExamples.h"
#include "TestPlatform.h"

#include <QtTest>

#include <csignal>
#include <sys/resource.h>

using namespace kelvora;
using kelvora::test::Obstacle;
using kelvora::test::ReadOnlyDirectory;
using kelvora::test::ReadOnlyFile;
using kelvora::test::TestPlatform;

namespace {

const QString kLog = QStringLiteral("EventLog");

using kelvora::test::exampleTexts;
using kelvora::test::kExampleItem;
using kelvora::test::kExampleRecord;

QByteArray record(const char* time)
{
    return kelvora::test::exampleRecordAt(time);
}

QByteArray item(const char* time)
{
    return quotedItem(record(time));
}

QByteArray readAllPieces(const EventLogFile& log, EventLogFile::ReadStatus* status, int* pieces = nullptr,
                         qsizetype* largestPiece = nullptr)
{
    QByteArray all;
    int count = 0;
    qsizetype largest = 0;
    const EventLogFile::ReadResult result = log.read([&](QByteArrayView piece) {
        all += piece;
        ++count;
        largest = std::max(largest, piece.size());
    });
    *status = result.status;
    if (pieces)
        *pieces = count;
    if (largestPiece)
        *largestPiece = largest;
    return all;
}

}  // namespace

class EventLogFileTest : public QObject {
    Q_OBJECT

private slots:
    void recordOfTheExampleMoment();
    void recordOfEmptyLabels();
    void doubleQuoteNeverEntersARecord();

    void firstAppendCreatesTheFile();
    void appendsFollowOneAnother();
    void appendAfterClear();
    void appendFailures_data();
    void appendFailures();
    void appendIntoReadOnlyDirectory();
    void appendToReadOnlyFileKeepsIt();
    void shortWriteIsCutBack();

    void clearWritesOneEmptyItem();
    void failedClearKeepsTheLog();

    void joinItems_data();
    void joinItems();
    void readingInPiecesAgrees_data();
    void readingInPiecesAgrees();

    void readMissingFile();
    void readWhatIsNoFile_data();
    void readWhatIsNoFile();
    void readLargeLogInPieces();
};

// --- Records ------------------------------------------------------------------------------

void EventLogFileTest::recordOfTheExampleMoment()
{
    QCOMPARE(quotedItem(eventRecord(exampleTexts())), kExampleItem);
}

void EventLogFileTest::recordOfEmptyLabels()
{
    // Before the first tick every label is empty.
    const QByteArray expected = "Event:     \r\n"
                                "    \r\n"
                                "\r\n"
                                "\r\n"
                                "\r\n"
                                "---------------------------- End Event ----------------------------\r\n"
                                "\r\n";
    QCOMPARE(eventRecord(EventTexts{}), expected);
}

void EventLogFileTest::doubleQuoteNeverEntersARecord()
{
    EventTexts texts = exampleTexts();
    texts.julianDate = QStringLiteral("JD \"2452568\"");
    const QByteArray bytes = eventRecord(texts);
    QVERIFY(!bytes.contains('"'));
    QVERIFY(bytes.contains("JD '2452568'\r\n"));
}

// --- Appending ----------------------------------------------------------------------------

void EventLogFileTest::firstAppendCreatesTheFile()
{
    TestPlatform env;
    QVERIFY(!env.exists(kLog));
    const FileResult result = EventLogFile(env.dir.path()).append(eventRecord(exampleTexts()));
    QVERIFY2(result.ok, qPrintable(result.error));
    QCOMPARE(env.readFile(kLog), kExampleItem);
}

void EventLogFileTest::appendsFollowOneAnother()
{
    TestPlatform env;
    const EventLogFile log(env.dir.path());
    QVERIFY(log.append(record("22:15:03")).ok);
    QVERIFY(log.append(record("22:15:03")).ok);
    QVERIFY(log.append(record("22:15:04")).ok);
    QCOMPARE(env.readFile(kLog), item("22:15:03") + item("22:15:03") + item("22:15:04"));
}

void EventLogFileTest::appendAfterClear()
{
    TestPlatform env;
    const EventLogFile log(env.dir.path());
    QVERIFY(log.append(record("22:15:03")).ok);
    QVERIFY(log.clear().ok);
    QVERIFY(log.append(record("22:16:00")).ok);
    const QByteArray bytes = env.readFile(kLog);
    QCOMPARE(bytes, QByteArray("\"\"\r\n") + item("22:16:00"));
    QCOMPARE(kelvora::joinItems(bytes), record("22:16:00"));
}

void EventLogFileTest::appendFailures_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("a directory in its place") << "directory";
    QTest::newRow("a full disk") << "full";
    QTest::newRow("a pipe in its place") << "pipe";
}

void EventLogFileTest::appendFailures()
{
    QFETCH(QString, kind);
    TestPlatform env;
    const QString path = env.path(kLog);
    if (kind == QLatin1String("directory")) {
        QVERIFY(env.obstruct(kLog, Obstacle::Directory));
    } else if (kind == QLatin1String("full")) {
        if (!env.obstruct(kLog, Obstacle::FullDisk))
            QSKIP("no /dev/full on this system");
    } else {
        QVERIFY(env.obstruct(kLog, Obstacle::Pipe));
    }

    // Fails at once, with a reason, and leaves what is there as it was.
    const FileResult result = EventLogFile(env.dir.path()).append(record("22:15:03"));
    QVERIFY(!result.ok);
    QVERIFY(!result.error.isEmpty());
    const QFileInfo info(path);
    QVERIFY(kind != QLatin1String("directory") || info.isDir());
    QVERIFY(kind != QLatin1String("full") || info.isSymLink());
}

void EventLogFileTest::appendIntoReadOnlyDirectory()
{
    TestPlatform env;
    ReadOnlyDirectory readOnly(env.dir.path());
    if (!readOnly.active())
        QSKIP("cannot make a directory read-only here");
    const FileResult result = EventLogFile(env.dir.path()).append(record("22:15:03"));
    QVERIFY(!result.ok);
    QVERIFY(!result.error.isEmpty());
    QVERIFY(!env.exists(kLog));
}

void EventLogFileTest::appendToReadOnlyFileKeepsIt()
{
    TestPlatform env;
    const QByteArray before = item("22:15:03");
    env.writeFile(kLog, before);
    {
        ReadOnlyFile readOnly(env.path(kLog));
        if (!readOnly.active())
            QSKIP("cannot make a file read-only here");
        const FileResult result = EventLogFile(env.dir.path()).append(record("22:16:00"));
        QVERIFY(!result.ok);
        QVERIFY(!result.error.isEmpty());
    }
    QCOMPARE(env.readFile(kLog), before);
}

void EventLogFileTest::shortWriteIsCutBack()
{
    // A limit on the file size lets the write take only part of the item, as a disk that
    // fills up in the middle of it would; the part must not stay behind.
    TestPlatform env;
    const QByteArray before = item("22:15:03") + item("22:15:04");
    env.writeFile(kLog, before);

    struct rlimit old {};
    QVERIFY(::getrlimit(RLIMIT_FSIZE, &old) == 0);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit tight = old;
    tight.rlim_cur = static_cast<rlim_t>(before.size() + 50);
    QVERIFY(::setrlimit(RLIMIT_FSIZE, &tight) == 0);
    const FileResult result = EventLogFile(env.dir.path()).append(record("22:16:00"));
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);

    QVERIFY(!result.ok);
    QVERIFY(!result.error.isEmpty());
    QCOMPARE(env.readFile(kLog), before);
}

// --- Clearing -----------------------------------------------------------------------------

void EventLogFileTest::clearWritesOneEmptyItem()
{
    TestPlatform env;
    env.writeFile(kLog, item("22:15:03") + item("22:15:04"));
    QVERIFY(EventLogFile(env.dir.path()).clear().ok);
    QCOMPARE(env.readFile(kLog), QByteArray("\"\"\r\n"));

    // A log that never existed is created cleared.
    TestPlatform fresh;
    QVERIFY(EventLogFile(fresh.dir.path()).clear().ok);
    QCOMPARE(fresh.readFile(kLog), QByteArray("\"\"\r\n"));
}

void EventLogFileTest::failedClearKeepsTheLog()
{
    TestPlatform env;
    const QByteArray before = item("22:15:03");
    env.writeFile(kLog, before);
    {
        // Neither a file beside the log nor the log itself can be written.
        ReadOnlyFile readOnlyLog(env.path(kLog));
        ReadOnlyDirectory readOnly(env.dir.path());
        if (!readOnly.active() || !readOnlyLog.active())
            QSKIP("cannot make a directory read-only here");
        const FileResult result = EventLogFile(env.dir.path()).clear();
        QVERIFY(!result.ok);
        QVERIFY(!result.error.isEmpty());
    }
    QCOMPARE(env.readFile(kLog), before);
}

// --- Reading ------------------------------------------------------------------------------

void EventLogFileTest::joinItems_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QByteArray>("text");

    const QByteArray a = record("22:15:03");
    const QByteArray b = record("22:15:04");
    const QByteArray itemA = quotedItem(a);
    const QByteArray itemB = quotedItem(b);

    QTest::newRow("empty file") << QByteArray() << QByteArray();
    QTest::newRow("cleared") << QByteArray("\"\"\r\n") << QByteArray();
    QTest::newRow("one record") << itemA << a;
    QTest::newRow("cleared, then a record") << QByteArray("\"\"\r\n") + itemA << a;
    QTest::newRow("two records") << itemA + itemB << a + b;
    QTest::newRow("ends inside an item") << itemA + itemB.left(60) << a + b.left(59);
    QTest::newRow("ends after an opening quote") << itemA + "\"" << a;
    QTest::newRow("ends after a closing quote") << itemA.chopped(2) << a;
    QTest::newRow("no line end after items") << QByteArray("\"a\"\"b\"") << QByteArray("ab");
    QTest::newRow("stray bytes between items")
        << itemA + "garbage\r\nmore garbage\r\n" + itemB << a + b;
    QTest::newRow("stray quote in mid-line between items")
        << itemA + "junk\"junk\r\n" + itemB << a + "junk\r\n" + b;
    QTest::newRow("stray quote ending a line between items")
        << itemA + "junk\"\r\n" + itemB << a + "\r\n" + b;
    QTest::newRow("item cut short, then a record") << itemA.left(80) + itemB << a.left(79) + b;
    QTest::newRow("bare line feeds") << QByteArray("\"a\nb\"\n\"c\"\n") << QByteArray("a\nbc");
    QTest::newRow("non-ASCII bytes kept") << QByteArray("\"\xe9t\xc3\xa9\xff\"\r\n") << QByteArray("\xe9t\xc3\xa9\xff");
    QTest::newRow("NUL bytes inside and outside")
        << QByteArray("\"a\0b\"\r\n\0\0\0", 10) + itemA << QByteArray("a\0b", 3) + a;
    QTest::newRow("nothing but NUL bytes") << QByteArray(4096, '\0') << QByteArray();
    QTest::newRow("no quote at all") << QByteArray("Event: 2002/10/20\r\n") << QByteArray();
    QTest::newRow("a lone quote") << QByteArray("\"") << QByteArray();
}

void EventLogFileTest::joinItems()
{
    QFETCH(QByteArray, file);
    QFETCH(QByteArray, text);
    QCOMPARE(kelvora::joinItems(file), text);

    // Through the file as well.
    TestPlatform env;
    env.writeFile(kLog, file);
    EventLogFile::ReadStatus status{};
    QCOMPARE(readAllPieces(EventLogFile(env.dir.path()), &status), text);
    QCOMPARE(status, EventLogFile::ReadStatus::Read);
}

void EventLogFileTest::readingInPiecesAgrees_data()
{
    joinItems_data();
}

void EventLogFileTest::readingInPiecesAgrees()
{
    // However the file is cut into pieces, the quotes at the cuts are read as in one piece.
    QFETCH(QByteArray, file);
    QFETCH(QByteArray, text);
    for (qsizetype pieceSize = 1; pieceSize <= 7; ++pieceSize) {
        ItemReader reader;
        QByteArray out;
        for (qsizetype i = 0; i < file.size(); i += pieceSize)
            reader.feed(QByteArrayView(file).sliced(i, std::min(pieceSize, file.size() - i)), out);
        reader.finish();
        QCOMPARE(out, text);
    }
}

void EventLogFileTest::readMissingFile()
{
    TestPlatform env;
    EventLogFile::ReadStatus status{};
    QVERIFY(readAllPieces(EventLogFile(env.dir.path()), &status).isEmpty());
    QCOMPARE(status, EventLogFile::ReadStatus::Missing);
}

void EventLogFileTest::readWhatIsNoFile_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("a directory") << "directory";
    QTest::newRow("a pipe without a writer") << "pipe";
}

void EventLogFileTest::readWhatIsNoFile()
{
    QFETCH(QString, kind);
    TestPlatform env;
    const QString path = env.path(kLog);
    QVERIFY(env.obstruct(kLog, kind == QLatin1String("directory") ? Obstacle::Directory : Obstacle::Pipe));
    const EventLogFile log(env.dir.path());
    EventLogFile::ReadStatus status{};
    QVERIFY(readAllPieces(log, &status).isEmpty());
    QCOMPARE(status, EventLogFile::ReadStatus::Failed);
    const EventLogFile::ReadResult result = log.read([](QByteArrayView) {});
    QVERIFY(!result.error.isEmpty());
}

void EventLogFileTest::readLargeLogInPieces()
{
    TestPlatform env;
    QByteArray file;
    QByteArray expected;
    for (int i = 0; i < 5000; ++i) {
        const QByteArray r = record(i % 2 ? "22:15:03" : "22:15:04");
        file += quotedItem(r);
        expected += r;
    }
    env.writeFile(kLog, file);
    EventLogFile::ReadStatus status{};
    int pieces = 0;
    qsizetype largest = 0;
    QCOMPARE(readAllPieces(EventLogFile(env.dir.path()), &status, &pieces, &largest), expected);
    QCOMPARE(status, EventLogFile::ReadStatus::Read);
    QVERIFY2(pieces > 1, "a large log comes in pieces");
    QVERIFY(largest <= 256 * 1024);
}

QTEST_GUILESS_MAIN(EventLogFileTest)
#include "tst_eventlogfile.moc"
