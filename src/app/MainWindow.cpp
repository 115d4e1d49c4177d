#include "app/MainWindow.h"

#include "accessories/About.h"
#include "accessories/BrowserWindow.h"
#include "accessories/CalendarWindow.h"
#include "accessories/InformationWindow.h"
#include "accessories/Launchers.h"
#include "accessories/MapWindow.h"
#include "clock/Face.h"
#include "eventlog/EventCapture.h"
#include "platform/Clock.h"
#include "settings/LongitudeWindow.h"
#include "settings/TimeZoneWindow.h"
#include "ui/Layout.h"
#include "ui/ProgramIcon.h"
#include "ui/SystemColors.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>

#include <algorithm>
#include <initializer_list>

// The program's resources live in the library; register them before the first use.
static void initResources()
{
    Q_INIT_RESOURCE(kelvora);
}

namespace kelvora {

namespace {

// The layout is drawn in a client area of 6015 twips; the status bar adds 255.
constexpr int kClientWidthTwips = 6015;
constexpr int kClientHeightTwips = 4335;
constexpr int kStatusBarHeightTwips = 255;
// Pixels between two status-bar panels.
constexpr int kPanelSpacing = 2;

// A timer may fire a little early; a reading this close to the next second counts as it.
constexpr int kEarlyFiringMs = 10;

struct PanelSpec {
    int widthTwips;
    const char* toolTip;
    // The widest texts the panel is given to show; a panel too narrow for one of them in the
    // font in force grows to hold it.
    std::initializer_list<const char*> widestTexts;
};

const PanelSpec kPanels[kPanelCount] = {
    {1455, "Add hours to local time for GMT",
     {"Local - 11 hrs for GMT", "Local + 10 hrs for GMT", "Event Time Logged", "Event Not Logged"}},
    {615, "Day Light Saving", {"Not DST", "Not BST", "No DST"}},
    {1140, "Alarm Clock status (click panel to close alarm)",
     {"(Local) Alarm: OFF", "(UTC) Alarm: OFF", "(LST) Alarm: OFF", "23h 59m 59s  LST", "23:59:59  UTC"}},
    {1455, "Stop Watch window - click to deactivate", {"Kelvora SW: 00:00:00", "Stop Watch", "Printing"}},
    {1425, "Day of the year", {"DOY: 366"}},
};

QString fromAscii(const std::string& text)
{
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

QGroupBox* makeFrame(QWidget* parent, const char* name, const char* caption, int left, int top,
                     int width, int height)
{
    auto* frame = new QGroupBox(QString::fromLatin1(caption), parent);
    frame->setObjectName(QString::fromLatin1(name));
    placeTwips(frame, left, top, width, height);
    // The control background of the desktop, with the caption in the highlight colour.
    setColors(frame, systemColor(SystemColor::ButtonFace), systemColor(SystemColor::Highlight));
    return frame;
}

}  // namespace

MainWindow::MainWindow(const Platform& platform, QWidget* parent)
    : QMainWindow(parent)
    , m_platform(platform.requireComplete())
    , m_settings(platform.programDir)
{
    initResources();
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Kelvora  "));
    setWindowIcon(programIcon());
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowCloseButtonHint);
    setFont(arialFont(8.25));

    // The window's background is the scroll-bar colour and its foreground the highlight
    // colour. Only the client area carries them: the menu bar, the status bar and the
    // capture button keep the desktop's colours, the frames and labels have their own.
    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("Form1Client"));
    setColors(central, systemColor(SystemColor::ScrollBar), systemColor(SystemColor::Highlight));
    setCentralWidget(central);
    // The frames and the capture button are laid out on a face of the documented size.
    auto* face = new QWidget(central);
    face->setObjectName(QStringLiteral("Form1Face"));
    face->setFixedSize(twipsToPixels(kClientWidthTwips), twipsToPixels(kClientHeightTwips));

    buildFrames(face);
    buildMenus();
    buildStatusBar();

