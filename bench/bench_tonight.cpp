// The Tonight window: one night computed (every event, the Moon's phases and twenty targets'
// curves at five-minute steps), the window opened with twenty targets, its once-a-minute
// update, and the idle CPU of the program with it open, side by side with the main window alone
// in one run. The sky alarms: a look of their clock with ten alarms, and the idle CPU with them.

#include "app/MainWindow.h"
#include "clock/Angles.h"
#include "clock/Face.h"
#include "formats/LongitudeLine.h"
#include "clock/SkyNight.h"
#include "sky/SkyAlarmClock.h"
#include "sky/TonightWindow.h"
#include "FakeMainWindow.h"
#include "IdleCpu.h"
#include "TestPlatform.h"

#include <QAction>
#include <QtTest>

#include <memory>

using namespace kelvora;
using kelvora::bench::cpuPerSecond;
using kelvora::bench::idleSeconds;

namespace {

// Twenty targets, a full night's list.
const QByteArray kTargets = "Betelgeuse\t5.919530\t+7.40706\r\nSirius\t6.752481\t-16.71611\r\n"
                            "Polaris\t2.530303\t+89.26411\r\nM42\t5.588139\t-5.39111\r\n"
                            "Vega\t18.615649\t+38.78369\r\nDeneb\t20.690528\t+45.28028\r\n"
                            "M31\t0.712306\t+41.26875\r\nM13\t16.694897\t+36.46131\r\n"
                            "Rigel\t5.242298\t-8.20164\r\nCapella\t5.278155\t+45.99799\r\n"
                            "Arcturus\t14.261020\t+19.18241\r\nAltair\t19.846389\t+8.86833\r\n"
                            "Aldebaran\t4.598677\t+16.50930\r\nSpica\t13.419883\t-11.16132\r\n"
                            "Antares\t16.490128\t-26.43200\r\nPollux\t7.755264\t+28.02620\r\n"
                            "Regulus\t10.139532\t+11.96721\r\nM57\t18.893082\t+33.02917\r\n"
                            "M51\t13.497972\t+47.19526\r\nM45\t3.791000\t+24.10500\r\n";

// Ten sky alarms, of every kind.
const QByteArray kSkyAlarms = "sunset\t-30\ton\r\ncivil dusk\t0\ton\r\nnautical dusk\t0\ton\r\n"
                              "astronomical dusk\t0\ton\r\nmoonrise\t0\ton\r\nmoonset\t0\ton\r\n"
                              "astronomical dawn\t-15\ton\r\ntransit\t-10\ton\tM42\r\n"
                              "rising\t0\ton\tVega\t30\r\nrising\t0\ton\tM13\t45\r\n";

void prepare(test::TestPlatform& env)
{
    env.writeFile(QStringLiteral("Targets"), kTargets);
    env.writeFile(QStringLiteral("Userlatitude"), "N38.90\r\n");
    env.clock.set(QDateTime(QDate(2026, 12, 13), QTime(3, 0), Qt::UTC));
}

clock::Face face()
{
    return clock::computeFace({2026, 12, 12, 22, 0, 0}, 2, clock::parseLongitude("W077.50"));
}

}  // namespace

class TonightBenchmark : public QObject {
    Q_OBJECT

private slots:
    void nightComputed();
    void open();
    void minuteUpdate();
    void idleCpu();
    void skyAlarmLook_data();
    void skyAlarmLook();
    void idleCpuWithSkyAlarms();
};

