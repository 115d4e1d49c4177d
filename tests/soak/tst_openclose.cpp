// Every window of the clock opened through its menu item and closed again, three times over,
// then File > Close. Built in the `sanitize` preset this is the leak check of the program's
// windows: LeakSanitizer reports, at the end of the process, anything they left behind. Here
// the test itself sees that a second and third round reuse the windows that only hide and
// make no window more than the first round did.

#include "app/MainWindow.h"
#include "alarms/AlarmWindow.h"
#include "reaction/ReactionTimeWindow.h"
#include "sky/SkyAlarmsWindow.h"
#include "sky/TargetsWindow.h"
#include "sky/TonightWindow.h"
#include "Names.h"
#include "TestPlatform.h"

#include <QAction>
#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QtTest>

using namespace kelvora;
using kelvora::test::nameOf;

namespace {

// The menu items that open a window. The three alarm items, each in turn: the menu allows
// one alarm window at a time.
const MenuItem kOpeners[] = {
    MenuItem::ViewEventLog, MenuItem::ViewCalendar, MenuItem::Longitude,
    MenuItem::TimeZone, MenuItem::LocalAlarm, MenuItem::UtcAlarm,
    MenuItem::LstAlarm, MenuItem::StopWatch, MenuItem::StartElapsedTime,
    MenuItem::EndElapsedTime, MenuItem::About, MenuItem::AboutTime,
    MenuItem::TimeZoneMap, MenuItem::BackgroundColors, MenuItem::ForegroundColors,
    MenuItem::NightMode, MenuItem::DayMode, MenuItem::TimeScales, MenuItem::Targets,
    MenuItem::Tonight, MenuItem::SkyAlarms, MenuItem::ReactionTime,
};

QList<QWidget*> openWindows(const QWidget* main)
{
    QList<QWidget*> open;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget != main && widget->isVisible())
            open << widget;
    }
    return open;
}

void settle()
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace

class OpenCloseTest : public QObject {
    Q_OBJECT

private slots:
    void everyWindowOpenedAndClosed();
};

void OpenCloseTest::everyWindowOpenedAndClosed()
{
    test::TestPlatform env;
    env.dialogs.color = QColor(Qt::darkBlue);
    auto* main = new MainWindow(env.platform());
    QPointer<MainWindow> guard(main);
    main->show();
    QVERIFY(QTest::qWaitForWindowExposed(main));
    main->tick();
    main->findChild<QPushButton*>(nameOf(MainWindowPart::CaptureButton))->click();  // a record for the log window

    qsizetype widgetsAfterFirstRound = -1;
    QSet<QString> seen;
    for (int round = 0; round < 3; ++round) {
        for (const MenuItem item : kOpeners) {
            QAction* action = main->menuItem(item);
            QVERIFY2(action->isEnabled(), qPrintable(action->objectName()));
            action->trigger();
            settle();
            main->tick();
            // The alarm windows exclude each other: each is closed before the next opens.
            for (QWidget* window : openWindows(main)) {
                seen << window->objectName();
                if (item == MenuItem::LocalAlarm || item == MenuItem::UtcAlarm
                    || item == MenuItem::LstAlarm)
                    window->close();
            }
            settle();
        }
        for (QWidget* window : openWindows(main))
            window->close();  // some only hide, ignoring the close
        settle();
        QStringList stillOpen;
        for (const QWidget* window : openWindows(main))
            stillOpen << window->objectName();
        QVERIFY2(stillOpen.isEmpty(), qPrintable(stillOpen.join(u' ')));
        const qsizetype widgets = QApplication::allWidgets().size();
        if (round == 0)
            widgetsAfterFirstRound = widgets;
        else
            QCOMPARE(widgets, widgetsAfterFirstRound);
    }
    const QSet<QString> every = {
        QStringLiteral("Form2"), QStringLiteral("Form3"), QStringLiteral("Form4"), QStringLiteral("Form5"),
        nameOf(AlarmClock::Local), nameOf(AlarmClock::Utc), nameOf(AlarmClock::Lst), QStringLiteral("Form9"),
        QStringLiteral("Form10"), QStringLiteral("Form11"), QStringLiteral("Form12"),
        QStringLiteral("FormTimeScales"), nameOf(TargetsControl::Window), nameOf(TonightControl::Window),
        nameOf(SkyAlarmsControl::Window), nameOf(ReactionTimeControl::Window),
    };
    QVERIFY2(seen.contains(every), qPrintable(QStringList(seen.values()).join(u' ')));

    // File > Close ends the program; the window is then deleted as main() deletes it.
    main->menuItem(MenuItem::Close)->trigger();
    QVERIFY(!main->isVisible());
    delete main;
    settle();
    QVERIFY(guard.isNull());
    QCOMPARE(QApplication::topLevelWidgets().size(), 0);
}

QTEST_MAIN(OpenCloseTest)
#include "tst_openclose.moc"
