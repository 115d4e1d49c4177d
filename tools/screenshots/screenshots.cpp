// Saves the pictures of Kelvora's windows that the README and docs/screenshots show into a
// folder, and the alarm and stopwatch windows, to look at their layouts, into its layouts/:
//   kelvora_screenshots <folder>
// Every window runs on a program directory of its own, a clock set by hand (13 December 2026,
// 15:29:00 UTC, on a computer in New York) and the zone Eastern with W 077.50, so the pictures
// come out the same on every run. Run it under a real X server for the desktop's fonts
// (tools/take-screenshots does).

#include "accessories/MapWindow.h"
#include "alarms/AlarmWindow.h"
#include "app/MainWindow.h"
#include "reaction/ReactionTimeWindow.h"
#include "sky/TargetsWindow.h"
#include "sky/TimeScalesWindow.h"
#include "sky/SkyAlarmClock.h"
#include "sky/SkyAlarmNotice.h"
#include "sky/SkyAlarmsWindow.h"
#include "sky/TonightWindow.h"
#include "stopwatch/StopWatchWindow.h"
#include "Names.h"
#include "TestPlatform.h"

#include <QApplication>
#include <QDir>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QTextStream>

#include <cstdio>
#include <functional>

using namespace kelvora;
using kelvora::test::nameOf;
using kelvora::test::ScopedTimeZone;
using kelvora::test::TestPlatform;

namespace {

// The moment every picture shows, and the files of the program directory.
const QDateTime kMoment(QDate(2026, 12, 13), QTime(15, 29, 0), Qt::UTC);
const QByteArray kTargets = "Betelgeuse\t5.919530\t+7.40706\r\n"
                            "Sirius\t6.752481\t-16.71611\r\n"
                            "Polaris\t2.530301\t+89.26411\r\n"
                            "M42 Orion Nebula\t5.588139\t-5.39111\r\n"
                            "Vega\t18.615649\t+38.78369\r\n"
                            "this line lost its tabs 12 34\r\n";

class Pictures {
public:
    explicit Pictures(const QString& folder)
        : m_folder(folder)
    {
    }

    // Saves a window as <name>.png; false (and says so) when it cannot be written.
    bool save(QWidget* window, const QString& name)
    {
        QTest::qWait(50);
        if (!QDir().mkpath(m_folder)) {
            std::fprintf(stderr, "kelvora_screenshots: cannot make %s\n", qPrintable(m_folder));
            m_failed = true;
            return false;
        }
        const QString file = QDir(m_folder).filePath(name + QStringLiteral(".png"));
        if (!window->grab().save(file)) {
            std::fprintf(stderr, "kelvora_screenshots: cannot write %s\n", qPrintable(file));
            m_failed = true;
            return false;
        }
        std::printf("kelvora_screenshots: wrote %s\n", qPrintable(file));
        return true;
    }
    bool failed() const { return m_failed; }

private:
    QString m_folder;
    bool m_failed = false;
};

// A main window on the fixed moment, with its files, shown and ticked once.
struct Clock {
    // prepare writes more files before the window is built.
    explicit Clock(const std::function<void(TestPlatform&)>& prepare = {})
    {
        env.writeFile(QStringLiteral("Zone"), " 2 \r\n");
        env.writeFile(QStringLiteral("Userlongitude"), "W077.50\r\n");
        env.writeFile(QStringLiteral("Userlatitude"), "N38.90\r\n");
        env.writeFile(QStringLiteral("Targets"), kTargets);
        env.writeFile(QStringLiteral("Observing"), "Betelgeuse\r\n");
        env.clock.set(kMoment.toLocalTime());
        if (prepare)
            prepare(env);
        window = std::make_unique<MainWindow>(env.platform());
        window->show();
        (void)QTest::qWaitForWindowExposed(window.get());
        window->tick();
    }

    // Opens a tool window through its menu item and returns it, shown.
    template <class Window>
    Window* open(MenuItem item)
    {
        window->menuItem(item)->trigger();
        Window* opened = window->findChild<Window*>();
        if (opened)
            (void)QTest::qWaitForWindowExposed(opened);
        return opened;
    }

    void advance(qint64 msecs)
    {
        env.clock.advance(msecs);
        window->tick();
    }

