#pragma once

#include <QDateTime>
#include <QElapsedTimer>

namespace kelvora {

// The computer's local clock. The product reads the system clock; tests set one by hand.
class Clock {
public:
    virtual ~Clock() = default;
    // The local date and time now, to the millisecond.
    virtual QDateTime now() const = 0;
    // Milliseconds on a clock that only runs forwards, whatever is done to the wall clock
    // (daylight saving, a correction): for measuring how much time passed.
    virtual qint64 monotonicMsecs() const = 0;
};

class SystemClock final : public Clock {
public:
    SystemClock() { m_started.start(); }
    QDateTime now() const override { return QDateTime::currentDateTime(); }
    qint64 monotonicMsecs() const override { return m_started.elapsed(); }

private:
    QElapsedTimer m_started;
};

}  // namespace kelvora
