// The tick: the face from a clock reading and the two setting texts, and one whole tick of
// the main window with its two file reads and label updates.

#include "app/MainWindow.h"
#include "clock/Face.h"
#include "formats/LongitudeLine.h"
#include "TestPlatform.h"

#include <QtTest>

using namespace kelvora;

class ClockBenchmark : public QObject {
    Q_OBJECT

private slots:
    void computeFace();
    void wholeTick();
};

void ClockBenchmark::computeFace()
{
    clock::LocalDateTime local{2002, 10, 25, 21, 30, 15};
    std::string last;
    QBENCHMARK {
        local.second = (local.second + 1) % 60;
        const clock::Face face = clock::computeFace(local, 2, clock::parseLongitude("W077.50"));
        last = face.localSidereal;
    }
    QVERIFY(last.ends_with("  LST"));
}

void ClockBenchmark::wholeTick()
{
    test::TestPlatform env;
    env.writeFile(QStringLiteral("Zone"), " 2 \r\n");
    env.writeFile(QStringLiteral("Userlongitude"), "W077.50\r\n");
    MainWindow window(env.platform());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QBENCHMARK {
        env.clock.advance(1000);
        window.tick();
    }
    QVERIFY(window.labelText(FaceLabel::LocalSidereal).endsWith(QStringLiteral("  LST")));
}

QTEST_MAIN(ClockBenchmark)
#include "bench_clock.moc"