    TestPlatform env;
    std::unique_ptr<MainWindow> window;
};

// The main window with its clock's synchronisation panel, by day and by night.
void clockSync(Pictures& pictures)
{
    Clock clock;
    clock.env.discipline.setSynchronised(2'000, 37'000);
    clock.advance(1000);
    pictures.save(clock.window.get(), QStringLiteral("clock-sync-synchronised"));
    clock.env.discipline.reading = ClockDisciplineReading{true, 16'000'000, 16'000'000};
    clock.advance(1000);
    pictures.save(clock.window.get(), QStringLiteral("clock-sync-not-synced"));
    clock.window->menuItem(MenuItem::NightMode)->trigger();
    pictures.save(clock.window.get(), QStringLiteral("clock-sync-not-synced-night"));
}

void skyWindows(Pictures& pictures)
{
    Clock clock;
    if (auto* scales = clock.open<TimeScalesWindow>(MenuItem::TimeScales)) {
        clock.advance(0);
        pictures.save(scales, QStringLiteral("time-scales"));
    }
    if (auto* targets = clock.open<TargetsWindow>(MenuItem::Targets)) {
        clock.advance(0);
        pictures.save(targets, QStringLiteral("targets"));
    }
    if (auto* tonight = clock.open<TonightWindow>(MenuItem::Tonight)) {
        clock.advance(0);
        pictures.save(tonight, QStringLiteral("tonight"));
    }
    if (auto* map = clock.open<MapWindow>(MenuItem::TimeZoneMap)) {
        clock.advance(0);
        pictures.save(map, QStringLiteral("map-day-night"));
    }
}

// The sky alarms: the list with an alarm of each kind, one that needs a target no longer in
// "Targets" and a damaged line; then a notice, rung by the system clock passing sunset.
void skyAlarms(Pictures& pictures)
{
    Clock clock;
    clock.env.writeFile(QStringLiteral("SkyAlarms"), "sunset\t-30\ton\r\n"
                                                     "astronomical dusk\t0\ton\r\n"
                                                     "moonrise\t0\toff\r\n"
                                                     "transit\t-15\ton\tM42 Orion Nebula\r\n"
                                                     "rising\t0\ton\tVega\t30\r\n"
                                                     "transit\t0\ton\tAndromeda Galaxy\r\n"
                                                     "sunrise\t20 min\ton\r\n");
    if (auto* alarms = clock.open<SkyAlarmsWindow>(MenuItem::SkyAlarms))
        pictures.save(alarms, QStringLiteral("sky-alarms"));
    auto* ringing = clock.window->findChild<SkyAlarmClock*>();
    if (!ringing)
        return;
    ringing->look();
    // Sunset at 38.90 N, 77.50 W on 13 December 2026 is at 21:48 UTC; just past half an hour
    // before it.
    clock.env.clock.set(QDateTime(QDate(2026, 12, 13), QTime(21, 20, 0), Qt::UTC).toLocalTime());
    ringing->look();
    if (SkyAlarmNotice* notice = ringing->notice()) {
        (void)QTest::qWaitForWindowExposed(notice);
        pictures.save(notice, QStringLiteral("sky-alarm-notice"));
    }
}

// The Reaction Time window after a run of 20 trials answered at set delays, one of them too
// soon and one too late, with two runs kept before it.
void reactionTime(Pictures& pictures)
{
    Clock clock;
    clock.env.writeFile(QStringLiteral("Reaction"), "2026-12-01T20:04:11Z\t20\t19\t1\t0\t251.3\t248.0\t22.5\r\n"
                                                    "2026-12-10T21:31:40Z\t20\t20\t0\t0\t238.2\t236.5\t19.9\r\n");
    auto* window = clock.open<ReactionTimeWindow>(MenuItem::ReactionTime);
    if (!window)
        return;
    window->setPacing({[] { return 1; }, 60'000});
    const int delays[] = {262, 231, 248, 75, 219, 240, 227, 1620, 251, 236,
                          244, 229, 258, 233, 221, 247, 239, 226, 253, 242};
    window->startRun();
    for (const int delay : delays) {
        if (!QTest::qWaitFor([window] { return window->isStimulusShown(); }, 2000))
            return;
        clock.env.clock.advance(delay);
        window->answerIfRunning(clock.env.clock.now().toMSecsSinceEpoch());
    }
    pictures.save(window, QStringLiteral("reaction-time"));
}

// Red Light at its middle step, stored as the program starts: the main window and the Tonight
// window with its chart.
void redLight(Pictures& pictures)
{
    Clock clock([](TestPlatform& env) { env.writeFile(QStringLiteral("Redlight"), "on\r\n60\r\n"); });
    pictures.save(clock.window.get(), QStringLiteral("red-light"));
    if (auto* tonight = clock.open<TonightWindow>(MenuItem::Tonight))
        pictures.save(tonight, QStringLiteral("red-light-tonight"));
}

// The alarm windows with a setting spun forward and the alarm on, and the stopwatch after
// 1 h 02 min 03 s, for their layouts.
void toolWindows(Pictures& pictures)
{
    Clock clock;
    // One alarm window at a time: the others' items wait until it is closed.
    for (const MenuItem item : {MenuItem::LocalAlarm, MenuItem::UtcAlarm,
                                MenuItem::LstAlarm}) {
        clock.window->menuItem(item)->trigger();
        for (AlarmWindow* alarm : clock.window->findChildren<AlarmWindow*>()) {
            if (!alarm->isVisible())
                continue;
            const auto option = [alarm](AlarmControl control) {
                const std::string_view name = objectName(control);
                return alarm->findChild<QRadioButton*>(QString::fromLatin1(name.data(), qsizetype(name.size())));
            };
            if (auto* hours = alarm->findChild<QSpinBox*>(QString::fromLatin1(objectName(AlarmControl::HoursSpinner).data())))
                hours->stepBy(6);
            if (QRadioButton* on = option(AlarmControl::AlarmOn))
                on->click();
            clock.advance(1000);
            pictures.save(alarm, alarm->objectName());
            for (const AlarmControl name : {AlarmControl::AlarmOff, AlarmControl::Close}) {
                if (QRadioButton* button = option(name))
                    button->click();
            }
        }
    }
    if (auto* watch = clock.open<StopWatchWindow>(MenuItem::StopWatch)) {
        if (auto* on = watch->findChild<QRadioButton*>(nameOf(StopWatchControl::On)))
            on->click();
        for (qint64 done = 0; done < 3'723'000; done += 100) {
            clock.env.clock.advance(100);
            if (watch->isRunning())
                watch->tick();
        }
        pictures.save(watch, watch->objectName());
    }
}

}  // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() != 2) {
        QTextStream(stderr) << "usage: kelvora_screenshots <folder>\n";
        return 2;
    }
    const QString folder = arguments.at(1);
    const ScopedTimeZone newYork("America/New_York");
    Pictures pictures(folder);
    clockSync(pictures);
    skyWindows(pictures);
    skyAlarms(pictures);
    reactionTime(pictures);
    redLight(pictures);
    Pictures layouts(QDir(folder).filePath(QStringLiteral("layouts")));
    toolWindows(layouts);
    return pictures.failed() || layouts.failed() ? 1 : 0;
}
