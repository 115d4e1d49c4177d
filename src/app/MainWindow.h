#pragma once

#include "alarms/AlarmWindow.h"
#include "appearance/FaceAppearance.h"
#include "eventlog/EventLogWindow.h"
#include "platform/Platform.h"
#include "session/SessionWindow.h"
#include "settings/SettingsFiles.h"
#include "stopwatch/StopWatchWindow.h"
#include "ui/MainWindowPort.h"

#include <QDateTime>
#include <QMainWindow>
#include <QPointer>

#include <array>

class QAction;
class QGroupBox;
class QLabel;
class QMenu;
class QPushButton;
class QTimer;
class QStatusBar;

namespace kelvora {

class CalendarWindow;
class InformationWindow;
class LongitudeWindow;
class MapWindow;
class TimeZoneWindow;

// Form1: the clock face, its menus and status bar. A timer ticks once a second, in phase
// with the system clock; each tick reads the clock once and both settings files and writes
// every display text.
class MainWindow final : public QMainWindow, public MainWindowPort {
    Q_OBJECT

public:
    explicit MainWindow(const Platform& platform, QWidget* parent = nullptr);
    ~MainWindow() override;

    // MainWindowPort
    QString labelText(FaceLabel label) const override;
    QString panelText(Panel panel) const override;
    void setPanelText(Panel panel, const QString& text) override;
    void setMenuItemEnabled(MenuItem item, bool enabled) override;
    bool isMenuItemEnabled(MenuItem item) const override;
    void setCaptureEnabled(bool enabled) override;
    QString jd() const override;
    void onTicked(QObject* context, std::function<void()> handler) override;
    QDateTime sessionStart() const override;
    void setSessionStart(const QDateTime& moment) override;
    FaceColors faceColors() const override;
    void setFaceColors(const FaceColors& colors) override;

    bool isClockRunning() const { return m_clockRunning; }
    QLabel* panel(Panel panel) const;
    QLabel* faceLabel(FaceLabel label) const;
    QAction* menuItem(MenuItem item) const;
    QGroupBox* frame(FaceFrame frame) const;
    const Platform& platform() const { return m_platform; }

public slots:
    // One tick: read the clock and the settings, write every text.
    void tick();
    void startClock();
    void stopClock();

signals:
    // A click on a status-bar panel.
    void panelClicked(kelvora::Panel panel);
    // Every text of a tick has been written.
    void ticked();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    void onTimer1();
    void onPanelClicked(kelvora::Panel panel);
    void onCloseItem();
    void onTimeZoneItem();
    void onLongitudeItem();
    void onCaptureClicked();
    void onViewEventLogItem();
    void onAlarmClockItem(kelvora::AlarmClock clock);
    void onStopWatchItem();
    void onStartElapsedTimeItem();
    void onEndElapsedTimeItem();

private:
    void buildFrames(QWidget* central);
    void buildMenus();
    void buildStatusBar();
    QLabel* addDisplayLabel(QGroupBox* frame, FaceLabel name, int left, int width,
                            double points, const char* toolTip);
    QAction* addItem(QMenu* menu, MenuItem item, const QString& caption);
    void armTimer();
    void wireAccessories();

    Platform m_platform;
    SettingsFiles m_settings;

    // Frames and display labels, by their names.
    QGroupBox* Frame1 = nullptr;
    QGroupBox* Frame2 = nullptr;
    QGroupBox* Frame3 = nullptr;
    QGroupBox* Frame4 = nullptr;
    QGroupBox* Frame5 = nullptr;
    QGroupBox* Frame6 = nullptr;
    QGroupBox* Frame7 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* Label6 = nullptr;
    QLabel* Label11 = nullptr;
    QLabel* Label12 = nullptr;
    QLabel* Label13 = nullptr;
    QLabel* Label14 = nullptr;
    QLabel* Label15 = nullptr;
    QPushButton* Command2 = nullptr;
    QTimer* Timer1 = nullptr;
    QStatusBar* StatusBar1 = nullptr;
    std::array<QLabel*, kPanelCount> m_panels{};
    std::array<QLabel*, std::size(kFaceLabels)> m_faceLabels{};
    std::array<QAction*, kMenuItemCount> m_menuItems{};

    // Menu items.
    QAction* mnuViewEventLogItem = nullptr;
    QAction* mnuCloseItem = nullptr;
    QAction* mnuViewCalendarItem = nullptr;
    QAction* mnuCalculatorItem = nullptr;
    QAction* mnuNotePadItem = nullptr;
    QAction* mnuWordPadItem = nullptr;
    QAction* mnuLongitudeItem = nullptr;
    QAction* mnuTimeZoneItem = nullptr;
    QAction* mnuBackgroundColorItme = nullptr;
    QAction* mnuForegroundColorsItem = nullptr;
    QAction* mnuNightModeItem = nullptr;
    QAction* mnuDayModeItem = nullptr;
    QAction* mnuStopClockItem = nullptr;
    QAction* mnuStartClock = nullptr;
    QAction* mnuAlarmClockItem = nullptr;
    QAction* mnuAlarmClockUTCItem = nullptr;
    QAction* mnuAlarmClockLSTItem = nullptr;
    QAction* mnuStopWatchItem = nullptr;
    QAction* mnuStartElapsedTimeItem = nullptr;
    QAction* mnuEndElapsedTimeItem = nullptr;
    QAction* mnuAboutItem = nullptr;
    QAction* mnuAboutTimeItem = nullptr;
    QAction* mnuTimeZoneMapItem = nullptr;
    QAction* mnuKelvoraWebsiteItem = nullptr;

    // The Julian Date at 0 h UT of the last tick, and the longitude text it read.
    QString JD;
    QByteArray m_longitudeText;

    // Settings windows, while open.
    QPointer<TimeZoneWindow> m_timeZoneWindow;
    QPointer<LongitudeWindow> m_longitudeWindow;

    bool m_clockRunning = true;  // Timer1 enabled
    bool m_shown = false;
    // Event log window, while open.
    QPointer<EventLogWindow> m_eventLogWindow;
    // What the log window remembers between openings; lives as long as the program.
    EventLogState m_eventLogState;
    QDateTime m_shownSecond;     // the second the last tick showed
    // The alarm windows (local, UTC, LST) and the stop watch, once made; hidden, they keep
    // their state until the program ends.
    std::array<QPointer<AlarmWindow>, 3> m_alarmWindows;
    QPointer<StopWatchWindow> m_stopWatchWindow;

    // The observing session: the moment of its last start mark, and its window while open.
    QDateTime sessionstart;
    QPointer<SessionWindow> m_sessionWindow;
    SessionWindow* openSessionWindow();
    // The colour items of Preferences › Change Colors.
    FaceAppearance m_appearance{*this, *m_platform.dialogs, this};

    // Accessory windows: the calendar and map while open, the information window once made.
    QPointer<CalendarWindow> m_calendarWindow;
    QPointer<MapWindow> m_mapWindow;
    QPointer<InformationWindow> m_informationWindow;
};

}  // namespace kelvora
