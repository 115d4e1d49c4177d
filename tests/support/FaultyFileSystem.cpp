/*
 * Stands between the code under test and the real file system, making chosen calls fail with the
 * errno a real fault would give. Tests add Faults; each guarded call first asks faultFor, under
 * the mutex, whether a fault strikes that path and operation, and refuse counts the strike, sets
 * errno and returns -1. Placement faults instead make a path lead to /dev/null, to the folder it
 * lies in, or to the read end of a pipe with no writer, through placeOf. Descriptors are mapped
 * back to the path they were opened under, so calls by descriptor find faults by path. Full-disk
 * and partial-write faults share out a byte budget, room, across writes.
 */
#include "FaultyFileSystem.h"

#include "platform/Files.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace kelvora::test {

namespace {

const QString kDevice = QStringLiteral("/dev/null");

// Placement kinds never refuse a call through faultFor; placeOf alone acts on them.
bool isPlacement(FaultyFileSystem::Kind kind)
{
    return kind == FaultyFileSystem::Kind::DeviceInPlace || kind == FaultyFileSystem::Kind::DirectoryInPlace
        || kind == FaultyFileSystem::Kind::PipeInPlace;
}

// The calls a fault strikes when the test names none.
bool strikesByDefault(FaultyFileSystem::Kind kind, FaultyFileSystem::Operation operation)
{
    using Kind = FaultyFileSystem::Kind;
    using Operation = FaultyFileSystem::Operation;
    // Full disk and partial write strike only writes; a read-only folder strikes no truncation,
    // since a file already in it may still be cut.
    switch (kind) {
    case Kind::FullDisk:
    case Kind::PartialWrite:
        return operation == Operation::Write;
    case Kind::ReadOnlyFileSystem:
    case Kind::PermissionDenied:
        return operation == Operation::OpenToWrite || operation == Operation::Rename
            || operation == Operation::Remove || operation == Operation::Truncate;
    case Kind::ReadOnlyFolder:
        return operation == Operation::OpenToWrite || operation == Operation::Rename || operation == Operation::Remove;
    case Kind::DeviceInPlace:
    case Kind::DirectoryInPlace:
    case Kind::PipeInPlace:
        return false;
    }
    return false;
}

int errorOf(FaultyFileSystem::Kind kind)
{
    using Kind = FaultyFileSystem::Kind;
    switch (kind) {
    case Kind::FullDisk:
        return ENOSPC;
    case Kind::ReadOnlyFileSystem:
        return EROFS;
    case Kind::PermissionDenied:
    case Kind::ReadOnlyFolder:
        return EACCES;
    case Kind::DeviceInPlace:
        return ENODEV;
    case Kind::DirectoryInPlace:
        return EISDIR;
    case Kind::PipeInPlace:
        return ENXIO;
    case Kind::PartialWrite:
        return EIO;
    }
    return EIO;
}

// Any access mode but read-only counts as writing, and so does a read-only open with O_CREAT or
// O_TRUNC, since either can change the file: O_RDONLY|O_CREAT gives true.
bool opensToWrite(int flags)
{
    return (flags & O_ACCMODE) != O_RDONLY || (flags & (O_CREAT | O_TRUNC)) != 0;
}

}  // namespace

FaultyFileSystem::FaultyFileSystem()
    : m_real(fileSystem())
    , m_scope(*this)
{
}

FaultyFileSystem::~FaultyFileSystem()
{
    // Only the cached read end is closed here; descriptors duplicated from it in openPipe are
    // closed by whoever holds them.
    if (m_pipeReadEnd >= 0)
        ::close(m_pipeReadEnd);
}

void FaultyFileSystem::add(const Fault& fault)
{
    std::lock_guard lock(m_mutex);
    // Cleaning lets "/tmp/a//log" and "/tmp/a/log" name the same fault; an empty path stays empty
    // and then matches every path.
    Fault added = fault;
    if (!added.path.isEmpty())
        added.path = QDir::cleanPath(added.path);
    m_faults.push_back(added);
}

void FaultyFileSystem::clear()
{
    std::lock_guard lock(m_mutex);
    m_faults.clear();
}

