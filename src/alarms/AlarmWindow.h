#pragma once

#include "alarms/AlarmState.h"
#include "formats/AlarmSetting.h"
#include "platform/Platform.h"
#include "ui/MainWindowNames.h"
#include "ui/ToolWindow.h"
#include "ui/Widgets.h"

#include <QPointer>

#include <array>
#include <string_view>

class QAction;
class QButtonGroup;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QRadioButton;
class QSpinBox;
class QTimer;

namespace kelvora {

class MainWindowPort;

// The window of each clock: Form6 (local time), Form7 (UTC), Form8 (Local Sidereal Time).
constexpr std::string_view objectName(AlarmClock clock)
{
    switch (clock) {
    case AlarmClock::Local: return "Form6";
    case AlarmClock::Utc: return "Form7";
    case AlarmClock::Lst: return "Form8";
    }
    return {};
}

// The controls of an alarm window, named by what they are; objectName() keeps the documented
// name, the same in the three windows.
enum class AlarmControl {
    Display,          // Display: the time compared with, without its suffix (ui/Widgets' big display)
    SettingCaption,   // Label1: "Setting:" or "Alarm Setting:"
    Setting,          // AlarmSetting: the setting, spun or typed
    HoursCaption,     // Label2: "H"
    MinutesCaption,   // Label3: "M"
    SecondsCaption,   // Label4: "S"
    HoursSpinner,     // UpDown1
    MinutesSpinner,   // UpDown2
    SecondsSpinner,   // UpDown3
    AlarmOn,          // OnButton1 (index 1 of OnButton): "Alarm On"
    AlarmOff,         // OnButton2 (index 2 of OnButton): "Alarm Off"
    Close,            // Option2: "Close"
    ClockCaption,     // Label5: which clock the window follows
    SettingMessage,   // SettingMessage: why "Alarm On" was refused
    TickTimer,        // Timer1
};

constexpr std::string_view objectName(AlarmControl control)
{
    switch (control) {
    case AlarmControl::Display: return "Display";
    case AlarmControl::SettingCaption: return "Label1";
    case AlarmControl::Setting: return "AlarmSetting";
    case AlarmControl::HoursCaption: return "Label2";
    case AlarmControl::MinutesCaption: return "Label3";
    case AlarmControl::SecondsCaption: return "Label4";
    case AlarmControl::HoursSpinner: return "UpDown1";
    case AlarmControl::MinutesSpinner: return "UpDown2";
    case AlarmControl::SecondsSpinner: return "UpDown3";
    case AlarmControl::AlarmOn: return "OnButton1";
    case AlarmControl::AlarmOff: return "OnButton2";
    case AlarmControl::Close: return "Option2";
    case AlarmControl::ClockCaption: return "Label5";
    case AlarmControl::SettingMessage: return "SettingMessage";
    case AlarmControl::TickTimer: return "Timer1";
    }
    return {};
}

// The window of one alarm clock: Form6 (local time), Form7 (UTC) or Form8 (Local Sidereal
// Time). It shows its time text in large characters and an alarm setting in the same text
// form (built with the spinners UpDown1 to UpDown3 or typed into AlarmSetting), held in an
// AlarmState that the window only draws. While the
// alarm is on, every tick at which the time text compares greater than the setting beeps once
// and shows the setting in status panel 3. The three windows differ only by the values of a
// small table (reference text, positions, patterns, captions, sizes).
//
// The local window reads the system clock on a timer of its own, in step with the clock's
// seconds. The UTC and LST windows read the main window's UTC and LST texts and tick right
// after each tick of the main window, so they never lag it; while the main clock is stopped
// a timer of their own goes on ticking once a second against the standing texts.
//
// "Alarm On" with a setting that no time of the clock ever passes (canEverRing) is refused: the
// line below the options says so, with a beep, and the alarm stays off.
//
// Closing (its "Close" option, the window manager, or a click on status panel 3) only hides
// the window: the setting, its parts, the spinners, the colours and the options survive.
class AlarmWindow final : public ToolWindow {
    Q_OBJECT

public:
    AlarmWindow(AlarmClock clock, MainWindowPort& main, const Platform& platform, QWidget* parent = nullptr);
    ~AlarmWindow() override;

    AlarmClock alarmClock() const { return m_clock; }

    // What choosing the window's menu item does once the window is shown: the other two
    // alarm items are disabled, the tick starts, the alarm is off, the setting is the current
    // time text, and panel 3 says the alarm is off.
    void open();

    // The window's own Close: hidden, tick stopped, panel 3 empty, the other items enabled.
    void closeAlarm();

    // Closes every alarm window there is, as a click on status panel 3 does: the three items
    // enabled, the LST, local and UTC windows hidden in that order, panel 3 empty, every tick
    // stopped. A window never made is skipped.
    static void closeAll(MainWindowPort& main, const std::array<QPointer<AlarmWindow>, 3>& windows);

    bool isAlarmOn() const { return m_state.isOn(); }
    const AlarmState& state() const { return m_state; }
    bool isTicking() const { return m_ticking; }

    // The time text the window compares with: the system clock's time of day (local), or the
    // UTC or LST text of the face the main window shows.
    QString referenceText() const;

public slots:
    // One tick: read the time text, ring if the alarm is on and the text is past the
    // setting, show the time.
    void tick();

protected:
    void closeEvent(QCloseEvent* event) override;

private slots:
    void onAlarmOnOffClicked(int index);
    void onCloseClicked();
    void onBackgroundColorItem();
    void onForegroundColorItem();
    void onTickTimer();

public:
    // What tells the three windows apart (defined with the window).
    struct Table;

private:
    const Table& table() const;

    // The window's parts, each a group of controls, then the keyboard's order and the
    // connections.
    void build();
    void buildSetting(QWidget* client);
    void buildSpinners(QWidget* client);
    void buildOptions(QWidget* client);
    void buildCaptions(QWidget* client);
    void connectControls();
    void load();
    void stopTicking();
    void armTimer(int msecs);
    void refuseAlarmOn();
    void onSettingTextChanged(const QString& text);
    // Draws the state's setting and refusal.
    void showSetting();
    void showRefusal();

    AlarmClock m_clock;
    MainWindowPort& m_main;
    Platform m_platform;

    ColorMenuItems m_colorItems;

    QLabel* m_display = nullptr;           // Display: the time compared with
    QLabel* m_settingCaption = nullptr;    // Label1: "Setting:"
    QLineEdit* m_settingBox = nullptr;     // AlarmSetting
    QSpinBox* m_hourSpinner = nullptr;     // UpDown1
    QSpinBox* m_minuteSpinner = nullptr;   // UpDown2
    QSpinBox* m_secondSpinner = nullptr;   // UpDown3
    QRadioButton* m_alarmOnOption = nullptr;   // OnButton index 1, "Alarm On"
    QRadioButton* m_alarmOffOption = nullptr;  // OnButton index 2, "Alarm Off"
    QRadioButton* m_closeOption = nullptr;     // Option2, "Close"
    QButtonGroup* m_optionGroup = nullptr;
    QLabel* m_clockCaption = nullptr;      // Label5: which clock the window follows
    QLabel* m_settingMessage = nullptr;    // why "Alarm On" was refused
    QTimer* m_tickTimer = nullptr;         // Timer1

    AlarmState m_state;
    bool m_ticking = false;   // the window's tick is running
};

}  // namespace kelvora
