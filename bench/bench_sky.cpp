// The sky windows: the cost of opening each (Time Scales, Targets, the map with its day and
// night), of one tick of each open window, and the idle CPU of the program with all three open,
// measured side by side with the main window alone in one run.

#include "accessories/MapWindow.h"
#include "app/MainWindow.h"
#include "clock/Face.h"
#include "formats/LongitudeLine.h"
#include "sky/TargetsWindow.h"
#include "sky/TimeScalesWindow.h"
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

// Ten targets, as an observing night may have.
const QByteArray kTargets = "Betelgeuse\t5.919530\t+7.40706\r\nSirius\t6.752481\t-16.71611\r\n"
                            "Polaris\t2.530303\t+89.26411\r\nM42\t5.588139\t-5.39111\r\n"
                            "Vega\t18.615649\t+38.78369\r\nDeneb\t20.690528\t+45.28028\r\n"
                            "M31\t0.712306\t+41.26875\r\nM13\t16.694897\t+36.46131\r\n"
                            "Rigel\t5.242298\t-8.20164\r\nCapella\t5.278155\t+45.99799\r\n";

clock::Face faceAt(int second)
{
    return clock::computeFace({2024, 1, 15, 21, 30 + second / 60, second % 60}, 2, clock::parseLongitude("W077.50"));
}

// One of the three windows, shown, kept on close.
std::unique_ptr<QWidget> openWindow(const QString& window, test::FakeMainWindow& main, test::TestPlatform& env)
{
    std::unique_ptr<QWidget> shown;
    if (window == QLatin1String("time scales"))
        shown = std::make_unique<TimeScalesWindow>(main);
    else if (window == QLatin1String("targets"))
        shown = std::make_unique<TargetsWindow>(main, env.platform());
    else
        shown = std::make_unique<MapWindow>(main);
    shown->setAttribute(Qt::WA_DeleteOnClose, false);
    shown->show();
    return shown;
}

void prepare(test::TestPlatform& env)
{
    env.writeFile(QStringLiteral("Targets"), kTargets);
    env.writeFile(QStringLiteral("Userlatitude"), "N38.90\r\n");
}

}  // namespace

class SkyBenchmark : public QObject {
    Q_OBJECT

private slots:
    void open_data();
    void open();
    void tick_data();
    void tick();
    void idleCpu();
};

void SkyBenchmark::open_data()
{
    QTest::addColumn<QString>("window");
    QTest::newRow("time scales") << "time scales";
    QTest::newRow("targets (10)") << "targets";
    QTest::newRow("map with day and night") << "map";
}

// From the menu item's call to the window shown and painted once.
void SkyBenchmark::open()
{
    QFETCH(QString, window);
    test::TestPlatform env;
    prepare(env);
    test::FakeMainWindow main;
    main.shownFace = faceAt(0);
    QBENCHMARK {
        openWindow(window, main, env)->grab();
    }
}

void SkyBenchmark::tick_data()
{
    open_data();
}

// One tick of an open window; each tick a new second, as in use (the map redraws on the
// minute's tick only, and the benchmark's seconds run through minutes).
void SkyBenchmark::tick()
{
    QFETCH(QString, window);
    test::TestPlatform env;
    prepare(env);
    test::FakeMainWindow main;
    main.shownFace = faceAt(0);
    const std::unique_ptr<QWidget> shown = openWindow(window, main, env);
    std::vector<clock::Face> faces;
    for (int second = 1; second <= 600; ++second)
        faces.push_back(faceAt(second));
    size_t next = 0;
    QBENCHMARK {
        main.shownFace = faces[next];
        next = (next + 1) % faces.size();
        main.tick();
    }
}

// With KELVORA_IDLE_SECONDS (default 20) of the real program on the system clock each: the
// main window alone, then with Time Scales, Targets and the map open.
void SkyBenchmark::idleCpu()
{
    const int seconds = idleSeconds();
    test::TestPlatform env;
    prepare(env);
    bench::RunningProgram program(env);
    MainWindow& main = program.main();

    const double alone = cpuPerSecond(seconds);
    main.menuItem(MenuItem::TimeScales)->trigger();
    main.menuItem(MenuItem::Targets)->trigger();
    main.menuItem(MenuItem::TimeZoneMap)->trigger();
    QTest::qWait(1500);
    const double withSky = cpuPerSecond(seconds);
    qDebug("idle CPU, ms per s over %d s each: main alone %.3f, with Time Scales, Targets (10) and the map "
           "%.3f (%.2fx)",
           seconds, alone, withSky, withSky / alone);
}

QTEST_MAIN(SkyBenchmark)
#include "bench_sky.moc"
