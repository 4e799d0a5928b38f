#include "platform/end_signals.h"

#include "platform/socket.h"

#include <atomic>
#include <csignal>

namespace platform {
namespace {

constexpr int END_SIGNALS[] = {SIGTERM, SIGINT, SIGHUP};

std::atomic<int> arrived{0};
static_assert(std::atomic<int>::is_always_lock_free, "stored from a signal handler");

void on_end_signal(int number) {
    arrived.store(number);
    // The signal may land on any thread: the socket wait of the main thread is ended this way.
    wake_socket_waits();
}

} // namespace

void catch_end_signals() {
    // Made now, since the handler may not allocate.
    prepare_socket_wake();
    struct sigaction action{};
    action.sa_handler = on_end_signal;
    sigemptyset(&action.sa_mask);
    // A second signal finds the default again and ends the program where it stands.
    action.sa_flags = SA_RESETHAND;
    for (const int number : END_SIGNALS) sigaction(number, &action, nullptr);
}

int take_end_signal() {
    return arrived.exchange(0);
}

} // namespace platform
