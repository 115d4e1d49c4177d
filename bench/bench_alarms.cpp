// The alarm windows and the stop watch: the cost of one tick of each, and the idle CPU of the
// program with them open, measured side by side with the main window alone in one run.

#include "alarms/AlarmWindow.h"
#include "app/MainWindow.h"
#include "stopwatch/StopWatchWindow.h"
#include "FakeMainWindow.h"
#include "IdleCpu.h"
#include "Names.h"
#include "TestPlatform.h"

#include <QRadioButton>
#include <QtTest>

#include <memory>

using namespace kelvora;
using kelvora::test::nameOf;
using kelvora::bench::cpuPerSecond;
using kelvora::bench::idleSeconds;

class AlarmsBenchmark : public QObject {
    Q_OBJECT

private slots:
    void alarmTick_data();
    void alarmTick();
    void stopWatchTick();
    void idleCpu();
};

void AlarmsBenchmark::alarmTick_data()
{
    QTest::addColumn<AlarmClock>("clock");
    QTest::addColumn<bool>("ringing");
    QTest::newRow("local, silent") << AlarmClock::Local << false;
    QTest::newRow("UTC, ringing") << AlarmClock::Utc << true;
    QTest::newRow("LST, ringing") << AlarmClock::Lst << true;
}

void AlarmsBenchmark::alarmTick()
{
    QFETCH(AlarmClock, clock);
    QFETCH(bool, ringing);
    test::TestPlatform env;
    test::FakeMainWindow main;
    main.shownFace.localTime = "21:30:15";
    main.shownFace.utcTime = "01:30:15  UTC";
    main.shownFace.localSidereal = "22h 37m 17s  LST";
    AlarmWindow window(clock, main, env.platform());
    window.show();
    window.open();
    if (ringing) {
        window.findChild<QRadioButton*>(QStringLiteral("OnButton1"))->click();
        main.shownFace.utcTime = "01:30:16  UTC";
        main.shownFace.localSidereal = "22h 37m 18s  LST";
    }
    // Each tick shows a new second, as it does in use.
    const QStringList utc = {QStringLiteral("01:30:16  UTC"), QStringLiteral("01:30:17  UTC")};
    const QStringList lst = {QStringLiteral("22h 37m 18s  LST"), QStringLiteral("22h 37m 19s  LST")};
    int second = 0;
    QBENCHMARK {
        env.clock.advance(1000);
        second ^= 1;
        main.shownFace.utcTime = utc[second].toStdString();
        main.shownFace.localSidereal = lst[second].toStdString();
        window.tick();
    }
    QCOMPARE(env.beeper.count > 0, ringing);
}

void AlarmsBenchmark::stopWatchTick()
{
    test::TestPlatform env;
    test::FakeMainWindow main;
    StopWatchWindow window(main, env.platform());
    window.show();
    window.open();
    window.findChild<QRadioButton*>(QStringLiteral("OnButton1"))->click();
    QBENCHMARK {
        env.clock.advance(100);
        window.tick();
    }
    QVERIFY(main.panelText(Panel::StopWatch).startsWith(QStringLiteral("Kelvora SW: ")));
}

// With KELVORA_IDLE_SECONDS (default 20) of the real program on the system clock each: the
// main window alone, then with the three alarm windows open, then with the stop watch running.
void AlarmsBenchmark::idleCpu()
{
    const int seconds = idleSeconds();
    test::TestPlatform env;
    bench::RunningProgram program(env);
    MainWindow& main = program.main();

    const double alone = cpuPerSecond(seconds);

    std::vector<std::unique_ptr<AlarmWindow>> alarms;
    for (const AlarmClock kind : kAlarmClocks) {
        alarms.push_back(std::make_unique<AlarmWindow>(kind, main, program.platform()));
        alarms.back()->show();
        alarms.back()->open();
    }
    const double withAlarms = cpuPerSecond(seconds);
    for (auto& alarm : alarms)
        alarm->closeAlarm();

    StopWatchWindow watch(main, program.platform());
    watch.show();
    watch.open();
    watch.findChild<QRadioButton*>(nameOf(StopWatchControl::On))->click();
    const double withWatch = cpuPerSecond(seconds);

    qDebug("idle CPU, ms per s over %d s each: main alone %.3f, with three alarm windows %.3f (%.2fx), "
          "with the stop watch running %.3f (%.2fx)",
          seconds, alone, withAlarms, withAlarms / alone, withWatch, withWatch / alone);
}

QTEST_MAIN(AlarmsBenchmark)
#include "bench_alarms.moc"
