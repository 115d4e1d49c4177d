/*
 * Implements the test doubles that TestPlatform.h declares. Dialogs and the launcher count and
 * record each request, then answer from fields a test set beforehand. The scoped classes change
 * process-wide state (environment variables, TZ, PATH, file permissions) in their constructors and
 * undo it in their destructors, so they must outlive any code that relies on them. FakeProgram's
 * destructor uses the .pid files its script left and processEnded() to kill whatever is still
 * running.
 */
#include "TestPlatform.h"

#include <QDir>
#include <QFile>
#include <QPdfWriter>
#include <QtTest>

#include <QProcess>

#include <QTimer>

#include <ctime>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kelvora::test {

std::optional<QString> ScriptedDialogs::chooseSaveFile(QWidget*, const SaveFileRequest& request)
{
    ++saveDialogs;
    lastSaveRequest = request;
    return savePath;
}

std::optional<QString> ScriptedDialogs::chooseOpenFile(QWidget*, const OpenFileRequest& request)
{
    ++openDialogs;
    lastOpenRequest = request;
    return openPath;
}

namespace {

// A job that writes a PDF document, as printing to a file from the print dialog does.
class PdfJob final : public PrintJob {
public:
    PdfJob(const QString& path, const QString& title, int copies)
        : m_writer(path)
        , m_copies(copies)
    {
        m_writer.setTitle(title);
        m_writer.setResolution(1200);
    }

    QPagedPaintDevice& device() override { return m_writer; }
    int copies() const override { return m_copies; }
    bool failed() const override { return false; }

private:
    QPdfWriter m_writer;
    int m_copies;
};

}  // namespace

std::unique_ptr<PrintJob> ScriptedDialogs::setUpPrinter(QWidget*, const QString& documentName)
{
    ++printDialogs;
    lastDocumentName = documentName;
    // No copies means the dialog was cancelled, so it returns no job, but the call is still
    // counted and the document name kept.
    if (!copies)
        return nullptr;
    return std::make_unique<PdfJob>(pdfPath, documentName, *copies);
}

std::optional<QColor> ScriptedDialogs::chooseColor(QWidget*, const QColor& initial)
{
    ++colorDialogs;
    lastInitialColor = initial;
    return color;
}

void ScriptedDialogs::showMessage(QWidget*, const QString& title, const QString& text)
{
    messages.append({title, text});
}

bool ScriptedDialogs::askYesNo(QWidget*, const QString& title, const QString& text)
{
    questions.append({title, text});
    return answerYes;
}

bool RecordingLauncher::startDetached(const QString& program, const QStringList& arguments)
{
    // A start succeeds only if findExecutable() finds the program and it is not in `failing`. Each
    // call is recorded, including failed ones.
    const bool started = !findExecutable(program).isEmpty() && !failing.contains(program);
    starts.append({program, arguments, started});
    return started;
}

QString RecordingLauncher::findExecutable(const QString& program) const
{
    if (!installed.contains(program))
        return {};
    // For example, "gnuplot" in `installed` is found as "/usr/bin/gnuplot", and "/opt/x/run" is
    // returned as given.
    return program.contains(QLatin1Char('/')) ? program : QStringLiteral("/usr/bin/") + program;
}

void RecordingLauncher::queryDefaultApplication(const QString& mimeType, QObject* context,
                                                DefaultApplicationAnswer answer)
{
    questions << mimeType;
    // The ID is looked up now, so later changes to `defaults` do not alter this answer; an unknown
    // MIME type gives an empty ID. The zero-delay timer delivers the answer from the event loop,
    // after the caller has returned.
    const auto reply = [answer = std::move(answer), id = defaults.value(mimeType)] { answer(id); };
    if (context)
        QTimer::singleShot(0, context, reply);
    else
        QTimer::singleShot(0, reply);
}

ScopedEnvironment::ScopedEnvironment(const char* name, const QByteArray& value)
    : m_name(name)
{
    // Remembering whether the variable was set at all lets the destructor tell "unset" apart from
    // "set to empty".
    if (qEnvironmentVariableIsSet(name))
        m_old = qgetenv(name);
    qputenv(name, value);
}

ScopedEnvironment::~ScopedEnvironment()
{
    if (m_old)
        qputenv(m_name.constData(), *m_old);
    else
        qunsetenv(m_name.constData());
}

ScopedTimeZone::ScopedTimeZone(const QByteArray& ianaId)
{
    // tzset() makes the C library read TZ again; without it, local time would keep the old zone.
    m_tz.emplace("TZ", ianaId);
    ::tzset();
}

ScopedTimeZone::~ScopedTimeZone()
{
    // The old TZ has to be put back before tzset(), or the C library would read the test's zone
    // once more.
    m_tz.reset();
    ::tzset();
}

