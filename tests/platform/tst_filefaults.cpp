// Every failure branch of the file helpers, through the fault-injecting file system: one table
// per kind of failure, each helper a row. They run alike for root and for any user, since
// nothing here depends on what the real file system would refuse. What a failure must leave:
// the old content whole, no fragment, no temporary file, and the system's reason in words.

#include "platform/Files.h"
#include "FaultyFileSystem.h"
#include "TestPlatform.h"

#include <QDir>
#include <QtTest>

#include <cerrno>

using namespace kelvora;
using kelvora::test::FaultyFileSystem;
using kelvora::test::TestPlatform;
using Kind = FaultyFileSystem::Kind;
using Operation = FaultyFileSystem::Operation;

namespace {

// The helpers that write, each on a file that is there before or not.
enum class Write { Replace, ReplaceNew, Append, AppendNew, AppendLine, AppendLineNew };

const char* nameOf(Write write)
{
    switch (write) {
    case Write::Replace:
        return "replaceFile";
    case Write::ReplaceNew:
        return "replaceFile, new file";
    case Write::Append:
        return "appendToFile";
    case Write::AppendNew:
        return "appendToFile, new file";
    case Write::AppendLine:
        return "appendLineToFile";
    case Write::AppendLineNew:
        return "appendLineToFile, new file";
    }
    return "";
}

bool makesNewFile(Write write)
{
    return write == Write::ReplaceNew || write == Write::AppendNew || write == Write::AppendLineNew;
}

const QString kFile = QStringLiteral("Setting");
const QByteArray kBefore = "W075.50\r\n\"first\"\r\n";
// Longer than the old content, so that no write of it fits in the old one's room.
const QByteArray kNew = "E151.20 and a good deal more than was there before\r\n";
const QByteArray kHeader = "Header\r\n";

FileResult perform(Write write, const QString& path)
{
    switch (write) {
    case Write::Replace:
    case Write::ReplaceNew:
        return replaceFile(path, kNew);
    case Write::Append:
    case Write::AppendNew:
        return appendToFile(path, kNew);
    case Write::AppendLine:
    case Write::AppendLineNew:
        return appendLineToFile(path, kNew, kHeader);
    }
    return {};
}

QStringList filesIn(const TestPlatform& env)
{
    return QDir(env.dir.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                                          QDir::Name);
}

// A program directory with the file written, or not, for a row.
void prepare(const TestPlatform& env, Write write)
{
    if (!makesNewFile(write))
        env.writeFile(kFile, kBefore);
}

// What every failure must leave: the old file as it was (or none), nothing beside it.
void verifyNothingLost(const TestPlatform& env, Write write)
{
    if (makesNewFile(write)) {
        QVERIFY2(!env.exists(kFile), "a file was left where none was");
        QCOMPARE(filesIn(env), QStringList());
    } else {
        QCOMPARE(env.readFile(kFile), kBefore);
        QCOMPARE(filesIn(env), QStringList{kFile});
    }
}

void addWriteRows(std::initializer_list<Write> writes = {Write::Replace, Write::ReplaceNew, Write::Append, Write::AppendNew,
                                                        Write::AppendLine, Write::AppendLineNew})
{
    for (Write write : writes)
        QTest::newRow(nameOf(write)) << write;
}

}  // namespace

Q_DECLARE_METATYPE(Write)
Q_DECLARE_METATYPE(Kind)

class FileFaultsTest : public QObject {
    Q_OBJECT

private slots:
    void fullDisk_data();
    void fullDisk();
    void fullDiskAtTheFlush_data();
    void fullDiskAtTheFlush();
    void readOnlyFileSystem_data();
    void readOnlyFileSystem();
    void permissionDenied_data();
    void permissionDenied();
    void readingRefused_data();
    void readingRefused();
    void folderThatTakesNoNewFiles_data();
    void folderThatTakesNoNewFiles();
    void somethingElseInPlace_data();
    void somethingElseInPlace();
    void writeThatFailsPartWay_data();
    void writeThatFailsPartWay();
    void replacementWhoseRenameFails();
    void faultsGoWithTheirScope();
};

void FileFaultsTest::fullDisk_data()
{
    QTest::addColumn<Write>("write");
    QTest::addColumn<qint64>("room");
    for (Write write : {Write::Replace, Write::ReplaceNew, Write::Append, Write::AppendNew, Write::AppendLine,
                        Write::AppendLineNew}) {
        for (qint64 room : {0, 5})
            QTest::addRow("%s, %lld bytes free", nameOf(write), room) << write << room;
    }
}

void FileFaultsTest::fullDisk()
{
    QFETCH(Write, write);
    QFETCH(qint64, room);
    TestPlatform env;
    prepare(env, write);
    FaultyFileSystem files;
    files.add(Kind::FullDisk, {}, {}, room);

    const FileResult result = perform(write, env.path(kFile));
    QVERIFY(!result.ok);
    QVERIFY(result.error.startsWith(reasonFor(ENOSPC)));
    QVERIFY(files.strikes() > 0);
    verifyNothingLost(env, write);
}

