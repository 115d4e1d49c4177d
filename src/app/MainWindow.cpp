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
#include "ui/SystemColors.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>

#include <algorithm>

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

// A timer may fire a little early; a reading this close to the next second counts as it.
constexpr int kEarlyFiringMs = 10;
// Each tick is aimed this far past the second boundary.
constexpr int kPhaseMarginMs = 1;

struct PanelSpec {
    int widthTwips;
    const char* toolTip;
};

constexpr PanelSpec kPanels[kPanelCount] = {
    {1455, "Add hours to local time for GMT"},
    {615, "Day Light Saving"},
    {1140, "Alarm Clock status (click panel to close alarm)"},
    {1455, "Stop Watch window - click to deactivate"},
    {1425, "Day of the year"},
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
    setTextColor(frame, systemColor(SystemColor::Highlight));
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
    setWindowIcon(QIcon(QStringLiteral(":/kelvora.svg")));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowCloseButtonHint);
    setFont(arialFont(8.25));
    setColors(this, systemColor(SystemColor::ScrollBar), systemColor(SystemColor::Highlight));

    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("Form1Client"));
    central->setFixedSize(twipsToPixels(kClientWidthTwips), twipsToPixels(kClientHeightTwips));
    setCentralWidget(central);

    buildFrames(central);
    buildMenus();
    buildStatusBar();

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setTimerType(Qt::PreciseTimer);
    Timer1->setSingleShot(true);
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, &MainWindow::onTimer1);
    connect(this, &MainWindow::panelClicked, this, &MainWindow::onPanelClicked);

    // The window is as wide as its frames; the panels, wider together, run off its edge.
    StatusBar1->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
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

    Command2 = new QPushButton(QStringLiteral("Capture Event Time to File"), central);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command2->setToolTip(QStringLiteral("Copy event time to a user named file"));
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
    StatusBar1->setFixedHeight(twipsToPixels(kStatusBarHeightTwips));
    for (int i = 0; i < kPanelCount; ++i) {
        auto* panel = new QLabel(StatusBar1);
        panel->setObjectName(QStringLiteral("StatusBar1Panel%1").arg(i + 1));
        panel->setFixedWidth(twipsToPixels(kPanels[i].widthTwips));
        panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        panel->setToolTip(QString::fromLatin1(kPanels[i].toolTip));
        panel->installEventFilter(this);
        StatusBar1->addWidget(panel);
        m_panels[static_cast<size_t>(i)] = panel;
    }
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
    // The first tick comes one interval after the window appears.
    if (m_clockRunning)
        Timer1->start(1000);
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
    // Aim the next tick just past the boundary that follows the second now shown, so the
    // shown second changes within a few milliseconds of the true one and never skips.
    const QDateTime now = m_platform.clock->now();
    const qint64 delay = now.msecsTo(m_shownSecond.addMSecs(1000)) + kPhaseMarginMs;
    Timer1->start(static_cast<int>(std::clamp<qint64>(delay, kPhaseMarginMs, 2000)));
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
    // Closing the clock ends the program, with every window it opened.
    event->accept();
    Timer1->stop();
    QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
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
        mnuAlarmClockLSTItem->setEnabled(true);
        mnuAlarmClockUTCItem->setEnabled(true);
        mnuAlarmClockItem->setEnabled(true);
        setPanelText(Panel::Alarm, QString());
        break;
    case Panel::StopWatch:
        // Closes the stop watch.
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
