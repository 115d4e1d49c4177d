#pragma once

// A file system for tests that passes every call to the system's and puts the faults a test
// asks for in their way: a full disk, a read-only file system, a refusal, a device, a directory
// or a pipe in a file's place, a write that fails part-way. Installed for the life of the
// object, so every failure branch of the file helpers runs on any machine, as any user.

#include "platform/FileSystem.h"

#include <QString>

#include <functional>
#include <initializer_list>
#include <map>
#include <mutex>
#include <optional>
#include <vector>

namespace kelvora::test {

class FaultyFileSystem final : public FileSystem {
public:
    enum class Kind {
        FullDisk,            // writes fail with ENOSPC once `room` bytes are taken
        ReadOnlyFileSystem,  // opening for writing, creating, renaming, removing, cutting: EROFS
        PermissionDenied,    // the same calls refused with EACCES (a read-only file)
        ReadOnlyFolder,      // EACCES for making, renaming and removing files; files already
                             // there may still be written (a folder the user may not change)
        DeviceInPlace,       // the path is a character device (the system's null device)
        DirectoryInPlace,    // the path is a directory (its own folder)
        PipeInPlace,         // the path is a named pipe (FIFO) that no program has open: opened
                             // without blocking, it reads as ended and takes no writer (ENXIO);
                             // an open that would block on it fails the test
        PartialWrite,        // writes take `room` bytes, then one write fails with EIO and the
                             // fault is spent
    };
    // The calls a fault can be limited to.
    enum class Operation { OpenToRead, OpenToWrite, Read, Write, Sync, Truncate, Rename, Remove };

    struct Fault {
        Kind kind = Kind::FullDisk;
        // The file it strikes, with the temporary files a replacement makes beside it; empty
        // for every file.
        QString path;
        // The one call it strikes; none for every call of its kind.
        std::optional<Operation> operation;
        // FullDisk and PartialWrite: the bytes still taken before writes fail, in all. On a
        // full disk, bytes written over a file's old ones need no room.
        qint64 room = 0;
        bool spent = false;
    };

    FaultyFileSystem();
    ~FaultyFileSystem() override;

    // Adds a fault; faults added earlier stay.
    void add(const Fault& fault);
    void add(Kind kind, const QString& path = {}, std::optional<Operation> operation = {}, qint64 room = 0)
    {
        add(Fault{kind, path, operation, room, false});
    }
    void clear();

    // How many calls a fault struck so far: a test that expects a fault to be met checks it.
    int strikes() const;

    static const char* nameOf(Kind kind);

    int open(const QString& path, int flags, mode_t mode) override;
    int close(int fd) override;
    ssize_t read(int fd, void* buffer, size_t count) override;
    ssize_t pread(int fd, void* buffer, size_t count, off_t offset) override;
    ssize_t write(int fd, const void* bytes, size_t count) override;
    ssize_t pwrite(int fd, const void* bytes, size_t count, off_t offset) override;
    int fstat(int fd, struct stat* status) override;
    int ftruncate(int fd, off_t length) override;
    int fdatasync(int fd) override;
    int fchmod(int fd, mode_t mode) override;
    int stat(const QString& path, struct stat* status) override;
    int lstat(const QString& path, struct stat* status) override;
    int mayWrite(const QString& path) override;
    int rename(const QString& from, const QString& to) override;
    int unlink(const QString& path) override;

private:
    enum class Place { Own, Device, Directory, Pipe };
    // The fault that strikes this call of a path, if any (the mutex held).
    // creating: an open that would make a new file.
    Fault* faultFor(const QString& path, Operation operation, bool creating = false);
    // Sets errno to the fault's error and counts the strike; -1.
    int refuse(const Fault& fault);
    // What stands at a path: its own file, or a device, a directory or a pipe put in its place.
    Place placeOf(const QString& path, QString& realPath);
    // The read end of a pipe whose write end is closed: what a named pipe without a writer
    // gives the program that opens it (made at the first pipe fault, closed with the object).
    int pipeReadEnd();
    // An open of a path with a pipe in its place (the mutex held).
    int openPipe(const QString& path, int flags);
    // The path an open descriptor was opened by (pathOf: the mutex held).
    QString pathOf(int fd);
    QString openPathOf(int fd);
    // offset: where a positioned write begins; none for a write at the end.
    ssize_t guardedWrite(int fd, size_t count, std::optional<off_t> offset,
                         const std::function<ssize_t(size_t)>& write);
    // A call of a path that a fault may refuse: -1 with errno set, or the call's own answer.
    ssize_t guarded(const QString& path, Operation operation, const std::function<ssize_t()>& call);

    FileSystem& m_real;
    mutable std::mutex m_mutex;
    std::vector<Fault> m_faults;
    std::map<int, QString> m_openPaths;
    int m_strikes = 0;
    int m_pipeReadEnd = -1;
    FileSystemScope m_scope;
};

}  // namespace kelvora::test
