#pragma once

#include "alarms/AlarmWindow.h"
#include "appearance/FaceAppearance.h"
#include "clock/ClockError.h"
#include "clock/EventStamp.h"
#include "clock/Face.h"
#include "eventlog/EventLogWindow.h"
#include "platform/Platform.h"
#include "session/SessionWindow.h"
#include "stopwatch/StopWatchWindow.h"
#include "stores/SettingsFiles.h"
#include "ui/MainWindowPort.h"

#include <QDateTime>
#include <QMainWindow>
#include <QPointer>

#include <array>
#include <map>
#include <span>

class QAction;
class QGroupBox;
class QLabel;
class QTimer;

namespace kelvora {

class ClockFace;
class StatusPanels;
class SkyAlarmClock;
class EarthOrientationData;
class RedLight;

// Form1: the clock face, its menus and its status panels, wired to the features. A timer
// ticks once a second, in phase with the system clock; each tick reads the clock and the
// three settings files it needs ("Zone", "Userlongitude", "Computerzone") once, computes the
// face, shows it and hands it to the tool windows. The windows are opened from the rows of
// the menu table, which say how each is made.
class MainWindow final : public QMainWindow, public MainWindowPort {
    Q_OBJECT

public:
    explicit MainWindow(const Platform& platform, QWidget* parent = nullptr);
    ~MainWindow() override;

    // MainWindowPort
    const clock::Face& face() const override { return m_face; }
    void onTicked(QObject* context, std::function<void(const clock::Face&)> handler) override;
    void setPanelText(Panel panel, const QString& text) override;
    void setMenuItemEnabled(MenuItem item, bool enabled) override;
    void setCaptureEnabled(bool enabled) override;
    QDateTime sessionStartedAt() const override { return m_sessionStartedAt; }
    void setSessionStartedAt(const QDateTime& moment) override { m_sessionStartedAt = moment; }
    FaceColors faceColors() const override;
    void setFaceColors(const FaceColors& colors) override;
    const clock::EarthOrientationTable& earthOrientation() const override;

    // What is on screen, as the user sees it.
    QString labelText(FaceLabel label) const;
    QString panelText(Panel panel) const;
    bool isMenuItemEnabled(MenuItem item) const;
    bool isClockRunning() const { return m_clockRunning; }
    QLabel* faceLabel(FaceLabel label) const;
    QLabel* panel(Panel panel) const;
    // The sixth panel: how far the system clock can be trusted, as the last tick read it, or
    // that the zone in force disagrees with the system clock.
    QLabel* syncPanel() const;
    // How far the UTC of the face shown is from the system clock's, in seconds (face minus
    // clock): none in the computer's zone, the error of the zone chosen otherwise.
    qint64 zoneClockSeconds() const { return m_zoneClockSeconds; }
    const clock::ClockError& clockError() const { return m_clockError; }
    QAction* menuItem(MenuItem item) const { return m_menuItems[static_cast<size_t>(item)]; }
    QGroupBox* frame(FaceFrame frame) const;
    // The key that captures anywhere in the program (F9).
    QAction* captureKey() const { return m_captureKey; }
    const Platform& platform() const { return m_platform; }

