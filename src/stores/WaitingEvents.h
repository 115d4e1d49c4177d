#pragma once

#include "platform/FileResult.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace kelvora {

// "EventLog.waiting" beside "EventLog": the records of the captures taken while the log window
// is open. The window shows the log as it was read and must not see it change under it, yet no
// capture may be lost, so each record goes at once into this file, as the same quoted item the
// log would get, and the records are moved into the log, in order, when the window closes (or
// at the next start, when the program ended first).
//
// A move never loses or doubles a record, even when the program ends in the middle of it:
// before the records are appended to the log, the log's length is written to
// "EventLog.moving"; after the waiting file is removed, that mark goes too. A move that finds
// the mark finishes the one cut short: when the log already holds the records at the marked
// length only the waiting file is removed; when it holds part of them, that part is cut off
// and the records are appended whole.
class WaitingEvents {
public:
    static constexpr const char* kFileName = "EventLog.waiting";
    static constexpr const char* kMoveMarkName = "EventLog.moving";

    explicit WaitingEvents(const QString& dataDir);

    QString path() const { return m_path; }
    QString logPath() const { return m_logPath; }

    // Appends one record as a quoted item, as EventLogFile::append does: in one write, cut
    // back to the old length when the write fails part-way.
    FileResult append(QByteArrayView record) const;

    // How many records wait: the items in the file. None when it is missing or unreadable.
    int count() const;

    // Appends the waiting records to "EventLog", in order, and removes the waiting file. A
    // file whose last record was cut short (by a crash or a full disk) gets its item closed
    // first, so the next record stands apart from it. Nothing waiting is nothing to do. On
    // failure the records keep waiting and the log is as it was; the reason is returned.
    FileResult moveIntoLog() const;

private:
    QString m_path;
    QString m_logPath;
    QString m_markPath;
};

}  // namespace kelvora
