/*
 * Declares the main menu bar as one static table of MenuRow values, and builds the QMenu and
 * QAction objects from it in order. Each item either calls a MainWindow slot or opens a window
 * described by a WindowOpening. openWindow() keeps each single window in m_windows, keyed by its
 * maker function. openedWindow() searches the same table to find the live window of a menu item.
 * Because the table is static, the lambdas connected in buildMenus() can safely hold references to
 * its rows.
 */
#include "app/MainWindow.h"

#include "accessories/About.h"
#include "accessories/BrowserWindow.h"
#include "accessories/CalendarWindow.h"
#include "accessories/InformationWindow.h"
#include "accessories/MapWindow.h"
#include "reaction/ReactionTimeWindow.h"
#include "settings/LongitudeWindow.h"
#include "settings/TimeZoneWindow.h"
#include "sky/SkyAlarmClock.h"
#include "sky/SkyAlarmsWindow.h"
#include "sky/TargetsWindow.h"
#include "sky/TimeScalesWindow.h"
#include "sky/TonightWindow.h"
#include "ui/Layout.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace kelvora {

// The main window's menu bar, declared once: each row gives a menu, an item or a separator
// with its name (MenuName or MenuItem) and caption, and for an item what it does (a slot of
// MainWindow, or the window it opens), its shortcut and whether it starts enabled.

// How an item opens its window: made by the maker the first time and whenever it was closed
// and destroyed, brought forward after, then told it was opened. A single window is kept
// while it exists, one for each maker (items with the same maker share it); a window that is
// not single is made anew each time (the browser).
struct MainWindow::WindowOpening {
    using Maker = QWidget* (*)(MainWindow& main);
    using Opened = void (*)(QWidget* window);
    // Besides making the window, this pointer is the key under which a single window is kept in
    // m_windows.
    Maker make = nullptr;
    // Called after each opening, whether the window was new or only raised. Null means nothing
    // more than bringing it forward.
    Opened opened = nullptr;
    // False makes openWindow() call the maker on every choice and keep nothing.
    bool single = true;
};

struct MainWindow::MenuRow {
    enum Kind { Menu, Item, Separator };
    // Zero means the menu bar. A row at depth d goes into the menu most recently opened at depth d
    // - 1, so every row must follow the menu it belongs to.
    int depth;
    Kind kind;
    MenuName menu;        // a menu or separator: which one
    const char* caption;  // "&" before the access key
    // Used only by item rows; menus and separators keep this default.
    MenuItem item = MenuItem::Close;
    // Null means the row's window field is used instead.
    void (MainWindow::*handler)() = nullptr;  // or the window it opens
    QKeySequence shortcut = {};
    bool enabled = true;
    bool checkable = false;  // an item that is on or off
    WindowOpening window = {};
};

namespace {

// The makers of the windows that are told more than to come forward when opened.
template <class Window>
void openAlarmOrWatch(QWidget* window)
{
    // The cast holds only if the row's maker returns this same window type.
    static_cast<Window*>(window)->open();
}

}  // namespace

