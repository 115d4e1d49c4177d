#include "stores/WaitingEvents.h"

#include "formats/EventLogRecord.h"
#include "formats/WaitingRecords.h"
#include "platform/Files.h"
#include "stores/DataFolder.h"
#include "stores/EventLogFile.h"

#include <QDir>

#include <optional>

namespace kelvora {

namespace {

constexpr qsizetype kReadPiece = 64 * 1024;

// The whole of a regular file; Missing and Failed as readInPieces tells them.
struct WholeFile {
    PieceReadResult::Status status = PieceReadResult::Status::Read;
    QString error;
    QByteArray bytes;
};

WholeFile readWhole(const QString& path)
{
    WholeFile file;
    const PieceReadResult result = readInPieces(path, kReadPiece, [&](QByteArrayView piece) { file.bytes += piece; });
    file.status = result.status;
    file.error = result.error;
    return file;
}

// The log's length as the mark holds it: decimal digits and a line end.
std::optional<qint64> readMark(const QString& path)
{
    const std::optional<QByteArray> line = readFirstLine(path, 32);
    if (!line)
        return std::nullopt;
    return parseMoveMark(*line);
}

qint64 regularFileSize(const QString& path)
{
    const std::optional<FileStatus> status = fileStatus(path);
    return status && status->kind == FileStatus::Kind::Regular ? status->size : 0;
}

// Bytes of the log from offset on, at most count of them.
QByteArray readLogRange(const QString& path, qint64 offset, qint64 count)
{
    return readRange(path, offset, count).value_or(QByteArray());
}

}  // namespace

WaitingEvents::WaitingEvents(const QString& dataDir)
    : m_path(storedPath(dataDir, kFileName))
    , m_logPath(storedPath(dataDir, EventLogFile::kFileName))
    , m_markPath(storedPath(dataDir, kMoveMarkName))
{
}

FileResult WaitingEvents::append(QByteArrayView record) const
{
    const FileResult result = appendToFile(m_path, quotedItem(record));
    // A file left empty by a write that failed (a full disk) holds nothing that waits.
    if (!result.ok) {
        const std::optional<FileStatus> left = fileStatus(m_path);
        if (left && left->kind == FileStatus::Kind::Regular && left->size == 0)
            removeFile(m_path);
    }
    return result;
}

int WaitingEvents::count() const
{
    ItemReader reader;
    QByteArray text;
    const PieceReadResult result = readInPieces(m_path, kReadPiece, [&](QByteArrayView piece) {
        text.resize(0);
        reader.feed(piece, text);
    });
    reader.finish();
    return result.status == PieceReadResult::Status::Read ? reader.items() : 0;
}

FileResult WaitingEvents::moveIntoLog() const
{
    const WholeFile waiting = readWhole(m_path);
    if (waiting.status == PieceReadResult::Status::Missing) {
        removeFile(m_markPath);
        return {};
    }
    if (waiting.status == PieceReadResult::Status::Failed)
        return FileResult::failure(waiting.error);
    const QByteArray records = closedItems(waiting.bytes);

    qint64 logLength = regularFileSize(m_logPath);
    // A move cut short: the mark holds the log's length from before it.
    if (const std::optional<qint64> marked = readMark(m_markPath); marked && *marked <= logLength) {
        const QByteArray moved = readLogRange(m_logPath, *marked, records.size());
        if (!records.isEmpty() && moved == records) {
            // They reached the log; only the waiting file was left behind.
            if (!removeFile(m_path).ok)
                return FileResult::failure(QStringLiteral("%1 cannot be removed").arg(QDir::toNativeSeparators(m_path)));
            removeFile(m_markPath);
            return {};
        }
        if (logLength - *marked == moved.size() && records.startsWith(moved)) {
            // Part of them reached the log, and nothing after them: that part goes again.
            if (!moved.isEmpty()) {
                if (const FileResult cut = cutFile(m_logPath, *marked); !cut.ok)
                    return cut;
            }
            logLength = *marked;
        }
    }
    if (records.isEmpty()) {
        removeFile(m_path);
        removeFile(m_markPath);
        return {};
    }

    if (const FileResult marked = replaceFile(m_markPath, moveMarkLine(logLength)); !marked.ok)
        return marked;
    if (const FileResult appended = appendToFile(m_logPath, records); !appended.ok) {
        // The log was cut back to its old length: the records still wait, and nothing is moved.
        removeFile(m_markPath);
        return appended;
    }
    // Where the waiting file cannot go, the mark stays, and the next move removes the file
    // without appending its records again.
    if (!removeFile(m_path).ok)
        return {};
    removeFile(m_markPath);
    return {};
}

}  // namespace kelvora
