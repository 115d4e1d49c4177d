#pragma once

#include <string_view>

namespace kelvora {

// The main window's display labels, menu items and status panels by name. Each enumerator is
// spelled as the element's objectName, so a wrong name does not compile; objectName() gives
// the text.

enum class FaceLabel {
    Label1,   // local decimal hours
    Label2,   // local date
    Label3,   // local time
    Label4,   // UTC time
    Label5,   // zone and offset
    Label6,   // UTC decimal hours
    Label11,  // Julian Date
    Label12,  // Local Sidereal Time
    Label13,  // Greenwich Sidereal Time
    Label14,  // longitude
    Label15,  // UTC date
};

inline constexpr FaceLabel kFaceLabels[] = {
    FaceLabel::Label1, FaceLabel::Label2, FaceLabel::Label3, FaceLabel::Label4,
    FaceLabel::Label5, FaceLabel::Label6, FaceLabel::Label11, FaceLabel::Label12,
    FaceLabel::Label13, FaceLabel::Label14, FaceLabel::Label15,
};

constexpr std::string_view objectName(FaceLabel label)
{
    switch (label) {
    case FaceLabel::Label1: return "Label1";
    case FaceLabel::Label2: return "Label2";
    case FaceLabel::Label3: return "Label3";
    case FaceLabel::Label4: return "Label4";
    case FaceLabel::Label5: return "Label5";
    case FaceLabel::Label6: return "Label6";
    case FaceLabel::Label11: return "Label11";
    case FaceLabel::Label12: return "Label12";
    case FaceLabel::Label13: return "Label13";
    case FaceLabel::Label14: return "Label14";
    case FaceLabel::Label15: return "Label15";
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

enum class MenuItem {
    mnuViewEventLogItem,
    mnuCloseItem,
    mnuViewCalendarItem,
    mnuCalculatorItem,
    mnuNotePadItem,
    mnuWordPadItem,
    mnuLongitudeItem,
    mnuTimeZoneItem,
    mnuBackgroundColorItme,
    mnuForegroundColorsItem,
    mnuNightModeItem,
    mnuDayModeItem,
    mnuComputerZoneItem,  // checkable: the computer's own time zone in place of the ten
    mnuStopClockItem,
    mnuStartClock,
    mnuAlarmClockItem,
    mnuAlarmClockUTCItem,
    mnuAlarmClockLSTItem,
    mnuStopWatchItem,
    mnuStartElapsedTimeItem,
    mnuEndElapsedTimeItem,
    mnuAboutItem,
    mnuAboutTimeItem,
    mnuTimeZoneMapItem,
    mnuKelvoraWebsiteItem,
    mnuTimeScalesItem,
    mnuTargetsItem,
};

inline constexpr int kMenuItemCount = static_cast<int>(MenuItem::mnuTargetsItem) + 1;

constexpr std::string_view objectName(MenuItem item)
{
    switch (item) {
    case MenuItem::mnuViewEventLogItem: return "mnuViewEventLogItem";
    case MenuItem::mnuCloseItem: return "mnuCloseItem";
    case MenuItem::mnuViewCalendarItem: return "mnuViewCalendarItem";
    case MenuItem::mnuCalculatorItem: return "mnuCalculatorItem";
    case MenuItem::mnuNotePadItem: return "mnuNotePadItem";
    case MenuItem::mnuWordPadItem: return "mnuWordPadItem";
    case MenuItem::mnuLongitudeItem: return "mnuLongitudeItem";
    case MenuItem::mnuTimeZoneItem: return "mnuTimeZoneItem";
    case MenuItem::mnuBackgroundColorItme: return "mnuBackgroundColorItme";
    case MenuItem::mnuForegroundColorsItem: return "mnuForegroundColorsItem";
    case MenuItem::mnuNightModeItem: return "mnuNightModeItem";
    case MenuItem::mnuDayModeItem: return "mnuDayModeItem";
    case MenuItem::mnuComputerZoneItem: return "mnuComputerZoneItem";
    case MenuItem::mnuStopClockItem: return "mnuStopClockItem";
    case MenuItem::mnuStartClock: return "mnuStartClock";
    case MenuItem::mnuAlarmClockItem: return "mnuAlarmClockItem";
    case MenuItem::mnuAlarmClockUTCItem: return "mnuAlarmClockUTCItem";
    case MenuItem::mnuAlarmClockLSTItem: return "mnuAlarmClockLSTItem";
    case MenuItem::mnuStopWatchItem: return "mnuStopWatchItem";
    case MenuItem::mnuStartElapsedTimeItem: return "mnuStartElapsedTimeItem";
    case MenuItem::mnuEndElapsedTimeItem: return "mnuEndElapsedTimeItem";
    case MenuItem::mnuAboutItem: return "mnuAboutItem";
    case MenuItem::mnuAboutTimeItem: return "mnuAboutTimeItem";
    case MenuItem::mnuTimeZoneMapItem: return "mnuTimeZoneMapItem";
    case MenuItem::mnuKelvoraWebsiteItem: return "mnuKelvoraWebsiteItem";
    case MenuItem::mnuTimeScalesItem: return "mnuTimeScalesItem";
    case MenuItem::mnuTargetsItem: return "mnuTargetsItem";
    }
    return {};
}

}  // namespace kelvora
