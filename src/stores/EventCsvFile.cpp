/*
 * Keeps a CSV copy of the captures beside the event log, with only its path held, so every call
 * sees the file as it is now. layout() reads the first line to tell which known header, and so
 * which column layout, the existing lines use. append() hands each line to appendLineToFile
 * together with the newest header. clear() and clearBefore() rewrite the file down to its header,
 * and clearBefore() may keep a tail of lines from a byte offset. moveAside() renames the file to a
 * dated name.
 */
#include "stores/EventCsvFile.h"

#include "formats/EventCsv.h"
#include "formats/Fields.h"
#include "platform/FileSystem.h"
#include "platform/Files.h"
#include "stores/DataFolder.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>

namespace kelvora {

namespace {

// Turns a layout's header text into the bytes the file helpers take.
QByteArray header(clock::EventCsvLayout layout)
{
    return QByteArray::fromStdString(clock::eventCsvHeader(layout));
}

// A header is one short line; this much holds any of them with room to spare.
constexpr qsizetype kHeaderBytes = 1024;

}  // namespace

EventCsvFile::EventCsvFile(const QString& dataDir)
    : m_path(storedPath(dataDir, kFileName))
{
}

clock::EventCsvLayout EventCsvFile::layout() const
{
    // Only the first kHeaderBytes bytes are examined; where no first line comes back, the newest
    // layout is assumed.
    const std::optional<QByteArray> first = readFirstLine(m_path, kHeaderBytes);
    if (!first)
        return clock::kNewestEventCsvLayout;
    // A first line matching no known header also counts as the newest layout.
    return clock::eventCsvLayoutOf(formats::viewOf(*first))
        .value_or(clock::kNewestEventCsvLayout);
}

FileResult EventCsvFile::append(const QByteArray& line) const
{
    // The header passed is always the newest layout's; layout() is not consulted here.
    return appendLineToFile(m_path, line, header(clock::kNewestEventCsvLayout));
}

FileResult EventCsvFile::clear() const
{
    // A missing file reports success and is not created.
    if (!fileStatus(m_path))
        return {};
    // The header of the file's own layout is written back, so an older file keeps the layout it
    // names.
    return replaceFile(m_path, header(layout()));
}

FileResult EventCsvFile::clearBefore(qint64& keptFrom) const
{
    const std::optional<QByteArray> bytes = readAll();
    // A readable file with keptFrom 0 keeps every line: nothing is written and keptFrom stays 0.
    if (bytes && keptFrom == 0)
        return {};
    // Byte length of the header line; 0 when there is no file or no known header, which forces a
    // full clear below.
    const auto headerEnd = static_cast<qsizetype>(
        bytes ? clock::eventCsvHeaderLength(formats::viewOf(*bytes))
              : 0);
    // A tail is kept only when it starts at or after the header and before the end. For example, a
    // 40-byte header in a 200-byte file with keptFrom 120 keeps bytes 120 to 199.
    const bool keepsLines = bytes && headerEnd > 0 && headerEnd <= keptFrom && keptFrom < bytes->size();
    const QByteArray kept = keepsLines ? bytes->mid(keptFrom) : QByteArray();
    const FileResult result = keepsLines ? replaceFile(m_path, bytes->left(headerEnd) + kept) : clear();
    // Here keptFrom becomes where the kept lines now begin. In the example the new length 120
    // minus the 80 kept bytes gives 40, the header's end. After a full clear the tail is empty, so
    // keptFrom becomes the whole length.
    if (result.ok)
        keptFrom = length() - kept.size();
    return result;
}

bool EventCsvFile::exists() const
{
    return fileStatus(m_path).has_value();
}

qint64 EventCsvFile::length() const
{
    const std::optional<FileStatus> status = fileStatus(m_path);
    // A directory or other non-regular path counts as length 0.
    return status && status->kind == FileStatus::Kind::Regular ? status->size : 0;
}

std::optional<QByteArray> EventCsvFile::readAll() const
{
    QByteArray bytes;
    // Joins 64 KiB pieces in memory; the whole file is held at once, with no size cap.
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
    // The bare name is tried first, then "-2" up to "-999". A path of any kind that already exists
    // counts as taken.
    for (int number = 1; number < 1000; ++number) {
        const QString name = stem + (number > 1 ? QStringLiteral("-%1").arg(number) : QString()) + QStringLiteral(".csv");
        const QString target = dir.filePath(name);
        if (fileStatus(target))
            continue;
        // The reason comes from errno after the failed rename; no further name is tried.
        if (fileSystem().rename(m_path, target) != 0)
            return {FileResult::failure(reasonFor(errno)), {}};
        return {{}, name};
    }
    // All 999 names are taken, so the reason given is EEXIST's and nothing is renamed.
    return {FileResult::failure(reasonFor(EEXIST)), {}};
}

}  // namespace kelvora
