#include "app/MainWindow.h"

#include "accessories/About.h"
#include "accessories/Launchers.h"
#include "app/ClockFace.h"
#include "app/StatusPanels.h"
#include "eventlog/EventCapture.h"
#include "stores/WaitingEvents.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/DisplayServer.h"
#include "platform/NextSecond.h"
#include "platform/SystemZone.h"
#include "sky/SkyAlarmClock.h"
#include "sky/EarthOrientationData.h"
#include "ui/ClockSync.h"
#include "ui/Layout.h"
#include "ui/ProgramIcon.h"
#include "ui/RedLight.h"
#include "ui/SystemColors.h"
#include "ui/Text.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QMenuBar>
#include <QTimer>

#include <algorithm>

// The program's resources live in the library; register them before the first use.
static void initResources()
{
    Q_INIT_RESOURCE(kelvora);
}

namespace kelvora {

MainWindow::MainWindow(const Platform& platform, QWidget* parent)
    : QMainWindow(parent)
    , m_platform(platform.requireComplete())
    , m_settings(platform.dataDir)
{
    initResources();
    setObjectName(QString::fromLatin1(kelvora::objectName(MainWindowPart::Window)));
    setWindowTitle(QStringLiteral("Kelvora  "));
    setWindowIcon(programIcon());
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setFont(arialFont(8.25));

    // The window's background is the scroll-bar colour and its foreground the highlight
    // colour. Only the client area carries them: the menu bar, the status bar and the
    // capture button keep the desktop's colours, the frames and labels have their own.
    auto* client = new QWidget(this);
    client->setObjectName(QString::fromLatin1(kelvora::objectName(MainWindowPart::Client)));
    setColors(client, systemColor(SystemColor::ScrollBar), systemColor(SystemColor::Highlight));
    setCentralWidget(client);
    m_clockFace = new ClockFace(client);
    connect(m_clockFace, &ClockFace::captureClicked, this, &MainWindow::onCaptureClicked);
    m_clockFace->captureButton()->setStamp(
        [this](clock::CaptureMethod method) { return readEventInstant(m_platform, method); });
    // F9 captures wherever the focus is in the program, the log window included, as the button
    // would; it is no menu item.
    m_captureKey = new QAction(this);
    m_captureKey->setObjectName(QString::fromLatin1(kelvora::objectName(MainWindowPart::CaptureKey)));
    m_captureKey->setShortcut(Qt::Key_F9);
    m_captureKey->setShortcutContext(Qt::ApplicationShortcut);
    addAction(m_captureKey);
    connect(m_captureKey, &QAction::triggered, this, &MainWindow::onCaptureKey);
    buildMenus();
    menuItem(MenuItem::ComputerZone)->setChecked(m_settings.readComputerZone());
    m_statusPanels = new StatusPanels(this);
    setStatusBar(m_statusPanels);
    connect(m_statusPanels, &StatusPanels::panelClicked, this, &MainWindow::panelClicked);
    connect(m_statusPanels, &StatusPanels::syncPanelActivated, this, &MainWindow::onSyncPanelActivated);
    connect(this, &MainWindow::panelClicked, this, &MainWindow::onPanelClicked);
    const FaceColors startUpColors = faceColors();
    m_statusPanels->setSyncColors(startUpColors.window, startUpColors.frame(FaceFrame::LocalTime).text);

    // The six status panels hold their widest texts, and together they are wider than the
    // face: the window grows to show every panel, the face in its middle.
    const int clientWidth = std::max(m_clockFace->width(), m_statusPanels->rowWidth());
    client->setFixedSize(clientWidth, m_clockFace->height());
    m_clockFace->move((clientWidth - m_clockFace->width()) / 2, 0);
    setFixedSize(client->width(), menuBar()->sizeHint().height() + client->height() + m_statusPanels->height());

    m_tickTimer = new QTimer(this);
    m_tickTimer->setObjectName(QString::fromLatin1(kelvora::objectName(MainWindowPart::TickTimer)));
    m_tickTimer->setTimerType(Qt::PreciseTimer);
    m_tickTimer->setSingleShot(true);
    m_tickTimer->setInterval(1000);
    connect(m_tickTimer, &QTimer::timeout, this, &MainWindow::onTickTimer);

    // UT1 and the pole for the sky windows, from the IERS file the user last took in.
    m_earthOrientation = new EarthOrientationData(m_platform.dataDir, this);

    // Records that waited for a log window when the program last ended go into the log now.
    m_captureToolTip = m_clockFace->captureButton()->toolTip();
    WaitingEvents(m_platform.dataDir).moveIntoLog();
    showWaitingEvents();

    // The sky alarms ring by the system clock from now on, whether the face runs or not.
    m_skyAlarmClock = new SkyAlarmClock(*this, m_platform, this);

    // A stored Red Light is on before the window is first shown: no bright first frame.
    for (const MenuItem item : {MenuItem::RedLightDimmer, MenuItem::RedLightBrighter})
        menuItem(item)->setShortcutContext(Qt::ApplicationShortcut);
    m_redLight = new RedLight(this);
    const clock::RedLightSetting storedRedLight = m_settings.readRedLight();
    if (storedRedLight.on)
        setRedLight(storedRedLight, false);
}

MainWindow::~MainWindow() = default;

// --- The tick ---------------------------------------------------------------------------

void MainWindow::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (m_shown)
        return;
    m_shown = true;
    centreOnScreen(this);
    // The face is filled as the window appears, then the tick keeps in phase with the
    // seconds of the system clock.
    if (m_clockRunning)
        onTickTimer();
}

