#include "platform/Files.h"

#include <QFile>
#include <QSaveFile>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kelvora {

namespace {

// Closes a descriptor when it goes out of scope.
class Descriptor {
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    ~Descriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int get() const { return m_fd; }
    bool valid() const { return m_fd >= 0; }
    // Closes now and tells whether the close succeeded.
    bool close()
    {
        const int fd = m_fd;
        m_fd = -1;
        return ::close(fd) == 0;
    }

private:
    int m_fd;
};

int openFile(const QString& path, int flags)
{
    // Non-blocking, so that a pipe put in a file's place can never hang the clock.
    const QByteArray name = QFile::encodeName(path);
    return ::open(name.constData(), flags | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0666);
}

// Empty when the open file is a regular one; otherwise why it cannot serve.
QString checkRegularFile(int fd, struct stat& st)
{
    if (::fstat(fd, &st) != 0)
        return reasonFor(errno);
    if (!S_ISREG(st.st_mode))
        return QStringLiteral("it is not a regular file");
    return {};
}

// Writes all of bytes at offset; the number written, and errno set when short.
qsizetype writeAll(int fd, QByteArrayView bytes, off_t offset)
{
    qsizetype written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::pwrite(fd, bytes.data() + written, static_cast<size_t>(bytes.size() - written),
                                   offset + written);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            if (n == 0)
                errno = ENOSPC;
            break;
        }
        written += n;
    }
    return written;
}

// The replacement where no file can be created beside the target: the new bytes are written
// over the old ones, then the file is cut to their length. The old bytes they cover are kept
// in memory and written back if the new ones do not all fit.
FileResult writeInPlace(const QString& path, QByteArrayView bytes)
{
    Descriptor fd(openFile(path, O_RDWR));
    if (!fd.valid())
        return FileResult::failure(reasonFor(errno));
    struct stat st {};
    if (const QString reason = checkRegularFile(fd.get(), st); !reason.isEmpty())
        return FileResult::failure(reason);

    const qsizetype keep = std::min<qsizetype>(bytes.size(), st.st_size);
    QByteArray old(keep, Qt::Uninitialized);
    qsizetype got = 0;
    while (got < keep) {
        const ssize_t n = ::pread(fd.get(), old.data() + got, static_cast<size_t>(keep - got), got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return FileResult::failure(n < 0 ? reasonFor(errno) : QStringLiteral("it changed while being written"));
        got += n;
    }

    if (writeAll(fd.get(), bytes, 0) != bytes.size()) {
        const QString reason = reasonFor(errno);
        writeAll(fd.get(), old, 0);
        if (::ftruncate(fd.get(), st.st_size) != 0) {
            // Nothing more can be done: the old bytes are back, the length is what it is.
        }
        return FileResult::failure(reason);
    }
    if (::ftruncate(fd.get(), bytes.size()) != 0 || ::fdatasync(fd.get()) != 0) {
        const QString reason = reasonFor(errno);
        writeAll(fd.get(), old, 0);
        return FileResult::failure(reason);
    }
    if (!fd.close())
        return FileResult::failure(reasonFor(errno));
    return {};
}

bool isRegularFile(const QString& path)
{
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace

QString reasonFor(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

std::optional<QByteArray> readFirstLine(const QString& path, qsizetype maxBytes)
{
    // Plain POSIX calls: a pipe in the file's place must not block the clock, and a file of
    // any size costs one small read.
    Descriptor fd(openFile(path, O_RDONLY));
    if (!fd.valid())
        return std::nullopt;
    struct stat st {};
    if (!checkRegularFile(fd.get(), st).isEmpty())
        return std::nullopt;

    QByteArray bytes(maxBytes, Qt::Uninitialized);
    qsizetype got = 0;
    while (got < maxBytes) {
        const ssize_t n = ::read(fd.get(), bytes.data() + got, static_cast<size_t>(maxBytes - got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return std::nullopt;
        if (n == 0)
            break;
        got += n;
        if (bytes.left(got).contains('\n'))
            break;
    }
    bytes.truncate(got);
    const qsizetype lineEnd = bytes.indexOf('\n');
    if (lineEnd >= 0)
        bytes.truncate(lineEnd);
    if (bytes.endsWith('\r'))
        bytes.chop(1);
    return bytes;
}

FileResult replaceFile(const QString& path, QByteArrayView bytes)
{
    // Something that is no regular file in the file's place, or at the end of a link there (a
    // device, a pipe, a directory), is never replaced: the temporary file would be renamed
    // over it, and for root even over a device in /dev.
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) == 0 && !S_ISREG(st.st_mode))
        return FileResult::failure(QStringLiteral("it is not a regular file"));

    QSaveFile file(path);
    // Unbuffered: a buffered QSaveFile writes its buffer only at commit(), and a failure
    // there (a full disk) is not seen by commit(), which then renames a short or empty file
    // over the old one and reports success.
    if (file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        if (file.write(bytes.data(), bytes.size()) != bytes.size() || !file.flush()) {
            const QString reason = file.errorString();
            file.cancelWriting();
            return FileResult::failure(reason);
        }
        if (!file.commit())
            return FileResult::failure(file.errorString());
        return {};
    }
    // No temporary file could be made beside the target: write the existing file in place.
    if (isRegularFile(path))
        return writeInPlace(path, bytes);
    return FileResult::failure(file.errorString());
}

namespace {

// Writes bytes at the end of an open file whose length was st.st_size. One write normally
// takes everything; a short one is continued, and a failure cuts the file back to where the
// new bytes began.
FileResult appendAll(Descriptor& fd, const struct stat& st, QByteArrayView bytes)
{
    qsizetype written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd.get(), bytes.data() + written, static_cast<size_t>(bytes.size() - written));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            QString reason = reasonFor(n < 0 ? errno : ENOSPC);
            if (written > 0 && ::ftruncate(fd.get(), st.st_size) != 0)
                reason += QStringLiteral("; the end of the file may hold part of this record");
            return FileResult::failure(reason);
        }
        written += n;
    }
    if (!fd.close())
        return FileResult::failure(reasonFor(errno));
    return {};
}

}  // namespace

