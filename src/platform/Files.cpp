#include "platform/Files.h"

#include "platform/FileSystem.h"

#include <QFile>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kelvora {

namespace {

// Every call below goes through the file system in force (platform/FileSystem.h), so that a
// test can put faults in its way.

// Closes a descriptor when it goes out of scope.
class Descriptor {
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    ~Descriptor()
    {
        if (m_fd >= 0)
            fileSystem().close(m_fd);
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
        return fileSystem().close(fd) == 0;
    }

private:
    int m_fd;
};

int openFile(const QString& path, int flags, mode_t mode = 0666)
{
    // Non-blocking, so that a pipe put in a file's place can never hang the clock.
    return fileSystem().open(path, flags | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, mode);
}

const QString kNotRegular = QStringLiteral("it is not a regular file");

// Empty when the open file is a regular one; otherwise why it cannot serve.
QString checkRegularFile(int fd, struct stat& st)
{
    if (fileSystem().fstat(fd, &st) != 0)
        return reasonFor(errno);
    if (!S_ISREG(st.st_mode))
        return kNotRegular;
    return {};
}

// A file opened for one operation and found to be a regular one, with its status. Where it
// cannot be opened or is no regular file, failed() says so, reason() why and missing() whether
// it is simply not there.
class RegularFile {
public:
    RegularFile(const QString& path, int flags) : m_fd(openFile(path, flags))
    {
        if (!m_fd.valid()) {
            m_missing = errno == ENOENT;
            m_reason = reasonFor(errno);
        } else {
            m_reason = checkRegularFile(m_fd.get(), m_status);
        }
    }