    // The five status panels hold their widest texts, and together they are wider than the
    // face: the window grows to show every panel, the face in its middle.
    QWidget* panels = StatusBar1->findChild<QWidget*>(QStringLiteral("StatusBar1Panels"));
    const int clientWidth = std::max(face->width(), panels->width() + 2 * kPanelSpacing);
    central->setFixedSize(clientWidth, face->height());
    face->move((clientWidth - face->width()) / 2, 0);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setTimerType(Qt::PreciseTimer);
    Timer1->setSingleShot(true);
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, &MainWindow::onTimer1);
    connect(this, &MainWindow::panelClicked, this, &MainWindow::onPanelClicked);

    setFixedSize(central->width(),
                 menuBar()->sizeHint().height() + central->height() + StatusBar1->height());
}

MainWindow::~MainWindow() = default;

void MainWindow::buildFrames(QWidget* central)
{
    Frame1 = makeFrame(central, "Frame1", "System Local Time (Scientific Format)", 120, 120, 5775, 735);
    Frame2 = makeFrame(central, "Frame2", "Universal Time Coordinated", 120, 1080, 5775, 735);
    Frame3 = makeFrame(central, "Frame3", "Julian Date", 120, 2040, 2895, 735);
    Frame4 = makeFrame(central, "Frame4", "Greenwich Sidereal Time (GST)", 3240, 2040, 2655, 735);
    Frame7 = makeFrame(central, "Frame7", "Time Zone", 120, 3000, 1455, 735);
    Frame6 = makeFrame(central, "Frame6", "Longitude", 1680, 3000, 1455, 735);
    Frame5 = makeFrame(central, "Frame5", "Local Sidereal Time (LST)", 3240, 3000, 2655, 735);

    Label2 = addDisplayLabel(Frame1, FaceLabel::Label2, 120, 1935, 12, "Scientific format - Year/month/day");
    Label3 = addDisplayLabel(Frame1, FaceLabel::Label3, 2160, 1695, 12, nullptr);
    Label1 = addDisplayLabel(Frame1, FaceLabel::Label1, 3960, 1695, 12, nullptr);
    Label15 = addDisplayLabel(Frame2, FaceLabel::Label15, 120, 1935, 12, nullptr);
    Label4 = addDisplayLabel(Frame2, FaceLabel::Label4, 2160, 1695, 12, nullptr);
    Label6 = addDisplayLabel(Frame2, FaceLabel::Label6, 3960, 1695, 12, nullptr);
    Label11 = addDisplayLabel(Frame3, FaceLabel::Label11, 120, 2655, 12, "Elapsed days since 4713 BC");
    Label13 = addDisplayLabel(Frame4, FaceLabel::Label13, 120, 2415, 12, nullptr);
    Label5 = addDisplayLabel(Frame7, FaceLabel::Label5, 120, 1215, 9, "Your Time Zone input - hours from UTC");
    Label14 = addDisplayLabel(Frame6, FaceLabel::Label14, 120, 1215, 9.75, "Your longitude input");
    Label12 = addDisplayLabel(Frame5, FaceLabel::Label12, 120, 2415, 12,
                              "LST is only accurate if your longitude input is accurate");

    // A screen reader reads a label's text as its name; the description says what it is.
    const std::pair<QLabel*, const char*> described[] = {
        {Label2, "Local date"}, {Label3, "Local time"}, {Label1, "Local time in decimal hours"},
        {Label15, "UTC date"}, {Label4, "UTC time"}, {Label6, "UTC in decimal hours"},
        {Label11, "Julian Date"}, {Label13, "Greenwich Sidereal Time"}, {Label5, "Time zone"},
        {Label14, "Longitude"}, {Label12, "Local Sidereal Time"},
    };
    for (const auto& [label, description] : described)
        label->setAccessibleDescription(QString::fromLatin1(description));

    Command2 = new QPushButton(QStringLiteral("Capture Event Time to File"), central);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command2->setToolTip(QStringLiteral("Copy event time to a user named file"));
    useSystemColors(Command2);
    placeTwips(Command2, 120, 3840, 5775, 375);
    connect(Command2, &QPushButton::clicked, this, &MainWindow::onCaptureClicked);
}

