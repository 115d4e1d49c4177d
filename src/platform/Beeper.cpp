#include "platform/Beeper.h"

#include <QApplication>
#include <QMetaObject>
#include <QPointer>

#include <canberra.h>
#include <dlfcn.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace kelvora {

namespace {

// libcanberra and the libraries it brings (the Vorbis decoder, its sound cache) are loaded
// with the first bell, not with the program: most runs of the clock never ring.
struct Canberra {
    void* library = nullptr;
    decltype(&ca_context_create) create = nullptr;
    decltype(&ca_context_change_props) changeProps = nullptr;
    decltype(&ca_context_open) open = nullptr;
    decltype(&ca_context_play) play = nullptr;
    decltype(&ca_context_destroy) destroy = nullptr;

    bool load()
    {
        library = dlopen("libcanberra.so.0", RTLD_NOW | RTLD_LOCAL);
        if (!library)
            return false;
        create = reinterpret_cast<decltype(create)>(dlsym(library, "ca_context_create"));
        changeProps = reinterpret_cast<decltype(changeProps)>(dlsym(library, "ca_context_change_props"));
        open = reinterpret_cast<decltype(open)>(dlsym(library, "ca_context_open"));
        play = reinterpret_cast<decltype(play)>(dlsym(library, "ca_context_play"));
        destroy = reinterpret_cast<decltype(destroy)>(dlsym(library, "ca_context_destroy"));
        return create && changeProps && open && play && destroy;
    }
};

}  // namespace

struct SystemBeeper::Worker {
    std::mutex mutex;
    std::condition_variable wake;
    bool pending = false;
    bool stopping = false;
    std::atomic<int> played{0};
    std::atomic<int> fellBack{0};
    Canberra canberra;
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
            canberra.destroy(context);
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
            if (!canberra.load() || canberra.create(&context) != CA_SUCCESS) {
                context = nullptr;
                unavailable = true;
                return false;
            }
            canberra.changeProps(context, CA_PROP_APPLICATION_NAME, "Kelvora",
                                    CA_PROP_APPLICATION_ID, "org.kelvora.Kelvora", nullptr);
            if (canberra.open(context) != CA_SUCCESS) {
                unavailable = true;
                return false;
            }
        }
        return canberra.play(context, 0, CA_PROP_EVENT_ID, "bell",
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
