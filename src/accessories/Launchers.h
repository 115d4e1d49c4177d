#pragma once

#include "platform/DesktopEntries.h"
#include "platform/Platform.h"

#include <QList>
#include <QString>
#include <QStringList>

class QWidget;

namespace kelvora {

class ProgramLauncher;

// The desktop programs that the Accessories menu starts.
enum class Accessory { Calculator, TextEditor, WordProcessor };

// One way of starting an accessory: a program and its arguments, and where the way was found
// ("default for text/plain", "org.gnome.Calculator.desktop", "well-known program").
struct LaunchCandidate {
    QString program;
    QStringList arguments;
    QString origin;

    bool operator==(const LaunchCandidate& other) const
    {
        return program == other.program && arguments == other.arguments;
    }
};

// The MIME type whose default program serves as the accessory, or empty when the accessory
// has none (the calculator).
QString accessoryMimeType(Accessory accessory);

// Every way of starting the accessory on this desktop, in the order to try them: the user's
// default program for the accessory's file type (defaultId, the desktop file ID the desktop
// gave for accessoryMimeType(), empty when none), then the installed application entries of
// its category, then well-known programs. Only installed programs are listed, each once.
QList<LaunchCandidate> launchCandidates(Accessory accessory, const ProgramLauncher& launcher,
                                        const QString& defaultId);

// Starts the accessory and returns at once. Once the desktop has said which program is the
// user's default for the accessory's files (or has not said so in time), each candidate is
// tried in turn until one starts; when none does, the user is told in a message box. Nothing
// happens once parent, when given, has gone away.
void launchAccessory(Accessory accessory, const Platform& platform, QWidget* parent);

// What the user is told when no program of the accessory can be started.
QString nothingToStartMessage(Accessory accessory);

}  // namespace kelvora
