/*
 * Stores the event log as quoted items: append() writes one record as one item, clear() resets the
 * file to a single empty item, and read() streams the joined item texts to a callback. Only the
 * path is held between calls.
 */
#include "stores/EventLogFile.h"

#include "formats/EventLogRecord.h"
#include "platform/Files.h"
#include "stores/DataFolder.h"

namespace kelvora {

namespace {

// The log is read in pieces of this size.
constexpr qsizetype kReadPiece = 256 * 1024;

}  // namespace

EventLogFile::EventLogFile(const QString& dataDir)
    : m_path(storedPath(dataDir, kFileName))
{
}

FileResult EventLogFile::append(QByteArrayView record) const
{
    return appendToFile(m_path, quotedItem(record));
}

FileResult EventLogFile::clear() const
{
    return replaceFile(m_path, kClearedBytes);
}

EventLogFile::ReadResult EventLogFile::read(const std::function<void(QByteArrayView)>& sink) const
{
    ItemReader reader;
    QByteArray text;
    text.reserve(kReadPiece);
    const PieceReadResult result = readInPieces(m_path, kReadPiece, [&](QByteArrayView piece) {
        // One buffer is reused for every piece, emptied rather than reallocated. Only a piece that
        // yields item text reaches the sink.
        text.resize(0);
        reader.feed(piece, text);
        if (!text.isEmpty())
            sink(text);
    });
    reader.finish();
    switch (result.status) {
    case PieceReadResult::Status::Missing:
        return {ReadStatus::Missing, {}};
    case PieceReadResult::Status::Failed:
        return {ReadStatus::Failed, result.error};
    case PieceReadResult::Status::Read:
        break;
    }
    return {};
}

}  // namespace kelvora