// The menu bar, in its order: every menu item with its name, caption, shortcut and what it
// does, whether it starts enabled and whether it is checkable. A new window is one row here.
std::span<const MainWindow::MenuRow> MainWindow::menuRows()
{
    using R = MenuRow;
    using W = WindowOpening;
    // A slot item: no shortcut, enabled, not checkable.
    const auto item = [](int depth, MenuItem item, const char* caption, void (MainWindow::*handler)()) {
        return R{depth, R::Item, {}, caption, item, handler};
    };
    // A window item: the handler stays null so buildMenus() routes the click to openWindow().
    const auto window = [](int depth, MenuItem item, const char* caption, W opening) {
        return R{depth, R::Item, {}, caption, item, nullptr, {}, true, false, opening};
    };
    // Static so the rows, and the references to them held by connected lambdas, last as long as
    // the program.
    static const MenuRow rows[] = {
        {0, R::Menu, MenuName::File, "&File"},
        window(1, MenuItem::ViewEventLog, "&View Event Log", {[](MainWindow& main) -> QWidget* {
                   // open() may return null. The closed connection is made only when a window came
                   // back, and a null result is passed on to openWindow().
                   EventLogWindow* log = EventLogWindow::open(main, main.m_platform, main.m_eventLogState, &main);
                   // Its closing moves the waiting records into the log.
                   if (log)
                       connect(log, &EventLogWindow::closed, &main, &MainWindow::showWaitingEvents);
                   return log;
               }}),
        item(1, MenuItem::Close, "&Close", &MainWindow::onCloseItem),
        {0, R::Menu, MenuName::Accessories, "&Accessories"},
        window(1, MenuItem::ViewCalendar, "&View Calendar",
               {[](MainWindow& main) -> QWidget* { return new CalendarWindow(&main); }}),
        item(1, MenuItem::Calculator, "&Calculator", &MainWindow::onCalculatorItem),
        {1, R::Separator, MenuName::AccessoriesSeparator, nullptr},
        item(1, MenuItem::NotePad, "&Note Pad", &MainWindow::onNotePadItem),
        item(1, MenuItem::WordPad, "&Word Pad", &MainWindow::onWordPadItem),
        {0, R::Menu, MenuName::Preferences, "&Preferences"},
        window(1, MenuItem::Longitude, "&Longitude",
               {[](MainWindow& main) -> QWidget* { return new LongitudeWindow(main.m_platform, &main); }}),
        window(1, MenuItem::TimeZone, "&Time Zone",
               {[](MainWindow& main) -> QWidget* { return new TimeZoneWindow(main.m_platform, &main); }}),
        {1, R::Separator, MenuName::PreferencesSeparator, nullptr},
        {1, R::Menu, MenuName::ChangeColors, "C&hange Colors"},
        item(2, MenuItem::BackgroundColors, "&Background Colors", &MainWindow::onBackgroundColorsItem),
        item(2, MenuItem::ForegroundColors, "&Foreground Colors", &MainWindow::onForegroundColorsItem),
        item(2, MenuItem::NightMode, "&Night Mode", &MainWindow::onNightModeItem),
        item(2, MenuItem::DayMode, "&Day Mode", &MainWindow::onDayModeItem),
        {2, R::Item, {}, "&Red Light", MenuItem::RedLight, &MainWindow::onRedLightItem, {}, true, true},
        {2, R::Item, {}, "Red Light D&immer", MenuItem::RedLightDimmer, &MainWindow::onRedLightDimmerItem,
         QKeySequence(Qt::CTRL | Qt::Key_BracketLeft), false},
        {2, R::Item, {}, "Red Light Bri&ghter", MenuItem::RedLightBrighter, &MainWindow::onRedLightBrighterItem,
         QKeySequence(Qt::CTRL | Qt::Key_BracketRight), false},
        {1, R::Item, {}, "Use &Computer's Time Zone", MenuItem::ComputerZone,
         &MainWindow::onComputerZoneItem, {}, true, true},
        {0, R::Menu, MenuName::Clock, "&Clock"},
        item(1, MenuItem::StopClock, "Sto&p Clock", &MainWindow::stopClock),
        item(1, MenuItem::StartClock, "&Start Clock", &MainWindow::startClock),
        {1, R::Separator, MenuName::ClockSeparator, nullptr},
        {1, R::Menu, MenuName::Alarms, "&Alarms"},
        window(2, MenuItem::LocalAlarm, "Alarm Clock &Local",
               {[](MainWindow& main) -> QWidget* { return main.newAlarmWindow(AlarmClock::Local); },
                &openAlarmOrWatch<AlarmWindow>}),
        window(2, MenuItem::UtcAlarm, "Alarm Clock &UTC",
               {[](MainWindow& main) -> QWidget* { return main.newAlarmWindow(AlarmClock::Utc); },
                &openAlarmOrWatch<AlarmWindow>}),
        window(2, MenuItem::LstAlarm, "Alarm Clock &LST",
               {[](MainWindow& main) -> QWidget* { return main.newAlarmWindow(AlarmClock::Lst); },
                &openAlarmOrWatch<AlarmWindow>}),
        window(1, MenuItem::StopWatch, "Stop &Watch",
               {[](MainWindow& main) -> QWidget* { return new StopWatchWindow(main, main.m_platform, &main); },
                &openAlarmOrWatch<StopWatchWindow>}),
        {0, R::Menu, MenuName::ObservingSession, "&Observing Session"},
        window(1, MenuItem::StartElapsedTime, "&Start Elapsed Time",
               {&MainWindow::newSessionWindow, [](QWidget* session) { static_cast<SessionWindow*>(session)->markStart(); }}),
        {1, R::Item, {}, "&End ElapsedTime", MenuItem::EndElapsedTime, nullptr, {}, false, false,
         {&MainWindow::newSessionWindow, [](QWidget* session) { static_cast<SessionWindow*>(session)->markEnd(); }}},
        {0, R::Menu, MenuName::Info, "&Info"},
        item(1, MenuItem::About, "&About Kelvora", &MainWindow::onAboutItem),
        window(1, MenuItem::AboutTime, "About &Time",
               {[](MainWindow& main) -> QWidget* { return new InformationWindow(&main); },
                [](QWidget* information) { static_cast<InformationWindow*>(information)->showInformation(); }}),
        {1, R::Separator, MenuName::InfoSeparator, nullptr},
        window(1, MenuItem::TimeZoneMap, "&Time Zone Map",
               {[](MainWindow& main) -> QWidget* { return new MapWindow(main, &main); }}),
        {1, R::Item, {}, "Kelvora &Web site", MenuItem::WebSite, nullptr, QKeySequence(Qt::CTRL | Qt::Key_W), true,
         false,
         {[](MainWindow& main) -> QWidget* { return openBrowserWindow(main.m_platform, &main, Maker::webPage()); },
          nullptr, false}},
        {0, R::Menu, MenuName::Sky, "&Sky"},
        window(1, MenuItem::TimeScales, "&Time Scales",
               {[](MainWindow& main) -> QWidget* { return new TimeScalesWindow(main, &main); }}),
        window(1, MenuItem::Targets, "T&argets",
               {[](MainWindow& main) -> QWidget* { return new TargetsWindow(main, main.m_platform, &main); }}),
        window(1, MenuItem::Tonight, "To&night",
               {[](MainWindow& main) -> QWidget* { return new TonightWindow(main, main.m_platform, &main); }}),
        window(1, MenuItem::SkyAlarms, "Sky A&larms", {[](MainWindow& main) -> QWidget* {
                   auto* alarms = new SkyAlarmsWindow(main, main.m_platform, &main);
                   // Each Sky Alarms window that is made wires its changes to the sky alarm clock,
                   // so the clock looks again whenever the alarm list changes.
                   connect(alarms, &SkyAlarmsWindow::alarmsChanged, main.m_skyAlarmClock, &SkyAlarmClock::look);
                   return alarms;
               }}),
        window(1, MenuItem::ReactionTime, "&Reaction Time", {[](MainWindow& main) -> QWidget* {
                   // Each reaction window made here gets a fresh random pacing.
                   return new ReactionTimeWindow(main, main.m_platform, ReactionPacing::random(), &main);
               }}),
        item(1, MenuItem::IersData, "&IERS Data\u2026", &MainWindow::onIersDataItem),
    };
    return rows;
}

