#pragma once

#include <QDir>
#include <QString>

namespace kelvora {

// Where a stored file lies: its name in the data folder, the program's directory or the
// user's data folder as the installation decided.
inline QString storedPath(const QString& dataDir, const char* fileName)
{
    return QDir(dataDir).filePath(QString::fromLatin1(fileName));
}

}  // namespace kelvora
