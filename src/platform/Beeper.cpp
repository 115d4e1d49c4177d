#include "platform/Beeper.h"

#include <QApplication>
#include <QMetaObject>
#include <QPointer>

#include <canberra.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace kelvora {

struct SystemBeeper::Worker {
    std::mutex mutex;
    std::condition_variable wake;
    bool pending = false;
    bool stopping = false;
    std::atomic<int> played{0};
    std::atomic<int> fellBack{0};
    ca_context* context = nullptr;
    bool unavailable = false;
    std::thread thread;

    Worker() : thread([this] { run(); }) {}

    ~Worker()
    {
        {
            const std::lock_guard lock(mutex);
            stopping = true;
        }
        wake.notify_one();
        thread.join();
        if (context)
            ca_context_destroy(context);
    }

    void request()
    {
        {
            const std::lock_guard lock(mutex);
            pending = true;
        }
        wake.notify_one();
    }

    void run()
    {
        for (;;) {
            {
                std::unique_lock lock(mutex);
                wake.wait(lock, [this] { return pending || stopping; });
                if (stopping)
                    return;
                pending = false;
            }
            if (playBell())
                ++played;
            else
                fallBack();
        }
    }

    // Connecting to the sound service may take a while or fail; it happens here, on this
    // thread, once.
    bool playBell()
    {
        if (unavailable)
            return false;
        if (!context) {
            if (ca_context_create(&context) != CA_SUCCESS) {
                context = nullptr;
                unavailable = true;
                return false;
            }
            ca_context_change_props(context, CA_PROP_APPLICATION_NAME, "Kelvora",
                                    CA_PROP_APPLICATION_ID, "org.kelvora.Kelvora", nullptr);
            if (ca_context_open(context) != CA_SUCCESS) {
                unavailable = true;
                return false;
            }
        }
        return ca_context_play(context, 0, CA_PROP_EVENT_ID, "bell",
                               CA_PROP_EVENT_DESCRIPTION, "Kelvora alarm", nullptr) == CA_SUCCESS;
    }

    // The toolkit's beep belongs to the user-interface thread.
    void fallBack()
    {
        ++fellBack;
        if (QCoreApplication* app = QCoreApplication::instance())
            QMetaObject::invokeMethod(app, [] { QApplication::beep(); }, Qt::QueuedConnection);
    }
};

SystemBeeper::SystemBeeper() : m_worker(std::make_unique<Worker>()) {}

SystemBeeper::~SystemBeeper() = default;

void SystemBeeper::beep()
{
    m_worker->request();
}

int SystemBeeper::played() const
{
    return m_worker->played;
}

int SystemBeeper::fellBack() const
{
    return m_worker->fellBack;
}

}  // namespace kelvora
