#include "accessories/EngineDrawing.h"
#include "app/MainWindow.h"
#include "platform/Beeper.h"
#include "platform/ClockDiscipline.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/Installation.h"
#include "platform/Notifier.h"
#include "platform/ProgramBus.h"
#include "platform/ProgramLauncher.h"
#include "platform/TerminationSignals.h"
#include "ui/ProgramStyle.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QStringList>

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

// The options of QGuiApplication, QApplication and the X11 platform, which Qt takes from the
// command line itself; they pass through untouched. Written with one dash or two.
constexpr const char* kQtOptionsWithValue[] = {
    "platform", "platformpluginpath", "platformtheme", "plugin", "qwindowgeometry", "qwindowicon",
    "qwindowtitle", "session", "display", "geometry", "title", "icon", "name", "style", "stylesheet",
    "qmljsdebugger",
};
constexpr const char* kQtFlags[] = {"reverse", "widgetcount", "nograb", "dograb", "sync", "testability"};

struct ProgramOption {
    QStringList names;
    const char* help;
};

// The program's own options, in the order --help lists them.
const ProgramOption kCaptureOption{{QStringLiteral("capture")},
                                   "Capture the event time in the running clock, as F9 does."};
const ProgramOption kHelpOption{{QStringLiteral("h"), QStringLiteral("help")}, "Show this help and exit."};
const ProgramOption kVersionOption{{QStringLiteral("v"), QStringLiteral("version")}, "Show the version and exit."};

QString helpText()
{
    QString text = QStringLiteral("Usage: kelvora [option]\n"
                                  "Kelvora, a desktop clock for amateur astronomers. Without an option it "
                                  "starts the clock.\n\nOptions:\n");
    for (const ProgramOption* option : {&kCaptureOption, &kHelpOption, &kVersionOption}) {
        QStringList written;
        for (const QString& name : option->names)
            written << (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
        text += QStringLiteral("  %1%2\n").arg(written.join(QStringLiteral(", ")), -16).arg(QString::fromUtf8(option->help));
    }
    text += QStringLiteral("\nQt's own options (-platform, -display, -style, -qwindowgeometry, -reverse and the "
                           "others) are taken as Qt documents them.\n");
    return text;
}

// What the command line asks for.
struct CommandLine {
    enum class Request { Run, Capture, Help, Version, Refused };
    Request request = Request::Run;
    QString refusal;  // why the command line is refused
};

// Reads the command line before there is any application object, so that --help, --version
// and a refusal need no display.
CommandLine readCommandLine(int argc, char* argv[])
{
    QCommandLineParser parser;
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    for (const ProgramOption* option : {&kCaptureOption, &kHelpOption, &kVersionOption})
        parser.addOption(QCommandLineOption(option->names, QString::fromUtf8(option->help)));
    for (const char* name : kQtOptionsWithValue)
        parser.addOption(QCommandLineOption(QString::fromLatin1(name), QString(), QStringLiteral("value")));
    for (const char* name : kQtFlags)
        parser.addOption(QCommandLineOption(QString::fromLatin1(name)));

    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    CommandLine read;
    if (!parser.parse(arguments)) {
        read.request = CommandLine::Request::Refused;
        read.refusal = parser.errorText();
    } else if (!parser.positionalArguments().isEmpty()) {
        read.request = CommandLine::Request::Refused;
        read.refusal = QStringLiteral("Kelvora takes no arguments besides options: '%1'.")
                           .arg(parser.positionalArguments().constFirst());
    } else if (parser.isSet(kHelpOption.names.constFirst())) {
        read.request = CommandLine::Request::Help;
    } else if (parser.isSet(kVersionOption.names.constFirst())) {
        read.request = CommandLine::Request::Version;
    } else if (parser.isSet(kCaptureOption.names.constFirst())) {
        read.request = CommandLine::Request::Capture;
    }
    return read;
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
    const CommandLine commandLine = readCommandLine(argc, argv);
    switch (commandLine.request) {
    case CommandLine::Request::Help:
        std::fputs(qPrintable(helpText()), stdout);
        return 0;
    case CommandLine::Request::Version:
        std::fputs("Kelvora " KELVORA_VERSION "\n", stdout);
        return 0;
    case CommandLine::Request::Refused:
        std::fputs(qPrintable(QStringLiteral("kelvora: ") + commandLine.refusal
                              + QStringLiteral(" Try 'kelvora --help'.\n")),
                   stderr);
        return 2;
    case CommandLine::Request::Capture:
        return captureInRunningClock(argc, argv);
    case CommandLine::Request::Run:
        break;
    }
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

    // One clock per program directory: a second start brings the running one forward, with
    // the token a Wayland desktop gave this start to let a window come to the front.
    kelvora::ProgramBus bus(QCoreApplication::applicationDirPath());
    if (bus.callActivate(qEnvironmentVariable("XDG_ACTIVATION_TOKEN")) == kelvora::ProgramBus::Answer::Done)
        return 0;

    kelvora::SystemClock clock;
    kelvora::SystemBeeper beeper;
    kelvora::QtDialogs dialogs;
    kelvora::SystemProgramLauncher launcher;
    kelvora::KernelClockDiscipline discipline;
    kelvora::DesktopNotifier notifier;
    const QString dataDir = kelvora::chooseDataFolder(kelvora::Installation::running(),
                                                      qEnvironmentVariable("XDG_DATA_HOME"), QDir::homePath());
    kelvora::Platform platform{dataDir, &clock, &beeper, &dialogs};
    platform.dataBesideProgram = dataDir == kelvora::Installation::running().programDir;
    platform.launcher = &launcher;
    platform.discipline = &discipline;
    platform.notifier = &notifier;

    kelvora::MainWindow window(platform);
    bus.offer([&window] { return window.captureFromOutside(); },
              [&window](const QString& activationToken) { window.comeForward(activationToken); });
    // The end of the desktop session (SIGTERM, SIGHUP) or Ctrl+C at a terminal ends the clock as
    // its Close item does.
    kelvora::TerminationSignals termination;
    QObject::connect(&termination, &kelvora::TerminationSignals::received, &window, &QWidget::close);
    window.show();
    return QApplication::exec();
}
