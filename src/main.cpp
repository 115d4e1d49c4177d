#include "accessories/EngineDrawing.h"
#include "app/MainWindow.h"
#include "platform/Beeper.h"
#include "platform/ClockDiscipline.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/ProgramLauncher.h"
#include "ui/ProgramStyle.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>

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

}  // namespace

int main(int argc, char* argv[])
{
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

    kelvora::SystemClock clock;
    kelvora::SystemBeeper beeper;
    kelvora::QtDialogs dialogs;
    kelvora::SystemProgramLauncher launcher;
    kelvora::KernelClockDiscipline discipline;
    kelvora::Platform platform{QCoreApplication::applicationDirPath(), &clock, &beeper, &dialogs};
    platform.launcher = &launcher;
    platform.discipline = &discipline;

    kelvora::MainWindow window(platform);
    window.show();
    return QApplication::exec();
}