void MainWindow::startClock()
{
    m_clockRunning = true;
    if (m_shown && !m_tickTimer->isActive())
        m_tickTimer->start(1000);
}

void MainWindow::stopClock()
{
    m_clockRunning = false;
    m_tickTimer->stop();
}

void MainWindow::onTickTimer()
{
    if (!m_clockRunning)
        return;
    tick();
    // Aimed at the boundary that follows the second now shown, so the shown second changes
    // within a few milliseconds of the true one and never skips.
    m_tickTimer->start(msecsToNextSecond(m_platform.clock->now(), m_shownSecond));
}

namespace {

// How long a compositor has to bring the window forward before the user is told it did not.
constexpr int kActivationWaitMsecs = 1000;

constexpr const char* kNotForwardText =
    "Kelvora is already running, but the desktop did not let its window come to the front. "
    "You find it among the desktop's open windows.";

clock::LocalDateTime localDateTime(const QDateTime& moment)
{
    const QDate date = moment.date();
    const QTime time = moment.time();
    return {date.year(), date.month(), date.day(), time.hour(), time.minute(), time.second()};
}

// The computer's zone at an instant, for the clock's arithmetic.
clock::ComputerZone computerZone(const SystemZoneReading& reading)
{
    return {reading.abbreviation.toStdString(), reading.offsetSeconds, reading.daylightTime};
}

}  // namespace

void MainWindow::tick()
{
    m_shownSecond = shownSecond(m_platform.clock->now());
    const clock::Longitude longitude = m_settings.readObserverLongitude();
    const bool inComputerZone = m_settings.readComputerZone();
    menuItem(MenuItem::ComputerZone)->setChecked(inComputerZone);
    if (inComputerZone) {
        // One reading of the clock as an instant, turned into local time by the system's zone.
        const SystemZoneReading reading = readSystemZone(m_shownSecond);
        m_face = clock::computeFace(localDateTime(reading.local), computerZone(reading), longitude);
    } else {
        m_face = clock::computeFace(localDateTime(m_shownSecond), m_settings.readZone(), longitude);
    }
    m_zoneClockSeconds = clock::secondsSinceEpoch(m_face.utc) - m_shownSecond.toSecsSinceEpoch();

    m_clockFace->show(m_face);
    setPanelText(Panel::DayOfYear, fromAscii(m_face.dayOfYear));
    setPanelText(Panel::GmtOffset, fromAscii(m_face.hoursForGmt));
    setPanelText(Panel::DaylightSaving, fromAscii(m_face.daylightSaving));
    m_clockError = readClockError(*m_platform.discipline);
    showSyncPanel();
    emit ticked(m_face);
}

