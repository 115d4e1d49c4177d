#pragma once

#include "platform/Beeper.h"
#include "platform/Clock.h"
#include "platform/ClockDiscipline.h"
#include "platform/Dialogs.h"
#include "platform/Notifier.h"
#include "platform/Platform.h"
#include "platform/Printing.h"
#include "platform/ProgramLauncher.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <QTemporaryDir>

#include <optional>
#include <vector>

namespace kelvora::test {

// A clock set by hand. advance() moves both the wall clock and the monotonic one, as time
// passing does; set() moves the wall clock alone, as a correction of the system clock does.
class ManualClock final : public Clock {
public:
    QDateTime now() const override { return m_now; }
    qint64 monotonicMsecs() const override { return m_monotonic; }
    void set(const QDateTime& now) { m_now = now; }
    void set(int year, int month, int day, int hour, int minute, int second, int msec = 0)
    {
        m_now = QDateTime(QDate(year, month, day), QTime(hour, minute, second, msec));
    }
    void advance(qint64 msecs)
    {
        m_now = m_now.addMSecs(msecs);
        m_monotonic += msecs;
    }

private:
    QDateTime m_now{QDate(2002, 10, 25), QTime(21, 30, 15)};
    qint64 m_monotonic = 1'000'000;
};

// The kernel's clock discipline as a test sets it: a reading, or a call that fails (nothing).
// Counts the readings taken.
class ManualDiscipline final : public ClockDiscipline {
public:
    std::optional<ClockDisciplineReading> read() const override
    {
        ++reads;
        return reading;
    }
    void setSynchronised(std::int64_t estimatedMicros, std::int64_t maximumMicros)
    {
        reading = ClockDisciplineReading{false, estimatedMicros, maximumMicros};
    }

    // A clock left alone, as a computer without a time service has it.
    std::optional<ClockDisciplineReading> reading = ClockDisciplineReading{true, 16'000'000, 16'000'000};
    mutable int reads = 0;
};

class CountingBeeper final : public Beeper {
public:
    void beep() override { ++count; }
    int count = 0;
};

// Notifications recorded instead of shown.
class RecordingNotifier final : public Notifier {
public:
    struct Notification {
        QString summary;
        QString body;
    };
    void notify(const QString& summary, const QString& body) override { sent.push_back({summary, body}); }
    std::vector<Notification> sent;
};

// Dialogs that answer as a test tells them and record what they were asked.
class ScriptedDialogs final : public Dialogs {
public:
    struct Message {
        QString title;
        QString text;
    };

    std::optional<QString> chooseSaveFile(QWidget*, const SaveFileRequest& request) override;
    std::optional<QString> chooseOpenFile(QWidget*, const OpenFileRequest& request) override;
    std::unique_ptr<PrintJob> setUpPrinter(QWidget*, const QString& documentName) override;
    void showMessage(QWidget*, const QString& title, const QString& text) override;
    bool askYesNo(QWidget*, const QString& title, const QString& text) override;
    std::optional<QColor> chooseColor(QWidget*, const QColor& initial) override;

    // Answers: a path or a cancel (nothing) for the save dialog; copies or a cancel for the
    // print dialog, the job going to pdfPath as a PDF document.
    std::optional<QString> savePath;
    // A path or a cancel (nothing) for the open dialog.
    std::optional<QString> openPath;
    std::optional<int> copies;
    QString pdfPath;
    // The colour the colour dialog answers with, or a cancel (nothing).
    std::optional<QColor> color;
    // The answer to every yes/no question.
    bool answerYes = false;

    // What was asked.
    int saveDialogs = 0;
    int openDialogs = 0;
    int printDialogs = 0;
    int colorDialogs = 0;
    QString lastDocumentName;
    QColor lastInitialColor;
    SaveFileRequest lastSaveRequest;
    OpenFileRequest lastOpenRequest;
    QList<Message> messages;
    QList<Message> questions;
};

// A desktop made of tables: the programs it has installed, its application directories and
// default programs. Records every start it is asked for; programs in `failing` are installed
// but fail to start, as a broken installation does.
class RecordingLauncher final : public ProgramLauncher {
public:
    struct Start {
        QString program;
        QStringList arguments;
        bool started;
    };

