#pragma once

namespace kelvora {

// The system beep. Tests count the beeps.
class Beeper {
public:
    virtual ~Beeper() = default;
    virtual void beep() = 0;
};

class SystemBeeper final : public Beeper {
public:
    void beep() override;
};

}  // namespace kelvora