void MainWindow::buildMenus()
{
    // The table's menus sit at depths 0 and 1, and its rows reach depth 2, so the lookups stay
    // within the three slots.
    QMenu* open[3] = {};  // the menu open at each depth
    for (const MenuRow& row : menuRows()) {
        // Only menu rows are at depth 0. Separators and items always dereference parent.
        QMenu* parent = row.depth > 0 ? open[row.depth - 1] : nullptr;
        switch (row.kind) {
        case MenuRow::Menu: {
            const QString caption = QString::fromUtf8(row.caption);
            QMenu* menu = parent ? parent->addMenu(caption) : menuBar()->addMenu(caption);
            // The menu and its action both get the name, so either can be found by it.
            menu->setObjectName(QString::fromLatin1(kelvora::objectName(row.menu)));
            menu->menuAction()->setObjectName(QString::fromLatin1(kelvora::objectName(row.menu)));
            open[row.depth] = menu;
            break;
        }
        case MenuRow::Separator:
            parent->addSeparator()->setObjectName(QString::fromLatin1(kelvora::objectName(row.menu)));
            break;
        case MenuRow::Item: {
            QAction* action = parent->addAction(QString::fromUtf8(row.caption));
            action->setObjectName(QString::fromLatin1(kelvora::objectName(row.item)));
            // Most rows keep an empty sequence, which sets no shortcut.
            action->setShortcut(row.shortcut);
            action->setEnabled(row.enabled);
            action->setCheckable(row.checkable);
            // Rows with neither a handler nor a maker do not occur in the table. Every non-slot
            // item carries a WindowOpening.
            if (row.handler)
                connect(action, &QAction::triggered, this, row.handler);
            else
                connect(action, &QAction::triggered, this, [this, &row] { openWindow(row.window); });
            // Indexed by MenuItem, so each item appears in one row only.
            m_menuItems[static_cast<size_t>(row.item)] = action;
            break;
        }
        }
    }
}

// A single window is looked up by its maker pointer. StartElapsedTime and EndElapsedTime both use
// newSessionWindow, so they share one session window and then call markStart() or markEnd() on it.
// A non-single window, such as the browser, is made on each call and brought forward.
QWidget* MainWindow::openWindow(const WindowOpening& opening)
{
    QWidget* window = nullptr;
    if (opening.single) {
        window = openOrRaise(m_windows[opening.make], [&] { return opening.make(*this); });
    } else if ((window = opening.make(*this))) {
        bringForward(window);
    }
    if (window && opening.opened)
        opening.opened(window);
    return window;
}

// Scans the table for the first item row with this name that has a maker. Slot items such as About
// have none and give null, as does a window item whose window has not been made. For
// EndElapsedTime this returns the session window made through either session item.
QWidget* MainWindow::openedWindow(MenuItem item) const
{
    for (const MenuRow& row : menuRows()) {
        if (row.kind == MenuRow::Item && row.item == item && row.window.make)
            if (const auto found = m_windows.find(row.window.make); found != m_windows.end())
                return found->second;
    }
    return nullptr;
}

}  // namespace kelvora
