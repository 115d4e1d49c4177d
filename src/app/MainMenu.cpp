#include "app/MainWindow.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace kelvora {

// The main window's menu bar, declared once: each row gives a menu, an item or a separator
// with its name (MenuName or MenuItem) and caption, and for an item its handler (a slot of
// MainWindow), its shortcut and whether it starts enabled.

struct MainWindow::MenuRow {
    enum Kind { Menu, Item, Separator };
    int depth;
    Kind kind;
    MenuName menu;        // a menu or separator: which one
    const char* caption;  // "&" before the access key
    MenuItem item = MenuItem::Close;
    void (MainWindow::*handler)() = nullptr;
    QKeySequence shortcut = {};
    bool enabled = true;
    bool checkable = false;  // an item that is on or off
};

// The menu bar, in its order: every menu item with its name, caption, shortcut and handler,
// whether it starts enabled and whether it is checkable.
std::span<const MainWindow::MenuRow> MainWindow::menuRows()
{
    using R = MenuRow;
    const auto item = [](int depth, MenuItem item, const char* caption, void (MainWindow::*handler)()) {
        return R{depth, R::Item, {}, caption, item, handler};
    };
    static const MenuRow rows[] = {
        {0, R::Menu, MenuName::File, "&File"},
        item(1, MenuItem::ViewEventLog, "&View Event Log", &MainWindow::onViewEventLogItem),
        item(1, MenuItem::Close, "&Close", &MainWindow::onCloseItem),
        {0, R::Menu, MenuName::Accessories, "&Accessories"},
        item(1, MenuItem::ViewCalendar, "&View Calendar", &MainWindow::onViewCalendarItem),
        item(1, MenuItem::Calculator, "&Calculator", &MainWindow::onCalculatorItem),
        {1, R::Separator, MenuName::AccessoriesSeparator, nullptr},
        item(1, MenuItem::NotePad, "&Note Pad", &MainWindow::onNotePadItem),
        item(1, MenuItem::WordPad, "&Word Pad", &MainWindow::onWordPadItem),
        {0, R::Menu, MenuName::Preferences, "&Preferences"},
        item(1, MenuItem::Longitude, "&Longitude", &MainWindow::onLongitudeItem),
        item(1, MenuItem::TimeZone, "&Time Zone", &MainWindow::onTimeZoneItem),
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
        item(2, MenuItem::LocalAlarm, "Alarm Clock &Local", &MainWindow::onLocalAlarmItem),
        item(2, MenuItem::UtcAlarm, "Alarm Clock &UTC", &MainWindow::onUtcAlarmItem),
        item(2, MenuItem::LstAlarm, "Alarm Clock &LST", &MainWindow::onLstAlarmItem),
        item(1, MenuItem::StopWatch, "Stop &Watch", &MainWindow::onStopWatchItem),
        {0, R::Menu, MenuName::ObservingSession, "&Observing Session"},
        item(1, MenuItem::StartElapsedTime, "&Start Elapsed Time", &MainWindow::onStartElapsedTimeItem),
        {1, R::Item, {}, "&End ElapsedTime", MenuItem::EndElapsedTime, &MainWindow::onEndElapsedTimeItem,
         {}, false},
        {0, R::Menu, MenuName::Info, "&Info"},
        item(1, MenuItem::About, "&About Kelvora", &MainWindow::onAboutItem),
        item(1, MenuItem::AboutTime, "About &Time", &MainWindow::onAboutTimeItem),
        {1, R::Separator, MenuName::InfoSeparator, nullptr},
        item(1, MenuItem::TimeZoneMap, "&Time Zone Map", &MainWindow::onTimeZoneMapItem),
        {1, R::Item, {}, "Kelvora &Web site", MenuItem::WebSite, &MainWindow::onWebSiteItem,
         QKeySequence(Qt::CTRL | Qt::Key_W)},
        {0, R::Menu, MenuName::Sky, "&Sky"},
        item(1, MenuItem::TimeScales, "&Time Scales", &MainWindow::onTimeScalesItem),
        item(1, MenuItem::Targets, "T&argets", &MainWindow::onTargetsItem),
        item(1, MenuItem::Tonight, "To&night", &MainWindow::onTonightItem),
        item(1, MenuItem::SkyAlarms, "Sky A&larms", &MainWindow::onSkyAlarmsItem),
        item(1, MenuItem::ReactionTime, "&Reaction Time", &MainWindow::onReactionTimeItem),
        item(1, MenuItem::IersData, "&IERS Data\u2026", &MainWindow::onIersDataItem),
    };
    return rows;
}

void MainWindow::buildMenus()
{
    QMenu* open[3] = {};  // the menu open at each depth
    for (const MenuRow& row : menuRows()) {
        QMenu* parent = row.depth > 0 ? open[row.depth - 1] : nullptr;
        switch (row.kind) {
        case MenuRow::Menu: {
            const QString caption = QString::fromUtf8(row.caption);
            QMenu* menu = parent ? parent->addMenu(caption) : menuBar()->addMenu(caption);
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
            action->setShortcut(row.shortcut);
            action->setEnabled(row.enabled);
            action->setCheckable(row.checkable);
            connect(action, &QAction::triggered, this, row.handler);
            m_menuItems[static_cast<size_t>(row.item)] = action;
            break;
        }
        }
    }
}

}  // namespace kelvora