// Counts refused calls and also every call that placeOf sent elsewhere.
int FaultyFileSystem::strikes() const
{
    std::lock_guard lock(m_mutex);
    return m_strikes;
}

const char* FaultyFileSystem::nameOf(Kind kind)
{
    switch (kind) {
    case Kind::FullDisk:
        return "full disk";
    case Kind::ReadOnlyFileSystem:
        return "read-only file system";
    case Kind::PermissionDenied:
        return "permission denied";
    case Kind::ReadOnlyFolder:
        return "a folder that takes no new files";
    case Kind::DeviceInPlace:
        return "a device in place of the file";
    case Kind::DirectoryInPlace:
        return "a directory in place of the file";
    case Kind::PipeInPlace:
        return "a pipe in place of the file";
    case Kind::PartialWrite:
        return "a write that fails part-way";
    }
    return "";
}

// The caller holds the mutex. Faults are tried in the order added and the first match wins; a
// named operation must match exactly, otherwise strikesByDefault decides.
FaultyFileSystem::Fault* FaultyFileSystem::faultFor(const QString& path, Operation operation, bool creating)
{
    const QString clean = QDir::cleanPath(path);
    for (Fault& fault : m_faults) {
        if (isPlacement(fault.kind))
            continue;
        if (fault.operation ? *fault.operation != operation : !strikesByDefault(fault.kind, operation))
            continue;
        // A folder that takes no new files lets the files in it be opened.
        if (fault.kind == Kind::ReadOnlyFolder && operation == Operation::OpenToWrite && !creating)
            continue;
        // A fault's path also covers any path that isTemporaryFileOf counts as a temporary file of
        // it; placement faults, in placeOf, match only the exact path.
        if (fault.path.isEmpty() || fault.path == clean || isTemporaryFileOf(clean, fault.path))
            return &fault;
    }
    return nullptr;
}

int FaultyFileSystem::refuse(const Fault& fault)
{
    ++m_strikes;
    errno = errorOf(fault.kind);
    return -1;
}

// The caller holds the mutex. realPath starts as the path asked for and changes only for a device
// or a directory in place.
FaultyFileSystem::Place FaultyFileSystem::placeOf(const QString& path, QString& realPath)
{
    realPath = path;
    const QString clean = QDir::cleanPath(path);
    for (const Fault& fault : m_faults) {
        if (!isPlacement(fault.kind) || (!fault.path.isEmpty() && fault.path != clean))
            continue;
        ++m_strikes;
        if (fault.kind == Kind::DeviceInPlace) {
            realPath = kDevice;
            return Place::Device;
        }
        if (fault.kind == Kind::PipeInPlace)
            return Place::Pipe;
        // The folder the file would be in stands for a directory of the file's name.
        realPath = QFileInfo(clean).absolutePath();
        return Place::Directory;
    }
    return Place::Own;
}

// Made once, on first need; closing the write end at once means reads of any duplicate see
// end-of-file. A failed pipe2 ends the test run through qFatal.
int FaultyFileSystem::pipeReadEnd()
{
    if (m_pipeReadEnd < 0) {
        int ends[2];
        if (::pipe2(ends, O_CLOEXEC) != 0)
            qFatal("FaultyFileSystem: no pipe (%s)", std::strerror(errno));
        ::close(ends[1]);
        m_pipeReadEnd = ends[0];
    }
    return m_pipeReadEnd;
}

// The caller holds the mutex. A descriptor not opened through this object gives an empty path,
// which only faults without a path match.
QString FaultyFileSystem::pathOf(int fd)
{
    const auto found = m_openPaths.find(fd);
    return found == m_openPaths.end() ? QString() : found->second;
}

QString FaultyFileSystem::openPathOf(int fd)
{
    std::lock_guard lock(m_mutex);
    return pathOf(fd);
}

ssize_t FaultyFileSystem::guarded(const QString& path, Operation operation, const std::function<ssize_t()>& call)
{
    {
        std::lock_guard lock(m_mutex);
        if (const Fault* fault = faultFor(path, operation))
            return refuse(*fault);
    }
    // The mutex is released first, so the real call runs without it.
    return call();
}