FakeProgram::FakeProgram(const QString& name, const QByteArray& script)
{
    if (!m_dir.isValid())
        qFatal("no temporary directory for the test");
    QFile file(m_dir.filePath(name));
    const QByteArray text = "#!/bin/sh\n" + script;
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size())
        qFatal("cannot write the test program %s", qPrintable(name));
    file.close();
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup
                        | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
    // The script's directory goes first on PATH, so its script is found before the system program
    // of the same name.
    m_path.emplace("PATH", QFile::encodeName(m_dir.path()) + ':' + qgetenv("PATH"));
}

FakeProgram::~FakeProgram()
{
    const QStringList pidFiles = QDir(m_dir.path()).entryList({QStringLiteral("*.pid")}, QDir::Files);
    for (const QString& fileName : pidFiles) {
        const qint64 id = pid(fileName);
        // Unreadable or malformed .pid files give 0 and are skipped, and processes that have
        // already ended are not signalled.
        if (id > 0 && !processEnded(id))
            ::kill(static_cast<pid_t>(id), SIGKILL);
    }
}

qint64 FakeProgram::pid(const QString& fileName) const
{
    QFile file(path(fileName));
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    bool ok = false;
    const qint64 id = file.readAll().trimmed().toLongLong(&ok);
    return ok && id > 0 ? id : 0;
}

bool processEnded(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return true;
    // "pid (command) state ppid ...": the command may hold blanks and parentheses.
    const QByteArray line = stat.readAll();
    // The search runs from the end because the command may itself contain ')'. In "42 (a) b) Z 7
    // ...", the last ')' is the one before " Z", and the fields start "Z", "7".
    const qsizetype close = line.lastIndexOf(')');
    if (close < 0)
        return true;  // gone while being read
    const QList<QByteArray> fields = line.mid(close + 2).split(' ');
    if (fields.size() < 2)
        return true;
    // A zombie whose parent is this process has not ended here, because this process still has to
    // reap it.
    return fields[0] == "Z" && fields[1].toLongLong() != QCoreApplication::applicationPid();
}

TestPlatform::TestPlatform()
{
    if (!dir.isValid())
        qFatal("no temporary directory for the test");
}

void TestPlatform::writeFile(const QString& fileName, const QByteArray& bytes) const
{
    QFile file(path(fileName));
    // Truncate makes shorter content replace the old file completely. qFatal stops the whole test
    // run.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        qFatal("cannot write the test file %s", qPrintable(fileName));
}

QByteArray TestPlatform::readFile(const QString& fileName) const
{
    QFile file(path(fileName));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

bool TestPlatform::exists(const QString& fileName) const
{
    return QFileInfo::exists(path(fileName));
}

bool TestPlatform::obstruct(const QString& fileName, Obstacle obstacle) const
{
    const QString target = path(fileName);
    switch (obstacle) {
    case Obstacle::Directory:
        return QDir().mkdir(target);
    case Obstacle::Pipe:
        return ::mkfifo(QFile::encodeName(target).constData(), 0600) == 0;
    case Obstacle::FullDisk: {
        // Only the real device: where /dev/full has been replaced by a plain file, a link to it
        // would let the test write into that file.
        struct stat device {};
        return ::stat("/dev/full", &device) == 0 && S_ISCHR(device.st_mode)
            && QFile::link(QStringLiteral("/dev/full"), target);
    }
    }
    return false;
}

WriteProtection::WriteProtection(const QString& path)
    : m_path(path)
    , m_isDirectory(QFileInfo(path).isDir())
{
    // Directories keep their execute bit so they can still be entered and listed. Files keep only
    // their read bits.
    QFile::setPermissions(m_path, m_isDirectory ? QFile::ReadOwner | QFile::ExeOwner
                                                : QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    // Root writes despite permissions, so when the probe still succeeds, the immutable flag is
    // tried. m_immutable records that it was set, so the destructor can clear it.
    if (probeWritable())
        m_immutable = QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), m_path}) == 0;
    // The protection is active only if the second probe fails, for example when chattr is missing
    // or refused.
    m_active = !probeWritable();
}

WriteProtection::~WriteProtection()
{
    if (m_immutable)
        QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), m_path});
    // The destructor sets fixed, writable permissions rather than the ones the path had before.
    QFile::setPermissions(m_path, m_isDirectory
                              ? QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                              : QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
}

bool WriteProtection::probeWritable() const
{
    if (!m_isDirectory) {
        // O_APPEND without O_TRUNC means opening for the probe leaves the file's contents
        // untouched.
        const int fd = ::open(QFile::encodeName(m_path).constData(), O_WRONLY | O_APPEND);
        if (fd < 0)
            return false;
        ::close(fd);
        return true;
    }
    const QByteArray probe = QFile::encodeName(QDir(m_path).filePath(QStringLiteral(".probe")));
    // O_EXCL ensures the probe never opens an existing file. The probe file is removed again once
    // it has been made.
    const int fd = ::open(probe.constData(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    if (fd < 0)
        return false;
    ::close(fd);
    ::unlink(probe.constData());
    return true;
}

}  // namespace kelvora::test
