// The event log file (the record's bytes are tests/formats): appending (and failing to append) to
// "EventLog", clearing it, and reading it back from sound and damaged files; the records that
// wait beside it while the log window is open, and their move into it, also when a move was
// cut short or the waiting file is damaged.

#include "stores/EventLogFile.h"
#include "formats/EventLogRecord.h"
#include "stores/WaitingEvents.h"
#include "EventExamples.h"
#include "FaultyFileSystem.h"
#include "TestPlatform.h"

#include <QtTest>

#include <csignal>
#include <sys/resource.h>

using namespace kelvora;
using kelvora::test::FaultyFileSystem;
using kelvora::test::Obstacle;
using kelvora::test::TestPlatform;

namespace {

// These names are joined to the test directory by TestPlatform::path and checked with readFile and
// exists. The log is kLog, records waiting while the log window is open go to kWaiting, and a move
// in progress leaves kMark.
const QString kLog = QStringLiteral("EventLog");
const QString kWaiting = QStringLiteral("EventLog.waiting");
// As the move tests write it, the mark holds the log's byte length before the move as decimal
// digits, normally followed by CRLF.
const QString kMark = QStringLiteral("EventLog.moving");

using kelvora::test::exampleTexts;
using kelvora::test::kExampleItem;
using kelvora::test::kExampleRecord;

// Calls with the same time give equal bytes. The appends and the twin-record move cases depend on
// that.
QByteArray record(const char* time)
{
    return kelvora::test::exampleRecordAt(time);
}

// This is the record framed as one item of the log file, so expected file contents are built by
// concatenating these.
QByteArray item(const char* time)
{
    return quotedItem(record(time));
}

// Concatenates every piece that read hands to the callback. It writes the final status and, only
// when those pointers are non-null, the piece count and the largest piece's size.
QByteArray readAllPieces(const EventLogFile& log, EventLogFile::ReadStatus* status, int* pieces = nullptr,
                         qsizetype* largestPiece = nullptr)
{
    QByteArray all;
    int count = 0;
    qsizetype largest = 0;
    // The callback may never run, for example on a missing file, and then the outputs stay an
    // empty array, 0 and 0.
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

// Qt Test runs each private slot as a test case. A slot X_data supplies named rows for X, which
// reads their columns with QFETCH.
class EventLogFileTest : public QObject {
    Q_OBJECT

private slots:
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

    void waitingRecordsMoveInOrder();
    void waitingCount_data();
    void waitingCount();
    void moveCutShortIsFinished_data();
    void moveCutShortIsFinished();
    void damagedWaitingFile_data();
    void damagedWaitingFile();
    void failedMoveKeepsTheRecordsWaiting_data();
    void failedMoveKeepsTheRecordsWaiting();
};

// --- Appending ----------------------------------------------------------------------------

void EventLogFileTest::firstAppendCreatesTheFile()
{
    TestPlatform env;
    QVERIFY(!env.exists(kLog));
    // The very first append writes exactly one item and nothing else, with no header and no empty
    // item before it.
    const FileResult result = EventLogFile(env.dir.path()).append(eventRecord(exampleTexts()));
    QVERIFY2(result.ok, qPrintable(result.error));
    QCOMPARE(env.readFile(kLog), kExampleItem);
}

void EventLogFileTest::appendsFollowOneAnother()
{
    TestPlatform env;
    const EventLogFile log(env.dir.path());
    QVERIFY(log.append(record("22:15:03")).ok);
    // Identical records are appended twice, so append keeps duplicates in order rather than
    // merging them.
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
    // Clear leaves the empty item at the front and the next append goes after it, so the raw bytes
    // keep it. joinItems drops it, leaving only the new record's text.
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
    // The obstacle is in place before the append. The full-disk row leaves the path empty and
    // injects its fault below instead.
    if (kind == QLatin1String("directory")) {
        QVERIFY(env.obstruct(kLog, Obstacle::Directory));
    } else if (kind == QLatin1String("pipe")) {
        QVERIFY(env.obstruct(kLog, Obstacle::Pipe));
    }
    // A full disk is the fault-injecting file system's, so it is met on every machine.
    std::optional<FaultyFileSystem> files;
    if (kind == QLatin1String("full")) {
        files.emplace();
        files->add(FaultyFileSystem::Kind::FullDisk);
    }

    // Fails at once, with a reason, and leaves what is there as it was.
    const FileResult result = EventLogFile(env.dir.path()).append(record("22:15:03"));
    QVERIFY(!result.ok);
    QVERIFY(!result.error.isEmpty());
    const QFileInfo info(path);
    // Each check is written as "not this row, or the condition", so it only applies to its own
    // row. The pipe row checks nothing about the path.
    QVERIFY(kind != QLatin1String("directory") || info.isDir());
    QVERIFY(kind != QLatin1String("full") || !info.exists());
}

void EventLogFileTest::appendIntoReadOnlyDirectory()
{
    TestPlatform env;
    FaultyFileSystem files;
    files.add(FaultyFileSystem::Kind::ReadOnlyFolder);
    const FileResult result = EventLogFile(env.dir.path()).append(record("22:15:03"));
    QVERIFY(!result.ok);
    QVERIFY(!result.error.isEmpty());
    // Failing in a folder that cannot be written must not leave an empty or partial log behind.
    QVERIFY(!env.exists(kLog));
}

void EventLogFileTest::appendToReadOnlyFileKeepsIt()
{
    TestPlatform env;
    const QByteArray before = item("22:15:03");
    env.writeFile(kLog, before);
    {
        FaultyFileSystem files;
        files.add(FaultyFileSystem::Kind::PermissionDenied, env.path(kLog));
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

    // RLIMIT_FSIZE caps the size a process may write a file to. Going past it normally raises
    // SIGXFSZ, whose default action ends the process.
    struct rlimit old {};
    QVERIFY(::getrlimit(RLIMIT_FSIZE, &old) == 0);
    // With SIGXFSZ ignored, a write past the limit returns an error or a short count instead of
    // killing the test run.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit tight = old;
    // The file may grow by only 50 bytes, fewer than one item. An item is longer than 80 bytes, as
    // the 80-byte cut-short rows below show. So the write stops partway through the new item.
    tight.rlim_cur = static_cast<rlim_t>(before.size() + 50);
    QVERIFY(::setrlimit(RLIMIT_FSIZE, &tight) == 0);
    // The old limit and handler are restored before any check. A failing QVERIFY returns early and
    // would otherwise leave the limit on for later tests.
    const FileResult result = EventLogFile(env.dir.path()).append(record("22:16:00"));
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);

    QVERIFY(!result.ok);
    QVERIFY(!result.error.isEmpty());
    // The up to 50 bytes that did get written must have been cut off again, leaving the file byte
    // for byte as before.
    QCOMPARE(env.readFile(kLog), before);
}

// --- Clearing -----------------------------------------------------------------------------

void EventLogFileTest::clearWritesOneEmptyItem()
{
    TestPlatform env;
    env.writeFile(kLog, item("22:15:03") + item("22:15:04"));
    QVERIFY(EventLogFile(env.dir.path()).clear().ok);
    // Clear replaces everything with one empty quoted item and a CRLF, however many items were
    // there.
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
        FaultyFileSystem files;
        files.add(FaultyFileSystem::Kind::PermissionDenied);
        const FileResult result = EventLogFile(env.dir.path()).clear();
        QVERIFY(!result.ok);
        QVERIFY(!result.error.isEmpty());
    }
    QCOMPARE(env.readFile(kLog), before);
}

// --- Reading ------------------------------------------------------------------------------

void EventLogFileTest::joinItems_data()
{
    // Each row pairs raw log-file bytes with the text that joining its items must give, so damaged
    // inputs are covered by example.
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
    // The first 60 bytes of itemB are its opening quote and 59 record bytes, so the text ends with
    // b.left(59).
    QTest::newRow("ends inside an item") << itemA + itemB.left(60) << a + b.left(59);
    QTest::newRow("ends after an opening quote") << itemA + "\"" << a;
    // Dropping the last two bytes removes the CRLF after the closing quote, and the record still
    // reads whole.
    QTest::newRow("ends after a closing quote") << itemA.chopped(2) << a;
    // Two items written back to back with no line end between them still give "a" followed by "b".
    // The adjacent quotes are not taken as an escaped quote.
    QTest::newRow("no line end after items") << QByteArray("\"a\"\"b\"") << QByteArray("ab");
    QTest::newRow("stray bytes between items")
        << itemA + "garbage\r\nmore garbage\r\n" + itemB << a + b;
    QTest::newRow("stray quote in mid-line between items")
        << itemA + "junk\"junk\r\n" + itemB << a + "junk\r\n" + b;
    QTest::newRow("stray quote ending a line between items")
        << itemA + "junk\"\r\n" + itemB << a + "\r\n" + b;
    // The 80 bytes of the cut item are its opening quote and 79 record bytes. The whole of b still
    // follows.
    QTest::newRow("item cut short, then a record") << itemA.left(80) + itemB << a.left(79) + b;
    // A quote followed by a bare LF ends the item just as CRLF does, and the LF inside the first
    // item is kept.
    QTest::newRow("bare line feeds") << QByteArray("\"a\nb\"\n\"c\"\n") << QByteArray("a\nbc");
    // High bytes pass through unchanged. The reader works on bytes and decodes no text.
    QTest::newRow("non-ASCII bytes kept") << QByteArray("\"\xe9t\xc3\xa9\xff\"\r\n") << QByteArray("\xe9t\xc3\xa9\xff");
    // The explicit length 10 keeps the embedded NULs: 7 bytes of item including the NUL inside it,
    // then 3 NULs outside. Only the NUL inside the quotes survives.
    QTest::newRow("NUL bytes inside and outside")
        << QByteArray("\"a\0b\"\r\n\0\0\0", 10) + itemA << QByteArray("a\0b", 3) + a;
    // The file has no quote at all, so nothing is an item and the text is empty even after 4096
    // bytes.
    QTest::newRow("nothing but NUL bytes") << QByteArray(4096, '\0') << QByteArray();
    QTest::newRow("no quote at all") << QByteArray("Event: 2002/10/20\r\n") << QByteArray();
    QTest::newRow("a lone quote") << QByteArray("\"") << QByteArray();
}

void EventLogFileTest::joinItems()
{
    QFETCH(QByteArray, file);
    QFETCH(QByteArray, text);
    // The same row is checked against the in-memory join and the file reader, so the two must
    // agree byte for byte.
    QCOMPARE(kelvora::joinItems(file), text);

    // Through the file as well.
    TestPlatform env;
    env.writeFile(kLog, file);
    EventLogFile::ReadStatus status{};
    QCOMPARE(readAllPieces(EventLogFile(env.dir.path()), &status), text);
    // An empty or damaged file that exists still reads with status Read, not Failed.
    QCOMPARE(status, EventLogFile::ReadStatus::Read);
}

void EventLogFileTest::readingInPiecesAgrees_data()
{
    // This reuses joinItems' rows, so both tests share the columns file and text.
    joinItems_data();
}

void EventLogFileTest::readingInPiecesAgrees()
{
    // However the file is cut into pieces, the quotes at the cuts are read as in one piece.
    QFETCH(QByteArray, file);
    QFETCH(QByteArray, text);
    // Sizes 1 to 7 put cuts between a quote and the CR or LF that follows it, and inside CRLF
    // pairs. Size 1 feeds every byte on its own.
    for (qsizetype pieceSize = 1; pieceSize <= 7; ++pieceSize) {
        // A fresh reader for each size keeps state from the previous pass from leaking into this
        // one.
        ItemReader reader;
        QByteArray out;
        // The last piece is shorter when the size does not divide the file. A 10-byte file with
        // size 4 is fed as 4, 4 and 2 bytes.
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
    // A missing log reads as Missing with no pieces, which sets it apart from a path that exists
    // but cannot be read.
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
    // Opening a FIFO for reading with no writer blocks a plain blocking open. The test expects
    // read to come back Failed instead.
    QVERIFY(env.obstruct(kLog, kind == QLatin1String("directory") ? Obstacle::Directory : Obstacle::Pipe));
    const EventLogFile log(env.dir.path());
    EventLogFile::ReadStatus status{};
    QVERIFY(readAllPieces(log, &status).isEmpty());
    QCOMPARE(status, EventLogFile::ReadStatus::Failed);
    // readAllPieces passes on only the status, so a second read is made to check that a reason is
    // given.
    const EventLogFile::ReadResult result = log.read([](QByteArrayView) {});
    QVERIFY(!result.error.isEmpty());
}

void EventLogFileTest::readLargeLogInPieces()
{
    TestPlatform env;
    QByteArray file;
    QByteArray expected;
    // 5000 records alternating between two times make a file far bigger than a single piece, per
    // the checks below.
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
    // Pieces are capped at 256 KiB, so reading keeps memory bounded however long the log grows.
    QVERIFY(largest <= 256 * 1024);
}

// --- Records waiting for the log window ------------------------------------------------------

void EventLogFileTest::waitingRecordsMoveInOrder()
{
    TestPlatform env;
    env.writeFile(kLog, item("22:15:01"));
    const WaitingEvents waiting(env.dir.path());
    // With no waiting file yet, the count is 0 rather than an error.
    QCOMPARE(waiting.count(), 0);
    QVERIFY(waiting.append(record("22:15:02")).ok);
    QVERIFY(waiting.append(record("22:15:03")).ok);
    QCOMPARE(env.readFile(kWaiting), item("22:15:02") + item("22:15:03"));
    QCOMPARE(waiting.count(), 2);
    // Appending to the waiting file must not touch the log until the move.
    QCOMPARE(env.readFile(kLog), item("22:15:01"));

    QVERIFY(waiting.moveIntoLog().ok);
    QCOMPARE(env.readFile(kLog), item("22:15:01") + item("22:15:02") + item("22:15:03"));
    QVERIFY(!env.exists(kWaiting));
    // A completed move removes both the waiting file and the mark.
    QVERIFY(!env.exists(kMark));
    QCOMPARE(waiting.count(), 0);

    // Nothing waiting: nothing to do, and no file made.
    QVERIFY(waiting.moveIntoLog().ok);
    QCOMPARE(env.readFile(kLog), item("22:15:01") + item("22:15:02") + item("22:15:03"));
    QVERIFY(!env.exists(kWaiting));

    // Into a missing or cleared log.
    QFile::remove(env.path(kLog));
    QVERIFY(waiting.append(record("22:15:04")).ok);
    QVERIFY(waiting.moveIntoLog().ok);
    // When the log is missing, the move creates it holding just the moved item.
    QCOMPARE(env.readFile(kLog), item("22:15:04"));
    env.writeFile(kLog, EventLogFile::kClearedBytes.toByteArray());
    QVERIFY(waiting.append(record("22:15:05")).ok);
    QVERIFY(waiting.moveIntoLog().ok);
    // The cleared item stays in front of the moved one, so only the joined text is compared.
    QCOMPARE(kelvora::joinItems(env.readFile(kLog)), record("22:15:05"));
}

void EventLogFileTest::waitingCount_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("count");
    QTest::newRow("empty file") << QByteArray("") << 0;
    QTest::newRow("one") << item("22:15:02") << 1;
    QTest::newRow("three") << item("22:15:02") + item("22:15:03") + item("22:15:04") << 3;
    // The 40-byte piece of the second item still counts. Count goes by items begun, not by items
    // closed.
    QTest::newRow("the last one cut short") << item("22:15:02") + item("22:15:03").left(40) << 2;
    QTest::newRow("stray bytes around them") << "junk" + item("22:15:02") + "\r\n" << 1;
    // Bytes without a quote begin no item, so nothing is counted.
    QTest::newRow("junk without quotes") << QByteArray("junk\r\n") << 0;
}

void EventLogFileTest::waitingCount()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, count);
    TestPlatform env;
    env.writeFile(kWaiting, bytes);
    QCOMPARE(WaitingEvents(env.dir.path()).count(), count);
}

