#pragma once

// What the idle-CPU benchmarks measure: the process's CPU time while its event loop runs.

#include "app/MainWindow.h"
#include "platform/Clock.h"
#include "TestPlatform.h"

#include <QElapsedTimer>
#include <QtTest>

#include <sys/resource.h>

namespace kelvora::bench {

// CPU time of the process so far, user and system, in milliseconds.
inline double cpuMsecs()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto ms = [](const timeval& t) { return double(t.tv_sec) * 1000.0 + double(t.tv_usec) / 1000.0; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

// How long each idle measurement runs: KELVORA_IDLE_SECONDS, by default 20 seconds.
inline int idleSeconds()
{
    return qEnvironmentVariableIsSet("KELVORA_IDLE_SECONDS") ? qEnvironmentVariableIntValue("KELVORA_IDLE_SECONDS")
                                                             : 20;
}

// CPU milliseconds per second of wall time while the event loop runs for `seconds`.
inline double cpuPerSecond(int seconds)
{
    QElapsedTimer wall;
    const double before = cpuMsecs();
    wall.start();
    QTest::qWait(seconds * 1000);
    return (cpuMsecs() - before) * 1000.0 / double(wall.elapsed());
}

// The real program on the system clock over a test's program directory: its main window shown
// and past its first ticks, ready for the idle measurements.
class RunningProgram {
public:
    explicit RunningProgram(test::TestPlatform& env) : m_main(onSystemClock(env.platform(), m_clock))
    {
        m_main.show();
        QTest::qWait(1500);
    }

    MainWindow& main() { return m_main; }
    const Platform& platform() const { return m_main.platform(); }

private:
    static Platform onSystemClock(Platform platform, const Clock& clock)
    {
        platform.clock = &clock;
        return platform;
    }

    SystemClock m_clock;
    MainWindow m_main;
};

}  // namespace kelvora::bench
