#include "accessories/CalendarWindow.h"

#include "ui/Layout.h"
#include "ui/Text.h"

#include <QCalendarWidget>

#include <algorithm>

namespace kelvora {

namespace {

constexpr int kWidthTwips = 3045;
constexpr int kHeightTwips = 2565;

}  // namespace

CalendarWindow::CalendarWindow(QWidget* parent)
    : ToolWindow(parent, kelvora::objectName(CalendarControl::Window).data(), QStringLiteral("Calendar"),
                 WindowStyle{.lifetime = WindowStyle::Lifetime::DeleteOnClose,
                             .placement = WindowStyle::Placement::System,
                             .closesOnEscape = true})
{
    m_monthView = new QCalendarWidget(this);
    m_monthView->setObjectName(nameOf(CalendarControl::MonthView));
    m_monthView->setAccessibleName(QStringLiteral("Month calendar"));
    m_monthView->setAccessibleDescription(
        QStringLiteral("Arrow keys move the day; Page Up and Page Down change the month"));

    // The calendar keeps its place; where its own fonts need more room than the window
    // gives, calendar and window grow by that much and no day is cut off.
    const QRect place = twipsRect(45, 15, 2955, 2520);
    const QSize needed = m_monthView->sizeHint().expandedTo(m_monthView->minimumSizeHint());
    const QSize size(std::max(place.width(), needed.width()), std::max(place.height(), needed.height()));
    m_monthView->setGeometry(QRect(place.topLeft(), size));

    // The window's inner area as laid out, or the calendar with the same margins round it.
    const QSize client(twipsToPixels(kWidthTwips), twipsToPixels(kHeightTwips));
    setFixedSize(client.expandedTo(QSize(2 * place.left() + size.width(), 2 * place.top() + size.height())));
    setFocusProxy(m_monthView);
}

}  // namespace kelvora
