#pragma once

#include <string_view>

namespace kelvora {

// The main window's parts, display labels, status panels, menus and menu items, each named by
// what it shows or does. objectName() gives the element's documented name, the one place where it is kept.

enum class FaceLabel {
    LocalDecimalHours,  // Label1
    LocalDate,          // Label2
    LocalTime,          // Label3
    UtcTime,            // Label4
    Zone,               // Label5
    UtcDecimalHours,    // Label6
    JulianDate,         // Label11
    LocalSidereal,      // Label12
    GreenwichSidereal,  // Label13
    Longitude,          // Label14
    UtcDate,            // Label15
};

inline constexpr FaceLabel kFaceLabels[] = {
    FaceLabel::LocalDecimalHours, FaceLabel::LocalDate, FaceLabel::LocalTime, FaceLabel::UtcTime,
    FaceLabel::Zone, FaceLabel::UtcDecimalHours, FaceLabel::JulianDate, FaceLabel::LocalSidereal,
    FaceLabel::GreenwichSidereal, FaceLabel::Longitude, FaceLabel::UtcDate,
};

constexpr std::string_view objectName(FaceLabel label)
{
    switch (label) {
    case FaceLabel::LocalDecimalHours: return "Label1";
    case FaceLabel::LocalDate: return "Label2";
    case FaceLabel::LocalTime: return "Label3";
    case FaceLabel::UtcTime: return "Label4";
    case FaceLabel::Zone: return "Label5";
    case FaceLabel::UtcDecimalHours: return "Label6";
    case FaceLabel::JulianDate: return "Label11";
    case FaceLabel::LocalSidereal: return "Label12";
    case FaceLabel::GreenwichSidereal: return "Label13";
    case FaceLabel::Longitude: return "Label14";
    case FaceLabel::UtcDate: return "Label15";
    }
    return {};
}

// The main window itself and its parts beside the labels, frames, panels and menu items.
enum class MainWindowPart {
    Window,         // Form1
    Client,         // Form1Client: the area between menu bar and status bar, in the face's colours
    Face,           // Form1Face: the frames, the labels and the capture button
    CaptureButton,  // Command2 "Capture Event Time to File"
    CaptureKey,     // CaptureKey: F9, a capture from anywhere in the program
    TickTimer,      // Timer1: aimed at the next second
    StatusBar,      // StatusBar1
    PanelRow,       // StatusBar1Panels: the panels side by side
    SyncPanel,      // StatusBar1Panel6: the clock's synchronisation, right of the five panels
};

constexpr std::string_view objectName(MainWindowPart part)
{
    switch (part) {
    case MainWindowPart::Window: return "Form1";
    case MainWindowPart::Client: return "Form1Client";
    case MainWindowPart::Face: return "Form1Face";
    case MainWindowPart::CaptureButton: return "Command2";
    case MainWindowPart::CaptureKey: return "CaptureKey";
    case MainWindowPart::TickTimer: return "Timer1";
    case MainWindowPart::StatusBar: return "StatusBar1";
    case MainWindowPart::PanelRow: return "StatusBar1Panels";
    case MainWindowPart::SyncPanel: return "StatusBar1Panel6";
    }
    return {};
}

// The five panels of the status bar, numbered from the left as the user sees them.
enum class Panel {
    GmtOffset = 1,       // hours to add to local time for GMT; "Event Time Logged" at a capture
    DaylightSaving = 2,  // the daylight-saving state
    Alarm = 3,           // the alarm state; a click closes every alarm
    StopWatch = 4,       // the stop watch; "Printing" while the log prints; a click closes it
    DayOfYear = 5,       // the day of the year
};

inline constexpr int kPanelCount = 5;

constexpr int panelNumber(Panel panel)
{
    return static_cast<int>(panel);
}

constexpr std::string_view objectName(Panel panel)
{
    switch (panel) {
    case Panel::GmtOffset: return "StatusBar1Panel1";
    case Panel::DaylightSaving: return "StatusBar1Panel2";
    case Panel::Alarm: return "StatusBar1Panel3";
    case Panel::StopWatch: return "StatusBar1Panel4";
    case Panel::DayOfYear: return "StatusBar1Panel5";
    }
    return {};
}

// The menus of the menu bar and the separators between their items.
enum class MenuName {
    File,                  // mnuFile "&File"
    Accessories,           // mnuTools "&Accessories"
    AccessoriesSeparator,  // mnuSeparatorItem
    Preferences,           // mnuPreferences "&Preferences"
    PreferencesSeparator,  // mnuseparator3
    ChangeColors,          // mnuChangeColor "C&hange Colors"
    Clock,                 // mnuClock "&Clock"
    ClockSeparator,        // mnuSeparator
    Alarms,                // mnuAlarms "&Alarms"
    ObservingSession,      // mnuObservingSession "&Observing Session"
    Info,                  // mnuHelpItem "&Info"
    InfoSeparator,         // mnuSeparator5
    Sky,                   // mnuSky "&Sky"
};

constexpr std::string_view objectName(MenuName menu)
{
    switch (menu) {
    case MenuName::File: return "mnuFile";
    case MenuName::Accessories: return "mnuTools";
    case MenuName::AccessoriesSeparator: return "mnuSeparatorItem";
    case MenuName::Preferences: return "mnuPreferences";
    case MenuName::PreferencesSeparator: return "mnuseparator3";
    case MenuName::ChangeColors: return "mnuChangeColor";
    case MenuName::Clock: return "mnuClock";
    case MenuName::ClockSeparator: return "mnuSeparator";
    case MenuName::Alarms: return "mnuAlarms";
    case MenuName::ObservingSession: return "mnuObservingSession";
    case MenuName::Info: return "mnuHelpItem";
    case MenuName::InfoSeparator: return "mnuSeparator5";
    case MenuName::Sky: return "mnuSky";
    }
    return {};
}

enum class MenuItem {
    ViewEventLog,      // mnuViewEventLogItem
    Close,             // mnuCloseItem
    ViewCalendar,      // mnuViewCalendarItem
    Calculator,        // mnuCalculatorItem
    NotePad,           // mnuNotePadItem
    WordPad,           // mnuWordPadItem
    Longitude,         // mnuLongitudeItem
    TimeZone,          // mnuTimeZoneItem
    BackgroundColors,  // mnuBackgroundColorItme
    ForegroundColors,  // mnuForegroundColorsItem
    NightMode,         // mnuNightModeItem
    DayMode,           // mnuDayModeItem
    ComputerZone,      // mnuComputerZoneItem; checkable: the computer's own time zone in place of the ten
    StopClock,         // mnuStopClockItem
    StartClock,        // mnuStartClock
    LocalAlarm,        // mnuAlarmClockItem
    UtcAlarm,          // mnuAlarmClockUTCItem
    LstAlarm,          // mnuAlarmClockLSTItem
    StopWatch,         // mnuStopWatchItem
    StartElapsedTime,  // mnuStartElapsedTimeItem
    EndElapsedTime,    // mnuEndElapsedTimeItem
    About,             // mnuAboutItem
    AboutTime,         // mnuAboutTimeItem
    TimeZoneMap,       // mnuTimeZoneMapItem
    WebSite,           // mnuKelvoraWebsiteItem
    TimeScales,        // mnuTimeScalesItem
    Targets,           // mnuTargetsItem
    Tonight,           // mnuTonightItem
    SkyAlarms,         // mnuSkyAlarmsItem
    ReactionTime,      // mnuReactionTimeItem
    IersData,          // mnuIersDataItem
    RedLight,          // mnuRedLightItem; checkable: the whole program red on black
    RedLightDimmer,    // mnuRedLightDimmerItem, Ctrl+[ in every window
    RedLightBrighter,  // mnuRedLightBrighterItem, Ctrl+] in every window
};

inline constexpr int kMenuItemCount = static_cast<int>(MenuItem::RedLightBrighter) + 1;

constexpr std::string_view objectName(MenuItem item)
{
    switch (item) {
    case MenuItem::ViewEventLog: return "mnuViewEventLogItem";
    case MenuItem::Close: return "mnuCloseItem";
    case MenuItem::ViewCalendar: return "mnuViewCalendarItem";
    case MenuItem::Calculator: return "mnuCalculatorItem";
    case MenuItem::NotePad: return "mnuNotePadItem";
    case MenuItem::WordPad: return "mnuWordPadItem";
    case MenuItem::Longitude: return "mnuLongitudeItem";
    case MenuItem::TimeZone: return "mnuTimeZoneItem";
    case MenuItem::BackgroundColors: return "mnuBackgroundColorItme";
    case MenuItem::ForegroundColors: return "mnuForegroundColorsItem";
    case MenuItem::NightMode: return "mnuNightModeItem";
    case MenuItem::DayMode: return "mnuDayModeItem";
    case MenuItem::ComputerZone: return "mnuComputerZoneItem";
    case MenuItem::StopClock: return "mnuStopClockItem";
    case MenuItem::StartClock: return "mnuStartClock";
    case MenuItem::LocalAlarm: return "mnuAlarmClockItem";
    case MenuItem::UtcAlarm: return "mnuAlarmClockUTCItem";
    case MenuItem::LstAlarm: return "mnuAlarmClockLSTItem";
    case MenuItem::StopWatch: return "mnuStopWatchItem";
    case MenuItem::StartElapsedTime: return "mnuStartElapsedTimeItem";
    case MenuItem::EndElapsedTime: return "mnuEndElapsedTimeItem";
    case MenuItem::About: return "mnuAboutItem";
    case MenuItem::AboutTime: return "mnuAboutTimeItem";
    case MenuItem::TimeZoneMap: return "mnuTimeZoneMapItem";
    case MenuItem::WebSite: return "mnuKelvoraWebsiteItem";
    case MenuItem::TimeScales: return "mnuTimeScalesItem";
    case MenuItem::Targets: return "mnuTargetsItem";
    case MenuItem::Tonight: return "mnuTonightItem";
    case MenuItem::SkyAlarms: return "mnuSkyAlarmsItem";
    case MenuItem::ReactionTime: return "mnuReactionTimeItem";
    case MenuItem::IersData: return "mnuIersDataItem";
    case MenuItem::RedLight: return "mnuRedLightItem";
    case MenuItem::RedLightDimmer: return "mnuRedLightDimmerItem";
    case MenuItem::RedLightBrighter: return "mnuRedLightBrighterItem";
    }
    return {};
}

}  // namespace kelvora