QLabel* MainWindow::addDisplayLabel(QGroupBox* frame, FaceLabel name, int left, int width,
                                    double points, const char* toolTip)
{
    auto* label = new QLabel(frame);
    label->setObjectName(QString::fromLatin1(kelvora::objectName(name)));
    m_faceLabels[static_cast<size_t>(name)] = label;
    placeTwips(label, left, 240, width, 375);
    label->setFrameStyle(QFrame::Box | QFrame::Plain);
    label->setLineWidth(1);
    label->setAlignment(Qt::AlignCenter);
    label->setFont(arialFont(points, true));
    setColors(label, systemColor(SystemColor::Highlight), systemColor(SystemColor::HighlightText));
    if (toolTip)
        label->setToolTip(QString::fromLatin1(toolTip));
    return label;
}

QAction* MainWindow::addItem(QMenu* menu, MenuItem item, const QString& caption)
{
    QAction* action = menu->addAction(caption);
    action->setObjectName(QString::fromLatin1(kelvora::objectName(item)));
    m_menuItems[static_cast<size_t>(item)] = action;
    return action;
}

void MainWindow::buildMenus()
{
    QMenuBar* bar = menuBar();
    auto addMenu = [&](QMenu* parentMenu, const char* name, const QString& caption) {
        QMenu* menu = parentMenu ? parentMenu->addMenu(caption) : bar->addMenu(caption);
        menu->setObjectName(QString::fromLatin1(name));
        menu->menuAction()->setObjectName(QString::fromLatin1(name));
        return menu;
    };
    auto addSeparator = [](QMenu* menu, const char* name) {
        menu->addSeparator()->setObjectName(QString::fromLatin1(name));
    };

    QMenu* mnuFile = addMenu(nullptr, "mnuFile", QStringLiteral("&File"));
    mnuViewEventLogItem = addItem(mnuFile, MenuItem::mnuViewEventLogItem, QStringLiteral("&View Event Log"));
    mnuCloseItem = addItem(mnuFile, MenuItem::mnuCloseItem, QStringLiteral("&Close"));

    QMenu* mnuTools = addMenu(nullptr, "mnuTools", QStringLiteral("&Accessories"));
    mnuViewCalendarItem = addItem(mnuTools, MenuItem::mnuViewCalendarItem, QStringLiteral("&View Calendar"));
    mnuCalculatorItem = addItem(mnuTools, MenuItem::mnuCalculatorItem, QStringLiteral("&Calculator"));
    addSeparator(mnuTools, "mnuSeparatorItem");
    mnuNotePadItem = addItem(mnuTools, MenuItem::mnuNotePadItem, QStringLiteral("&Note Pad"));
    mnuWordPadItem = addItem(mnuTools, MenuItem::mnuWordPadItem, QStringLiteral("&Word Pad"));

    QMenu* mnuPreferences = addMenu(nullptr, "mnuPreferences", QStringLiteral("&Preferences"));
    mnuLongitudeItem = addItem(mnuPreferences, MenuItem::mnuLongitudeItem, QStringLiteral("&Longitude"));
    mnuTimeZoneItem = addItem(mnuPreferences, MenuItem::mnuTimeZoneItem, QStringLiteral("&Time Zone"));
    addSeparator(mnuPreferences, "mnuseparator3");
    QMenu* mnuChangeColor = addMenu(mnuPreferences, "mnuChangeColor", QStringLiteral("C&hange Colors"));
    mnuBackgroundColorItme = addItem(mnuChangeColor, MenuItem::mnuBackgroundColorItme, QStringLiteral("&Background Colors"));
    mnuForegroundColorsItem = addItem(mnuChangeColor, MenuItem::mnuForegroundColorsItem, QStringLiteral("&Foreground Colors"));
    mnuNightModeItem = addItem(mnuChangeColor, MenuItem::mnuNightModeItem, QStringLiteral("&Night Mode"));
    mnuDayModeItem = addItem(mnuChangeColor, MenuItem::mnuDayModeItem, QStringLiteral("&Day Mode"));

    QMenu* mnuClock = addMenu(nullptr, "mnuClock", QStringLiteral("&Clock"));
    mnuStopClockItem = addItem(mnuClock, MenuItem::mnuStopClockItem, QStringLiteral("Sto&p Clock"));
    mnuStartClock = addItem(mnuClock, MenuItem::mnuStartClock, QStringLiteral("&Start Clock"));
    addSeparator(mnuClock, "mnuSeparator");
    QMenu* mnuAlarms = addMenu(mnuClock, "mnuAlarms", QStringLiteral("&Alarms"));
    mnuAlarmClockItem = addItem(mnuAlarms, MenuItem::mnuAlarmClockItem, QStringLiteral("Alarm Clock &Local"));
    mnuAlarmClockUTCItem = addItem(mnuAlarms, MenuItem::mnuAlarmClockUTCItem, QStringLiteral("Alarm Clock &UTC"));
    mnuAlarmClockLSTItem = addItem(mnuAlarms, MenuItem::mnuAlarmClockLSTItem, QStringLiteral("Alarm Clock &LST"));
    mnuStopWatchItem = addItem(mnuClock, MenuItem::mnuStopWatchItem, QStringLiteral("Stop &Watch"));

    QMenu* mnuObservingSession = addMenu(nullptr, "mnuObservingSession", QStringLiteral("&Observing Session"));
    mnuStartElapsedTimeItem = addItem(mnuObservingSession, MenuItem::mnuStartElapsedTimeItem, QStringLiteral("&Start Elapsed Time"));
    mnuEndElapsedTimeItem = addItem(mnuObservingSession, MenuItem::mnuEndElapsedTimeItem, QStringLiteral("&End ElapsedTime"));
    mnuEndElapsedTimeItem->setEnabled(false);

    QMenu* mnuHelpItem = addMenu(nullptr, "mnuHelpItem", QStringLiteral("&Info"));
    mnuAboutItem = addItem(mnuHelpItem, MenuItem::mnuAboutItem, QStringLiteral("&About Kelvora"));
    mnuAboutTimeItem = addItem(mnuHelpItem, MenuItem::mnuAboutTimeItem, QStringLiteral("About &Time"));
    addSeparator(mnuHelpItem, "mnuSeparator5");
    mnuTimeZoneMapItem = addItem(mnuHelpItem, MenuItem::mnuTimeZoneMapItem, QStringLiteral("&Time Zone Map"));
    mnuKelvoraWebsiteItem = addItem(mnuHelpItem, MenuItem::mnuKelvoraWebsiteItem, QStringLiteral("Kelvora &Web site"));
    mnuKelvoraWebsiteItem->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_W));

    connect(mnuCloseItem, &QAction::triggered, this, &MainWindow::onCloseItem);
    connect(mnuStartClock, &QAction::triggered, this, &MainWindow::startClock);
    connect(mnuStopClockItem, &QAction::triggered, this, &MainWindow::stopClock);
    connect(mnuTimeZoneItem, &QAction::triggered, this, &MainWindow::onTimeZoneItem);
    connect(mnuLongitudeItem, &QAction::triggered, this, &MainWindow::onLongitudeItem);
    connect(mnuViewEventLogItem, &QAction::triggered, this, &MainWindow::onViewEventLogItem);
    connect(mnuAlarmClockItem, &QAction::triggered, this, [this] { onAlarmClockItem(AlarmClock::Local); });
    connect(mnuAlarmClockUTCItem, &QAction::triggered, this, [this] { onAlarmClockItem(AlarmClock::Utc); });
    connect(mnuAlarmClockLSTItem, &QAction::triggered, this, [this] { onAlarmClockItem(AlarmClock::Lst); });
    connect(mnuStopWatchItem, &QAction::triggered, this, &MainWindow::onStopWatchItem);
    connect(mnuStartElapsedTimeItem, &QAction::triggered, this, &MainWindow::onStartElapsedTimeItem);
    connect(mnuEndElapsedTimeItem, &QAction::triggered, this, &MainWindow::onEndElapsedTimeItem);
    connect(mnuBackgroundColorItme, &QAction::triggered, this, [this] { m_appearance.chooseBackground(); });
    connect(mnuForegroundColorsItem, &QAction::triggered, this, [this] { m_appearance.chooseForeground(); });
    connect(mnuNightModeItem, &QAction::triggered, this, [this] { m_appearance.nightMode(); });
    connect(mnuDayModeItem, &QAction::triggered, this, [this] { m_appearance.dayMode(); });
    wireAccessories();
}

