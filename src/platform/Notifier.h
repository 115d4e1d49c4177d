#pragma once

#include <QString>

namespace kelvora {

// A notification on the desktop, beside the program's own windows. Tests record them.
class Notifier {
public:
    virtual ~Notifier() = default;
    virtual void notify(const QString& summary, const QString& body) = 0;
};

// The desktop's notification server (org.freedesktop.Notifications on the session bus). The
// message is sent without waiting for an answer: where no server runs, or no session bus, the
// notification is simply not shown, and the program goes on as before.
class DesktopNotifier final : public Notifier {
public:
    static constexpr const char* kService = "org.freedesktop.Notifications";
    static constexpr const char* kObjectPath = "/org/freedesktop/Notifications";
    static constexpr const char* kInterface = "org.freedesktop.Notifications";

    void notify(const QString& summary, const QString& body) override;
};

}  // namespace kelvora
