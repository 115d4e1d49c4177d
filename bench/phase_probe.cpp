// Phase of the tick against the system clock: runs the main window on the real clock for a
// while and records, for every tick, how long after the true second boundary its texts were
// written, and whether any second was skipped or shown twice.
//
//   phase_probe [seconds]      (default 600)

#include "app/MainWindow.h"
#include "platform/Beeper.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"

#include <QApplication>
#include <QLabel>
#include <QTemporaryDir>
#include <QTime>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const int seconds = argc > 1 ? std::max(5, std::atoi(argv[1])) : 600;

    QTemporaryDir dir;
    kelvora::SystemClock clock;
    kelvora::SystemBeeper beeper;
    kelvora::QtDialogs dialogs;
    kelvora::MainWindow window({dir.path(), &clock, &beeper, &dialogs});

    std::vector<double> delays;  // milliseconds after the boundary of the second shown
    int skipped = 0;
    int repeated = 0;
    int previous = -1;
    QObject::connect(&window, &kelvora::MainWindow::ticked, [&] {
        const QTime now = QTime::currentTime();
        const QTime shown = QTime::fromString(window.labelText(kelvora::FaceLabel::Label3), QStringLiteral("hh:mm:ss"));
        const int shownSecond = shown.msecsSinceStartOfDay() / 1000;
        double delay = now.msecsSinceStartOfDay() - shown.msecsSinceStartOfDay();
        if (delay < -43200000.0)
            delay += 86400000.0;  // shown second is just after midnight, now just before
        // The first tick comes one interval after showing, at whatever phase the window
        // appeared; the phase is held from the second tick on.
        if (previous >= 0)
            delays.push_back(delay);
        if (previous >= 0) {
            const int step = (shownSecond - previous + 86400) % 86400;
            if (step == 0)
                ++repeated;
            else if (step > 1)
                skipped += step - 1;
        }
        previous = shownSecond;
    });

    window.show();
    QTimer::singleShot(seconds * 1000 + 1500, &app, &QCoreApplication::quit);
    app.exec();

    if (delays.empty()) {
        std::puts("no ticks");
        return 1;
    }
    std::vector<double> sorted = delays;
    std::sort(sorted.begin(), sorted.end());
    const auto at = [&](double q) { return sorted[static_cast<size_t>(q * (sorted.size() - 1))]; };
    std::printf("ticks after the first: %zu over %d s\n", delays.size(), seconds);
    std::printf("delay after the second boundary (ms): min %.0f  median %.0f  p99 %.0f  max %.0f\n",
                sorted.front(), at(0.5), at(0.99), sorted.back());
    std::printf("skipped seconds: %d  repeated seconds: %d\n", skipped, repeated);
    return 0;
}
