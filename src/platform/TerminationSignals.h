#pragma once

#include <QObject>

class QSocketNotifier;

namespace kelvora {

// The signals by which a desktop session, a service manager or a user at a terminal ask a
// program to end (SIGTERM, SIGHUP, SIGINT), delivered as a Qt signal in the event loop, so
// that the program ends as by its own Close item: the same steps, exit status 0. The handler
// itself only writes the signal's number to a pipe. While an object of this class exists it
// owns the three signals; its end gives them back their default action.
class TerminationSignals final : public QObject {
    Q_OBJECT

public:
    explicit TerminationSignals(QObject* parent = nullptr);
    ~TerminationSignals() override;

    // Whether the handlers are in place (false where the pipe could not be made).
    bool isWatching() const { return m_notifier != nullptr; }

signals:
    void received(int signalNumber);

private:
    void onReadable();

    int m_pipe[2] = {-1, -1};
    QSocketNotifier* m_notifier = nullptr;
};

}  // namespace kelvora