void MainWindow::wireAccessories()
{
    const auto launch = [this](Accessory accessory) { launchAccessory(accessory, m_platform, this); };
    connect(mnuCalculatorItem, &QAction::triggered, this, [=] { launch(Accessory::Calculator); });
    connect(mnuNotePadItem, &QAction::triggered, this, [=] { launch(Accessory::TextEditor); });
    connect(mnuWordPadItem, &QAction::triggered, this, [=] { launch(Accessory::WordProcessor); });
    connect(mnuViewCalendarItem, &QAction::triggered, this, [this] {
        openOrRaise(m_calendarWindow, [this] { return new CalendarWindow(this); });
    });
    connect(mnuTimeZoneMapItem, &QAction::triggered, this, [this] {
        openOrRaise(m_mapWindow, [this] { return new MapWindow(this); });
    });
    connect(mnuAboutItem, &QAction::triggered, this, [this] { showAbout(m_platform, this); });
    connect(mnuAboutTimeItem, &QAction::triggered, this, [this] {
        if (InformationWindow* window = openOrRaise(m_informationWindow, [this] { return new InformationWindow(this); }))
            window->showInformation();
    });
    connect(mnuKelvoraWebsiteItem, &QAction::triggered, this,
            [this] { openBrowserWindow(m_platform, this, Maker::webPage()); });
}

