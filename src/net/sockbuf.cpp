/*
 * Bytes are held at the front of one fixed block, and each step that takes some away goes through
 * Sockbuf_advance or Sockbuf_clear. Writers append at `len` and flush only when room runs short,
 * while a flush removes just what the socket took. A read first drops the bytes before `ptr`, then
 * receives into the freed tail. Dropping consumed bytes raises `dropped` by as much as it lowers
 * `ptr`, so their sum keeps its value.
 */
#include "net/sockbuf.h"

#include "common/report.h"
#include "platform/socket.h"

#include <cerrno>
#include <cstring>
#include <new>

namespace {

/// Messages about a damaged record carry no stale socket error.
template <class... Args>
void log_fault(Format<Args...> format, const Args&... args) {
    errno = 0;
    log_format<Args...>(format, args...);
}

// POSIX lets the two codes differ, so both are tested.
bool would_block(int error) {
    return error == EAGAIN || error == EWOULDBLOCK;
}

// Once set, the flag silences further messages about a full read buffer until
// reset_read_buffer_notice_state().
struct ReadBufferNoticeState {
    bool told_read_buffer_full = false;
};
ReadBufferNoticeState read_buffer_notice_state;
auto& told_read_buffer_full = read_buffer_notice_state.told_read_buffer_full;

} // namespace

int Sockbuf_init(Sockbuf& buffer, int sock, std::int32_t size, int state) {
    buffer.sock = sock;
    // The nothrow form gives null instead of throwing, so refused memory and a size of 0 or less
    // both end with size 0 and -1.
    buffer.buf.reset(size > 0 ? new (std::nothrow) std::uint8_t[size] : nullptr);
    buffer.size = buffer.buf ? size : 0;
    buffer.len = 0;
    buffer.ptr = 0;
    buffer.dropped = 0;
    buffer.state = state;
    return buffer.buf ? 0 : -1;
}

// With `state` at 0, later reads, writes and flushes are refused. The descriptor in `sock` is not
// closed here.
int Sockbuf_cleanup(Sockbuf& buffer) {
    buffer.buf.reset();
    buffer.ptr = 0;
    buffer.len = 0;
    buffer.size = 0;
    buffer.state = 0;
    return 0;
}

int Sockbuf_clear(Sockbuf& buffer) {
    // Unread bytes count as dropped too: with dropped 100, ptr 5 and len 20, the stream position
    // goes from 105 to 120.
    buffer.dropped += buffer.len;
    buffer.len = 0;
    buffer.ptr = 0;
    return 0;
}

int Sockbuf_advance(Sockbuf& buffer, std::int32_t n) {
    if (buffer.ptr > buffer.len) {
        log_fault("Sockbuf pointer too far");
        buffer.ptr = buffer.len;
    }
    if (buffer.ptr < 0) {
        log_fault("Sockbuf pointer bad");
        buffer.ptr = 0;
    }
    if (buffer.len > buffer.size) {
        log_fault("Sockbuf len too far");
        buffer.len = buffer.size;
    }
    if (buffer.len < 0) {
        log_fault("Sockbuf len bad");
        buffer.len = 0;
        if (n > 0) {
            log_fault("Sockbuf advancing too far");
            buffer.ptr = 0;
            return 0;
        }
    }
    // Tested only after the repairs above, so advancing by 0 still mends bad fields.
    if (n == 0) return 0;
    if (n < 0) {
        log_fault("Sockbuf advance negative (%d)", n);
        return 0;
    }
    if (n < buffer.len) {
        // The ranges may overlap, hence memmove. With len 10, ptr 6 and n 4, bytes 4 to 9 move to
        // the front, leaving len 6 and ptr 2.
        std::memmove(buffer.buf.get(), buffer.buf.get() + n, buffer.len - n);
        buffer.len -= n;
        buffer.ptr = buffer.ptr > n ? buffer.ptr - n : 0;
        buffer.dropped += n;
        return 0;
    }
    // n equal to `len` is an ordinary emptying; a larger n is logged and drops only what was held.
    if (n > buffer.len) log_fault("Sockbuf advancing too far");
    buffer.dropped += buffer.len;
    buffer.len = 0;
    buffer.ptr = 0;
    return 0;
}

// Goes back no further than the start of the block, since bytes already advanced away cannot be
// read again.
int Sockbuf_rollback(Sockbuf& buffer, std::int32_t n) {
    if (buffer.ptr < 0) {
        log_fault("Sockbuf pointer bad");
        buffer.ptr = 0;
    }
    if (n < 0) {
        log_fault("Sockbuf rollback negative (%d)", n);
    } else if (n > buffer.ptr) {
        log_fault("Sockbuf rollback too big");
        buffer.ptr = 0;
    } else {
        buffer.ptr -= n;
    }
    return 0;
}

