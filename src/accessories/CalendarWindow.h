#pragma once

#include "ui/ToolWindow.h"

class QCalendarWidget;

namespace kelvora {

// Form2: a month calendar in a small window of its own, in the calendar control's default
// settings. Closed with its close box, which unloads it.
class CalendarWindow final : public ToolWindow {
    Q_OBJECT

public:
    explicit CalendarWindow(QWidget* parent = nullptr);

private:
    QCalendarWidget* m_monthView = nullptr;  // MonthView1
};

}  // namespace kelvora
