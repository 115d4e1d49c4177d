// The move of the records that waited while the log window was open: a log, a waiting file
// and a move mark of any content. A move that succeeds leaves neither the waiting file nor the
// mark, keeps the log's bytes up to where it began (the log's end, or the mark where a move
// was cut short), and a second move changes nothing: no record is lost or doubled.
//
// Input: one byte saying which files exist, two lengths, then the log, the waiting file and
// the mark.

#include "FuzzSupport.h"

#include "stores/EventLogFile.h"
#include "stores/WaitingEvents.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

using namespace kelvora;

namespace {

// The target's own file calls are plain system calls, a few an input: the files lie in memory
// (fuzz::runDirectory), and what costs is the number of calls.
void put(const QString& path, bool present, const QByteArray& bytes)
{
    const QByteArray name = QFile::encodeName(path);
    if (!present) {
        if (::unlink(name.constData()) != 0 && errno != ENOENT)
            fuzz::failed("removing a file", __FILE__, __LINE__);
        return;
    }
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0 || ::write(fd, bytes.constData(), size_t(bytes.size())) != bytes.size())
        fuzz::failed("writing a file", __FILE__, __LINE__);
    ::close(fd);
}

bool exists(const QString& path)
{
    return ::access(QFile::encodeName(path).constData(), F_OK) == 0;
}

QByteArray contents(const QString& path)
{
    QByteArray bytes;
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return bytes;
    char piece[16384];
    for (ssize_t n; (n = ::read(fd, piece, sizeof piece)) > 0;)
        bytes.append(piece, n);
    ::close(fd);
    return bytes;
}

// Where a move cut short may have begun: the number the mark holds, or the log's end. Read
// generously (the first run of digits anywhere), so the length kept is never more than the
// move may rightly keep.
qint64 markedLength(const QByteArray& mark, qint64 logLength)
{
    qsizetype at = 0;
    while (at < mark.size() && (mark[at] < '0' || mark[at] > '9'))
        ++at;
    qint64 value = 0;
    int digits = 0;
    for (; at < mark.size() && mark[at] >= '0' && mark[at] <= '9' && digits < 18; ++at, ++digits)
        value = value * 10 + (mark[at] - '0');
    return digits > 0 && value < logLength ? value : logLength;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::Input input(data, size);
    const uint8_t present = input.byte();
    // A file that does not exist reads as empty.
    QByteArray log = input.bytes(input.upTo(4095));
    QByteArray waitingBytes = input.bytes(input.upTo(4095));
    const QByteArray mark = input.rest();
    if (!(present & 1))
        log.clear();
    if (!(present & 2))
        waitingBytes.clear();

    const QString dir = fuzz::runDirectory();
    const WaitingEvents waiting(dir);
    const QString markPath = QDir(dir).filePath(QString::fromLatin1(WaitingEvents::kMoveMarkName));
    put(waiting.logPath(), present & 1, log);
    put(waiting.path(), present & 2, waitingBytes);
    put(markPath, present & 4, mark);
    const qint64 kept = (present & 4) ? markedLength(mark, log.size()) : log.size();

    FUZZ_CHECK(waiting.count() >= 0);
    const FileResult moved = waiting.moveIntoLog();
    FUZZ_CHECK(moved.ok);
    FUZZ_CHECK(!exists(waiting.path()));
    FUZZ_CHECK(!exists(markPath));
    FUZZ_CHECK(waiting.count() == 0);

    const QByteArray after = contents(waiting.logPath());
    FUZZ_CHECK(after.startsWith(log.left(kept)));
    // Every waiting byte reached the log, unless a move cut short had already put them there.
    if ((present & 2) && waitingBytes.contains('"') && !(present & 4))
        FUZZ_CHECK(after.size() >= log.size() + waitingBytes.size());

    // Nothing waits any more: a second move leaves the log as it is.
    FUZZ_CHECK(waiting.moveIntoLog().ok);
    FUZZ_CHECK(contents(waiting.logPath()) == after);
    return 0;
}
