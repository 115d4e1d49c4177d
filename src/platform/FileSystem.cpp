#include "platform/FileSystem.h"

#include <QFile>

#include <atomic>
#include <fcntl.h>
#include <unistd.h>

namespace kelvora {

namespace {

QByteArray native(const QString& path)
{
    return QFile::encodeName(path);
}

class SystemFileSystem final : public FileSystem {
public:
    int open(const QString& path, int flags, mode_t mode) override { return ::open(native(path).constData(), flags, mode); }
    int close(int fd) override { return ::close(fd); }
    ssize_t read(int fd, void* buffer, size_t count) override { return ::read(fd, buffer, count); }
    ssize_t pread(int fd, void* buffer, size_t count, off_t offset) override
    {
        return ::pread(fd, buffer, count, offset);
    }
    ssize_t write(int fd, const void* bytes, size_t count) override { return ::write(fd, bytes, count); }
    ssize_t pwrite(int fd, const void* bytes, size_t count, off_t offset) override
    {
        return ::pwrite(fd, bytes, count, offset);
    }
    int fstat(int fd, struct stat* status) override { return ::fstat(fd, status); }
    int ftruncate(int fd, off_t length) override { return ::ftruncate(fd, length); }
    int fdatasync(int fd) override { return ::fdatasync(fd); }
    int fchmod(int fd, mode_t mode) override { return ::fchmod(fd, mode); }
    int stat(const QString& path, struct stat* status) override { return ::stat(native(path).constData(), status); }
    int lstat(const QString& path, struct stat* status) override { return ::lstat(native(path).constData(), status); }
    int mayWrite(const QString& path) override { return ::access(native(path).constData(), W_OK); }
    int rename(const QString& from, const QString& to) override
    {
        return ::rename(native(from).constData(), native(to).constData());
    }
    int unlink(const QString& path) override { return ::unlink(native(path).constData()); }
};

std::atomic<FileSystem*> g_current{nullptr};

}  // namespace

FileSystem& systemFileSystem()
{
    static SystemFileSystem system;
    return system;
}

FileSystem& fileSystem()
{
    FileSystem* const current = g_current.load(std::memory_order_acquire);
    return current ? *current : systemFileSystem();
}

FileSystemScope::FileSystemScope(FileSystem& replacement)
    : m_previous(g_current.exchange(&replacement, std::memory_order_acq_rel))
{
}

FileSystemScope::~FileSystemScope()
{
    g_current.store(m_previous, std::memory_order_release);
}

}  // namespace kelvora
