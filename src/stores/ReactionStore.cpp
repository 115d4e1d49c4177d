/*
 * Reads, appends to and rewrites the reaction-run file, rebuilding its path on each call. Reading
 * goes through readListFile with a 1 MiB cap, which fills notWritable when the file must not be
 * written back.
 */
#include "stores/ReactionStore.h"

#include "formats/Fields.h"
#include "platform/Files.h"
#include "stores/DataFolder.h"

namespace kelvora {

ReactionStore::ReactionStore(QString dataDir)
    : m_dir(std::move(dataDir))
{
}

QString ReactionStore::path() const
{
    return storedPath(m_dir, kFileName);
}

ReactionStore::Read ReactionStore::read() const
{
    Read read;
    const QByteArray bytes = readListFile(path(), kFileName, kMaxBytes, read.notWritable);
    read.lines = clock::parseReactionFile(formats::viewOf(bytes));
    return read;
}

FileResult ReactionStore::append(const clock::ReactionRun& run) const
{
    // Each run becomes one CR LF-ended line, and no header is passed to appendLineToFile.
    const QByteArray line = QByteArray::fromStdString(clock::reactionFileLine(run)) + "\r\n";
    return appendLineToFile(path(), line, {});
}

FileResult ReactionStore::write(const std::vector<clock::ReactionLine>& lines) const
{
    return replaceFile(path(), QByteArray::fromStdString(clock::reactionFileText(lines)));
}

}  // namespace kelvora
