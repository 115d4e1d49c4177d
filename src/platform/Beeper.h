#pragma once

#include <memory>

namespace kelvora {

// The system beep. Tests count the beeps.
class Beeper {
public:
    virtual ~Beeper() = default;
    virtual void beep() = 0;
};

// The desktop's "bell" sound from its sound theme, played through libcanberra, so that an
// alarm is heard where the X bell is silent. The sound service is reached from a thread of
// its own: beep() only hands over the request and never blocks the user interface. Where no
// sound service answers, the toolkit's beep sounds instead. Beeps asked for while one is
// still being handed to the service are played as one.
class SystemBeeper final : public Beeper {
public:
    SystemBeeper();
    ~SystemBeeper() override;
    SystemBeeper(const SystemBeeper&) = delete;
    SystemBeeper& operator=(const SystemBeeper&) = delete;

    void beep() override;

    // How the beeps asked for so far were sounded: through the sound theme, or by the
    // toolkit's beep because the sound service did not answer.
    int played() const;
    int fellBack() const;

private:
    struct Worker;
    std::unique_ptr<Worker> m_worker;
};

}  // namespace kelvora