void EventLogFileTest::moveCutShortIsFinished_data()
{
    // The program ended in the middle of a move: the log, the waiting file and the mark as it
    // left them. Every record must reach the log once.
    QTest::addColumn<QByteArray>("log");
    QTest::addColumn<QByteArray>("waiting");  // null: no file
    QTest::addColumn<QByteArray>("mark");     // null: no file
    QTest::addColumn<QByteArray>("after");

    const QByteArray old = item("22:15:01");
    const QByteArray w = item("22:15:02") + item("22:15:03");
    // This is the mark's normal form, the decimal length of the log before the move followed by
    // CRLF.
    const QByteArray oldLength = QByteArray::number(old.size()) + "\r\n";
    QTest::newRow("mark written, nothing appended") << old << w << oldLength << old + w;
    // The log already holds the first 70 bytes of the waiting records past the mark. The finished
    // move must end with w exactly once, not with those 70 bytes and w after them.
    QTest::newRow("part of the records appended") << old + w.left(70) << w << oldLength << old + w;
    QTest::newRow("all appended, the waiting file left") << old + w << w << oldLength << old + w;
    // With no waiting file, nothing more is appended. Only the leftover mark must go.
    QTest::newRow("waiting file removed, the mark left") << old + w << QByteArray() << oldLength << old + w;
    QTest::newRow("mark without its line end") << old + w << w << QByteArray::number(old.size()) << old + w;
    // Two captures of a stopped clock give the same record: one waiting behind its twin in the
    // log is no leftover of a move.
    QTest::newRow("the same record already in the log, no mark") << old << old << QByteArray() << old + old;
    QTest::newRow("the same record already in the log, nothing appended")
        << old << old << oldLength << old + old;
    // A mark that cannot be parsed, or one that points past the end of the log, is disregarded and
    // all waiting records are appended once.
    QTest::newRow("damaged mark") << old << w << QByteArray("x7\r\n") << old + w;
    QTest::newRow("mark beyond the end of the log") << old << w << QByteArray("999999\r\n") << old + w;
    // The record after the mark differs from the start of the waiting records, so it is kept and w
    // follows it.
    QTest::newRow("the log changed after the mark") << old + item("22:15:09") << w << oldLength
                                                   << old + item("22:15:09") + w;
}

