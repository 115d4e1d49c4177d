#pragma once

#include "formats/EventCsv.h"
#include "platform/FileResult.h"

#include <QByteArray>
#include <QDate>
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

    // The layout of the file's lines, as its header names it: a file made by an earlier
    // version keeps its own; a new, empty or unreadable file, or one whose header is none of
    // the known ones, takes the newest.
    clock::EventCsvLayout layout() const;

    // Appends one line, made in the file's layout(); a new or empty file gets the newest
    // header first. A failed write leaves the file as it was, never with part of a line.
    FileResult append(const QByteArray& line) const;

    // Leaves only the header of its layout in the file; a missing file stays missing.
    FileResult clear() const;

    // Clears the file down to its header, but keeps the lines from byte keptFrom on (those of
    // captures whose records still wait to reach the log); keptFrom then tells where those
    // lines begin. A keptFrom of 0 keeps every line: the file was begun after it was taken.
    FileResult clearBefore(qint64& keptFrom) const;

    // Whether there is a file, and its length in bytes (0 where it is missing or no regular
    // file).
    bool exists() const;
    qint64 length() const;

    // The whole file; nothing when it is missing, is no regular file or cannot be read.
    std::optional<QByteArray> readAll() const;

    // Renames the file "EventLog-2026-12-14.csv" after the date given ("-2", "-3" and so on
    // added where that name is taken), so that the next capture begins a new file in the
    // newest layout. The new name, or why the file could not be renamed.
    struct MovedAside {
        FileResult result;
        QString newName;
    };
    MovedAside moveAside(const QDate& date) const;

private:
    QString m_path;
};

}  // namespace kelvora
