#pragma once

#include "platform/Files.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace kelvora {

// "EventLog.csv" beside "EventLog": one line per capture, under a header line, for a
// spreadsheet, a script or a timing report. Every call opens the file, does its work and
// closes it again.
class EventCsvFile {
public:
    static constexpr const char* kFileName = "EventLog.csv";

    explicit EventCsvFile(const QString& dataDir);

    QString path() const { return m_path; }

    // Appends one line; a new or empty file gets the header first. A failed write leaves the
    // file as it was, never with part of a line.
    FileResult append(const QByteArray& line) const;

    // Leaves only the header in the file; a missing file stays missing.
    FileResult clear() const;

    // The whole file; nothing when it is missing, is no regular file or cannot be read.
    std::optional<QByteArray> readAll() const;

private:
    QString m_path;
};

}  // namespace kelvora