void FileFaultsTest::fullDiskAtTheFlush_data()
{
    QTest::addColumn<Write>("write");
    addWriteRows({Write::Replace, Write::ReplaceNew});
}

void FileFaultsTest::fullDiskAtTheFlush()
{
    // Some file systems take the bytes and find no room only when they are flushed.
    QFETCH(Write, write);
    TestPlatform env;
    prepare(env, write);
    FaultyFileSystem files;
    files.add(Kind::FullDisk, env.path(kFile), Operation::Sync);

    const FileResult result = perform(write, env.path(kFile));
    QVERIFY(!result.ok);
    QCOMPARE(result.error, reasonFor(ENOSPC));
    verifyNothingLost(env, write);
}

void FileFaultsTest::readOnlyFileSystem_data()
{
    QTest::addColumn<Write>("write");
    addWriteRows();
}

void FileFaultsTest::readOnlyFileSystem()
{
    QFETCH(Write, write);
    TestPlatform env;
    prepare(env, write);
    FaultyFileSystem files;
    files.add(Kind::ReadOnlyFileSystem);

    const FileResult result = perform(write, env.path(kFile));
    QVERIFY(!result.ok);
    QCOMPARE(result.error, reasonFor(EROFS));
    verifyNothingLost(env, write);
    // What is stored is still read.
    if (!makesNewFile(write))
        QCOMPARE(readFirstLine(env.path(kFile)), std::optional<QByteArray>("W075.50"));
}

void FileFaultsTest::permissionDenied_data()
{
    QTest::addColumn<Write>("write");
    QTest::addColumn<bool>("everyFile");
    for (Write write : {Write::Replace, Write::Append, Write::AppendLine}) {
        QTest::addRow("%s, the file read-only", nameOf(write)) << write << false;
        QTest::addRow("%s, every file read-only", nameOf(write)) << write << true;
    }
    for (Write write : {Write::ReplaceNew, Write::AppendNew, Write::AppendLineNew})
        QTest::addRow("%s, nothing may be written", nameOf(write)) << write << true;
}

void FileFaultsTest::permissionDenied()
{
    QFETCH(Write, write);
    QFETCH(bool, everyFile);
    TestPlatform env;
    prepare(env, write);
    FaultyFileSystem files;
    files.add(Kind::PermissionDenied, everyFile ? QString() : env.path(kFile));

    const FileResult result = perform(write, env.path(kFile));
    QVERIFY(!result.ok);
    QCOMPARE(result.error, reasonFor(EACCES));
    verifyNothingLost(env, write);
}

void FileFaultsTest::readingRefused_data()
{
    QTest::addColumn<QString>("reader");
    QTest::addColumn<Operation>("operation");
    for (const char* reader : {"readFirstLine", "readInPieces", "readWholeFile"}) {
        QTest::addRow("%s, open refused", reader) << QString::fromLatin1(reader) << Operation::OpenToRead;
        QTest::addRow("%s, read refused", reader) << QString::fromLatin1(reader) << Operation::Read;
    }
}

void FileFaultsTest::readingRefused()
{
    QFETCH(QString, reader);
    QFETCH(Operation, operation);
    TestPlatform env;
    env.writeFile(kFile, kBefore);
    FaultyFileSystem files;
    files.add(operation == Operation::Read ? Kind::PartialWrite : Kind::PermissionDenied, env.path(kFile), operation);
    const int expected = operation == Operation::Read ? EIO : EACCES;

    if (reader == QLatin1String("readInPieces")) {
        QByteArray got;
        const PieceReadResult result = readInPieces(env.path(kFile), 4, [&](QByteArrayView piece) { got += piece; });
        QCOMPARE(result.status, PieceReadResult::Status::Failed);
        QCOMPARE(result.error, reasonFor(expected));
    } else if (reader == QLatin1String("readWholeFile")) {
        QCOMPARE(readWholeFile(env.path(kFile), 1024), std::nullopt);
    } else {
        QCOMPARE(readFirstLine(env.path(kFile)), std::nullopt);
    }
    QVERIFY(files.strikes() > 0);
    QCOMPARE(env.readFile(kFile), kBefore);
}

void FileFaultsTest::folderThatTakesNoNewFiles_data()
{
    QTest::addColumn<Write>("write");
    addWriteRows();
}

void FileFaultsTest::folderThatTakesNoNewFiles()
{
    // A program folder the user may not add files to, holding files the user may write: the
    // files are written (a replacement in place), no new one is made.
    QFETCH(Write, write);
    TestPlatform env;
    prepare(env, write);
    FaultyFileSystem files;
    files.add(Kind::ReadOnlyFolder);

    const FileResult result = perform(write, env.path(kFile));
    if (makesNewFile(write)) {
        QVERIFY(!result.ok);
        QCOMPARE(result.error, reasonFor(EACCES));
        verifyNothingLost(env, write);
        return;
    }
    QVERIFY2(result.ok, qPrintable(result.error));
    QCOMPARE(env.readFile(kFile), write == Write::Replace ? kNew : kBefore + kNew);
    QCOMPARE(filesIn(env), QStringList{kFile});
}

