// Replacing a file whole: beside it and renamed where the directory allows, in place where it
// does not, and never leaving less than the old content behind; reading one whole, within a
// limit, and only where it is a regular file. These run on the real file system and prove the
// file helpers' real side; every failure branch also runs through the fault-injecting file
// system on every machine (tst_filefaults), so the few that need a read-only directory may
// skip where the system cannot make one.

#include "platform/Files.h"
#include "FaultyFileSystem.h"
#include "TestPlatform.h"

#include <QDir>
#include <QFileInfo>
#include <QtTest>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>

using namespace kelvora;
using kelvora::test::ReadOnlyDirectory;
using kelvora::test::ReadOnlyFile;
using kelvora::test::TestPlatform;

namespace {

// Lowers the largest file size this process may write for the life of the object; a write
// past it fails with EFBIG, as on a full disk.
class FileSizeLimit {
public:
    explicit FileSizeLimit(qint64 bytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &m_old);
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit tight = m_old;
        tight.rlim_cur = static_cast<rlim_t>(bytes);
        ::setrlimit(RLIMIT_FSIZE, &tight);
    }
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }

private:
    struct rlimit m_old {};
    void (*m_oldHandler)(int) = nullptr;
};

}  // namespace

class FilesTest : public QObject {
    Q_OBJECT

private slots:
    void replacesBesideTheFile();
    void replacementKeepsPermissionsAndLinks();
    void writesInPlaceWhereNoFileCanBeAdded_data();
    void writesInPlaceWhereNoFileCanBeAdded();
    void failsWhereNothingCanBeWritten_data();
    void failsWhereNothingCanBeWritten();
    void neverReplacesWhatIsNoRegularFile_data();
    void neverReplacesWhatIsNoRegularFile();
    void inPlaceWriteThatRunsOutOfRoomKeepsTheOldBytes();
    void replacementThatRunsOutOfRoomKeepsTheOldFile();
    void appendThatRunsOutOfRoomIsCutBack();
    void readsAWholeRegularFileUpToItsLimit_data();
    void readsAWholeRegularFileUpToItsLimit();
    void readsAFileWhoseSizeSaysNothing();
    void theDoublesPipeAnswersAsARealOne();
};

void FilesTest::replacesBesideTheFile()
{
    TestPlatform env;
    env.writeFile(QStringLiteral("Zone"), " 3 \r\n");
    const FileResult result = replaceFile(env.path(QStringLiteral("Zone")), " 7 \r\n");
    QVERIFY2(result.ok, qPrintable(result.error));
    QCOMPARE(env.readFile(QStringLiteral("Zone")), QByteArray(" 7 \r\n"));
    // No temporary file is left behind.
    QCOMPARE(QDir(env.dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("Zone")});
}

void FilesTest::replacementKeepsPermissionsAndLinks()
{
    // The new file takes the old one's permissions; a link in the file's place stays a link,
    // and the file at its end is replaced.
    TestPlatform env;
    env.writeFile(QStringLiteral("elsewhere"), " 3 \r\n");
    QVERIFY(QFile::setPermissions(env.path(QStringLiteral("elsewhere")),
                                  QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
    QVERIFY(QFile::link(env.path(QStringLiteral("elsewhere")), env.path(QStringLiteral("Zone"))));

    const FileResult result = replaceFile(env.path(QStringLiteral("Zone")), " 7 \r\n");
    QVERIFY2(result.ok, qPrintable(result.error));
    QVERIFY(QFileInfo(env.path(QStringLiteral("Zone"))).isSymLink());
    QCOMPARE(env.readFile(QStringLiteral("elsewhere")), QByteArray(" 7 \r\n"));
    struct stat st {};
    QCOMPARE(::stat(QFile::encodeName(env.path(QStringLiteral("elsewhere"))).constData(), &st), 0);
    QCOMPARE(st.st_mode & 0777, mode_t(0640));
    QCOMPARE(QDir(env.dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name),
             (QStringList{QStringLiteral("Zone"), QStringLiteral("elsewhere")}));
}

void FilesTest::writesInPlaceWhereNoFileCanBeAdded_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("after");
    QTest::newRow("same length") << QByteArray("W075.50\r\n") << QByteArray("E010.00\r\n");
    QTest::newRow("shorter: the tail goes") << QByteArray("\"one\"\r\n\"two\"\r\n") << QByteArray("\"\"\r\n");
    QTest::newRow("longer") << QByteArray(" 3 \r\n") << QByteArray("W077.50 and more\r\n");
    QTest::newRow("empty file") << QByteArray() << QByteArray(" 9 \r\n");
}

void FilesTest::writesInPlaceWhereNoFileCanBeAdded()
{
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, after);
    TestPlatform env;
    env.writeFile(QStringLiteral("Setting"), before);
    {
        ReadOnlyDirectory readOnly(env.dir.path());
        if (!readOnly.active())
            QSKIP("the directory cannot be made read-only here (chmod does not bind root, and this file system "
                  "takes no immutable flag); tst_filefaults covers it");
        const FileResult result = replaceFile(env.path(QStringLiteral("Setting")), after);
        QVERIFY2(result.ok, qPrintable(result.error));
    }
    QCOMPARE(env.readFile(QStringLiteral("Setting")), after);
    QCOMPARE(QDir(env.dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("Setting")});
}

