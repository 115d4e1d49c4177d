/*
 * Reads and writes the latitude file and the targets file in the data directory. Reading goes
 * through the latitude-line and targets-file parsers, and writing goes through their formatters
 * and replaceFile, whose FileResult is passed back to the caller. readTargets also fills
 * notWritable with the reason the targets file must not be written back: either it could not be
 * read, or it was cut at kTargetsMaxBytes.
 */
#include "sky/SkyFiles.h"

#include "formats/LatitudeLine.h"
#include "formats/TargetsFile.h"

#include <QDir>

namespace kelvora {

SkyFiles::SkyFiles(QString dataDir)
    : m_dir(std::move(dataDir))
{
}

QString SkyFiles::latitudePath() const
{
    // The path is built again from m_dir on every call, and nothing is cached.
    return QDir(m_dir).filePath(QString::fromLatin1(kLatitudeFile));
}

QString SkyFiles::targetsPath() const
{
    return QDir(m_dir).filePath(QString::fromLatin1(kTargetsFile));
}

std::optional<double> SkyFiles::readLatitude() const
{
    const std::optional<QByteArray> line = readFirstLine(latitudePath());
    if (!line)
        return std::nullopt;
    // Without a first line there is no latitude. With a line, the parser decides, and it can still
    // give none.
    return clock::parseLatitudeLine(std::string_view(line->constData(), static_cast<size_t>(line->size())));
}

FileResult SkyFiles::writeLatitude(double degrees) const
{
    QByteArray line = QByteArray::fromStdString(clock::latitudeLine(degrees));
    line += "\r\n";
    return replaceFile(latitudePath(), line);
}

SkyFiles::TargetsRead SkyFiles::readTargets() const
{
    TargetsRead read;
    QByteArray bytes;
    bool cut = false;
    const PieceReadResult result = readInPieces(targetsPath(), 64 * 1024, [&](QByteArrayView piece) {
        // Once bytes holds kTargetsMaxBytes, room is 0. Each later piece is then cut to nothing,
        // but it still sets cut.
        const qsizetype room = kTargetsMaxBytes - bytes.size();
        if (piece.size() > room) {
            cut = true;
            piece = piece.first(room);
        }
        bytes.append(piece);
    });
    switch (result.status) {
    case PieceReadResult::Status::Missing:
        // A missing file reads as an empty list with no notWritable reason, so the window may
        // write it.
        return read;
    case PieceReadResult::Status::Failed:
        read.notWritable = QStringLiteral("\"Targets\" could not be read (%1), so it is left as it is.")
                               .arg(result.error);
        return read;
    case PieceReadResult::Status::Read:
        break;
    }
    if (cut) {
        // The last line may be cut short: it is left out rather than shown damaged.
        const qsizetype lastEnd = bytes.lastIndexOf('\n');
        // If the kept bytes are "A\nB\nC", the line "C" is dropped and "A\nB\n" stays. If they
        // hold no newline at all, nothing stays. A last line whose newline fell past the limit is
        // dropped too.
        bytes.truncate(lastEnd < 0 ? 0 : lastEnd + 1);
        read.notWritable = QStringLiteral("\"Targets\" is larger than %1 KB: its first part is shown, "
                                          "and the file is left as it is.")
                               .arg(kTargetsMaxBytes / 1024);
    }
    read.lines = clock::parseTargetsFile(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
    return read;
}

FileResult SkyFiles::writeTargets(const std::vector<clock::TargetLine>& lines) const
{
    return replaceFile(targetsPath(), QByteArray::fromStdString(clock::targetsFileText(lines)));
}

}  // namespace kelvora