void MainWindow::showSyncPanel()
{
    const QString syncText = QString::fromStdString(clock::syncPanelText(m_clockError));
    const QString syncTip = QString::fromStdString(clock::syncToolTip(m_clockError));
    if (!clock::zoneDisagreesWithClock(m_zoneClockSeconds)) {
        m_statusPanels->showSync(syncText, syncTip, clock::syncNeedsWarning(m_clockError));
        return;
    }
    // The zone's error outweighs any of the clock's: it is shown in place of the state, which
    // the description still gives.
    const QString tip = QString::fromStdString(clock::zoneClockToolTip(m_zoneClockSeconds, m_face.zone))
        + QStringLiteral("\nThe clock's synchronisation state is %1.\n").arg(syncText) + syncTip;
    m_statusPanels->showSync(QString::fromUtf8(clock::kZoneClockText), tip, true, true);
}

void MainWindow::onTicked(QObject* context, std::function<void(const clock::Face&)> handler)
{
    connect(this, &MainWindow::ticked, context, std::move(handler));
}

// --- Closing and the status panels ----------------------------------------------------------

void MainWindow::onCloseItem()
{
    close();
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    // Closing the clock ends the program, with every window it opened. The event loop is
    // left outright: quit() would first ask every window to close, and the alarm windows and
    // the stop watch refuse (they hide instead), which would keep the program running with
    // an alarm ringing. Nothing needs saving here: every setting and every log record was
    // written when the user made it.
    event->accept();
    m_tickTimer->stop();
    AlarmWindow::closeAll(*this, alarmWindows());
    if (StopWatchWindow* watch = opened<StopWatchWindow>(MenuItem::StopWatch))
        watch->closeWatch();
    QCoreApplication::exit(0);
}

void MainWindow::onPanelClicked(Panel panel)
{
    if (panel == Panel::Alarm) {
        // Closes every alarm: the three items open again and the alarm state is cleared.
        AlarmWindow::closeAll(*this, alarmWindows());
    } else if (panel == Panel::StopWatch) {
        closeStopWatch();
    }
}

// --- The menu items -------------------------------------------------------------------------

void MainWindow::comeForward(const QString& activationToken)
{
    if (!desktopDecidesPlacement()) {
        bringForward(this);
        activateWindow();
        return;
    }
    // A Wayland compositor lets a window come to the front only for a token it gave the one
    // who asks; Qt hands on the one in XDG_ACTIVATION_TOKEN with the request.
    const bool withToken = !activationToken.isEmpty();
    if (withToken)
        qputenv("XDG_ACTIVATION_TOKEN", activationToken.toUtf8());
    bringForward(this);
    if (withToken)
        qunsetenv("XDG_ACTIVATION_TOKEN");
    QTimer::singleShot(kActivationWaitMsecs, this, [this] {
        if (isActiveWindow() || m_tellingNotForward)
            return;
        m_tellingNotForward = true;
        m_platform.dialogs->showMessage(this, QStringLiteral("Kelvora"), QString::fromUtf8(kNotForwardText));
        m_tellingNotForward = false;
    });
}

void MainWindow::onCalculatorItem() { launchAccessory(Accessory::Calculator, m_platform, this); }
void MainWindow::onNotePadItem() { launchAccessory(Accessory::TextEditor, m_platform, this); }
void MainWindow::onWordPadItem() { launchAccessory(Accessory::WordProcessor, m_platform, this); }

