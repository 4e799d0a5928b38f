/*
 * Wraps IPv4 TCP sockets and the waits on them. The readable, writable and event waits all pass
 * through wait_on(), which polls the socket and, unless told to ignore events, the wake pipe and
 * the window system's descriptor. The timeout, the watched descriptor and the pipe are shared by
 * the whole process, so a changed timeout affects later waits on any socket. read_until_quiet()
 * polls by itself and uses none of this state.
 */
#include "platform/socket.h"

#include "platform/clock.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace platform {

namespace {

struct WaitTimeoutState {
    std::int64_t seconds = 10;
    std::int64_t microseconds = 0;
};
WaitTimeoutState wait_timeout_state;

int watched_descriptor = NO_SOCKET;

/// The pipe that wake_socket_waits() writes into: both ends non-blocking, made on first use.
struct WakePipe {
    int read_end = -1, write_end = -1;
    WakePipe() {
        int ends[2];
        // If the pipe cannot be made, both ends stay -1: poll skips such a descriptor and
        // wake_socket_waits() returns without writing.
        if (pipe2(ends, O_NONBLOCK | O_CLOEXEC) == 0) read_end = ends[0], write_end = ends[1];
    }
    ~WakePipe() {
        if (read_end >= 0) close(read_end), close(write_end);
    }
    // Reads until the pipe is empty, so several wakes that piled up end one wait, not several.
    void drain() const {
        std::uint8_t scrap[64];
        while (read(read_end, scrap, sizeof scrap) > 0) {
        }
    }
};

WakePipe& wake_pipe() {
    static WakePipe pipe;
    return pipe;
}

// Tries the cheap answers first: a dotted address and "localhost" need no name service. Otherwise
// the first IPv4 address found is taken.
std::optional<in_addr> resolve(std::string_view host) {
    const std::string name(host);
    in_addr address{};
    if (inet_pton(AF_INET, name.c_str(), &address) == 1) return address;
    constexpr std::string_view LOCALHOST = "localhost";
    // Setting bit 0x20 turns an upper-case ASCII letter into lower case, as 'L' 0x4C into 'l'
    // 0x6C. The sizes are compared first, so std::equal stays within both strings.
    if (name.size() == LOCALHOST.size() &&
        std::equal(name.begin(), name.end(), LOCALHOST.begin(),
                   [](char a, char b) { return (a | 0x20) == b; })) {
        address.s_addr = htonl(INADDR_LOOPBACK);
        return address;
    }
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (getaddrinfo(name.c_str(), nullptr, &hints, &found) != 0 || !found) {
        // The machine's own name stands for it even where no name service knows it.
        char own[256] = {};
        if (gethostname(own, sizeof own - 1) != 0 || name != own) return std::nullopt;
        address.s_addr = htonl(INADDR_LOOPBACK);
        return address;
    }
    address = reinterpret_cast<sockaddr_in*>(found->ai_addr)->sin_addr;
    freeaddrinfo(found);
    return address;
}

} // namespace

int create_client_socket(std::string_view host, int port) {
    const auto address = resolve(host);
    if (!address || port < 0 || port > 65535) return NO_SOCKET;
    const int sock = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, IPPROTO_TCP);
    if (sock < 0) return NO_SOCKET;
    sockaddr_in peer{};
    peer.sin_family = AF_INET;
    peer.sin_port = htons(static_cast<std::uint16_t>(port));
    peer.sin_addr = *address;
    int result;
    do result = connect(sock, reinterpret_cast<sockaddr*>(&peer), sizeof peer);
    while (result < 0 && errno == EINTR);
    if (result < 0) {
        // close() may overwrite errno, so the reason for the failed connection is kept for the
        // caller.
        const int error = errno;
        close(sock);
        errno = error;
        return NO_SOCKET;
    }
    return sock;
}

void set_select_timeout(std::int64_t seconds, std::int64_t microseconds) {
    wait_timeout_state.seconds = seconds;
    wait_timeout_state.microseconds = microseconds;
}

