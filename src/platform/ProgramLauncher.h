#pragma once

#include <QString>
#include <QStringList>

namespace kelvora {

// Starting the desktop's own programs, and what the desktop says about them. The product
// asks the system; tests answer from a temporary directory and tables, record every start
// and can make chosen programs fail.
class ProgramLauncher {
public:
    virtual ~ProgramLauncher() = default;

    // Starts program (a path or a name looked up on PATH) with arguments, detached from
    // Kelvora and without a shell. True when the program was started.
    virtual bool startDetached(const QString& program, const QStringList& arguments) = 0;

    // The full path of an installed executable, or empty when there is none.
    virtual QString findExecutable(const QString& program) const = 0;

    // The directories that hold the desktop's application entries, the user's own first.
    virtual QStringList applicationDirs() const = 0;

    // The desktop file ID ("org.gnome.TextEditor.desktop") of the user's default program for
    // a MIME type, or empty when none is set or it cannot be asked.
    virtual QString defaultApplication(const QString& mimeType) const = 0;
};

class SystemProgramLauncher final : public ProgramLauncher {
public:
    bool startDetached(const QString& program, const QStringList& arguments) override;
    QString findExecutable(const QString& program) const override;
    QStringList applicationDirs() const override;
    QString defaultApplication(const QString& mimeType) const override;
};

}  // namespace kelvora