namespace {

using Send = std::ptrdiff_t (*)(int, std::span<const std::uint8_t>);

int flush_with(Sockbuf& buffer, Send send) {
    if (!(buffer.state & SOCKBUF_WRITE)) {
        log_fault("No flush on non-writable socket buffer");
        const auto base = reinterpret_cast<std::uintptr_t>(buffer.buf.get());
        log_fault("(state=%02x,buf=%08x,ptr=%08x,size=%d,len=%d,sock=%d)", buffer.state,
                  base & 0xFFFFFFFF, (base + buffer.ptr) & 0xFFFFFFFF, buffer.size, buffer.len,
                  buffer.sock);
        return -1;
    }
    if (buffer.locked()) {
        log_fault("No flush on locked socket buffer (0x%02x)", buffer.state);
        return -1;
    }
    if (buffer.len == 0) return 0;
    if (buffer.len < 0) {
        log_fault("Write socket buffer length negative");
        Sockbuf_clear(buffer);
        return 0;
    }
    std::ptrdiff_t sent;
    // EINTR means that a signal came before anything was sent, so the same bytes are offered
    // again.
    do sent = send(buffer.sock, std::span(buffer.buf.get(), buffer.len));
    while (sent < 0 && errno == EINTR);
    if (sent > 0) {
        Sockbuf_advance(buffer, static_cast<std::int32_t>(sent));
        return static_cast<int>(sent);
    }
    // errno counts only after a negative result; a send of 0 bytes is treated as a failure.
    if (sent < 0 && would_block(errno)) return 0;
    log_message("Can't write on socket");
    return -1;
}

} // namespace

int Sockbuf_flush(Sockbuf& buffer) {
    return flush_with(buffer, platform::socket_send);
}

int Sockbuf_flush_ready(Sockbuf& buffer) {
    return flush_with(buffer, platform::socket_send_ready);
}

// Takes all of the bytes or none. An empty span also returns 0, the same value as for no room.
int Sockbuf_write(Sockbuf& buffer, std::span<const std::uint8_t> bytes) {
    const auto n = static_cast<std::int32_t>(bytes.size());
    if (!(buffer.state & SOCKBUF_WRITE)) {
        log_fault("No write to non-writable socket buffer");
        return -1;
    }
    if (buffer.size - buffer.len < n) {
        if (buffer.state & (SOCKBUF_LOCK | SOCKBUF_DGRAM)) {
            log_fault("No write to locked socket buffer (%d,%d,%d,%d)", buffer.state, buffer.size,
                      buffer.len, n);
            return -1;
        }
        // A flush that would block returns 0 and still reaches the second check. With size 100,
        // len 90 and n 20, sending 30 bytes leaves room for 40, and the write goes ahead.
        if (Sockbuf_flush(buffer) == -1) return -1;
        if (buffer.size - buffer.len < n) return 0;
    }
    // An empty span may have a null data pointer, which memcpy must not be given.
    if (n > 0) std::memcpy(buffer.buf.get() + buffer.len, bytes.data(), n);
    buffer.len += n;
    return n;
}

int Sockbuf_read(Sockbuf& buffer) {
    // Cleared before any return, so the flag speaks of this call alone.
    sockbuf_peer_closed = false;
    if (!(buffer.state & SOCKBUF_READ)) {
        if (!quit_requested)
            log_fault("No read from non-readable socket buffer (%d)", buffer.state);
        return -1;
    }
    // Returns before the compaction below, so offsets held by a handler stay valid.
    if (buffer.locked()) return 0;
    // Makes room first: a full buffer of 100 with ptr 70 keeps 30 unread bytes and can receive 70.
    Sockbuf_advance(buffer, buffer.ptr);
    if (buffer.size - buffer.len <= 0) {
        if (!told_read_buffer_full) {
            told_read_buffer_full = true;
            log_fault("Read socket buffer not big enough (%d,%d)", buffer.size, buffer.len);
        }
        return -1;
    }
    std::ptrdiff_t received;
    do
        received = platform::socket_recv(
            buffer.sock, std::span(buffer.buf.get() + buffer.len, buffer.size - buffer.len));
    while (received < 0 && errno == EINTR);
    if (received > 0) {
        buffer.len += static_cast<std::int32_t>(received);
        return buffer.len;
    }
    if (received == 0) {
        sockbuf_peer_closed = true;
        return 0;
    }
    if (would_block(errno)) return 0;
    log_message("Can't read on socket");
    return -1;
}

void reset_read_buffer_notice_state() {
    read_buffer_notice_state = {};
}