namespace {

/// Polls the socket (when there is one) and, if events end the wait, the wake pipe and the window
/// system's connection. The socket's revents, or -1 when the poll failed.
int wait_on(int sock, bool events_end_the_wait, std::int64_t milliseconds, short wanted = POLLIN) {
    WakePipe& wake = wake_pipe();
    // The socket must come first, since a count of 1 leaves out the other two.
    pollfd watched[3] = {
        {sock, wanted, 0}, {wake.read_end, POLLIN, 0}, {watched_descriptor, POLLIN, 0}};
    const nfds_t count = events_end_the_wait ? 3 : 1;
    // Poll sees only unread bytes on the descriptor, not events already taken from it. Pending
    // ones cut the wait to 0, yet the socket is still checked once.
    const bool events_waiting =
        events_end_the_wait && window_events_pending && window_events_pending();
    if (events_waiting) milliseconds = 0;
    // Under a test's clock the wait only polls, and the time it would have taken passes.
    const bool manual = ManualClock::in_use();
    // Poll takes an int and waits for ever on a negative one, so the time is held between 0 and
    // 2^30 milliseconds, about 12 days.
    const int result =
        poll(watched, count,
             manual ? 0 : static_cast<int>(std::clamp<std::int64_t>(milliseconds, 0, 1 << 30)));
    // An interrupting signal looks like a timeout to the caller, not like a failure.
    if (result < 0) return errno == EINTR ? 0 : -1;
    if (manual && result == 0) sleep_microseconds(milliseconds * 1000);
    if (events_end_the_wait && watched[1].revents) wake.drain();
    return watched[0].revents;
}

int wait_until_ready(int sock, bool events_end_the_wait, short wanted = POLLIN) {
    if (sock < 0) return -1;
    // Microseconds round up, so that a short timeout does not shrink to none: 0 s and 1 µs give 1
    // ms, while 10 s and 0 µs give exactly 10000 ms.
    const int revents = wait_on(
        sock, events_end_the_wait,
        wait_timeout_state.seconds * 1000 + (wait_timeout_state.microseconds + 999) / 1000, wanted);
    if (revents < 0) return -1;
    // Poll reports a descriptor that is not open as an event; here it becomes an ordinary error.
    if (revents & POLLNVAL) {
        errno = EBADF;
        return -1;
    }
    // An error or hang-up counts as ready too, so the next send or receive meets it.
    return revents ? 1 : 0;
}

} // namespace

// Gives 1 when ready, -1 on failure and 0 when time ran out, a signal came or an event ended the
// wait.
int socket_readable(int sock) {
    return wait_until_ready(sock, true);
}

// Leaves the wake pipe unread, so a wake that arrives meanwhile ends the next wait that heeds
// events.
int socket_readable_ignoring_events(int sock) {
    return wait_until_ready(sock, false);
}

int socket_writable(int sock) {
    return wait_until_ready(sock, true, POLLOUT);
}

// May send fewer bytes than given. A closed connection gives an error instead of SIGPIPE, which
// would end the program by default.
std::ptrdiff_t socket_send(int sock, std::span<const std::uint8_t> bytes) {
    return send(sock, bytes.data(), bytes.size(), MSG_NOSIGNAL);
}

// Refuses to block for this one call, whatever the socket's mode; a full send buffer gives -1 with
// EAGAIN.
std::ptrdiff_t socket_send_ready(int sock, std::span<const std::uint8_t> bytes) {
    return send(sock, bytes.data(), bytes.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
}

std::ptrdiff_t socket_recv(int sock, std::span<std::uint8_t> into) {
    return recv(sock, into.data(), into.size(), 0);
}

// A short count means that the peer closed or an error came, so the caller must compare it with
// the size asked for; -1 is never returned.
std::ptrdiff_t read_exact(int sock, std::span<std::uint8_t> into) {
    std::size_t received = 0;
    while (received < into.size()) {
        const auto n = socket_recv(sock, into.subspan(received));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        received += static_cast<std::size_t>(n);
    }
    return static_cast<std::ptrdiff_t>(received);
}

// The quiet time starts anew after each piece: with 50 ms, pieces 40 ms apart keep the reading
// going until the buffer is full.
std::ptrdiff_t read_until_quiet(int sock, std::span<std::uint8_t> into, int quiet_ms) {
    std::size_t received = 0;
    while (received < into.size()) {
        pollfd waiting{sock, POLLIN, 0};
        const int ready = poll(&waiting, 1, quiet_ms);
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) break;
        const auto n = socket_recv(sock, into.subspan(received));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        received += static_cast<std::size_t>(n);
    }
    return static_cast<std::ptrdiff_t>(received);
}