// The sky of the night made, every event found, and the twenty targets' altitudes at each of
// the night's five-minute steps and their stretches above 30 degrees.
void TonightBenchmark::nightComputed()
{
    std::vector<clock::Target> targets;
    for (const QByteArray& line : kTargets.split('\n')) {
        const QList<QByteArray> fields = line.trimmed().split('\t');
        if (fields.size() == 3)
            targets.push_back({fields[0].toStdString(), fields[1].toDouble(), fields[2].toDouble()});
    }
    const double start = 2461387.5 + 17.0 / 24;  // 2026-12-12 12:00 EST
    double sum = 0;
    QBENCHMARK {
        const auto sky = clock::NightSky::forSpan({clock::radiansFromDegrees(-77.5), clock::radiansFromDegrees(38.9)},
                                                  start, start + 1.0);
        const clock::Night night = sky->night(start + 0.5);
        for (const clock::Target& target : targets) {
            for (int step = 0; step <= 288; ++step)
                sum += sky->targetAltitude(target, start + step * 5.0 / 1440);
            sum += static_cast<double>(sky->targetAbove(target, clock::radiansFromDegrees(30.0)).size());
        }
        sum += static_cast<double>(night.events.size());
    }
    QVERIFY(sum != 0);
}

// From the menu item's call to the window shown and painted once.
void TonightBenchmark::open()
{
    test::TestPlatform env;
    prepare(env);
    test::FakeMainWindow main;
    main.shownFace = face();
    QBENCHMARK {
        TonightWindow window(main, env.platform());
        window.show();
        window.grab();
    }
}

// The minute's update of an open window: the files read again, now moved on, the chart drawn.
void TonightBenchmark::minuteUpdate()
{
    test::TestPlatform env;
    prepare(env);
    test::FakeMainWindow main;
    main.shownFace = face();
    TonightWindow window(main, env.platform());
    window.show();
    QBENCHMARK {
        env.clock.advance(60'000);
        window.minutePassed();
        window.repaint();
    }
}

// With KELVORA_IDLE_SECONDS (default 20) of the real program on the system clock each: the
// main window alone, then with the Tonight window open.
void TonightBenchmark::idleCpu()
{
    const int seconds = idleSeconds();
    test::TestPlatform env;
    prepare(env);
    bench::RunningProgram program(env);
    MainWindow& main = program.main();

    const double alone = cpuPerSecond(seconds);
    main.menuItem(MenuItem::Tonight)->trigger();
    QTest::qWait(1500);
    const double withTonight = cpuPerSecond(seconds);
    qDebug("idle CPU, ms per s over %d s each: main alone %.3f, with Tonight (20 targets) %.3f (%.2fx)", seconds,
           alone, withTonight, withTonight / alone);
}

void TonightBenchmark::skyAlarmLook_data()
{
    QTest::addColumn<bool>("newNight");
    QTest::newRow("a minute later") << false;
    QTest::newRow("a night later, its sky computed") << true;
}

// One look of the sky alarms' clock with ten alarms: the three files read, each alarm's rings
// since the last look and its next ring found. Once a minute the nights are those already
// computed; once a day a new night is computed.
void TonightBenchmark::skyAlarmLook()
{
    QFETCH(bool, newNight);
    test::TestPlatform env;
    prepare(env);
    env.writeFile(QStringLiteral("SkyAlarms"), kSkyAlarms);
    test::FakeMainWindow main;
    main.shownFace = face();
    QWidget parent;
    SkyAlarmClock alarms(main, env.platform(), &parent);
    alarms.look();
    QBENCHMARK {
        env.clock.advance(newNight ? 86'400'000 : 60'000);
        alarms.look();
    }
}

// With KELVORA_IDLE_SECONDS (default 20) of the real program on the system clock each: without
// sky alarms, then with the ten.
void TonightBenchmark::idleCpuWithSkyAlarms()
{
    const int seconds = idleSeconds();
    test::TestPlatform env;
    prepare(env);
    bench::RunningProgram program(env);
    auto* alarms = program.main().findChild<SkyAlarmClock*>();
    QVERIFY(alarms);

    const double without = cpuPerSecond(seconds);
    env.writeFile(QStringLiteral("SkyAlarms"), kSkyAlarms);
    alarms->look();
    const double with = cpuPerSecond(seconds);
    qDebug("idle CPU, ms per s over %d s each: no sky alarms %.3f, ten sky alarms %.3f (%.2fx)", seconds, without,
           with, with / without);
}

QTEST_MAIN(TonightBenchmark)
#include "bench_tonight.moc"
