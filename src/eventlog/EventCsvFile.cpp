#include "eventlog/EventCsvFile.h"

#include "formats/EventCsv.h"
#include "platform/FileSystem.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>

namespace kelvora {

namespace {

QByteArray header(clock::EventCsvLayout layout)
{
    return QByteArray::fromStdString(clock::eventCsvHeader(layout));
}

// A header is one short line; this much holds any of them with room to spare.
constexpr qsizetype kHeaderBytes = 1024;

}  // namespace

EventCsvFile::EventCsvFile(const QString& dataDir)
    : m_path(QDir(dataDir).filePath(QString::fromLatin1(kFileName)))
{
}

clock::EventCsvLayout EventCsvFile::layout() const
{
    const std::optional<QByteArray> first = readFirstLine(m_path, kHeaderBytes);
    if (!first)
        return clock::kNewestEventCsvLayout;
    return clock::eventCsvLayoutOf(std::string_view(first->constData(), static_cast<size_t>(first->size())))
        .value_or(clock::kNewestEventCsvLayout);
}

FileResult EventCsvFile::append(const QByteArray& line) const
{
    return appendLineToFile(m_path, line, header(clock::kNewestEventCsvLayout));
}

FileResult EventCsvFile::clear() const
{
    if (!fileStatus(m_path))
        return {};
    return replaceFile(m_path, header(layout()));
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

EventCsvFile::MovedAside EventCsvFile::moveAside(const QDate& date) const
{
    const QDir dir = QFileInfo(m_path).dir();
    const QString stem = QStringLiteral("EventLog-") + date.toString(Qt::ISODate);
    for (int number = 1; number < 1000; ++number) {
        const QString name = stem + (number > 1 ? QStringLiteral("-%1").arg(number) : QString()) + QStringLiteral(".csv");
        const QString target = dir.filePath(name);
        if (fileStatus(target))
            continue;
        if (fileSystem().rename(m_path, target) != 0)
            return {FileResult::failure(reasonFor(errno)), {}};
        return {{}, name};
    }
    return {FileResult::failure(reasonFor(EEXIST)), {}};
}

}  // namespace kelvora
