/*
 * Reads, appends to and rewrites the "Reaction" file in the data directory. read() gathers the
 * file in 64 KB pieces up to kMaxBytes, drops a cut-short last line and parses the rest into
 * lines. A missing file gives no lines and no message; a failed read or an oversized file sets
 * notWritable. append adds one run as a CRLF-ended line, and write replaces the whole file with
 * the text of the given lines.
 */
#include "reaction/ReactionStore.h"

#include <QDir>

namespace kelvora {

ReactionStore::ReactionStore(QString dataDir)
    : m_dir(std::move(dataDir))
{
}

QString ReactionStore::path() const
{
    return QDir(m_dir).filePath(QString::fromLatin1(kFileName));
}

ReactionStore::Read ReactionStore::read() const
{
    Read read;
    QByteArray bytes;
    bool cut = false;
    const PieceReadResult result = readInPieces(path(), 64 * 1024, [&](QByteArrayView piece) {
        // Once bytes holds kMaxBytes, room is zero, so every later piece is cut to nothing while
        // cut stays set.
        const qsizetype room = kMaxBytes - bytes.size();
        if (piece.size() > room) {
            cut = true;
            piece = piece.first(room);
        }
        bytes.append(piece);
    });
    switch (result.status) {
    case PieceReadResult::Status::Missing:
        return read;
    case PieceReadResult::Status::Failed:
        // The message is what later keeps the window from rewriting the file.
        read.notWritable =
            QStringLiteral("\"Reaction\" could not be read (%1), so it is left as it is.").arg(result.error);
        return read;
    case PieceReadResult::Status::Read:
        break;
    }
    if (cut) {
        // The last line may be cut short: it is left out rather than shown damaged.
        const qsizetype lastEnd = bytes.lastIndexOf('\n');
        // For kept bytes ending "...\nabc", the part up to and including that newline stays; with
        // no newline at all, nothing is kept.
        bytes.truncate(lastEnd < 0 ? 0 : lastEnd + 1);
        read.notWritable = QStringLiteral("\"Reaction\" is larger than %1 KB: its first part is shown, and the "
                                          "file is left as it is.")
                               .arg(kMaxBytes / 1024);
    }
    read.lines = clock::parseReactionFile(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
    return read;
}

FileResult ReactionStore::append(const clock::ReactionRun& run) const
{
    // Each appended run ends in CRLF, so the next append starts on a line of its own.
    const QByteArray line = QByteArray::fromStdString(clock::reactionFileLine(run)) + "\r\n";
    return appendLineToFile(path(), line, {});
}

FileResult ReactionStore::write(const std::vector<clock::ReactionLine>& lines) const
{
    return replaceFile(path(), QByteArray::fromStdString(clock::reactionFileText(lines)));
}

}  // namespace kelvora