void FilesTest::failsWhereNothingCanBeWritten_data()
{
    QTest::addColumn<bool>("fileExists");
    QTest::addColumn<bool>("fileWritable");
    QTest::newRow("missing file in a read-only directory") << false << false;
    QTest::newRow("read-only file in a read-only directory") << true << false;
}

void FilesTest::failsWhereNothingCanBeWritten()
{
    QFETCH(bool, fileExists);
    QFETCH(bool, fileWritable);
    TestPlatform env;
    const QString path = env.path(QStringLiteral("Setting"));
    if (fileExists)
        env.writeFile(QStringLiteral("Setting"), "old\r\n");
    {
        std::optional<ReadOnlyFile> readOnlyFile;
        if (fileExists && !fileWritable) {
            readOnlyFile.emplace(path);
            if (!readOnlyFile->active())
                QSKIP("the file cannot be made read-only here (chmod does not bind root, and this file system "
                      "takes no immutable flag); tst_filefaults covers it");
        }
        ReadOnlyDirectory readOnly(env.dir.path());
        if (!readOnly.active())
            QSKIP("the directory cannot be made read-only here (chmod does not bind root, and this file system "
                  "takes no immutable flag); tst_filefaults covers it");
        const FileResult result = replaceFile(path, "new\r\n");
        QVERIFY(!result.ok);
        QVERIFY(!result.error.isEmpty());
    }
    QCOMPARE(env.exists(QStringLiteral("Setting")), fileExists);
    if (fileExists)
        QCOMPARE(env.readFile(QStringLiteral("Setting")), QByteArray("old\r\n"));
}

void FilesTest::neverReplacesWhatIsNoRegularFile_data()
{
    QTest::addColumn<bool>("throughALink");
    QTest::newRow("a pipe in the file's place") << false;
    QTest::newRow("a link to a pipe, as to a device in /dev") << true;
}

void FilesTest::neverReplacesWhatIsNoRegularFile()
{
    QFETCH(bool, throughALink);
    TestPlatform env;
    const QString pipe = env.path(throughALink ? QStringLiteral("elsewhere") : QStringLiteral("Setting"));
    QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    if (throughALink)
        QVERIFY(QFile::link(pipe, env.path(QStringLiteral("Setting"))));

    const FileResult result = replaceFile(env.path(QStringLiteral("Setting")), "N40.50\r\n");
    QVERIFY(!result.ok);
    QCOMPARE(result.error, QStringLiteral("it is not a regular file"));
    struct stat st {};
    QCOMPARE(::stat(QFile::encodeName(pipe).constData(), &st), 0);
    QVERIFY(S_ISFIFO(st.st_mode));
}

void FilesTest::inPlaceWriteThatRunsOutOfRoomKeepsTheOldBytes()
{
    TestPlatform env;
    const QByteArray before("W075.50\r\n");
    env.writeFile(QStringLiteral("Setting"), before);
    FileResult result;
    {
        ReadOnlyDirectory readOnly(env.dir.path());
        if (!readOnly.active())
            QSKIP("the directory cannot be made read-only here (chmod does not bind root, and this file system "
                  "takes no immutable flag); tst_filefaults covers it");
        const FileSizeLimit limit(before.size() + 4);
        result = replaceFile(env.path(QStringLiteral("Setting")), QByteArray(64, 'x'));
    }
    QVERIFY(!result.ok);
    QVERIFY(!result.error.isEmpty());
    QCOMPARE(env.readFile(QStringLiteral("Setting")), before);
}

void FilesTest::replacementThatRunsOutOfRoomKeepsTheOldFile()
{
    // The new content does not fit (as on a full disk): the replacement fails and the old
    // file stays whole, with no temporary file beside it.
    TestPlatform env;
    const QByteArray before(" 3 \r\n");
    env.writeFile(QStringLiteral("Zone"), before);
    FileResult result;
    {
        const FileSizeLimit limit(2);
        result = replaceFile(env.path(QStringLiteral("Zone")), " 7 \r\n");
    }
    QVERIFY(!result.ok);
    QVERIFY(!result.error.isEmpty());
    QCOMPARE(env.readFile(QStringLiteral("Zone")), before);
    QCOMPARE(QDir(env.dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("Zone")});
}

void FilesTest::appendThatRunsOutOfRoomIsCutBack()
{
    TestPlatform env;
    const QByteArray before("\"first\"\r\n");
    env.writeFile(QStringLiteral("Log"), before);
    FileResult result;
    {
        const FileSizeLimit limit(before.size() + 5);
        result = appendToFile(env.path(QStringLiteral("Log")), "\"second record\"\r\n");
    }
    QVERIFY(!result.ok);
    QCOMPARE(env.readFile(QStringLiteral("Log")), before);

    QVERIFY(appendToFile(env.path(QStringLiteral("Log")), "\"second\"\r\n").ok);
    QCOMPARE(env.readFile(QStringLiteral("Log")), before + "\"second\"\r\n");
}