void FileFaultsTest::somethingElseInPlace_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<Write>("write");
    QTest::addColumn<QString>("reason");
    const QString notRegular = QStringLiteral("it is not a regular file");
    for (Kind kind : {Kind::DeviceInPlace, Kind::DirectoryInPlace, Kind::PipeInPlace}) {
        for (Write write : {Write::Replace, Write::Append, Write::AppendLine}) {
            // A replacement looks first; an append opens, and the system answers: a directory
            // is never opened to write, and a pipe no program reads takes no writer, though
            // opened to read and write (as a line is appended) it opens and is no regular file.
            QString reason = notRegular;
            if (kind == Kind::DirectoryInPlace && write != Write::Replace)
                reason = reasonFor(EISDIR);
            if (kind == Kind::PipeInPlace && write == Write::Append)
                reason = reasonFor(ENXIO);
            QTest::addRow("%s: %s", FaultyFileSystem::nameOf(kind), nameOf(write)) << kind << write << reason;
        }
    }
}

void FileFaultsTest::somethingElseInPlace()
{
    QFETCH(Kind, kind);
    QFETCH(Write, write);
    QFETCH(QString, reason);
    TestPlatform env;
    // The real file under the fault's device, directory or pipe must never be touched.
    env.writeFile(kFile, kBefore);
    FaultyFileSystem files;
    files.add(kind, env.path(kFile));

    const FileResult result = perform(write, env.path(kFile));
    QVERIFY(!result.ok);
    QCOMPARE(result.error, reason);
    verifyNothingLost(env, Write::Replace);

    // Nor is it read: only a regular file is.
    QCOMPARE(readFirstLine(env.path(kFile)), std::nullopt);
    QCOMPARE(readWholeFile(env.path(kFile), 1024), std::nullopt);
    const PieceReadResult read = readInPieces(env.path(kFile), 64, [](QByteArrayView) { QFAIL("a piece was read"); });
    QCOMPARE(read.status, PieceReadResult::Status::Failed);
    QCOMPARE(read.error, QStringLiteral("it is not a regular file"));
    QCOMPARE(fileStatus(env.path(kFile))->kind,
             kind == Kind::DirectoryInPlace ? FileStatus::Kind::Directory : FileStatus::Kind::Other);
}

void FileFaultsTest::writeThatFailsPartWay_data()
{
    QTest::addColumn<Write>("write");
    QTest::addColumn<qint64>("room");
    QTest::addColumn<bool>("inPlace");
    for (Write write : {Write::Replace, Write::ReplaceNew, Write::Append, Write::AppendNew, Write::AppendLine,
                        Write::AppendLineNew}) {
        for (qint64 room : {1, 9})
            QTest::addRow("%s, %lld bytes written", nameOf(write), room) << write << room << false;
    }
    QTest::newRow("replaceFile in place, 9 bytes written") << Write::Replace << qint64(9) << true;
    QTest::newRow("replaceFile in place, 30 bytes written") << Write::Replace << qint64(30) << true;
}

void FileFaultsTest::writeThatFailsPartWay()
{
    QFETCH(Write, write);
    QFETCH(qint64, room);
    QFETCH(bool, inPlace);
    TestPlatform env;
    prepare(env, write);
    FaultyFileSystem files;
    files.add(Kind::PartialWrite, env.path(kFile), {}, room);
    if (inPlace)
        files.add(Kind::ReadOnlyFolder);

    const FileResult result = perform(write, env.path(kFile));
    QVERIFY(!result.ok);
    QCOMPARE(result.error, reasonFor(EIO));
    verifyNothingLost(env, write);
}

void FileFaultsTest::replacementWhoseRenameFails()
{
    // The new file is whole but cannot take the old one's place: it goes, the old one stays.
    TestPlatform env;
    env.writeFile(kFile, kBefore);
    FaultyFileSystem files;
    files.add(Kind::ReadOnlyFileSystem, env.path(kFile), Operation::Rename);

    const FileResult result = replaceFile(env.path(kFile), kNew);
    QVERIFY(!result.ok);
    QCOMPARE(result.error, reasonFor(EROFS));
    verifyNothingLost(env, Write::Replace);
}

void FileFaultsTest::faultsGoWithTheirScope()
{
    TestPlatform env;
    {
        FaultyFileSystem files;
        files.add(Kind::FullDisk);
        QVERIFY(!replaceFile(env.path(kFile), kNew).ok);
    }
    // The system's own calls are back.
    const FileResult result = replaceFile(env.path(kFile), kNew);
    QVERIFY2(result.ok, qPrintable(result.error));
    QCOMPARE(env.readFile(kFile), kNew);
}

QTEST_GUILESS_MAIN(FileFaultsTest)
#include "tst_filefaults.moc"