int FaultyFileSystem::open(const QString& path, int flags, mode_t mode)
{
    QString realPath;
    {
        std::lock_guard lock(m_mutex);
        const bool writing = opensToWrite(flags);
        struct stat existing {};
        // creating is true only when O_CREAT is given and nothing exists at the path yet, so a
        // read-only folder refuses new files but not existing ones.
        const bool creating = (flags & O_CREAT) != 0 && m_real.lstat(path, &existing) != 0;
        if (const Fault* fault = faultFor(path, writing ? Operation::OpenToWrite : Operation::OpenToRead, creating))
            return refuse(*fault);
        const Place place = placeOf(path, realPath);
        // As open(2) does on a directory, writing opens fail with EISDIR, while read-only opens
        // get the folder itself.
        if (place == Place::Directory && writing) {
            errno = EISDIR;
            return -1;
        }
        if (place == Place::Pipe)
            return openPipe(path, flags);
        // /dev/null already exists and cannot be truncated, so flags that would create or cut it
        // are dropped.
        if (place == Place::Device)
            flags &= ~(O_CREAT | O_EXCL | O_TRUNC);
    }
    const int fd = m_real.open(realPath, flags, mode);
    if (fd >= 0) {
        std::lock_guard lock(m_mutex);
        // The descriptor is recorded under the path asked for, not realPath, so faults named by
        // path still strike its reads and writes.
        m_openPaths[fd] = path;
    }
    return fd;
}

int FaultyFileSystem::openPipe(const QString& path, int flags)
{
    // As open(2) answers for a named pipe that no program has open (the mutex held).
    if ((flags & O_CREAT) && (flags & O_EXCL)) {
        errno = EEXIST;
        return -1;
    }
    const int access = flags & O_ACCMODE;
    if (!(flags & O_NONBLOCK) && access != O_RDWR) {
        // The real pipe would hold this call until a program opened its other end: forever.
        qFatal("FaultyFileSystem: %s opened without O_NONBLOCK: a pipe in its place would block here",
               qPrintable(path));
    }
    // Like open(2) on a FIFO with no reader, a non-blocking write-only open fails with ENXIO.
    if (access == O_WRONLY) {
        errno = ENXIO;
        return -1;
    }
    // A non-blocking read-only open gets its own close-on-exec duplicate of the shared read end.
    const int fd = ::fcntl(pipeReadEnd(), F_DUPFD_CLOEXEC, 0);
    if (fd >= 0)
        m_openPaths[fd] = path;
    return fd;
}

int FaultyFileSystem::close(int fd)
{
    {
        std::lock_guard lock(m_mutex);
        // The path is forgotten before the real close, whatever that close returns.
        m_openPaths.erase(fd);
    }
    return m_real.close(fd);
}

ssize_t FaultyFileSystem::read(int fd, void* buffer, size_t count)
{
    return guarded(openPathOf(fd), Operation::Read, [&] { return m_real.read(fd, buffer, count); });
}

ssize_t FaultyFileSystem::pread(int fd, void* buffer, size_t count, off_t offset)
{
    return guarded(openPathOf(fd), Operation::Read, [&] { return m_real.pread(fd, buffer, count, offset); });
}

ssize_t FaultyFileSystem::guardedWrite(int fd, size_t count, std::optional<off_t> offset,
                                       const std::function<ssize_t(size_t)>& write)
{
    size_t allowed = count;
    {
        std::lock_guard lock(m_mutex);
        Fault* fault = faultFor(pathOf(fd), Operation::Write);
        // A spent partial-write fault no longer strikes, so writes after its one failure go
        // through whole. Other kinds given Operation::Write are refused outright.
        if (fault && !fault->spent) {
            const bool byRoom = fault->kind == Kind::FullDisk || fault->kind == Kind::PartialWrite;
            if (!byRoom)
                return refuse(*fault);
            // Bytes over the file's old ones take no room on a full disk.
            qint64 free = 0;
            struct stat st {};
            // Only pwrite passes an offset. Example: a 100-byte file, 30 bytes at offset 90: free
            // is 10 and needed 20; with room 5, taken is 5 and allowed 15, a short write.
            if (fault->kind == Kind::FullDisk && offset && m_real.fstat(fd, &st) == 0)
                free = std::clamp<qint64>(st.st_size - *offset, 0, qint64(count));
            const qint64 needed = qint64(count) - free;
            // A write fails only when not one byte can go through: something is needed, no room is
            // left and nothing overwrites old bytes. Example: a partial write with room 10 lets 10
            // of 25 bytes through, and the next write fails once with EIO.
            if (needed > 0 && fault->room <= 0 && free == 0) {
                // The one failure of a write that failed part-way; a full disk stays full.
                fault->spent = fault->kind == Kind::PartialWrite;
                return refuse(*fault);
            }
            const qint64 taken = std::min(needed, fault->room);
            fault->room -= taken;
            allowed = size_t(free + taken);
        }
    }
    return write(allowed);
}