void EventLogFileTest::moveCutShortIsFinished()
{
    QFETCH(QByteArray, log);
    QFETCH(QByteArray, waiting);
    QFETCH(QByteArray, mark);
    QFETCH(QByteArray, after);
    TestPlatform env;
    env.writeFile(kLog, log);
    if (!waiting.isNull())
        env.writeFile(kWaiting, waiting);
    if (!mark.isNull())
        env.writeFile(kMark, mark);

    // A fresh WaitingEvents finishes the move from the files alone, with no state from the run
    // that was cut short.
    QVERIFY(WaitingEvents(env.dir.path()).moveIntoLog().ok);
    QCOMPARE(env.readFile(kLog), after);
    QVERIFY(!env.exists(kWaiting));
    QVERIFY(!env.exists(kMark));
    // A second move finds nothing more to do.
    QVERIFY(WaitingEvents(env.dir.path()).moveIntoLog().ok);
    QCOMPARE(env.readFile(kLog), after);
}

void EventLogFileTest::damagedWaitingFile_data()
{
    // What the log holds after the move, then after one more record appended to it: every
    // record stands apart, the one cut short with what it kept.
    QTest::addColumn<QByteArray>("waiting");
    QTest::addColumn<QByteArray>("moved");

    const QByteArray cut = item("22:15:03").left(60);
    // The move closes the unfinished item with a quote and CRLF, so the record appended afterwards
    // starts an item of its own.
    QTest::newRow("record cut short") << item("22:15:02") + cut << item("22:15:02") + cut + "\"\r\n";
    // The waiting item lost only its CRLF, and the move puts it back, so the log gets the item
    // whole.
    QTest::newRow("cut after the closing quote") << item("22:15:02").chopped(2) << item("22:15:02");
    // The item minus its last byte ends in a quote and CR. The move still appends a quote and CRLF
    // after it.
    QTest::newRow("cut after the first line end") << item("22:15:02").chopped(1) << item("22:15:02").chopped(1) + "\"\r\n";
    QTest::newRow("junk without quotes") << QByteArray("junk\r\n") << QByteArray("junk\r\n");
    // An empty waiting file moves nothing and adds no bytes to the log.
    QTest::newRow("empty file") << QByteArray("") << QByteArray();
}

