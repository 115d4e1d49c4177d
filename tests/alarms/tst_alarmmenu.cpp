// The alarm windows and the stop watch as the real main window opens and closes them: the
// menu items, the tick order, and the clicks on status panels 3 and 4.

#include "alarms/AlarmWindow.h"
#include "app/MainWindow.h"
#include "stopwatch/StopWatchWindow.h"
#include "Names.h"
#include "TestPlatform.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QtTest>

#include <memory>

using namespace kelvora;
using kelvora::test::nameOf;

class AlarmMenuTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void menuItemsOpenOneAlarmAtATime();
    void alarmWindowsFollowTheMainTick();
    void panel3ClosesEveryAlarm();
    void stopWatchItemAndPanel4();

private:
    template <class Window>
    Window* window(const char* name) const
    {
        return m_window->findChild<Window*>(QString::fromLatin1(name));
    }
    AlarmWindow* alarm(AlarmClock clock) const { return m_window->findChild<AlarmWindow*>(nameOf(clock)); }
    QAction* item(MenuItem item) const { return m_window->menuItem(item); }

    std::unique_ptr<test::TestPlatform> m_env;
    std::unique_ptr<MainWindow> m_window;
};

void AlarmMenuTest::init()
{
    m_env = std::make_unique<test::TestPlatform>();
    m_env->clock.set(2002, 10, 25, 21, 30, 15);
    m_env->writeFile(QStringLiteral("Zone"), " 2 \r\n");
    m_env->writeFile(QStringLiteral("Userlongitude"), "W077.50\r\n");
    m_window = std::make_unique<MainWindow>(m_env->platform());
    m_window->show();
    m_window->tick();
}

void AlarmMenuTest::cleanup()
{
    m_window.reset();
    m_env.reset();
}

void AlarmMenuTest::menuItemsOpenOneAlarmAtATime()
{
    QVERIFY(!alarm(AlarmClock::Local));
    item(MenuItem::LocalAlarm)->trigger();
    auto* local = alarm(AlarmClock::Local);
    QVERIFY(local && local->isVisible());
    QCOMPARE(local->alarmClock(), AlarmClock::Local);
    QVERIFY(item(MenuItem::LocalAlarm)->isEnabled());
    QVERIFY(!item(MenuItem::UtcAlarm)->isEnabled());
    QVERIFY(!item(MenuItem::LstAlarm)->isEnabled());
    QCOMPARE(m_window->panelText(Panel::Alarm), QStringLiteral("(Local) Alarm: OFF"));

    local->findChild<QRadioButton*>(nameOf(AlarmControl::Close))->click();
    QVERIFY(!local->isVisible());
    QVERIFY(item(MenuItem::UtcAlarm)->isEnabled());

    item(MenuItem::LstAlarm)->trigger();
    auto* lst = alarm(AlarmClock::Lst);
    QVERIFY(lst && lst->isVisible());
    QCOMPARE(lst->findChild<QLineEdit*>(nameOf(AlarmControl::Setting))->text(), QStringLiteral("22h 37m 17s  LST"));
    QVERIFY(!item(MenuItem::LocalAlarm)->isEnabled());
    QCOMPARE(m_window->panelText(Panel::Alarm), QStringLiteral("(LST) Alarm: OFF"));

    // The local window, hidden, is the same window when opened again.
    lst->close();
    item(MenuItem::LocalAlarm)->trigger();
    QCOMPARE(alarm(AlarmClock::Local), local);
    QCOMPARE(m_window->findChildren<AlarmWindow*>().size(), 2);
}

void AlarmMenuTest::alarmWindowsFollowTheMainTick()
{
    item(MenuItem::UtcAlarm)->trigger();
    auto* utc = alarm(AlarmClock::Utc);
    utc->findChild<QRadioButton*>(nameOf(AlarmControl::AlarmOn))->click();
    m_env->clock.advance(1000);
    m_window->tick();
    // Right after the main window's tick the UTC window shows its text and has rung.
    QCOMPARE(m_window->labelText(FaceLabel::UtcTime), QStringLiteral("01:30:16  UTC"));
    QCOMPARE(utc->findChild<QLabel*>(nameOf(AlarmControl::Display))->text(), QStringLiteral("01:30:16"));
    QCOMPARE(m_env->beeper.count, 1);
    QCOMPARE(m_window->panelText(Panel::Alarm), QStringLiteral("01:30:15  UTC"));

    // A stopped main clock leaves the texts standing: no later setting can be reached.
    m_window->stopClock();
    utc->findChild<QRadioButton*>(nameOf(AlarmControl::AlarmOff))->click();
    utc->findChild<QRadioButton*>(nameOf(AlarmControl::AlarmOn))->click();
    m_env->clock.advance(5000);
    utc->tick();
    utc->tick();
    QCOMPARE(m_env->beeper.count, 1);
}

void AlarmMenuTest::panel3ClosesEveryAlarm()
{
    item(MenuItem::LocalAlarm)->trigger();
    auto* local = alarm(AlarmClock::Local);
    local->findChild<QRadioButton*>(nameOf(AlarmControl::AlarmOn))->click();
    m_env->clock.advance(1000);
    local->tick();
    QCOMPARE(m_env->beeper.count, 1);

    QTest::mouseClick(m_window->panel(Panel::Alarm), Qt::LeftButton);
    QVERIFY(!local->isVisible());
    QVERIFY(!local->isTicking());
    QCOMPARE(m_window->panelText(Panel::Alarm), QString());
    for (const MenuItem i : {MenuItem::LocalAlarm, MenuItem::UtcAlarm, MenuItem::LstAlarm})
        QVERIFY(item(i)->isEnabled());
    m_env->clock.advance(1000);
    m_window->tick();
    QCOMPARE(m_env->beeper.count, 1);
}

void AlarmMenuTest::stopWatchItemAndPanel4()
{
    item(MenuItem::StopWatch)->trigger();
    auto* watch = window<StopWatchWindow>("Form5");
    QVERIFY(watch && watch->isVisible());
    QCOMPARE(m_window->panelText(Panel::StopWatch), QStringLiteral("Stop Watch"));

    // It counts while the main clock is stopped.
    m_window->stopClock();
    watch->findChild<QRadioButton*>(nameOf(StopWatchControl::On))->click();
    m_env->clock.advance(3000);
    watch->tick();
    QCOMPARE(m_window->panelText(Panel::StopWatch), QStringLiteral("Kelvora SW: 00:00:03"));

    QTest::mouseClick(m_window->panel(Panel::StopWatch), Qt::LeftButton);
    QVERIFY(!watch->isVisible());
    QVERIFY(!watch->isRunning());
    QCOMPARE(m_window->panelText(Panel::StopWatch), QString());

    item(MenuItem::StopWatch)->trigger();
    QCOMPARE(window<StopWatchWindow>("Form5"), watch);
    QVERIFY(watch->isVisible());
    QCOMPARE(m_window->panelText(Panel::StopWatch), QStringLiteral("Stop Watch"));
}

QTEST_MAIN(AlarmMenuTest)
#include "tst_alarmmenu.moc"
