// Socket buffers: every byte to and from the game server passes through one. Senders pack into
// `wbuf`, which is flushed once a pass; received bytes land in `rbuf`, from which the receive
// handlers scan their packets.
//
// Faults are logged and repaired, never fatal: callers decide what a failure means.
#pragma once

#include <cstdint>
#include <memory>
#include <span>

// Bits of Sockbuf::state.
inline constexpr int SOCKBUF_READ = 1;
inline constexpr int SOCKBUF_WRITE = 2;
/// Keeps the socket untouched while a handler reads: no receive, no flush.
inline constexpr int SOCKBUF_LOCK = 4;
inline constexpr int SOCKBUF_DGRAM = 16;

inline constexpr int NET_BUFFER_SIZE = 65536;

struct Sockbuf {
    int sock = -1;
    std::unique_ptr<std::uint8_t[]> buf;
    std::int32_t size = 0;
    /// Bytes held, from the start of `buf`.
    std::int32_t len = 0;
    /// The read position, as an offset into `buf`: the bytes before it are consumed.
    std::int32_t ptr = 0;
    int state = 0;
    /// Bytes dropped from the front since the buffer was made. With `ptr` it gives a position in
    /// the whole stream, which stays true when a nested read compacts the buffer.
    std::int64_t dropped = 0;
    /// The dispatcher stopped before the packet at the read position, at the end of a pass or for
    /// room to answer: whole packets may wait there, which need no more bytes to be handled.
    bool dispatch_paused = false;

    bool locked() const { return state & SOCKBUF_LOCK; }
    bool has_paused_packets() const { return dispatch_paused && ptr < len; }
    std::int64_t stream_position() const { return dropped + ptr; }
    /// The bytes not read yet.
    std::span<const std::uint8_t> unread() const {
        return buf && ptr >= 0 && ptr <= len ? std::span(buf.get() + ptr, len - ptr)
                                             : std::span<const std::uint8_t>();
    }
    /// The unread byte at `offset` from the read position, or -1 when it has not arrived.
    int peek(std::int32_t offset = 0) const {
        const auto rest = unread();
        return offset >= 0 && offset < std::ssize(rest) ? rest[offset] : -1;
    }
};

/// Sets and clears bits of a buffer's state for a scope, then restores the bits as they were, so
/// that a nested wait inside a handler cannot leave the buffer unlocked.
class ScopedSockbufState {
public:
    ScopedSockbufState(Sockbuf& buffer, int set, int clear)
        : buffer_(buffer), earlier_(buffer.state) {
        buffer.state = (buffer.state | set) & ~clear;
    }
    ~ScopedSockbufState() { buffer_.state = earlier_; }
    ScopedSockbufState(const ScopedSockbufState&) = delete;
    ScopedSockbufState& operator=(const ScopedSockbufState&) = delete;

private:
    Sockbuf& buffer_;
    int earlier_;
};

/// -1 when the memory is refused (the buffer then holds none), else 0.
int Sockbuf_init(Sockbuf& buffer, int sock, std::int32_t size, int state);
int Sockbuf_cleanup(Sockbuf& buffer);
int Sockbuf_clear(Sockbuf& buffer);
/// Drops the first n bytes.
int Sockbuf_advance(Sockbuf& buffer, std::int32_t n);
/// Moves the read position back by n bytes.
int Sockbuf_rollback(Sockbuf& buffer, std::int32_t n);
/// Bytes sent; 0 when there was nothing or the socket would block; -1 on failure. What a partial
/// send left stays at the start for the next flush.
int Sockbuf_flush(Sockbuf& buffer);
/// As Sockbuf_flush, but it sends only what the socket has room for at once and never waits.
int Sockbuf_flush_ready(Sockbuf& buffer);
/// Appends raw bytes: n; 0 when there is still no room after a flush; -1 on failure.
int Sockbuf_write(Sockbuf& buffer, std::span<const std::uint8_t> bytes);
/// Receives into the free tail: the new length; 0 when locked, would block or the peer closed
/// (`sockbuf_peer_closed` then tells which); -1 on failure.
int Sockbuf_read(Sockbuf& buffer);

struct SockbufState {
    // The game connection's buffers, made by Net_init and freed by Net_close.
    /// Bytes received; every receive handler reads from it.
    Sockbuf rbuf;
    /// Packets packed by the senders until Net_flush.
    Sockbuf wbuf;
    /// Server requests held back while a menu or prompt holds the screen.
    Sockbuf qbuf;
    /// Whether the last Sockbuf_read found the stream at its end.
    bool sockbuf_peer_closed = false;
};
inline SockbufState sockbuf_state;
inline auto& rbuf = sockbuf_state.rbuf;
inline auto& wbuf = sockbuf_state.wbuf;
inline auto& qbuf = sockbuf_state.qbuf;
inline auto& sockbuf_peer_closed = sockbuf_state.sockbuf_peer_closed;

/// The part of the state that one file keeps to itself.
void reset_read_buffer_notice_state();
/// Everything above as at start-up.
inline void reset_sockbuf_state() {
    reset_read_buffer_notice_state();
    sockbuf_state = {};
}