void MainWindow::buildStatusBar()
{
    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);
    // The panels sit side by side in a row of their own width, which runs off the window's
    // right edge when they are wider together than the window; a squeezed layout would lay
    // them over one another instead.
    auto* row = new QWidget(StatusBar1);
    row->setObjectName(QStringLiteral("StatusBar1Panels"));
    auto* rowLayout = new QHBoxLayout(row);
    rowLayout->setContentsMargins(0, 0, 0, 0);
    rowLayout->setSpacing(kPanelSpacing);
    for (int i = 0; i < kPanelCount; ++i) {
        auto* panel = new QLabel(row);
        panel->setObjectName(QStringLiteral("StatusBar1Panel%1").arg(i + 1));
        panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        panel->setToolTip(QString::fromLatin1(kPanels[i].toolTip));
        // The documented width, or the least that holds the panel's widest text.
        int width = twipsToPixels(kPanels[i].widthTwips);
        for (const char* text : kPanels[i].widestTexts) {
            panel->setText(QString::fromLatin1(text));
            width = std::max(width, panel->sizeHint().width());
        }
        panel->clear();
        panel->setFixedWidth(width);
        panel->installEventFilter(this);
        rowLayout->addWidget(panel);
        m_panels[static_cast<size_t>(i)] = panel;
    }
    row->setFixedSize(row->sizeHint());
    StatusBar1->addWidget(row);
    // The documented height, or the least that shows a whole line of the panels' font.
    StatusBar1->setFixedHeight(std::max(twipsToPixels(kStatusBarHeightTwips), StatusBar1->sizeHint().height()));
    setStatusBar(StatusBar1);
}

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
    if (m_clockRunning) {
        tick();
        armTimer();
    }
}

void MainWindow::startClock()
{
    m_clockRunning = true;
    if (m_shown && !Timer1->isActive())
        Timer1->start(1000);
}

void MainWindow::stopClock()
{
    m_clockRunning = false;
    Timer1->stop();
}

void MainWindow::onTimer1()
{
    if (!m_clockRunning)
        return;
    tick();
    armTimer();
}

void MainWindow::armTimer()
{
    // Aim the next tick at the boundary that follows the second now shown, so the shown
    // second changes within a few milliseconds of the true one and never skips. The timer
    // counts whole milliseconds and never fires before its time: a tick lands 0 to 2 ms past
    // the boundary, plus the time the system takes to wake the program.
    const QDateTime now = m_platform.clock->now();
    const qint64 delay = now.msecsTo(m_shownSecond.addMSecs(1000));
    Timer1->start(static_cast<int>(std::clamp<qint64>(delay, 1, 2000)));
}

