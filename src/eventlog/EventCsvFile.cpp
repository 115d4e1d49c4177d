#include "eventlog/EventCsvFile.h"

#include "clock/EventStamp.h"

#include <QDir>
#include <QFileInfo>

namespace kelvora {

namespace {

QByteArray header()
{
    return QByteArray::fromStdString(clock::eventCsvHeader());
}

}  // namespace

EventCsvFile::EventCsvFile(const QString& dataDir)
    : m_path(QDir(dataDir).filePath(QString::fromLatin1(kFileName)))
{
}

FileResult EventCsvFile::append(const QByteArray& line) const
{
    return appendLineToFile(m_path, line, header());
}

FileResult EventCsvFile::clear() const
{
    if (!QFileInfo::exists(m_path))
        return {};
    return replaceFile(m_path, header());
}

std::optional<QByteArray> EventCsvFile::readAll() const
{
    QByteArray bytes;
    const PieceReadResult result
        = readInPieces(m_path, 64 * 1024, [&](QByteArrayView piece) { bytes.append(piece.data(), piece.size()); });
    if (result.status != PieceReadResult::Status::Read)
        return std::nullopt;
    return bytes;
}

}  // namespace kelvora
