#include "stores/ReactionStore.h"

#include "platform/Files.h"
#include "formats/Fields.h"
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
    const QByteArray bytes = readListFile(path(), kFileName, kMaxBytes, read.notWritable);
    read.lines = clock::parseReactionFile(formats::viewOf(bytes));
    return read;
}

FileResult ReactionStore::append(const clock::ReactionRun& run) const
{
    const QByteArray line = QByteArray::fromStdString(clock::reactionFileLine(run)) + "\r\n";
    return appendLineToFile(path(), line, {});
}

FileResult ReactionStore::write(const std::vector<clock::ReactionLine>& lines) const
{
    return replaceFile(path(), QByteArray::fromStdString(clock::reactionFileText(lines)));
}

}  // namespace kelvora