int set_tcp_nodelay(int sock, bool on) {
    const int value = on;
    return setsockopt(sock, IPPROTO_TCP, TCP_NODELAY, &value, sizeof value) < 0 ? -1 : 0;
}

int set_send_buffer_size(int sock, int bytes) {
    return setsockopt(sock, SOL_SOCKET, SO_SNDBUF, &bytes, sizeof bytes) < 0 ? -1 : 0;
}

int set_receive_buffer_size(int sock, int bytes) {
    return setsockopt(sock, SOL_SOCKET, SO_RCVBUF, &bytes, sizeof bytes) < 0 ? -1 : 0;
}

// The pending error goes into errno, and 0 means merely that it could be read. Reading clears it,
// so a second call does not see it again.
int get_socket_error(int sock) {
    int error = 0;
    socklen_t size = sizeof error;
    if (getsockopt(sock, SOL_SOCKET, SO_ERROR, &error, &size) < 0) return -1;
    errno = error;
    return 0;
}

int get_local_port(int sock) {
    sockaddr_in own{};
    socklen_t size = sizeof own;
    if (getsockname(sock, reinterpret_cast<sockaddr*>(&own), &size) < 0) return -1;
    return ntohs(own.sin_port);
}

std::optional<std::string> get_local_host_name(std::size_t max_length, std::string* plain) {
    char name[256] = {};
    if (gethostname(name, sizeof name - 1) < 0) return std::nullopt;
    // Filled before the lookup, so the caller has the plain name even when the lookup fails and
    // nothing is returned.
    if (plain) *plain = std::string(name).substr(0, max_length);
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_flags = AI_CANONNAME;
    addrinfo* found = nullptr;
    if (getaddrinfo(name, nullptr, &hints, &found) != 0 || !found) return std::nullopt;
    std::string canonical = found->ai_canonname ? found->ai_canonname : name;
    freeaddrinfo(found);
    return canonical.substr(0, max_length);
}

// Success is 1 here but 0 in shutdown_and_close(). A failed shutdown is ignored.
int close_socket(int sock) {
    shutdown(sock, SHUT_RDWR);
    return close(sock) < 0 ? -1 : 1;
}

// Closes in either case, but a failed shutdown decides the result: a socket that was never
// connected gives -1 although it is closed.
int shutdown_and_close(int sock) {
    const int shut = shutdown(sock, SHUT_RDWR);
    const int closed = close(sock);
    return shut < 0 ? shut : closed;
}

// Rounds up to whole milliseconds, 1500 µs to 2, and takes negative times as 0.
void wait_for_events(std::int64_t microseconds) {
    // A negative descriptor is left out of the poll, so only the events and the time end it.
    wait_on(NO_SOCKET, true, (std::max<std::int64_t>(microseconds, 0) + 999) / 1000);
}

void reset_socket_state() {
    socket_state = {};
    wait_timeout_state = {};
}

// The descriptor is just remembered; closing it remains the caller's business.
void watch_in_socket_waits(int descriptor) {
    watched_descriptor = descriptor;
}

// Makes the pipe ahead of time, so that a later wake has little more to do than write one byte.
void prepare_socket_wake() {
    wake_pipe();
}

void wake_socket_waits() {
    const int end = wake_pipe().write_end;
    if (end < 0) return;
    const int error = errno;
    const std::uint8_t byte = 1;
    // The result can be ignored: a write that fails because the pipe is full leaves unread bytes
    // there, which end the wait as well.
    [[maybe_unused]] auto written = write(end, &byte, 1);
    errno = error;
}

} // namespace platform