void MainWindow::tick()
{
    QDateTime reading = m_platform.clock->now();
    const int msec = reading.time().msec();
    if (msec >= 1000 - kEarlyFiringMs)
        reading = reading.addMSecs(1000 - msec);
    else
        reading = reading.addMSecs(-msec);
    m_shownSecond = reading;

    const QDate date = reading.date();
    const QTime time = reading.time();
    const clock::LocalDateTime local{date.year(), date.month(), date.day(),
                                     time.hour(), time.minute(), time.second()};

    const std::optional<int> zone = m_settings.readZone();
    m_longitudeText = m_settings.readLongitude().value_or(QByteArray());
    const clock::Face face = clock::computeFace(
        local, zone, std::string_view(m_longitudeText.constData(), static_cast<size_t>(m_longitudeText.size())));

    // In the order of the tick's steps.
    Label3->setText(fromAscii(face.localTime));
    Label1->setText(fromAscii(face.localHours));
    Label2->setText(fromAscii(face.localDate));
    panel(Panel::DayOfYear)->setText(fromAscii(face.dayOfYear));
    Label5->setText(fromAscii(face.zone));
    panel(Panel::GmtOffset)->setText(fromAscii(face.hoursForGmt));
    panel(Panel::DaylightSaving)->setText(fromAscii(face.daylightSaving));
    Label4->setText(fromAscii(face.utcTime));
    Label15->setText(fromAscii(face.utcDate));
    Label6->setText(fromAscii(face.utcHours));
    Label11->setText(fromAscii(face.julianDate));
    JD = fromAscii(face.julianDateAtZero);
    Label13->setText(fromAscii(face.greenwichSidereal));
    Label12->setText(fromAscii(face.localSidereal));
    Label14->setText(fromAscii(face.longitude));
    emit ticked();
}