FileResult appendToFile(const QString& path, QByteArrayView bytes)
{
    Descriptor fd(openFile(path, O_WRONLY | O_APPEND | O_CREAT));
    if (!fd.valid())
        return FileResult::failure(reasonFor(errno));
    struct stat st {};
    if (const QString reason = checkRegularFile(fd.get(), st); !reason.isEmpty())
        return FileResult::failure(reason);
    return appendAll(fd, st, bytes);
}

FileResult appendLineToFile(const QString& path, QByteArrayView line, QByteArrayView header)
{
    const QByteArray nativePath = QFile::encodeName(path);
    struct stat before {};
    const bool existed = ::lstat(nativePath.constData(), &before) == 0;
    Descriptor fd(openFile(path, O_RDWR | O_APPEND | O_CREAT));
    if (!fd.valid())
        return FileResult::failure(reasonFor(errno));
    struct stat st {};
    if (const QString reason = checkRegularFile(fd.get(), st); !reason.isEmpty())
        return FileResult::failure(reason);

    QByteArray bytes;
    bytes.reserve(header.size() + line.size() + 2);
    if (st.st_size == 0) {
        bytes += header;
    } else {
        char last = '\n';
        if (::pread(fd.get(), &last, 1, st.st_size - 1) == 1 && last != '\n')
            bytes += "\r\n";
    }
    bytes += line;
    const FileResult result = appendAll(fd, st, bytes);
    // A file made for this line and left empty by a failed write (a full disk) goes again.
    if (!result.ok && !existed && st.st_size == 0)
        ::unlink(nativePath.constData());
    return result;
}

PieceReadResult readInPieces(const QString& path, qsizetype pieceBytes,
                             const std::function<void(QByteArrayView)>& sink)
{
    using Status = PieceReadResult::Status;
    Descriptor fd(openFile(path, O_RDONLY));
    if (!fd.valid()) {
        if (errno == ENOENT)
            return {Status::Missing, {}};
        return {Status::Failed, reasonFor(errno)};
    }
    struct stat st {};
    if (const QString reason = checkRegularFile(fd.get(), st); !reason.isEmpty())
        return {Status::Failed, reason};

    QByteArray piece(pieceBytes, Qt::Uninitialized);
    for (;;) {
        const ssize_t n = ::read(fd.get(), piece.data(), static_cast<size_t>(pieceBytes));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return {Status::Failed, reasonFor(errno)};
        if (n == 0)
            return {};
        sink(QByteArrayView(piece.constData(), n));
    }
}

}  // namespace kelvora
