#pragma once

#include "ui/ToolWindow.h"

#include <string_view>

class QCalendarWidget;

namespace kelvora {

// The window and its calendar, named by what they are; objectName() keeps the documented name.
enum class CalendarControl {
    Window,     // Form2
    MonthView,  // MonthView1
};

constexpr std::string_view objectName(CalendarControl control)
{
    switch (control) {
    case CalendarControl::Window: return "Form2";
    case CalendarControl::MonthView: return "MonthView1";
    }
    return {};
}

// Form2: a month calendar in a small window of its own, in the calendar control's default
// settings. Closed with its close box, which unloads it.
class CalendarWindow final : public ToolWindow {
    Q_OBJECT

public:
    explicit CalendarWindow(QWidget* parent = nullptr);

private:
    QCalendarWidget* m_monthView = nullptr;  // CalendarControl::MonthView
};

}  // namespace kelvora
