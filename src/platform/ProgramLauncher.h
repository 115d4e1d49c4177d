#pragma once

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>

class QObject;

namespace kelvora {

// Starting the desktop's own programs, and what the desktop says about them. The product
// asks the system; tests answer from a temporary directory and tables, record every start
// and can make chosen programs fail.
class ProgramLauncher {
public:
    // Receives the desktop file ID of a default program, or an empty string.
    using DefaultApplicationAnswer = std::function<void(const QString& desktopId)>;

    virtual ~ProgramLauncher() = default;

    // Starts program (a path or a name looked up on PATH) with arguments, detached from
    // Kelvora and without a shell. True when the program was started.
    virtual bool startDetached(const QString& program, const QStringList& arguments) = 0;

    // The full path of an installed executable, or empty when there is none.
    virtual QString findExecutable(const QString& program) const = 0;

    // The directories that hold the desktop's application entries, the user's own first.
    virtual QStringList applicationDirs() const = 0;

    // Asks for the desktop file ID ("org.gnome.TextEditor.desktop") of the user's default
    // program for a MIME type and returns at once. answer runs later, from the event loop of
    // the calling thread, exactly once: with the ID, or with an empty string when none is set
    // or the desktop does not say so in time. It never runs once context (not null) is
    // destroyed; the question is then dropped.
    virtual void queryDefaultApplication(const QString& mimeType, QObject* context,
                                         DefaultApplicationAnswer answer) = 0;
};

class DefaultApplicationQuery;

// The system's programs; the default ones as xdg-mime tells them. Questions still open when
// the launcher ends are dropped and whatever they started is ended.
class SystemProgramLauncher final : public ProgramLauncher {
public:
    SystemProgramLauncher() = default;
    ~SystemProgramLauncher() override;
    SystemProgramLauncher(const SystemProgramLauncher&) = delete;
    SystemProgramLauncher& operator=(const SystemProgramLauncher&) = delete;

    bool startDetached(const QString& program, const QStringList& arguments) override;
    QString findExecutable(const QString& program) const override;
    QStringList applicationDirs() const override;
    void queryDefaultApplication(const QString& mimeType, QObject* context,
                                 DefaultApplicationAnswer answer) override;

private:
    QList<QPointer<DefaultApplicationQuery>> m_queries;
};

}  // namespace kelvora
