// TCP sockets for the game connection and the server list: connecting by name or address,
// waiting for data, and sending and receiving with the error left in errno.
//
// A socket is a plain int, -1 for none. The game socket stays blocking; every read is preceded by
// a wait that says there is something to read, and the sends of a game pass take only what the
// socket has room for. Nothing here logs or ends the program.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace platform {

inline constexpr int NO_SOCKET = -1;

/// Connects to a host name or a dotted address. "localhost" reaches the loopback address even where
/// the machine's own name resolves elsewhere. The socket, or NO_SOCKET.
int create_client_socket(std::string_view host, int port);

/// The wait of socket_readable(); 10 seconds until set. Every caller sets it before it tests,
/// because the caller before may have changed it.
void set_select_timeout(std::int64_t seconds, std::int64_t microseconds);

/// 1 when there is data or the peer has closed, 0 when the wait ran out or was woken, -1 on
/// failure. A wait also ends early when a watched event descriptor becomes readable or
/// wake_socket_waits() is called, so that a key reaches the game without waiting for the socket.
int socket_readable(int socket);
/// The same wait, which only the socket ends: for a reply that must be waited for however much
/// the player types meanwhile.
int socket_readable_ignoring_events(int socket);

/// The same wait for room to send: 1 when the socket takes more, 0 when the wait ran out or was
/// woken, -1 on failure.
int socket_writable(int socket);

/// One send; its result. No signal is raised when the peer has gone.
std::ptrdiff_t socket_send(int socket, std::span<const std::uint8_t> bytes);
/// One send of what the socket has room for now, without waiting: fails with EAGAIN when it has
/// none.
std::ptrdiff_t socket_send_ready(int socket, std::span<const std::uint8_t> bytes);
/// One receive of at most the span's size; 0 when the peer has closed.
std::ptrdiff_t socket_recv(int socket, std::span<std::uint8_t> into);
/// Receives until the span is full, the peer closes or a receive fails. The bytes received.
std::ptrdiff_t read_exact(int socket, std::span<std::uint8_t> into);
/// As read_exact, but it also ends when nothing has arrived for `quiet_ms` milliseconds.
std::ptrdiff_t read_until_quiet(int socket, std::span<std::uint8_t> into, int quiet_ms);

int set_tcp_nodelay(int socket, bool on);
int set_send_buffer_size(int socket, int bytes);
int set_receive_buffer_size(int socket, int bytes);
/// Moves the socket's pending error into errno. 0, or -1 when it cannot be read.
int get_socket_error(int socket);
/// The socket's own port, or -1.
int get_local_port(int socket);

/// The machine's canonical name, cut to `max_length` characters. None when the name does not
/// resolve; `plain` then receives the machine's name as it stands.
std::optional<std::string> get_local_host_name(std::size_t max_length,
                                               std::string* plain = nullptr);

/// Shuts both ways and closes, even when the shutdown fails. 1, or -1 when closing fails.
int close_socket(int socket);
/// Shuts both ways and closes; 0, or the failing call's result. The socket is closed either way.
int shutdown_and_close(int socket);

// ---- Ending waits early

/// A descriptor (such as the window system's connection) whose readability ends a socket wait.
/// NO_SOCKET for none.
void watch_in_socket_waits(int descriptor);
using EventsPending = bool (*)();

struct SocketState {
    /// Asked before each wait, for events that the window system has already read from its
    /// connection: true makes the wait only poll.
    EventsPending window_events_pending = nullptr;
};
inline SocketState socket_state;

inline EventsPending& window_events_pending = socket_state.window_events_pending;
/// A socket wait without a socket: it ends when the time runs out, the window system has
/// something, or wake_socket_waits() is called.
void wait_for_events(std::int64_t microseconds);
/// Ends the current or the next socket wait at once. Safe from any thread and from a signal
/// handler, once prepare_socket_wake() has run.
void wake_socket_waits();

/// The hook above and the waits' time-out as at start-up. The watched descriptor stays: it is
/// the open window's.
void reset_socket_state();
/// Makes what wake_socket_waits() writes into, if it is not there yet.
void prepare_socket_wake();

} // namespace platform