ssize_t FaultyFileSystem::write(int fd, const void* bytes, size_t count)
{
    return guardedWrite(fd, count, std::nullopt, [&](size_t allowed) { return m_real.write(fd, bytes, allowed); });
}

ssize_t FaultyFileSystem::pwrite(int fd, const void* bytes, size_t count, off_t offset)
{
    return guardedWrite(fd, count, offset, [&](size_t allowed) { return m_real.pwrite(fd, bytes, allowed, offset); });
}

// Status and mode changes by descriptor pass straight through; no fault strikes them.
int FaultyFileSystem::fstat(int fd, struct stat* status)
{
    return m_real.fstat(fd, status);
}

int FaultyFileSystem::ftruncate(int fd, off_t length)
{
    return int(guarded(openPathOf(fd), Operation::Truncate, [&] { return ssize_t(m_real.ftruncate(fd, length)); }));
}

int FaultyFileSystem::fdatasync(int fd)
{
    return int(guarded(openPathOf(fd), Operation::Sync, [&] { return ssize_t(m_real.fdatasync(fd)); }));
}

int FaultyFileSystem::fchmod(int fd, mode_t mode)
{
    return m_real.fchmod(fd, mode);
}

int FaultyFileSystem::stat(const QString& path, struct stat* status)
{
    QString realPath;
    {
        std::lock_guard lock(m_mutex);
        // A pipe in place answers with the pipe's own status, so the path shows as a FIFO; device
        // and directory placements are answered by the stat of realPath.
        if (placeOf(path, realPath) == Place::Pipe)
            return m_real.fstat(pipeReadEnd(), status);
    }
    return m_real.stat(realPath, status);
}

int FaultyFileSystem::lstat(const QString& path, struct stat* status)
{
    QString realPath;
    {
        std::lock_guard lock(m_mutex);
        if (placeOf(path, realPath) == Place::Pipe)
            return m_real.fstat(pipeReadEnd(), status);
    }
    return m_real.lstat(realPath, status);
}

int FaultyFileSystem::mayWrite(const QString& path)
{
    QString realPath;
    {
        std::lock_guard lock(m_mutex);
        // Faults that would refuse a writing open refuse this check too.
        if (const Fault* fault = faultFor(path, Operation::OpenToWrite))
            return refuse(*fault);
        // The user made the pipe, and may write it.
        if (placeOf(path, realPath) == Place::Pipe)
            return 0;
    }
    return m_real.mayWrite(realPath);
}

int FaultyFileSystem::rename(const QString& from, const QString& to)
{
    {
        std::lock_guard lock(m_mutex);
        // A fault on either name refuses the rename; only the destination is checked for a
        // directory in its place.
        for (const QString& path : {from, to}) {
            if (const Fault* fault = faultFor(path, Operation::Rename))
                return refuse(*fault);
        }
        QString realPath;
        if (placeOf(to, realPath) == Place::Directory) {
            errno = EISDIR;
            return -1;
        }
    }
    return m_real.rename(from, to);
}

int FaultyFileSystem::unlink(const QString& path)
{
    {
        std::lock_guard lock(m_mutex);
        if (const Fault* fault = faultFor(path, Operation::Remove))
            return refuse(*fault);
        QString realPath;
        if (placeOf(path, realPath) == Place::Directory) {
            errno = EISDIR;
            return -1;
        }
    }
    // The real unlink gets the path as given, even where placeOf would have changed realPath.
    return m_real.unlink(path);
}

}  // namespace kelvora::test