    bool failed() const { return !m_reason.isEmpty(); }
    bool missing() const { return m_missing; }
    const QString& reason() const { return m_reason; }
    Descriptor& descriptor() { return m_fd; }
    int fd() const { return m_fd.get(); }
    const struct stat& status() const { return m_status; }

private:
    Descriptor m_fd;
    struct stat m_status {};
    QString m_reason;
    bool m_missing = false;
};

// Flushes a file's bytes to the disk; a file system that cannot flush (EINVAL) is no failure,
// one that finds no room or fails to write is.
bool flushToDisk(int fd)
{
    return fileSystem().fdatasync(fd) == 0 || errno == EINVAL || errno == ENOTSUP;
}

// One read that a signal does not cut short: the bytes read, 0 at the end, -1 with errno set on
// a failure.
ssize_t readRetrying(int fd, char* into, size_t count)
{
    for (;;) {
        const ssize_t n = fileSystem().read(fd, into, count);
        if (n >= 0 || errno != EINTR)
            return n;
    }
}

// Writes all of bytes at offset; the number written, and errno set when short.
qsizetype writeAll(int fd, QByteArrayView bytes, off_t offset)
{
    qsizetype written = 0;
    while (written < bytes.size()) {
        const ssize_t n = fileSystem().pwrite(fd, bytes.data() + written,
                                              static_cast<size_t>(bytes.size() - written), offset + written);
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
    RegularFile file(path, O_RDWR);
    if (file.failed())
        return FileResult::failure(file.reason());
    Descriptor& fd = file.descriptor();
    const struct stat& st = file.status();

    const qsizetype keep = std::min<qsizetype>(bytes.size(), st.st_size);
    QByteArray old(keep, Qt::Uninitialized);
    qsizetype got = 0;
    while (got < keep) {
        const ssize_t n = fileSystem().pread(fd.get(), old.data() + got, static_cast<size_t>(keep - got), got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return FileResult::failure(n < 0 ? reasonFor(errno) : QStringLiteral("it changed while being written"));
        got += n;
    }

    if (writeAll(fd.get(), bytes, 0) != bytes.size()) {
        const QString reason = reasonFor(errno);
        writeAll(fd.get(), old, 0);
        if (fileSystem().ftruncate(fd.get(), st.st_size) != 0) {
            // Nothing more can be done: the old bytes are back, the length is what it is.
        }
        return FileResult::failure(reason);
    }
    if (fileSystem().ftruncate(fd.get(), bytes.size()) != 0 || !flushToDisk(fd.get())) {
        const QString reason = reasonFor(errno);
        writeAll(fd.get(), old, 0);
        return FileResult::failure(reason);
    }
    if (!fd.close())
        return FileResult::failure(reasonFor(errno));
    return {};
}

// The file a replacement writes: the end of a chain of links at path (the link stays a link),
// or path itself.
QString linkTarget(const QString& path)
{
    QString target = path;
    struct stat st {};
    for (int depth = 0; depth < 40 && fileSystem().lstat(target, &st) == 0 && S_ISLNK(st.st_mode); ++depth) {
        const QString next = QFile::symLinkTarget(target);
        if (next.isEmpty())
            break;
        target = next;
    }
    return target;
}

QString temporaryPathFor(const QString& path)
{
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QString name = path + QLatin1String(kTemporaryInfix);
    for (int i = 0; i < 6; ++i)
        name += QLatin1Char(kLetters[QRandomGenerator::global()->bounded(int(sizeof kLetters - 1))]);
    return name;
}

// A new temporary file beside path, open for writing; -1 with errno set when none can be made.
int createTemporaryFile(const QString& path, mode_t mode, QString& temporaryPath)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporaryPath = temporaryPathFor(path);
        const int fd = openFile(temporaryPath, O_WRONLY | O_CREAT | O_EXCL, mode);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

// Writes bytes to a new temporary file beside target, flushes it and renames it over target.
// An open that fails is told apart (opened false): a replacement in place may still do.
FileResult replaceBeside(const QString& target, const struct stat* existing, QByteArrayView bytes, bool& opened)
{
    QString temporaryPath;
    // Until it holds the old file's permissions, only its owner may read the new one.
    Descriptor fd(createTemporaryFile(target, existing ? 0600 : 0666, temporaryPath));
    opened = fd.valid();
    if (!opened)
        return FileResult::failure(reasonFor(errno));

    const auto fail = [&](int error) {
        fd.close();
        fileSystem().unlink(temporaryPath);
        return FileResult::failure(reasonFor(error));
    };
    if (writeAll(fd.get(), bytes, 0) != bytes.size())
        return fail(errno);
    if (existing && fileSystem().fchmod(fd.get(), existing->st_mode & 07777) != 0)
        return fail(errno);
    if (!flushToDisk(fd.get()))
        return fail(errno);
    if (!fd.close()) {
        const int error = errno;
        fileSystem().unlink(temporaryPath);
        return FileResult::failure(reasonFor(error));
    }
    if (fileSystem().rename(temporaryPath, target) != 0) {
        const int error = errno;
        fileSystem().unlink(temporaryPath);
        return FileResult::failure(reasonFor(error));
    }
    return {};
}

}  // namespace

QString reasonFor(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

bool isTemporaryFileOf(const QString& candidate, const QString& path)
{
    const qsizetype stem = path.size() + qsizetype(std::strlen(kTemporaryInfix));
    return candidate.size() == stem + 6 && candidate.startsWith(path)
        && QStringView(candidate).sliced(path.size()).startsWith(QLatin1String(kTemporaryInfix));
}

std::optional<QByteArray> readFirstLine(const QString& path, qsizetype maxBytes)
{
    // Plain POSIX calls: a pipe in the file's place must not block the clock, and a file of
    // any size costs one small read.
    RegularFile file(path, O_RDONLY);
    if (file.failed())
        return std::nullopt;
    Descriptor& fd = file.descriptor();

    QByteArray bytes(maxBytes, Qt::Uninitialized);
    qsizetype got = 0;
    while (got < maxBytes) {
        const ssize_t n = readRetrying(fd.get(), bytes.data() + got, static_cast<size_t>(maxBytes - got));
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
    const bool exists = fileSystem().stat(path, &st) == 0;
    if (exists && !S_ISREG(st.st_mode))
        return FileResult::failure(kNotRegular);

    // A link is kept: the file at its end is replaced.
    const QString target = exists ? linkTarget(path) : path;
    // A file the user may not write is not replaced behind its back, though the directory
    // would let a new one be renamed over it.
    if (exists && fileSystem().mayWrite(target) != 0)
        return FileResult::failure(reasonFor(errno));

    bool opened = false;
    const FileResult beside = replaceBeside(target, exists ? &st : nullptr, bytes, opened);
    if (opened || !exists)
        return beside;
    // No temporary file could be made beside the target: write the existing file in place.
    return writeInPlace(target, bytes);
}

namespace {

// Writes bytes at the end of an open file whose length was st.st_size. One write normally
// takes everything; a short one is continued, and a failure cuts the file back to where the
// new bytes began.
FileResult appendAll(Descriptor& fd, const struct stat& st, QByteArrayView bytes)
{
    qsizetype written = 0;
    while (written < bytes.size()) {
        const ssize_t n = fileSystem().write(fd.get(), bytes.data() + written,
                                             static_cast<size_t>(bytes.size() - written));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            QString reason = reasonFor(n < 0 ? errno : ENOSPC);
            if (written > 0 && fileSystem().ftruncate(fd.get(), st.st_size) != 0)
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
    struct stat before {};
    const bool existed = fileSystem().lstat(path, &before) == 0;
    RegularFile file(path, O_WRONLY | O_APPEND | O_CREAT);
    if (file.failed())
        return FileResult::failure(file.reason());
    Descriptor& fd = file.descriptor();
    const struct stat& st = file.status();
    const FileResult result = appendAll(fd, st, bytes);
    // A file made for these bytes and left empty by a failed write (a full disk) goes again.
    if (!result.ok && !existed && st.st_size == 0)
        fileSystem().unlink(path);
    return result;
}

FileResult appendLineToFile(const QString& path, QByteArrayView line, QByteArrayView header)
{
    struct stat before {};
    const bool existed = fileSystem().lstat(path, &before) == 0;
    RegularFile file(path, O_RDWR | O_APPEND | O_CREAT);
    if (file.failed())
        return FileResult::failure(file.reason());
    Descriptor& fd = file.descriptor();
    const struct stat& st = file.status();

    QByteArray bytes;
    bytes.reserve(header.size() + line.size() + 2);
    if (st.st_size == 0) {
        bytes += header;
    } else {
        char last = '\n';
        if (fileSystem().pread(fd.get(), &last, 1, st.st_size - 1) == 1 && last != '\n')
            bytes += "\r\n";
    }
    bytes += line;
    const FileResult result = appendAll(fd, st, bytes);
    // A file made for this line and left empty by a failed write (a full disk) goes again.
    if (!result.ok && !existed && st.st_size == 0)
        fileSystem().unlink(path);
    return result;
}

PieceReadResult readInPieces(const QString& path, qsizetype pieceBytes,
                             const std::function<void(QByteArrayView)>& sink)
{
    using Status = PieceReadResult::Status;
    RegularFile file(path, O_RDONLY);
    if (file.missing())
        return {Status::Missing, {}};
    if (file.failed())
        return {Status::Failed, file.reason()};
    Descriptor& fd = file.descriptor();

    QByteArray piece(pieceBytes, Qt::Uninitialized);
    for (;;) {
        const ssize_t n = readRetrying(fd.get(), piece.data(), static_cast<size_t>(pieceBytes));
        if (n < 0)
            return {Status::Failed, reasonFor(errno)};
        if (n == 0)
            return {};
        sink(QByteArrayView(piece.constData(), n));
    }
}

std::optional<FileStatus> fileStatus(const QString& path)
{
    struct stat st {};
    if (fileSystem().stat(path, &st) != 0)
        return std::nullopt;
    FileStatus status;
    status.kind = S_ISREG(st.st_mode) ? FileStatus::Kind::Regular
        : S_ISDIR(st.st_mode)         ? FileStatus::Kind::Directory
                                      : FileStatus::Kind::Other;
    status.size = st.st_size;
    status.writable = (st.st_mode & S_IWUSR) != 0 && fileSystem().mayWrite(path) == 0;
    return status;
}

FileResult removeFile(const QString& path)
{
    if (fileSystem().unlink(path) != 0 && errno != ENOENT)
        return FileResult::failure(reasonFor(errno));
    return {};
}

std::optional<QByteArray> readRange(const QString& path, qint64 offset, qint64 count)
{
    RegularFile file(path, O_RDONLY);
    if (file.failed())
        return std::nullopt;
    Descriptor& fd = file.descriptor();
    const struct stat& st = file.status();
    const qint64 available = std::max<qint64>(0, std::min<qint64>(count, st.st_size - offset));
    QByteArray bytes(available, Qt::Uninitialized);
    qsizetype got = 0;
    while (got < available) {
        const ssize_t n = fileSystem().pread(fd.get(), bytes.data() + got, static_cast<size_t>(available - got),
                                             offset + got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return std::nullopt;
        if (n == 0)
            break;
        got += n;
    }
    bytes.truncate(got);
    return bytes;
}

std::optional<QByteArray> readWholeFile(const QString& path, qsizetype maxBytes)
{
    RegularFile file(path, O_RDONLY);
    if (file.failed() || file.status().st_size > maxBytes)
        return std::nullopt;
    Descriptor& fd = file.descriptor();
    // Room for the size found and one byte more, which tells a file that grew since; it grows
    // with the file up to one byte past the limit.
    QByteArray bytes(qsizetype(file.status().st_size) + 1, Qt::Uninitialized);
    qsizetype got = 0;
    for (;;) {
        if (got == bytes.size()) {
            if (got > maxBytes)
                return std::nullopt;
            bytes.resize(std::min(2 * got, maxBytes + 1));
        }
        const ssize_t n = readRetrying(fd.get(), bytes.data() + got, static_cast<size_t>(bytes.size() - got));
        if (n < 0)
            return std::nullopt;
        if (n == 0)
            break;
        got += n;
    }
    if (got > maxBytes)
        return std::nullopt;
    bytes.truncate(got);
    return bytes;
}

FileResult cutFile(const QString& path, qint64 length)
{
    RegularFile file(path, O_WRONLY);
    if (file.failed())
        return FileResult::failure(file.reason());
    Descriptor& fd = file.descriptor();
    if (fileSystem().ftruncate(fd.get(), length) != 0)
        return FileResult::failure(reasonFor(errno));
    if (!fd.close())
        return FileResult::failure(reasonFor(errno));
    return {};
}

QByteArray readListFile(const QString& path, const char* fileName, qsizetype maxBytes, QString& notWritable)
{
    QByteArray bytes;
    bool cut = false;
    const PieceReadResult result = readInPieces(path, 64 * 1024, [&](QByteArrayView piece) {
        const qsizetype room = maxBytes - bytes.size();
        if (piece.size() > room) {
            cut = true;
            piece = piece.first(room);
        }
        bytes.append(piece);
    });
    switch (result.status) {
    case PieceReadResult::Status::Missing:
        return {};
    case PieceReadResult::Status::Failed:
        notWritable = QStringLiteral("\"%1\" could not be read (%2), so it is left as it is.")
                          .arg(QString::fromLatin1(fileName), result.error);
        return {};
    case PieceReadResult::Status::Read:
        break;
    }
    if (cut) {
        // The last line may be cut short: it is left out rather than shown damaged.
        const qsizetype lastEnd = bytes.lastIndexOf('\n');
        bytes.truncate(lastEnd < 0 ? 0 : lastEnd + 1);
        notWritable = QStringLiteral("\"%1\" is larger than %2 KB: its first part is shown, "
                                     "and the file is left as it is.")
                          .arg(QString::fromLatin1(fileName))
                          .arg(maxBytes / 1024);
    }
    return bytes;
}


}  // namespace kelvora
