// Phase of the tick against the system clock: runs the main window on the real clock for a
// while and records, for every tick, how long after the true second boundary
//   - its texts were written (the window's ticked signal), and
//   - the window's repaint of that tick was flushed to the display: the first update request
//     the top-level window handles after the tick, in which the time label was painted, has
//     returned; the backing store has then been painted and flushed (under xcb, the image is
//     written to the X connection),
// and whether any second was skipped or shown twice.
//
//   phase_probe [seconds]      (default 600)
//
// Run it on the platform whose timing is wanted, e.g.
//   xvfb-run -a -s "-screen 0 1280x1024x24" env QT_QPA_PLATFORM=xcb build/default/bench/phase_probe 120
//   QT_QPA_PLATFORM=offscreen build/default/bench/phase_probe 120

#include "app/MainWindow.h"
#include "platform/Beeper.h"
#include "platform/Clock.h"
#include "platform/ClockDiscipline.h"
#include "platform/Dialogs.h"
#include "platform/Notifier.h"
#include "platform/ProgramLauncher.h"

#include <QApplication>
#include <QDateTime>
#include <QEvent>
#include <QLabel>
#include <QTemporaryDir>
#include <QTime>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

namespace {

// Microseconds since the epoch, from the system clock the window reads.
std::int64_t nowMicros()
{
    using namespace std::chrono;
    return duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
}

// Reports every update request the main window has finished handling, and whether the time
// label was painted in it.
class ProbeApplication final : public QApplication {
public:
    using QApplication::QApplication;

    QWidget* watched = nullptr;
    QWidget* timeLabel = nullptr;
    bool timeLabelPainted = false;
    std::function<void()> updateHandled;

    bool notify(QObject* receiver, QEvent* event) override
    {
        if (watched == nullptr)
            return QApplication::notify(receiver, event);
        if (event->type() == QEvent::Paint && receiver == timeLabel)
            timeLabelPainted = true;
        const bool isUpdate = event->type() == QEvent::UpdateRequest
            && (receiver == watched || receiver == watched->windowHandle());
        const bool result = QApplication::notify(receiver, event);
        if (isUpdate && updateHandled)
            updateHandled();
        return result;
    }
};

struct Summary {
    double min = 0, median = 0, p99 = 0, max = 0;
};

Summary summarize(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const auto at = [&](double q) { return values[static_cast<size_t>(q * static_cast<double>(values.size() - 1))]; };
    return {values.front(), at(0.5), at(0.99), values.back()};
}

void printRow(const char* name, const std::vector<double>& values)
{
    if (values.empty()) {
        std::printf("  %-22s none\n", name);
        return;
    }
    const Summary s = summarize(values);
    std::printf("  %-22s min %7.2f  median %7.2f  p99 %7.2f  max %7.2f  (%zu)\n", name, s.min, s.median, s.p99,
                s.max, values.size());
}

}  // namespace

int main(int argc, char* argv[])
{
    ProbeApplication app(argc, argv);
    const int seconds = argc > 1 ? std::max(5, std::atoi(argv[1])) : 600;

    QTemporaryDir dir;
    kelvora::SystemClock clock;
    kelvora::SystemBeeper beeper;
    kelvora::QtDialogs dialogs;
    kelvora::SystemProgramLauncher launcher;
    kelvora::KernelClockDiscipline discipline;
    kelvora::DesktopNotifier notifier;
    kelvora::Platform platform{dir.path(), &clock, &beeper, &dialogs};
    platform.launcher = &launcher;
    platform.discipline = &discipline;
    platform.notifier = &notifier;
    kelvora::MainWindow window(platform);

    std::vector<double> written;  // milliseconds after the boundary of the second shown
    std::vector<double> flushed;
    int skipped = 0;
    int repeated = 0;
    int unflushed = 0;  // ticks whose repaint was not flushed before the next tick
    int previous = -1;
    std::int64_t pendingBoundary = -1;  // the shown second's boundary, microseconds since the epoch

    QObject::connect(&window, &kelvora::MainWindow::ticked, [&] {
        const std::int64_t now = nowMicros();
        const QDateTime local = QDateTime::fromMSecsSinceEpoch(now / 1000);
        const std::int64_t localMicrosOfDay =
            ((now + std::int64_t{local.offsetFromUtc()} * 1'000'000) % 86'400'000'000 + 86'400'000'000) % 86'400'000'000;
        const QTime shown = QTime::fromString(window.labelText(kelvora::FaceLabel::LocalTime), QStringLiteral("hh:mm:ss"));
        const int shownSecond = shown.msecsSinceStartOfDay() / 1000;
        std::int64_t delay = localMicrosOfDay - std::int64_t{shownSecond} * 1'000'000;
        if (delay < -43'200'000'000)
            delay += 86'400'000'000;  // shown second is just after midnight, now just before
        else if (delay > 43'200'000'000)
            delay -= 86'400'000'000;  // shown second is just before midnight, now just after
        // The first tick comes one interval after showing, at whatever phase the window
        // appeared; the phase is held from the second tick on.
        if (previous >= 0) {
            written.push_back(static_cast<double>(delay) / 1000.0);
            const int step = (shownSecond - previous + 86400) % 86400;
            if (step == 0)
                ++repeated;
            else if (step > 1)
                skipped += step - 1;
            if (pendingBoundary >= 0)
                ++unflushed;
            pendingBoundary = now - delay;
            app.timeLabelPainted = false;
        }
        previous = shownSecond;
    });

    app.watched = &window;
    app.timeLabel = window.findChild<QLabel*>(QString::fromLatin1(kelvora::objectName(kelvora::FaceLabel::LocalTime)));
    if (app.timeLabel == nullptr) {
        std::puts("no time label");
        return 1;
    }
    app.updateHandled = [&] {
        // Only the repaint that carries the new time counts.
        if (pendingBoundary < 0 || !app.timeLabelPainted)
            return;
        flushed.push_back(static_cast<double>(nowMicros() - pendingBoundary) / 1000.0);
        pendingBoundary = -1;
    };

    window.show();
    QTimer::singleShot(seconds * 1000 + 1500, &app, &QCoreApplication::quit);
    app.exec();
    app.watched = nullptr;

    if (written.empty()) {
        std::puts("no ticks");
        return 1;
    }
    std::printf("ticks after the first: %zu over %d s\n", written.size(), seconds);
    std::printf("platform: %s\n", qPrintable(QGuiApplication::platformName()));
    std::printf("delay after the second boundary (ms):\n");
    printRow("texts written", written);
    printRow("on screen (flushed)", flushed);
    std::printf("ticks without a flushed repaint before the next tick: %d\n", unflushed);
    std::printf("skipped seconds: %d  repeated seconds: %d\n", skipped, repeated);
    return 0;
}