void MainWindow::onComputerZoneItem()
{
    // The item has already taken its new state; the file decides, so a failed write undoes it.
    setComputerZone(menuItem(MenuItem::ComputerZone)->isChecked());
}

void MainWindow::onSyncPanelActivated()
{
    const clock::ZoneState computer = clock::computerZoneState(computerZone(readSystemZone(m_shownSecond)));
    const QString question
        = QString::fromStdString(clock::zoneClockToolTip(m_zoneClockSeconds, m_face.zone)).section(QLatin1Char('\n'), 0, 0)
        + QStringLiteral("\n\nUse the computer's time zone (%1) instead?").arg(fromAscii(computer.label));
    if (m_platform.dialogs->askYesNo(this, QStringLiteral("Kelvora"), question))
        setComputerZone(true);
}

void MainWindow::onAboutItem() { showAbout(m_platform, this); }

AlarmWindow* MainWindow::newAlarmWindow(AlarmClock clock)
{
    return new AlarmWindow(clock, *this, m_platform, this);
}

QWidget* MainWindow::newSessionWindow(MainWindow& main)
{
    return new SessionWindow(main, main.m_platform, &main);
}

std::array<QPointer<AlarmWindow>, 3> MainWindow::alarmWindows() const
{
    return {opened<AlarmWindow>(MenuItem::LocalAlarm), opened<AlarmWindow>(MenuItem::UtcAlarm),
            opened<AlarmWindow>(MenuItem::LstAlarm)};
}

void MainWindow::closeStopWatch()
{
    if (StopWatchWindow* watch = opened<StopWatchWindow>(MenuItem::StopWatch))
        watch->closeWatch();
    else
        setPanelText(Panel::StopWatch, QString());
}

void MainWindow::onIersDataItem()
{
    m_earthOrientation->askForFile(this, *m_platform.dialogs);
}

// --- What the tool windows and the user see ------------------------------------------------

const clock::EarthOrientationTable& MainWindow::earthOrientation() const
{
    return m_earthOrientation->table();
}

FaceColors MainWindow::faceColors() const
{
    // The window's background is that of its client area, which the face lies on; the menu
    // bar and the status bar keep their own.
    FaceColors colors;
    colors.window = centralWidget()->palette().color(QPalette::Active, QPalette::Window);
    m_clockFace->readColors(colors);
    return colors;
}

void MainWindow::setFaceColors(const FaceColors& colors)
{
    // The capture button lies on the client area but is no part of the face: its palette,
    // set whole from the desktop's when it was built, takes nothing from the client area.
    QWidget* client = centralWidget();
    QPalette clientPalette = client->palette();
    clientPalette.setColor(QPalette::Window, colors.window);
    client->setPalette(clientPalette);
    client->setAutoFillBackground(true);
    m_clockFace->applyColors(colors);
    m_statusPanels->setSyncColors(colors.window, colors.frame(FaceFrame::LocalTime).text);
}

void MainWindow::setPanelText(Panel panel, const QString& text) { m_statusPanels->setText(panel, text); }
void MainWindow::setMenuItemEnabled(MenuItem item, bool enabled) { menuItem(item)->setEnabled(enabled); }
void MainWindow::setCaptureEnabled(bool enabled) { m_clockFace->captureButton()->setEnabled(enabled); }

QString MainWindow::labelText(FaceLabel label) const { return faceLabel(label)->text(); }
QString MainWindow::panelText(Panel panel) const { return this->panel(panel)->text(); }
bool MainWindow::isMenuItemEnabled(MenuItem item) const { return menuItem(item)->isEnabled(); }
QLabel* MainWindow::faceLabel(FaceLabel label) const { return m_clockFace->label(label); }
QLabel* MainWindow::panel(Panel panel) const { return m_statusPanels->panel(panel); }
QLabel* MainWindow::syncPanel() const { return m_statusPanels->syncPanel(); }
QGroupBox* MainWindow::frame(FaceFrame frame) const { return m_clockFace->frame(frame); }

}  // namespace kelvora
