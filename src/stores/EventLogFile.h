#pragma once

#include "platform/FileResult.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <functional>

namespace kelvora {

// "EventLog" in the program directory. Every call opens the file, does its work and closes it
// again.
class EventLogFile {
public:
    static constexpr const char* kFileName = "EventLog";

    // What a cleared log holds: one empty item.
    static constexpr QByteArrayView kClearedBytes{"\"\"\r\n"};

    enum class ReadStatus { Read, Missing, Failed };
    struct ReadResult {
        ReadStatus status = ReadStatus::Read;
        QString error;
    };

    explicit EventLogFile(const QString& dataDir);

    QString path() const { return m_path; }

    // Appends one record as a quoted item, created if missing. The item goes to the file in a
    // single write; if that write fails part-way the file is cut back to its old length, so a
    // failure never leaves half an item behind the records before it. Only a regular file is
    // written to.
    FileResult append(QByteArrayView record) const;

    // Replaces the whole log with one empty item. A failure leaves the old log as it was.
    FileResult clear() const;

    // Reads the log piece by piece and hands the joined item texts to `sink`, in file order
    // and in pieces of at most a few hundred kilobytes. A missing file reads as Missing; one
    // that is no regular file, or cannot be opened or read, as Failed with the reason.
    ReadResult read(const std::function<void(QByteArrayView)>& sink) const;

private:
    QString m_path;
};

}  // namespace kelvora