// --- Menus, panels, closing ---------------------------------------------------------------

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
    Timer1->stop();
    AlarmWindow::closeAll(*this, m_alarmWindows);
    if (m_stopWatchWindow)
        m_stopWatchWindow->closeWatch();
    QCoreApplication::exit(0);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        for (int i = 0; i < kPanelCount; ++i) {
            QLabel* panel = m_panels[static_cast<size_t>(i)];
            if (watched == panel && panel->rect().contains(mouse->position().toPoint())) {
                emit panelClicked(static_cast<Panel>(i + 1));
                return true;
            }
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::onPanelClicked(Panel panel)
{
    switch (panel) {
    case Panel::Alarm:
        // Closes every alarm: the three items open again and the alarm state is cleared.
        AlarmWindow::closeAll(*this, m_alarmWindows);
        break;
    case Panel::StopWatch:
        // Closes the stop watch.
        if (m_stopWatchWindow)
            m_stopWatchWindow->closeWatch();
        else
            setPanelText(Panel::StopWatch, QString());
        break;
    default:
        break;
    }
}

void MainWindow::onTimeZoneItem()
{
    openOrRaise(m_timeZoneWindow, [&] { return new TimeZoneWindow(m_platform, this); });
}

void MainWindow::onLongitudeItem()
{
    openOrRaise(m_longitudeWindow, [&] { return new LongitudeWindow(m_platform, this); });
}

void MainWindow::onCaptureClicked()
{
    // The times as the last tick showed them; a stopped clock records its frozen texts.
    captureEvent(*this, m_platform, this);
}

void MainWindow::onViewEventLogItem()
{
    openOrRaise(m_eventLogWindow, [&] { return EventLogWindow::open(*this, m_platform, m_eventLogState, this); });
}

void MainWindow::onAlarmClockItem(AlarmClock clock)
{
    QPointer<AlarmWindow>& slot = m_alarmWindows[static_cast<size_t>(clock)];
    if (AlarmWindow* window = openOrRaise(slot, [&] { return new AlarmWindow(clock, *this, m_platform, this); }))
        window->open();
}

void MainWindow::onStopWatchItem()
{
    if (StopWatchWindow* window = openOrRaise(m_stopWatchWindow, [&] { return new StopWatchWindow(*this, m_platform, this); }))
        window->open();
}

// --- Observing session ----------------------------------------------------------------------

SessionWindow* MainWindow::openSessionWindow()
{
    return openOrRaise(m_sessionWindow, [&] { return new SessionWindow(*this, m_platform, this); });
}

void MainWindow::onStartElapsedTimeItem()
{
    openSessionWindow()->markStart();
}

void MainWindow::onEndElapsedTimeItem()
{
    openSessionWindow()->markEnd();
}

QDateTime MainWindow::sessionStart() const
{
    return sessionstart;
}

void MainWindow::setSessionStart(const QDateTime& moment)
{
    sessionstart = moment;
}

// --- Colours of the face ------------------------------------------------------------------

QGroupBox* MainWindow::frame(FaceFrame name) const
{
    switch (name) {
    case FaceFrame::Frame1: return Frame1;
    case FaceFrame::Frame2: return Frame2;
    case FaceFrame::Frame3: return Frame3;
    case FaceFrame::Frame4: return Frame4;
    case FaceFrame::Frame5: return Frame5;
    case FaceFrame::Frame6: return Frame6;
    case FaceFrame::Frame7: return Frame7;
    }
    return nullptr;
}

// The window's background is that of its client area, which the frames lie on; the menu bar
// and the status bar keep their own. A frame's background is its palette's window colour,
// painted by the frame itself or by what lies under it, as the frame was built; its caption
// is drawn in its text colour.
FaceColors MainWindow::faceColors() const
{
    FaceColors colors;
    colors.window = centralWidget()->palette().color(QPalette::Active, QPalette::Window);
    for (const FaceFrame name : kFaceFrames) {
        const QPalette palette = frame(name)->palette();
        colors.frame(name) = {palette.color(QPalette::Active, QPalette::Window),
                              palette.color(QPalette::Active, QPalette::WindowText)};
    }
    for (const FaceLabel name : kFaceLabels) {
        const QPalette palette = faceLabel(name)->palette();
        colors.label(name) = {palette.color(QPalette::Active, QPalette::Window),
                              palette.color(QPalette::Active, QPalette::WindowText)};
    }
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
    for (const FaceFrame name : kFaceFrames) {
        QGroupBox* box = frame(name);
        QPalette palette = box->palette();
        palette.setColor(QPalette::Window, colors.frame(name).background);
        palette.setColor(QPalette::WindowText, colors.frame(name).text);
        palette.setColor(QPalette::Text, colors.frame(name).text);
        box->setPalette(palette);
    }
    for (const FaceLabel name : kFaceLabels)
        setColors(faceLabel(name), colors.label(name).background, colors.label(name).text);
}

// --- MainWindowPort -----------------------------------------------------------------------

QLabel* MainWindow::faceLabel(FaceLabel label) const
{
    return m_faceLabels[static_cast<size_t>(label)];
}

QLabel* MainWindow::panel(Panel panel) const
{
    return m_panels[static_cast<size_t>(panelNumber(panel) - 1)];
}

QAction* MainWindow::menuItem(MenuItem item) const
{
    return m_menuItems[static_cast<size_t>(item)];
}

QString MainWindow::labelText(FaceLabel label) const
{
    return faceLabel(label)->text();
}

QString MainWindow::panelText(Panel panel) const
{
    return this->panel(panel)->text();
}

void MainWindow::setPanelText(Panel panel, const QString& text)
{
    this->panel(panel)->setText(text);
}

void MainWindow::setMenuItemEnabled(MenuItem item, bool enabled)
{
    menuItem(item)->setEnabled(enabled);
}

bool MainWindow::isMenuItemEnabled(MenuItem item) const
{
    return menuItem(item)->isEnabled();
}

void MainWindow::setCaptureEnabled(bool enabled)
{
    Command2->setEnabled(enabled);
}

QString MainWindow::jd() const
{
    return JD;
}

void MainWindow::onTicked(QObject* context, std::function<void()> handler)
{
    connect(this, &MainWindow::ticked, context, std::move(handler));
}

}  // namespace kelvora
