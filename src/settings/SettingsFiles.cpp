#include "SettingsFiles.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kelvora {

SettingsFiles::SettingsFiles(QString programDir)
    : m_dir(std::move(programDir))
{
}

QString SettingsFiles::zonePath() const
{
    return QDir(m_dir).filePath(QString::fromLatin1(kZoneFile));
}

QString SettingsFiles::longitudePath() const
{
    return QDir(m_dir).filePath(QString::fromLatin1(kLongitudeFile));
}

std::optional<int> SettingsFiles::readZone() const
{
    const std::optional<QByteArray> line = readFirstLine(zonePath());
    if (!line)
        return std::nullopt;
    return parseZoneIndex(*line);
}

std::optional<QByteArray> SettingsFiles::readLongitude() const
{
    const std::optional<QByteArray> line = readFirstLine(longitudePath());
    if (!line)
        return std::nullopt;
    return parseLongitudeField(*line);
}

bool SettingsFiles::writeZone(int index) const
{
    if (index < 0 || index > 9)
        return false;
    return replaceFileAtomically(zonePath(), zoneLine(index));
}

bool SettingsFiles::writeLongitude(QByteArrayView text) const
{
    return replaceFileAtomically(longitudePath(), longitudeLine(text));
}

QByteArray zoneLine(int index)
{
    // A number written as a line: a blank in place of the sign, the digits, one blank.
    QByteArray line(" ");
    line += QByteArray::number(index);
    line += " \r\n";
    return line;
}

QByteArray longitudeLine(QByteArrayView text)
{
    QByteArray line = text.toByteArray();
    line += "\r\n";
    return line;
}

std::optional<int> parseZoneIndex(QByteArrayView line)
{
    qsizetype i = 0;
    while (i < line.size() && line[i] == ' ')
        ++i;
    qsizetype end = i;
    while (end < line.size() && line[end] != ' ' && line[end] != ',' && line[end] != '\r'
           && line[end] != '\n')
        ++end;
    if (end == i)
        return std::nullopt;

    const char* first = line.data() + i;
    const char* last = line.data() + end;
    if (*first == '+')
        ++first;
    double value = 0.0;
    const auto res = std::from_chars(first, last, value, std::chars_format::fixed);
    if (res.ec != std::errc() || res.ptr != last || !std::isfinite(value))
        return std::nullopt;
    if (value != std::floor(value) || value < 0.0 || value > 9.0)
        return std::nullopt;
    return static_cast<int>(value);
}

QByteArray parseLongitudeField(QByteArrayView line)
{
    qsizetype i = 0;
    while (i < line.size() && line[i] == ' ')
        ++i;
    qsizetype end = i;
    while (end < line.size() && line[end] != ',' && line[end] != '\r' && line[end] != '\n')
        ++end;
    return line.sliced(i, end - i).toByteArray();
}

std::optional<QByteArray> readFirstLine(const QString& path, qsizetype maxBytes)
{
    // Plain POSIX calls: a pipe in the file's place must not block the clock, and a file of
    // any size costs one small read.
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return std::nullopt;

    std::optional<QByteArray> result;
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
        QByteArray bytes(maxBytes, Qt::Uninitialized);
        qsizetype got = 0;
        bool failed = false;
        while (got < maxBytes) {
            const ssize_t n = ::read(fd, bytes.data() + got, static_cast<size_t>(maxBytes - got));
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0) {
                failed = true;
                break;
            }
            if (n == 0)
                break;
            got += n;
            if (bytes.left(got).contains('\n'))
                break;
        }
        if (!failed) {
            bytes.truncate(got);
            const qsizetype lineEnd = bytes.indexOf('\n');
            if (lineEnd >= 0)
                bytes.truncate(lineEnd);
            if (bytes.endsWith('\r'))
                bytes.chop(1);
            result = std::move(bytes);
        }
    }
    ::close(fd);
    return result;
}

bool replaceFileAtomically(const QString& path, QByteArrayView bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (file.write(bytes.data(), bytes.size()) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

}  // namespace kelvora
