// The stimulus lag of our own path: from the moment the Reaction Time window lights its
// stimulus area to the moment the frame has reached the display server, as the window takes
// it: the area repainted at once (drawn into the backing store and handed to the platform),
// then a round trip to the display server. On the offscreen platform the round trip is
// nothing, and the figure is the drawing alone; under Xvfb (QT_QPA_PLATFORM=xcb) it includes
// the image's way to the server. The result is the median over 1000 stimuli, dark and bright
// in turn; the 99th percentile and the largest are printed beside it. What the screen then
// takes to show the frame is beyond any program's measure.

#include "platform/DisplayServer.h"
#include "reaction/ReactionTimeWindow.h"
#include "reaction/StimulusArea.h"
#include "FakeMainWindow.h"
#include "TestPlatform.h"

#include <QtTest>

#include <algorithm>
#include <chrono>
#include <vector>

using namespace kelvora;
using Steady = std::chrono::steady_clock;

class ReactionBench : public QObject {
    Q_OBJECT

private slots:
    void stimulusToDisplayServer();
};

void ReactionBench::stimulusToDisplayServer()
{
    test::TestPlatform env;
    test::FakeMainWindow main;
    main.colors.window = QColor(192, 192, 192);
    ReactionTimeWindow window(main, env.platform());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    StimulusArea* area = window.stimulusArea();
    qInfo("stimulus area %d x %d pixels on %s", area->width(), area->height(),
          qPrintable(QGuiApplication::platformName()));

    constexpr int kRounds = 1000;
    std::vector<qint64> nanos;
    nanos.reserve(kRounds);
    for (int i = 0; i < kRounds; ++i) {
        const Steady::time_point lit = Steady::now();
        area->setLit(i % 2 == 0);
        area->repaint();
        waitForDisplayServer();
        nanos.push_back(std::chrono::duration_cast<std::chrono::nanoseconds>(Steady::now() - lit).count());
        // Between stimuli the program does its other work; the server is left to show the frame.
        QCoreApplication::processEvents();
    }
    std::sort(nanos.begin(), nanos.end());
    const qint64 median = nanos[nanos.size() / 2];
    qInfo("lit to display server: median %.3f ms, 99th percentile %.3f ms, largest %.3f ms", median / 1e6,
          nanos[nanos.size() * 99 / 100] / 1e6, nanos.back() / 1e6);
    QTest::setBenchmarkResult(static_cast<qreal>(median), QTest::WalltimeNanoseconds);
}

QTEST_MAIN(ReactionBench)
#include "bench_reaction.moc"
