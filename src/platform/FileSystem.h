#pragma once

#include <QString>

#include <sys/stat.h>
#include <sys/types.h>

namespace kelvora {

// The system calls the file helpers (platform/Files.h) make, behind one interface, so that a
// test can put a full disk, a read-only file system, a refusal or something else in a file's
// place without making one. Each call answers as the POSIX call of its name does: -1 (or a
// short count) with errno set. Paths are the program's own; descriptors are the system's.
class FileSystem {
public:
    virtual ~FileSystem() = default;

    virtual int open(const QString& path, int flags, mode_t mode) = 0;
    virtual int close(int fd) = 0;
    virtual ssize_t read(int fd, void* buffer, size_t count) = 0;
    virtual ssize_t pread(int fd, void* buffer, size_t count, off_t offset) = 0;
    virtual ssize_t write(int fd, const void* bytes, size_t count) = 0;
    virtual ssize_t pwrite(int fd, const void* bytes, size_t count, off_t offset) = 0;
    virtual int fstat(int fd, struct stat* status) = 0;
    virtual int ftruncate(int fd, off_t length) = 0;
    virtual int fdatasync(int fd) = 0;
    virtual int fchmod(int fd, mode_t mode) = 0;
    // Follows links, as stat(2) does; lstat tells the link itself.
    virtual int stat(const QString& path, struct stat* status) = 0;
    virtual int lstat(const QString& path, struct stat* status) = 0;
    // access(2) with W_OK: whether this user may write the file.
    virtual int mayWrite(const QString& path) = 0;
    virtual int rename(const QString& from, const QString& to) = 0;
    virtual int unlink(const QString& path) = 0;
};

// The system's own calls.
FileSystem& systemFileSystem();

// The file system the helpers use now: the system's, unless a FileSystemScope put another in
// its place.
FileSystem& fileSystem();

// Puts another file system in the helpers' way for the life of the object, and the one before
// it back after (tests: a fault-injecting double). Scopes nest; the file system must outlive
// its scope.
class FileSystemScope {
public:
    explicit FileSystemScope(FileSystem& replacement);
    ~FileSystemScope();
    FileSystemScope(const FileSystemScope&) = delete;
    FileSystemScope& operator=(const FileSystemScope&) = delete;

private:
    FileSystem* m_previous;
};

}  // namespace kelvora
