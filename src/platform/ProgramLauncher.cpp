#include "platform/ProgramLauncher.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>

#include <signal.h>
#include <sys/types.h>
#include <unistd.h>

#include <utility>

namespace kelvora {

namespace {

// xdg-mime is a small script; an answer that takes longer than this is not waited for.
constexpr int kQueryTimeoutMs = 3000;
// How long ending a question may wait for its killed process to be reaped.
constexpr int kReapTimeoutMs = 1000;

// One desktop file ID; anything else is not an answer.
QString desktopIdOf(const QByteArray& output)
{
    const QString answer = QString::fromUtf8(output).trimmed();
    if (answer.contains(QLatin1Char('\n')) || !answer.endsWith(QLatin1String(".desktop")))
        return {};
    return answer;
}

}  // namespace

// One question to xdg-mime, asked without waiting for it. The script runs in a process group
// of its own, so that it can be ended together with whatever it starts: xdg-mime is a shell
// script whose children would outlive the end of the shell alone. The group is ended when
// the bound runs out, when the script has answered, when the asker goes away and when the
// launcher ends. The object lives until its process has been reaped and its answer given.
class DefaultApplicationQuery final : public QObject {
public:
    DefaultApplicationQuery(const QString& xdgMime, const QString& mimeType, QObject* context,
                            ProgramLauncher::DefaultApplicationAnswer answer);
    ~DefaultApplicationQuery() override;

private:
    void onFinished(int exitCode, QProcess::ExitStatus status);
    // Gives the answer, once, to an asker still there; then lets the object go when its
    // process is reaped.
    void settle(const QString& desktopId);
    void endProcesses();
    void dropWhenDone();

    QProcess m_process;
    QTimer m_bound;
    QPointer<QObject> m_context;
    bool m_hasContext = false;
    ProgramLauncher::DefaultApplicationAnswer m_answer;
    pid_t m_group = 0;
    bool m_answered = false;
    bool m_replying = false;
};

DefaultApplicationQuery::DefaultApplicationQuery(const QString& xdgMime, const QString& mimeType,
                                                 QObject* context,
                                                 ProgramLauncher::DefaultApplicationAnswer answer)
    : m_context(context)
    , m_hasContext(context != nullptr)
    , m_answer(std::move(answer))
{
    if (context) {
        // Nobody waits for the answer any more: the question ends here.
        connect(context, &QObject::destroyed, this, [this] {
            m_answered = true;
            m_answer = nullptr;
            m_bound.stop();
            endProcesses();
            dropWhenDone();
        });
    }

    // The answer always comes from the event loop, never from within the question.
    const auto settleLater = [this] {
        QMetaObject::invokeMethod(this, [this] { settle({}); }, Qt::QueuedConnection);
    };
    if (xdgMime.isEmpty()) {
        settleLater();
        return;
    }

    m_bound.setSingleShot(true);
    connect(&m_bound, &QTimer::timeout, this, [this] {
        endProcesses();
        settle({});
    });
    connect(&m_process, &QProcess::finished, this, &DefaultApplicationQuery::onFinished);
    connect(&m_process, &QProcess::errorOccurred, this, [settleLater](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            settleLater();
    });

    m_process.setProcessChannelMode(QProcess::SeparateChannels);
    m_process.setStandardInputFile(QProcess::nullDevice());
    m_process.setStandardErrorFile(QProcess::nullDevice());
    m_process.setChildProcessModifier([] { ::setpgid(0, 0); });
    m_process.start(xdgMime, {QStringLiteral("query"), QStringLiteral("default"), mimeType});
    m_group = static_cast<pid_t>(m_process.processId());
    if (m_process.state() == QProcess::NotRunning) {
        settleLater();
        return;
    }
    m_bound.start(kQueryTimeoutMs);
}

DefaultApplicationQuery::~DefaultApplicationQuery()
{
    // Ended with the launcher: no answer any more, and nothing left running.
    disconnect(&m_process, nullptr, this, nullptr);
    endProcesses();
    if (m_process.state() != QProcess::NotRunning)
        m_process.waitForFinished(kReapTimeoutMs);
}

void DefaultApplicationQuery::onFinished(int exitCode, QProcess::ExitStatus status)
{
    // What the script left running is not needed for the answer.
    endProcesses();
    const bool answered = status == QProcess::NormalExit && exitCode == 0;
    settle(answered ? desktopIdOf(m_process.readAllStandardOutput()) : QString());
}

void DefaultApplicationQuery::settle(const QString& desktopId)
{
    if (!m_answered) {
        m_answered = true;
        m_bound.stop();
        if (!m_hasContext || m_context) {
            const ProgramLauncher::DefaultApplicationAnswer answer = std::exchange(m_answer, nullptr);
            // The answer may open a dialog, whose event loop sees the process end, or end
            // the launcher itself.
            const QPointer<DefaultApplicationQuery> alive(this);
            m_replying = true;
            answer(desktopId);
            if (!alive)
                return;
            m_replying = false;
        }
    }
    dropWhenDone();
}

void DefaultApplicationQuery::endProcesses()
{
    if (m_group <= 0)
        return;
    // The group may already be empty; then there is nothing to end.
    ::kill(-m_group, SIGKILL);
    if (m_process.state() != QProcess::NotRunning) {
        // Until it is reaped the script's process ID is still its own, even before it has
        // made its group; QProcess reaps it and tells of the end.
        m_process.kill();
    } else {
        // Reaped and its group ended: the number may now go to some other process.
        m_group = 0;
    }
}

void DefaultApplicationQuery::dropWhenDone()
{
    if (m_answered && !m_replying && m_process.state() == QProcess::NotRunning)
        deleteLater();
}

bool SystemProgramLauncher::startDetached(const QString& program, const QStringList& arguments)
{
    // Started in the user's home, as the desktop's own menu would start it.
    return QProcess::startDetached(program, arguments, QDir::homePath());
}

QString SystemProgramLauncher::findExecutable(const QString& program) const
{
    if (program.isEmpty())
        return {};
    if (program.contains(QLatin1Char('/'))) {
        const QFileInfo info(program);
        // By its mode bits: for root, who may read anything, a file is still only a program
        // when it is marked as one.
        const auto anyExecute = QFileDevice::ExeOwner | QFileDevice::ExeGroup | QFileDevice::ExeOther;
        return info.isFile() && info.isExecutable() && (info.permissions() & anyExecute)
            ? info.absoluteFilePath() : QString();
    }
    return QStandardPaths::findExecutable(program);
}

QStringList SystemProgramLauncher::applicationDirs() const
{
    return QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation);
}

void SystemProgramLauncher::queryDefaultApplication(const QString& mimeType, QObject* context,
                                                    DefaultApplicationAnswer answer)
{
    m_queries.removeAll(nullptr);
    const QString xdgMime = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
    m_queries << new DefaultApplicationQuery(xdgMime, mimeType, context, std::move(answer));
}

SystemProgramLauncher::~SystemProgramLauncher()
{
    for (const QPointer<DefaultApplicationQuery>& query : std::as_const(m_queries))
        delete query.data();
}

}  // namespace kelvora
