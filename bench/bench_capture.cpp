// How soon after a capture's input event arrives the clock is read: the mouse press on the
// capture button, Space on the focused button and F9 in the window, each delivered as the
// event loop delivers them. The result is the median from the event's arrival to the first
// reading of the clock; the 99th percentile and the largest are printed beside it. And what
// the clock's error costs a tick: one tick with the kernel's clock discipline read, side by
// side with one whose discipline is a double that answers at once.

#include "app/MainWindow.h"
#include "Names.h"
#include "TestPlatform.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPushButton>
#include <QtTest>

#include <algorithm>
#include <chrono>
#include <optional>
#include <vector>

using namespace kelvora;
using kelvora::test::nameOf;
using Steady = std::chrono::steady_clock;

namespace {

// The system clock, noting when it is first read after each reset.
class ProbeClock final : public Clock {
public:
    QDateTime now() const override
    {
        if (!firstRead)
            firstRead = Steady::now();
        return QDateTime::currentDateTime();
    }
    qint64 monotonicMsecs() const override { return m_started.elapsed(); }

    mutable std::optional<Steady::time_point> firstRead;

private:
    QElapsedTimer m_started{[] { QElapsedTimer t; t.start(); return t; }()};
};

enum class Input { MousePress, Space, F9 };

}  // namespace

class CaptureBench : public QObject {
    Q_OBJECT

private slots:
    void eventToClockRead_data();
    void eventToClockRead();
    void tickWithTheKernelReading_data();
    void tickWithTheKernelReading();
    void kernelReading();
};

void CaptureBench::eventToClockRead_data()
{
    QTest::addColumn<int>("input");
    QTest::newRow("mouse press on Command2") << int(Input::MousePress);
    QTest::newRow("Space on the focused Command2") << int(Input::Space);
    QTest::newRow("F9 in the main window") << int(Input::F9);
}

void CaptureBench::eventToClockRead()
{
    QFETCH(int, input);
    test::TestPlatform env;
    ProbeClock clock;
    Platform platform = env.platform();
    platform.clock = &clock;
    MainWindow window(platform);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    auto* button = window.findChild<QPushButton*>(nameOf(MainWindowPart::CaptureButton));
    button->setFocus();
    QVERIFY(button->hasFocus());
    const QPointF inside(button->rect().center());
    const QPointF outside(-20, -20);

    constexpr int kRounds = 2000;
    std::vector<qint64> nanos;
    nanos.reserve(kRounds);
    for (int i = 0; i < kRounds; ++i) {
        clock.firstRead.reset();
        const Steady::time_point arrival = Steady::now();
        switch (static_cast<Input>(input)) {
        case Input::MousePress: {
            QMouseEvent press(QEvent::MouseButtonPress, inside, button->mapToGlobal(inside), Qt::LeftButton,
                              Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(button, &press);
            break;
        }
        case Input::Space:
            QTest::keyPress(button, Qt::Key_Space);
            break;
        case Input::F9:
            QTest::keyPress(button, Qt::Key_F9);
            break;
        }
        QVERIFY(clock.firstRead);
        nanos.push_back(std::chrono::duration_cast<std::chrono::nanoseconds>(*clock.firstRead - arrival).count());
        // Let go without a click (off the button, or the key), so the files stay small.
        switch (static_cast<Input>(input)) {
        case Input::MousePress: {
            QMouseEvent release(QEvent::MouseButtonRelease, outside, button->mapToGlobal(outside), Qt::LeftButton,
                                Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(button, &release);
            break;
        }
        case Input::Space:
            button->setDown(false);
            QTest::keyRelease(button, Qt::Key_Space);
            break;
        case Input::F9:
            QTest::keyRelease(button, Qt::Key_F9);
            break;
        }
    }
    std::sort(nanos.begin(), nanos.end());
    const qint64 median = nanos[nanos.size() / 2];
    qInfo("arrival to clock read: median %.1f us, 99th percentile %.1f us, largest %.1f us", median / 1000.0,
          nanos[nanos.size() * 99 / 100] / 1000.0, nanos.back() / 1000.0);
    QTest::setBenchmarkResult(static_cast<qreal>(median), QTest::WalltimeNanoseconds);
}

void CaptureBench::tickWithTheKernelReading_data()
{
    QTest::addColumn<bool>("kernel");
    QTest::newRow("discipline double") << false;
    QTest::newRow("kernel discipline") << true;
}

void CaptureBench::tickWithTheKernelReading()
{
    QFETCH(bool, kernel);
    test::TestPlatform env;
    KernelClockDiscipline kernelDiscipline;
    Platform platform = env.platform();
    if (kernel)
        platform.discipline = &kernelDiscipline;
    MainWindow window(platform);
    window.show();
    QBENCHMARK {
        window.tick();
    }
}

void CaptureBench::kernelReading()
{
    const KernelClockDiscipline kernel;
    QBENCHMARK {
        QVERIFY(kernel.read());
    }
}

QTEST_MAIN(CaptureBench)
#include "bench_capture.moc"
