#include "accessories/EngineDrawing.h"
#include "app/MainWindow.h"
#include "platform/Beeper.h"
#include "platform/ClockDiscipline.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/Installation.h"
#include "platform/ProgramBus.h"
#include "platform/ProgramLauncher.h"
#include "ui/ProgramStyle.h"

#include <QApplication>
#include <QDir>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Qt aborts with a long message when it finds no display; say it in one sentence instead.
bool displayAvailable()
{
    const auto isSet = [](const char* name) {
        const char* value = std::getenv(name);
        return value && *value;
    };
    return isSet("QT_QPA_PLATFORM") || isSet("DISPLAY") || isSet("WAYLAND_DISPLAY");
}

bool hasArgument(int argc, char* argv[], const char* argument)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], argument) == 0)
            return true;
    }
    return false;
}

// `kelvora --capture`: the clock running from this program's directory captures now.
int captureInRunningClock(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const kelvora::ProgramBus bus(QCoreApplication::applicationDirPath());
    switch (bus.callCapture()) {
    case kelvora::ProgramBus::Answer::Done:
        return 0;
    case kelvora::ProgramBus::Answer::Refused:
        // A running clock takes every capture, also while its log window is open; only a clock
        // of another version could answer so.
        std::fputs("The running Kelvora clock did not take the capture.\n", stderr);
        return 1;
    case kelvora::ProgramBus::Answer::NotRunning:
    case kelvora::ProgramBus::Answer::NoBus:
        break;
    }
    std::fputs("No Kelvora clock is running from this program's directory, so no event was captured.\n", stderr);
    return 1;
}

}  // namespace

int main(int argc, char* argv[])
{
    if (hasArgument(argc, argv, "--capture"))
        return captureInRunningClock(argc, argv);
    if (!displayAvailable()) {
        std::fputs("Kelvora needs a graphical desktop, and no display is available here.\n", stderr);
        return 1;
    }

    // The browser's shared OpenGL context is made when it first opens; where this Qt cannot
    // do that later, it is made at start.
    kelvora::shareContextFromStartWhereNeeded();
    QApplication app(argc, argv);
    QApplication::setStyle(new kelvora::ProgramStyle);
    QApplication::setApplicationName(QStringLiteral("Kelvora"));
    // The installed desktop entry: desktops match the windows to it (and to its icon).
    QGuiApplication::setDesktopFileName(QStringLiteral("org.kelvora.Kelvora"));
    QApplication::setQuitOnLastWindowClosed(false);

    // One clock per program directory: a second start brings the running one forward.
    kelvora::ProgramBus bus(QCoreApplication::applicationDirPath());
    if (bus.callActivate() == kelvora::ProgramBus::Answer::Done)
        return 0;

    kelvora::SystemClock clock;
    kelvora::SystemBeeper beeper;
    kelvora::QtDialogs dialogs;
    kelvora::SystemProgramLauncher launcher;
    kelvora::KernelClockDiscipline discipline;
    const QString dataDir = kelvora::chooseDataFolder(kelvora::Installation::running(),
                                                      qEnvironmentVariable("XDG_DATA_HOME"), QDir::homePath());
    kelvora::Platform platform{dataDir, &clock, &beeper, &dialogs};
    platform.dataBesideProgram = dataDir == kelvora::Installation::running().programDir;
    platform.launcher = &launcher;
    platform.discipline = &discipline;

    kelvora::MainWindow window(platform);
    bus.offer([&window] { return window.captureFromOutside(); }, [&window] { window.comeForward(); });
    window.show();
    return QApplication::exec();
}
