#pragma once

#include <QObject>
#include <QString>
#include <QVariantList>

#include <functional>

namespace kelvora {

// The running clock on the desktop's session bus, so that `kelvora --capture` (a desktop-wide
// hotkey, a foot switch, a script at the telescope) can tell it to capture, and a second start
// brings its window to the front instead of starting a second clock.
//
// One clock runs per program directory: the bus name is "org.kelvora.Kelvora." followed by
// "d" and 16 hexadecimal digits of the SHA-1 of the directory's canonical path, so two copies
// installed in different directories are two programs. The object is /org/kelvora/Kelvora
// with the interface org.kelvora.Kelvora: Capture() returns whether the capture was taken,
// Activate() raises the window. ActivateWithToken(s) raises it with the activation token the
// desktop gave the second start (XDG_ACTIVATION_TOKEN), which a Wayland compositor asks for
// before it lets a window come to the front; a clock that does not know the method is asked
// with Activate(). Without a session bus nothing is offered and every call answers NoBus, and
// the program runs as it would without this.
class ProgramBus final : public QObject {
    Q_OBJECT

public:
    // Done: the call was answered (for Capture(), with the capture taken); Refused: the clock
    // answered that it took no capture; NotRunning: no clock of this directory answered;
    // NoBus: there is no session bus.
    enum class Answer { Done, Refused, NotRunning, NoBus };

    static constexpr const char* kServicePrefix = "org.kelvora.Kelvora";
    static constexpr const char* kObjectPath = "/org/kelvora/Kelvora";
    static constexpr const char* kInterface = "org.kelvora.Kelvora";

    explicit ProgramBus(const QString& programDir, QObject* parent = nullptr);
    ~ProgramBus() override;

    // The bus name of the clock that runs from programDir.
    static QString serviceName(const QString& programDir);
    QString serviceName() const { return m_service; }

    // Asks the clock running from this directory to capture, or to come to the front; with
    // the desktop's activation token when this start was given one.
    Answer callCapture() const;
    Answer callActivate(const QString& activationToken = QString()) const;

    // Offers this program's clock on the bus. Calls are answered from the event loop with the
    // handlers: capture returns whether it took the capture; activate gets the caller's
    // activation token, empty when it has none. False when there is no bus or another clock
    // of this directory holds the name (it started first).
    bool offer(std::function<bool()> capture, std::function<void(const QString& activationToken)> activate);

private:
    // unknownMethod, when given, learns whether the clock answered that it has no such method.
    Answer call(const char* method, const QVariantList& arguments = {}, bool* unknownMethod = nullptr) const;

    QString m_service;
    QObject* m_object = nullptr;
    bool m_offered = false;
};

}  // namespace kelvora
