#include "platform/watch.h"

#include <pthread.h>

#include <atomic>
#include <condition_variable>
#include <csignal>
#include <mutex>
#include <thread>

namespace platform {
namespace {

// Ignored unless caught, and only ever sent by the watch to the thread that it watches.
constexpr int alarm_signal = SIGURG;

std::atomic<long long> ticks{0};
std::atomic<long long> deadline{no_watch_deadline};
std::atomic<void (*)()> alarm{nullptr};
static_assert(std::atomic<void (*)()>::is_always_lock_free, "read in a signal handler");

void on_alarm_signal(int) {
    if (auto* const sound = alarm.load()) sound();
}

/// Started by the first begin, and never stopped: it sleeps while the watch is off, and ends with
/// the process.
class Watcher {
public:
    static Watcher& get() {
        static Watcher* const watcher = new Watcher;
        return *watcher;
    }

    void begin() {
        const std::lock_guard lock(mutex_);
        if (!started_) {
            // A child process made by fork() has no watcher of its own yet.
            std::thread([this] { run(); }).detach();
            started_ = true;
        }
        if (watching_++ == 0) {
            watched_ = pthread_self();
            wake_.notify_one();
        }
    }
    void end() {
        const std::lock_guard lock(mutex_);
        --watching_;
    }

    Watcher(const Watcher&) = delete;
    Watcher& operator=(const Watcher&) = delete;

private:
    Watcher() {
        struct sigaction action{};
        action.sa_handler = on_alarm_signal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        sigaction(alarm_signal, &action, nullptr);
        pthread_atfork([] { get().mutex_.lock(); }, [] { get().mutex_.unlock(); },
                       [] {
                           Watcher& watcher = get();
                           watcher.started_ = false;
                           watcher.watching_ = 0;
                           watcher.mutex_.unlock();
                       });
    }
    ~Watcher() = default;

    void run() {
        std::unique_lock lock(mutex_);
        for (;;) {
            if (watching_ == 0) {
                wake_.wait(lock);
                continue;
            }
            lock.unlock();
            std::this_thread::sleep_for(watch_tick);
            lock.lock();
            // Sounded again at every tick until the deadline moves: what the alarm does may be
            // undone on the watched thread in between.
            if (ticks.fetch_add(1) + 1 >= deadline.load() && watching_ > 0)
                pthread_kill(watched_, alarm_signal);
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    int watching_ = 0;
    bool started_ = false;
    pthread_t watched_{};
};

} // namespace

long long watch_ticks() {
    return ticks.load(std::memory_order_relaxed);
}

void set_watch_alarm(void (*sound)()) {
    alarm.store(sound);
}

void begin_watch() {
    Watcher::get().begin();
}

void end_watch() {
    Watcher::get().end();
}

long long watch_deadline() {
    return deadline.load(std::memory_order_relaxed);
}

void set_watch_deadline(long long tick) {
    deadline.store(tick, std::memory_order_relaxed);
}

} // namespace platform