void EventLogFileTest::damagedWaitingFile()
{
    QFETCH(QByteArray, waiting);
    QFETCH(QByteArray, moved);
    TestPlatform env;
    env.writeFile(kLog, item("22:15:01"));
    env.writeFile(kWaiting, waiting);
    QVERIFY(WaitingEvents(env.dir.path()).moveIntoLog().ok);
    QCOMPARE(env.readFile(kLog), item("22:15:01") + moved);
    QVERIFY(!env.exists(kWaiting));

    // The next record is read as a record of its own.
    QVERIFY(EventLogFile(env.dir.path()).append(record("22:15:09")).ok);
    const QByteArray text = kelvora::joinItems(env.readFile(kLog));
    QVERIFY(text.startsWith(record("22:15:01")));
    QVERIFY(text.endsWith(record("22:15:09")));
    // Only rows whose waiting bytes hold that time check that its record survived in the joined
    // text.
    if (waiting.contains("22:15:02"))
        QVERIFY(text.contains("Event: 2002/10/20  22:15:02"));
}

void EventLogFileTest::failedMoveKeepsTheRecordsWaiting_data()
{
    QTest::addColumn<QString>("obstacle");
    QTest::newRow("read-only log") << "read-only log";
    QTest::newRow("directory in place of the mark") << "directory in place of the mark";
    QTest::newRow("directory in place of the waiting file") << "directory in place of the waiting file";
}