void FilesTest::readsAWholeRegularFileUpToItsLimit_data()
{
    QTest::addColumn<QString>("place");     // "file", "missing", "directory" or "pipe"
    QTest::addColumn<QByteArray>("bytes");  // the file's
    QTest::addColumn<qsizetype>("limit");
    QTest::addColumn<bool>("read");
    const QByteArray setting = "on\r\n60\r\n";
    QTest::newRow("within the limit") << "file" << setting << qsizetype(64) << true;
    QTest::newRow("exactly the limit") << "file" << setting << setting.size() << true;
    QTest::newRow("a byte over the limit") << "file" << setting << setting.size() - 1 << false;
    QTest::newRow("empty") << "file" << QByteArray() << qsizetype(64) << true;
    QTest::newRow("binary, with NULs") << "file" << QByteArray("\x00\xff\r\n\x00", 5) << qsizetype(5) << true;
    QTest::newRow("missing") << "missing" << QByteArray() << qsizetype(64) << false;
    QTest::newRow("a directory in its place") << "directory" << QByteArray() << qsizetype(64) << false;
    // A pipe that nobody writes would hold a blocking read for ever.
    QTest::newRow("a pipe in its place") << "pipe" << QByteArray() << qsizetype(64) << false;
}

void FilesTest::readsAWholeRegularFileUpToItsLimit()
{
    QFETCH(QString, place);
    QFETCH(QByteArray, bytes);
    QFETCH(qsizetype, limit);
    QFETCH(bool, read);
    TestPlatform env;
    const QString path = env.path(QStringLiteral("Redlight"));
    if (place == QLatin1String("file"))
        env.writeFile(QStringLiteral("Redlight"), bytes);
    else if (place == QLatin1String("directory"))
        QVERIFY(QDir().mkdir(path));
    else if (place == QLatin1String("pipe"))
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);

    const std::optional<QByteArray> got = readWholeFile(path, limit);
    QCOMPARE(got.has_value(), read);
    if (read)
        QCOMPARE(*got, bytes);
}

void FilesTest::readsAFileWhoseSizeSaysNothing()
{
    // The kernel's own files say they are empty and hold bytes: the read goes on to their end,
    // and stops one byte past the limit.
    const QString path = QStringLiteral("/proc/self/cmdline");
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    QVERIFY(bytes.size() > 8);
    QCOMPARE(QFileInfo(path).size(), 0);
    QCOMPARE(readWholeFile(path, 1 << 20), std::optional(bytes));
    QCOMPARE(readWholeFile(path, bytes.size()), std::optional(bytes));
    QCOMPARE(readWholeFile(path, bytes.size() - 1), std::nullopt);
}

namespace {

// What each helper answers for a path, in words: its result or its reason.
QStringList answersFor(const QString& path)
{
    const auto told = [](const FileResult& result) { return result.ok ? QStringLiteral("ok") : result.error; };
    QStringList answers;
    answers << told(replaceFile(path, "on\r\n60\r\n"));
    answers << told(appendToFile(path, "\"record\"\r\n"));
    answers << told(appendLineToFile(path, "1,2,3\r\n", "header\r\n"));
    answers << (readFirstLine(path) ? QStringLiteral("a line") : QStringLiteral("no line"));
    answers << (readWholeFile(path, 1024) ? QStringLiteral("bytes") : QStringLiteral("no bytes"));
    answers << (readRange(path, 0, 16) ? QStringLiteral("a range") : QStringLiteral("no range"));
    const PieceReadResult pieces = readInPieces(path, 64, [](QByteArrayView) {});
    answers << QStringLiteral("pieces %1 %2").arg(int(pieces.status)).arg(pieces.error);
    const std::optional<FileStatus> status = fileStatus(path);
    answers << (status ? QStringLiteral("kind %1, writable %2").arg(int(status->kind)).arg(status->writable)
                       : QStringLiteral("no status"));
    return answers;
}

}  // namespace

void FilesTest::theDoublesPipeAnswersAsARealOne()
{
    // The tests put a pipe in a file's place through the fault-injecting file system, which
    // any machine allows; here its answers are held against a real named pipe's.
    TestPlatform env;
    const QString real = env.path(QStringLiteral("Real"));
    QCOMPARE(::mkfifo(QFile::encodeName(real).constData(), 0600), 0);
    const QStringList kernels = answersFor(real);

    const QString stored = QStringLiteral("Stored");
    env.writeFile(stored, "off\r\n20\r\n");
    QStringList doubles;
    {
        kelvora::test::FaultyFileSystem files;
        files.add(kelvora::test::FaultyFileSystem::Kind::PipeInPlace, env.path(stored));
        doubles = answersFor(env.path(stored));
        QVERIFY(files.strikes() > 0);
    }
    QCOMPARE(doubles, kernels);
    QCOMPARE(env.readFile(stored), QByteArray("off\r\n20\r\n"));
    struct stat st {};
    QCOMPARE(::stat(QFile::encodeName(real).constData(), &st), 0);
    QVERIFY(S_ISFIFO(st.st_mode));
}

QTEST_GUILESS_MAIN(FilesTest)
#include "tst_files.moc"