    // One row of the menu bar: a menu, an item or a separator, at the depth of the menu it
    // lies in (0 for the menus of the bar); an item that opens a window says how.
    struct WindowOpening;
    struct MenuRow;

public slots:
    // One tick: read the clock and the settings, show the face.
    void tick();
    void startClock();  // mnuStartClock
    void stopClock();   // mnuStopClockItem
    // A capture asked for from outside the window (`kelvora --capture`): the instant is read
    // at once, the capture taken from the event loop. Always taken, also while the log window
    // is open (the record then waits for it to close): true.
    bool captureFromOutside();
    // A second start of the program: the window comes to the front, with the activation token
    // the desktop gave that start, if any. Where the desktop decides (Wayland) and does not
    // let it come, a message says that the clock runs and where to find it.
    void comeForward(const QString& activationToken = QString());

signals:
    // A click on a status-bar panel.
    void panelClicked(kelvora::Panel panel);
    // The face of a tick is shown.
    void ticked(const kelvora::clock::Face& face);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private slots:
    void onTickTimer();                              // Timer1
    void onPanelClicked(kelvora::Panel panel);       // StatusBar1
    void onCaptureClicked();                         // Command2
    void onCaptureKey();                             // F9
    void onCloseItem();                              // mnuCloseItem
    void onCalculatorItem();                         // mnuCalculatorItem
    void onNotePadItem();                            // mnuNotePadItem
    void onWordPadItem();                            // mnuWordPadItem
    void onBackgroundColorsItem();                   // mnuBackgroundColorItme
    void onForegroundColorsItem();                   // mnuForegroundColorsItem
    void onNightModeItem();                          // mnuNightModeItem
    void onDayModeItem();                            // mnuDayModeItem
    void onRedLightItem();                           // mnuRedLightItem
    void onRedLightDimmerItem();                     // mnuRedLightDimmerItem
    void onRedLightBrighterItem();                   // mnuRedLightBrighterItem
    void onComputerZoneItem();                       // mnuComputerZoneItem
    void onSyncPanelActivated();                     // StatusBar1Panel6, offering the computer's zone
    void onAboutItem();                              // mnuAboutItem
    void onIersDataItem();                           // mnuIersDataItem

private:
    static std::span<const MenuRow> menuRows();
    void buildMenus();
    // Opens an item's window as its row says; the window shown, or nullptr.
    QWidget* openWindow(const WindowOpening& opening);
    // The window an item opened, while it exists.
    QWidget* openedWindow(MenuItem item) const;
    template <class Window>
    Window* opened(MenuItem item) const
    {
        return qobject_cast<Window*>(openedWindow(item));
    }
    AlarmWindow* newAlarmWindow(AlarmClock clock);
    static QWidget* newSessionWindow(MainWindow& main);
    std::array<QPointer<AlarmWindow>, 3> alarmWindows() const;
    void closeStopWatch();
    void showSyncPanel();
    bool setComputerZone(bool on);
    // Red Light on or off at a brightness, for every window, the menu and the sky alarms; stored
    // in "Redlight" when store is set (a failed store says why and keeps what is shown).
    void setRedLight(const clock::RedLightSetting& setting, bool store);
    // One capture, its record waiting while the log window is open.
    void capture(const clock::EventInstant& instant);
    // Whether a reaction run took the instant as its answer: then nothing is captured.
    bool answeredReaction(const clock::EventInstant& instant);
    // The number of waiting records, in the capture button's tool tip and the log window.
    void showWaitingEvents();

    Platform m_platform;
    SettingsFiles m_settings;

    ClockFace* m_clockFace = nullptr;
    StatusPanels* m_statusPanels = nullptr;
    QTimer* m_tickTimer = nullptr;  // Timer1
    QAction* m_captureKey = nullptr;
    QString m_captureToolTip;  // the capture button's own tool tip, without the waiting count
    std::array<QAction*, kMenuItemCount> m_menuItems{};

    clock::Face m_face;         // the face shown, standing still while the clock is stopped
    clock::ClockError m_clockError;  // the kernel's word on the clock at the last tick
    qint64 m_zoneClockSeconds = 0;   // the face's UTC less the system clock's at the last tick
    QDateTime m_shownSecond;    // the second the last tick showed
    bool m_clockRunning = true; // Timer1 enabled
    bool m_shown = false;
    bool m_tellingNotForward = false;  // the message that the desktop kept the window back is open

    FaceAppearance m_appearance{*this, *m_platform.dialogs, this};
    QDateTime m_sessionStartedAt;  // sessionstart: the moment of the last start mark
    EventLogState m_eventLogState;  // what the log window remembers between openings

    // The single windows opened from the menus, by their makers, while they exist. The alarm
    // windows, the stop watch and the information window are hidden by their Close and keep
    // their state.
    std::map<QWidget* (*)(MainWindow&), QPointer<QWidget>> m_windows;
    SkyAlarmClock* m_skyAlarmClock = nullptr;
    EarthOrientationData* m_earthOrientation = nullptr;  // "IERS", read at start
    RedLight* m_redLight = nullptr;  // "Redlight", read at start
};

}  // namespace kelvora
