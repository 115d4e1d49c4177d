#pragma once

#include "platform/Platform.h"
#include "ui/ToolWindow.h"
#include "ui/Widgets.h"

#include <QString>

#include <array>
#include <string_view>

class QAction;
class QButtonGroup;
class QLabel;
class QMenuBar;
class QRadioButton;
class QTimer;

namespace kelvora {

class MainWindowPort;

// The window and its controls, named by what they are; objectName() keeps the documented name.
enum class StopWatchControl {
    Window,               // Form5
    OptionsMenu,          // mnuOptions
    BackgroundColorItem,  // mnuBackgroundColorItem
    ForegroundColorItem,  // mnuForegroundColorItem
    ElapsedTime,          // Display: the big display of the elapsed time
    On,                   // OnButton1 "On"
    Off,                  // OnButton2 "Off"
    Reset,                // Option1 "Reset"
    Close,                // Option2 "Close"
    TickTimer,            // Timer1
};

constexpr std::string_view objectName(StopWatchControl control)
{
    switch (control) {
    case StopWatchControl::Window: return "Form5";
    case StopWatchControl::OptionsMenu: return "mnuOptions";
    case StopWatchControl::BackgroundColorItem: return objectName(OptionsWindowPart::BackgroundColorItem);
    case StopWatchControl::ForegroundColorItem: return objectName(OptionsWindowPart::ForegroundColorItem);
    case StopWatchControl::ElapsedTime: return objectName(OptionsWindowPart::BigDisplay);
    case StopWatchControl::On: return "OnButton1";
    case StopWatchControl::Off: return "OnButton2";
    case StopWatchControl::Reset: return "Option1";
    case StopWatchControl::Close: return "Option2";
    case StopWatchControl::TickTimer: return "Timer1";
    }
    return {};
}

// An elapsed time in milliseconds as the stop watch shows it, "hh:mm:ss": whole seconds,
// whole days dropped (after 24 hours it reads 00:00:00 again).
QString elapsedText(qint64 msecs);

// Form5: the stop watch. "On" starts counting from zero, "Off" stops with the last time
// standing, "Reset" shows zeros, a double-click on the display starts the count again.
// The running time shows in the window and, after "Kelvora SW: ", in status panel 4.
//
// The elapsed time is counted on the monotonic clock, so it is exactly the time that passed:
// setting the system clock or a daylight-saving change does not move it. The tick comes every
// 100 ms, so the display steps within 100 ms of each whole second.
//
// Closing ("Close", the window manager, or a click on status panel 4) hides the window and
// stops the count; the start, colours and option selection survive.
class StopWatchWindow final : public ToolWindow {
    Q_OBJECT

public:
    StopWatchWindow(MainWindowPort& main, const Platform& platform, QWidget* parent = nullptr);
    ~StopWatchWindow() override;

    // What choosing the menu item does once the window is shown: zeros on the display and
    // "Stop Watch" in panel 4. The count is neither started nor stopped.
    void open();

    // Its own Close: hidden, the count stopped, panel 4 empty.
    void closeWatch();

    bool isRunning() const;

public slots:
    // One tick of the running watch: the elapsed time into the display and panel 4.
    void tick();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    void onOnOffClicked(int index);
    void onResetClicked();
    void onCloseClicked();
    void onDisplayDoubleClick();
    void onBackgroundColorItem();
    void onForegroundColorItem();

private:
    void build();

    MainWindowPort& m_main;
    Platform m_platform;

    ColorMenuItems m_colorItems;
    QLabel* m_display = nullptr;               // StopWatchControl::ElapsedTime
    QRadioButton* m_onOption = nullptr;        // StopWatchControl::On, index 1
    QRadioButton* m_offOption = nullptr;       // StopWatchControl::Off, index 2
    QRadioButton* m_resetOption = nullptr;     // StopWatchControl::Reset
    QRadioButton* m_closeOption = nullptr;     // StopWatchControl::Close
    QButtonGroup* m_optionGroup = nullptr;
    QTimer* m_tickTimer = nullptr;             // StopWatchControl::TickTimer

    // starttime: the monotonic clock's reading at "On" or at the last double-click.
    qint64 m_countStart = 0;
};

}  // namespace kelvora
