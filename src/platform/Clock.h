#pragma once

#include <QDateTime>

namespace kelvora {

// The computer's local clock. The product reads the system clock; tests set one by hand.
class Clock {
public:
    virtual ~Clock() = default;
    // The local date and time now, to the millisecond.
    virtual QDateTime now() const = 0;
};

class SystemClock final : public Clock {
public:
    QDateTime now() const override { return QDateTime::currentDateTime(); }
};

}  // namespace kelvora
