#include "EventLogFile.h"

#include "settings/SettingsFiles.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kelvora {

namespace {

constexpr QByteArrayView kCrLf{"\r\n"};
constexpr QByteArrayView kEndEvent{
    "---------------------------- End Event ----------------------------"};

// The log is read in pieces of this size.
constexpr qsizetype kReadPiece = 256 * 1024;

// A label text as record bytes. The texts are ASCII; a double quote, which no clock text
// holds, would end the item early, so it is written as an apostrophe.
void appendText(QByteArray& out, const QString& text)
{
    QByteArray bytes = text.toLatin1();
    bytes.replace('"', '\'');
    out += bytes;
}

QString reasonFor(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// Empty when the open file is a regular one; otherwise why it cannot serve as the log.
QString checkRegularFile(int fd, struct stat& st)
{
    if (::fstat(fd, &st) != 0)
        return reasonFor(errno);
    if (!S_ISREG(st.st_mode))
        return QStringLiteral("it is not a regular file");
    return {};
}

bool endsLine(char c)
{
    return c == '\r' || c == '\n';
}

}  // namespace

QByteArray eventRecord(const EventTexts& t)
{
    QByteArray record;
    record.reserve(256);
    record += "Event: ";
    appendText(record, t.localDate);
    record += "  ";
    appendText(record, t.localTime);
    record += "  ";
    appendText(record, t.localHours);
    record += kCrLf;
    appendText(record, t.utcDate);
    record += "  ";
    appendText(record, t.utcTime);
    record += "  ";
    appendText(record, t.utcHours);
    record += kCrLf;
    appendText(record, t.julianDate);
    record += kCrLf;
    appendText(record, t.greenwich);
    record += kCrLf;
    appendText(record, t.localSidereal);
    record += kCrLf;
    record += kEndEvent;
    record += kCrLf;
    record += kCrLf;
    return record;
}

QByteArray quotedItem(QByteArrayView text)
{
    QByteArray item;
    item.reserve(text.size() + 4);
    item += '"';
    item += text;
    item += '"';
    item += kCrLf;
    return item;
}

// --- Reading ------------------------------------------------------------------------------

void ItemReader::feed(QByteArrayView bytes, QByteArray& out)
{
    const char* const data = bytes.data();
    const qsizetype size = bytes.size();
    qsizetype i = 0;
    if (size == 0)
        return;
    if (m_pendingQuote) {
        m_pendingQuote = false;
        if (endsLine(data[0]))
            m_inItem = false;
    }
    while (i < size) {
        const auto* quote = static_cast<const char*>(std::memchr(data + i, '"', static_cast<size_t>(size - i)));
        if (!m_inItem) {
            // Outside an item everything up to the next quote is skipped; that quote opens one.
            if (!quote)
                return;
            i = quote - data + 1;
            m_inItem = true;
            continue;
        }
        const qsizetype end = quote ? quote - data : size;
        out.append(data + i, end - i);
        if (!quote)
            return;
        i = end + 1;
        if (i == size) {
            m_pendingQuote = true;
            return;
        }
        // A quote that ends its line closes the item; one in mid-line opens the next item.
        if (endsLine(data[i]))
            m_inItem = false;
    }
}

void ItemReader::finish()
{
    m_pendingQuote = false;
    m_inItem = false;
}

QByteArray joinItems(QByteArrayView fileBytes)
{
    QByteArray out;
    out.reserve(fileBytes.size());
    ItemReader reader;
    reader.feed(fileBytes, out);
    reader.finish();
    return out;
}

// --- The file -----------------------------------------------------------------------------

EventLogFile::EventLogFile(const QString& programDir)
    : m_path(QDir(programDir).filePath(QString::fromLatin1(kFileName)))
{
}

FileResult EventLogFile::append(QByteArrayView record) const
{
    const QByteArray item = quotedItem(record);
    const QByteArray name = QFile::encodeName(m_path);
    // Non-blocking, so that a pipe put in the log's place cannot hang the window.
    const int fd = ::open(name.constData(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0666);
    if (fd < 0)
        return FileResult::failure(reasonFor(errno));

    struct stat st {};
    if (const QString reason = checkRegularFile(fd, st); !reason.isEmpty()) {
        ::close(fd);
        return FileResult::failure(reason);
    }

    // One write normally takes the whole item; a short one is continued, and a failure cuts
    // the file back to where the item began.
    qsizetype written = 0;
    while (written < item.size()) {
        const ssize_t n = ::write(fd, item.constData() + written, static_cast<size_t>(item.size() - written));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            const int error = n < 0 ? errno : ENOSPC;
            QString reason = reasonFor(error);
            if (written > 0 && ::ftruncate(fd, st.st_size) != 0)
                reason += QStringLiteral("; the end of the file may hold part of this record");
            ::close(fd);
            return FileResult::failure(reason);
        }
        written += n;
    }
    if (::close(fd) != 0)
        return FileResult::failure(reasonFor(errno));
    return {};
}

FileResult EventLogFile::clear() const
{
    if (replaceFileAtomically(m_path, kClearedBytes))
        return {};
    return FileResult::failure(QStringLiteral("it could not be replaced"));
}

EventLogFile::ReadResult EventLogFile::read(const std::function<void(QByteArrayView)>& sink) const
{
    const QByteArray name = QFile::encodeName(m_path);
    const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) {
        if (errno == ENOENT)
            return {ReadStatus::Missing, {}};
        return {ReadStatus::Failed, reasonFor(errno)};
    }
    struct stat st {};
    if (const QString reason = checkRegularFile(fd, st); !reason.isEmpty()) {
        ::close(fd);
        return {ReadStatus::Failed, reason};
    }

    ReadResult result;
    ItemReader reader;
    QByteArray piece(kReadPiece, Qt::Uninitialized);
    QByteArray text;
    text.reserve(kReadPiece);
    for (;;) {
        const ssize_t n = ::read(fd, piece.data(), static_cast<size_t>(kReadPiece));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            result = {ReadStatus::Failed, reasonFor(errno)};
            break;
        }
        if (n == 0)
            break;
        text.resize(0);
        reader.feed(QByteArrayView(piece.constData(), n), text);
        if (!text.isEmpty())
            sink(text);
    }
    reader.finish();
    ::close(fd);
    return result;
}

}  // namespace kelvora
