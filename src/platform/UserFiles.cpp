#include "platform/UserFiles.h"

#include "platform/Files.h"

#include <QFileInfo>

#include <cerrno>

namespace kelvora {

FileResult saveUserFile(const QString& path, QByteArrayView bytes, const QString& kept)
{
    if (const std::optional<FileStatus> target = fileStatus(path)) {
        if (!kept.isEmpty() && QFileInfo(path).canonicalFilePath() == QFileInfo(kept).canonicalFilePath())
            return FileResult::failure(QStringLiteral("it is the file the program keeps"));
        if (!target->writable)
            return FileResult::failure(reasonFor(EACCES));
    }
    return replaceFile(path, bytes);
}

}  // namespace kelvora