    bool startDetached(const QString& program, const QStringList& arguments) override;
    QString findExecutable(const QString& program) const override;
    QStringList applicationDirs() const override { return dirs; }
    // Answers from `defaults`, from the event loop as the desktop does.
    void queryDefaultApplication(const QString& mimeType, QObject* context,
                                 DefaultApplicationAnswer answer) override;

    // Names (or full paths) of installed programs; a name is found as /usr/bin/<name>.
    QSet<QString> installed;
    QSet<QString> failing;
    QStringList dirs;
    QMap<QString, QString> defaults;  // MIME type -> desktop file ID

    QList<Start> starts;
    QStringList questions;  // the MIME types whose default program was asked for
};

// An environment variable set for the life of the object and put back after.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const QByteArray& value);
    ~ScopedEnvironment();
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    QByteArray m_name;
    std::optional<QByteArray> m_old;
};

// The computer's time zone set for the life of the object, as TZ sets it, and put back
// after: the system's zone (QTimeZone::systemTimeZone()) and the C library's local time follow.
class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const QByteArray& ianaId);
    ~ScopedTimeZone();
    ScopedTimeZone(const ScopedTimeZone&) = delete;
    ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

private:
    std::optional<ScopedEnvironment> m_tz;
};

// A shell script of the test's own, found first on PATH under the name of a system program
// for the life of the object. The script can leave files beside itself ("${0%/*}/name");
// process IDs it leaves in files ending in .pid are ended with the object, so a failed test
// leaves nothing running.
class FakeProgram {
public:
    FakeProgram(const QString& name, const QByteArray& script);
    ~FakeProgram();
    FakeProgram(const FakeProgram&) = delete;
    FakeProgram& operator=(const FakeProgram&) = delete;

    QString path(const QString& fileName) const { return m_dir.filePath(fileName); }
    // The process ID the script left in a file beside itself, or 0.
    qint64 pid(const QString& fileName) const;

private:
    QTemporaryDir m_dir;
    std::optional<ScopedEnvironment> m_path;
};

// Whether a process has ended: it is gone, or it is a zombie that some other process than
// this one has still to reap.
bool processEnded(qint64 pid);

// Things that are no regular file, put where a file of the program directory should be.
enum class Obstacle {
    Directory,  // a directory of that name
    Pipe,       // a pipe without a writer
    FullDisk,   // a link to /dev/full, which takes no byte: a full disk
};

// A temporary program directory with the doubles around it.
class TestPlatform {
public:
    TestPlatform();

    Platform platform()
    {
        Platform platform{dir.path(), &clock, &beeper, &dialogs};
        platform.launcher = &launcher;
        platform.discipline = &discipline;
        platform.notifier = &notifier;
        platform.requireComplete();
        return platform;
    }
    QString path(const QString& fileName) const { return dir.filePath(fileName); }

    // Writes raw bytes to a file of the program directory; reads one back (empty when missing).
    void writeFile(const QString& fileName, const QByteArray& bytes) const;
    QByteArray readFile(const QString& fileName) const;
    bool exists(const QString& fileName) const;

    // Puts an obstacle in the place of a file of the program directory; false when it
    // cannot be made here (no /dev/full, say).
    bool obstruct(const QString& fileName, Obstacle obstacle) const;

    QTemporaryDir dir;
    ManualClock clock;
    ManualDiscipline discipline;
    CountingBeeper beeper;
    ScriptedDialogs dialogs;
    RecordingLauncher launcher;
    RecordingNotifier notifier;
};

// Makes a directory or a file unwritable for the life of the object and writable again
// after: by its permissions, or, for root, who ignores them, by the file system's immutable
// flag. Nothing can then be created in the directory, or the file cannot be opened for writing.
class WriteProtection {
public:
    explicit WriteProtection(const QString& path);
    ~WriteProtection();
    WriteProtection(const WriteProtection&) = delete;
    WriteProtection& operator=(const WriteProtection&) = delete;

    // Whether the protection holds now; tests skip themselves otherwise.
    bool active() const { return m_active; }

private:
    bool probeWritable() const;

    QString m_path;
    bool m_isDirectory = false;
    bool m_immutable = false;
    bool m_active = false;
};

using ReadOnlyDirectory = WriteProtection;
using ReadOnlyFile = WriteProtection;

}  // namespace kelvora::test