void EventLogFileTest::failedMoveKeepsTheRecordsWaiting()
{
    QFETCH(QString, obstacle);
    TestPlatform env;
    const QByteArray log = item("22:15:01");
    const QByteArray w = item("22:15:02");
    env.writeFile(kLog, log);
    // The optional stays empty for the directory rows, so the permission fault is only added for
    // the read-only log.
    std::optional<FaultyFileSystem> readOnly;
    if (obstacle == QLatin1String("read-only log")) {
        env.writeFile(kWaiting, w);
        readOnly.emplace();
        readOnly->add(FaultyFileSystem::Kind::PermissionDenied, env.path(kLog));
    } else if (obstacle == QLatin1String("directory in place of the mark")) {
        env.writeFile(kWaiting, w);
        // A directory named like the mark keeps the move from writing its mark file.
        QVERIFY(QDir(env.dir.path()).mkdir(kMark));
    } else {
        // With a directory where the waiting file would be, no records are waiting in this row.
        QVERIFY(QDir(env.dir.path()).mkdir(kWaiting));
    }

    const WaitingEvents waiting(env.dir.path());
    const FileResult moved = waiting.moveIntoLog();
    // The fault object is destroyed right after the move, before the files are read back.
    readOnly.reset();
    // In every row a failed move leaves the log byte for byte as it was.
    QCOMPARE(env.readFile(kLog), log);
    if (obstacle == QLatin1String("directory in place of the waiting file")) {
        // Nothing waits there; nothing is read from it, and nothing is said to wait.
        QVERIFY(!moved.ok);
        QCOMPARE(waiting.count(), 0);
        // An append into the directory must fail and leave the directory standing.
        QVERIFY(!waiting.append(record("22:15:03")).ok);
        QVERIFY(QFileInfo(env.path(kWaiting)).isDir());
        return;
    }
    QVERIFY(!moved.ok);
    QVERIFY(!moved.error.isEmpty());
    QCOMPARE(env.readFile(kWaiting), w);
    QCOMPARE(waiting.count(), 1);
    // In the mark-directory row the directory stays. In the read-only row no mark file is left
    // behind.
    QVERIFY(!QFileInfo(env.path(kMark)).isFile());
}

// QTEST_GUILESS_MAIN builds a QCoreApplication, not a GUI one, and runs every slot above. The moc
// include follows because the Q_OBJECT class is defined in this file.
QTEST_GUILESS_MAIN(EventLogFileTest)
#include "tst_eventlogfile.moc"
