#pragma once

#include "formats/IersFile.h"
#include "platform/FileResult.h"

#include <QByteArray>
#include <QString>

namespace kelvora {

// "IERS" in the data folder: a copy of the IERS Rapid Service file the user took in
// (finals2000A.data, finals2000A.all or finals.data). The file's owner: its path, its size
// limit, its reader (formats/IersFile) and its replacement. Nothing is cached.
class IersStore {
public:
    static constexpr const char* kFileName = "IERS";
    // finals2000A.all, every day since 1973 with a year of predictions, is some 3.5 MB and
    // grows by 70 KB a year; more than this is no IERS file.
    static constexpr qsizetype kMaxBytes = 16 * 1024 * 1024;

    explicit IersStore(QString dataDir);

    // A file in the IERS's format read whole, its days and its damaged lines counted; or why it
    // could not be.
    struct Read {
        enum class Status { Read, Missing, Failed, TooLarge };
        Status status = Status::Read;
        QString error;     // the system's reason, where it Failed
        QByteArray bytes;  // the file as read, where it was
        clock::IersRead iers;
    };
    // "IERS" itself.
    Read read() const;
    // Any file in the format: the one the user chooses to take in.
    static Read readFile(const QString& path);

    // Keeps bytes as "IERS" in place of the file before, which stays where they cannot be kept.
    FileResult keep(const QByteArray& bytes) const;

    QString path() const;

private:
    QString m_dir;
};

}  // namespace kelvora
