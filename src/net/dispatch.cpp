#include "net/dispatch.h"

#include "common/report.h"
#include "common/upcalls.h"
#include "net/packet.h"
#include "net/packet_types.h"
#include "net/timing.h"
#include "platform/clock.h"

#include <algorithm>
#include <cstring>

namespace {

/// Reports a type without a handler to the server and asks for a redraw; everything after the
/// type byte is lost, since its length is unknown.
void drop_unknown_packet(int type, int previous) {
    Packet_pack(wbuf, "%c%d%d", PKT_UNKNOWN_TYPE, type, previous);
    upcalls.show_message(
        format_str("\377RReceived unknown packet type (%d, %d), dropping", type, previous));
    Packet_pack(wbuf, "%c%c", PKT_REDRAW, 0);
    Sockbuf_clear(rbuf);
}

struct RefusedBytesState {
    /// Bytes of a refused packet that have not arrived yet.
    std::int64_t bytes_still_refused = 0;
};
RefusedBytesState refused_bytes_state;
auto& bytes_still_refused = refused_bytes_state.bytes_still_refused;

int only_the_type() {
    return Packet_scan(rbuf, "%c", skip);
}

int type_and_byte() {
    return Packet_scan(rbuf, "%c%c", skip, skip);
}

} // namespace

int Receive_ignore_11() {
    return only_the_type();
}
int Receive_ignore_13() {
    return only_the_type();
}
int Receive_ignore_49() {
    return type_and_byte();
}
int Receive_ignore_147() {
    return only_the_type();
}

void Net_drop_incoming(std::int64_t bytes) {
    const auto here = std::min<std::int64_t>(bytes, std::ssize(rbuf.unread()));
    rbuf.ptr += static_cast<std::int32_t>(here);
    bytes_still_refused = bytes - here;
}

void forget_refused_bytes() {
    refused_bytes_state = {};
}

void drop_refused_bytes(std::int32_t from) {
    if (bytes_still_refused == 0 || from < 0 || from >= rbuf.len) return;
    const auto n =
        static_cast<std::int32_t>(std::min<std::int64_t>(bytes_still_refused, rbuf.len - from));
    std::memmove(rbuf.buf.get() + from, rbuf.buf.get() + from + n, rbuf.len - from - n);
    rbuf.len -= n;
    bytes_still_refused -= n;
}

InputPass::InputPass()
    : stream_end_(rbuf.stream_position() + NET_INPUT_PASS_BYTES),
      deadline_(platform::microseconds() + frame_period()) {}

bool InputPass::over() const {
    return rbuf.stream_position() >= stream_end_ || platform::microseconds() >= deadline_;
}

bool room_to_answer() {
    if (wbuf.sock < 0 || wbuf.len < NET_ANSWERS_WAITING_MAX) return true;
    // A socket that fails is told by the next flush of the pass.
    if (Sockbuf_flush_ready(wbuf) == -1) return true;
    return wbuf.len < NET_ANSWERS_WAITING_MAX;
}

void install_receive_handlers() {
    receive_handlers.fill(nullptr);
    for (const ReceiveHandlerRow& row : receive_handler_rows)
        receive_handlers[row.type] = row.handler;
}

int Net_dispatch_packets(const InputPass& pass) {
    int previous = 0;
    rbuf.dispatch_paused = false;
    while (rbuf.buf && rbuf.ptr < rbuf.len) {
        // The server must take the answers before it may ask more, and whatever it sends, a pass
        // ends in time for the keys and the screen.
        if (pass.over() || !room_to_answer()) {
            rbuf.dispatch_paused = true;
            return 0;
        }
        const int type = rbuf.peek();
        const ReceiveHandler handler = receive_handlers[type];
        if (!handler) {
            drop_unknown_packet(type, previous);
            return 0;
        }
        // A stream position, not an offset: a nested wait inside the handler may compact rbuf.
        const std::int64_t start = rbuf.stream_position();
        int result;
        {
            ScopedSockbufState lock(rbuf, SOCKBUF_LOCK, 0);
            result = handler();
        }
        // What a dispatch inside the handler left is this one's to go on with.
        rbuf.dispatch_paused = false;
        if (result > 0) {
            previous = type;
            continue;
        }
        if (result == 0 && rbuf.stream_position() == start) return 0;
        if (result == -1 && type != PKT_QUIT)
            log_format("Processing packet type (%d, %d) failed", type, previous);
        Sockbuf_clear(rbuf);
        return result == -1 ? -1 : 0;
    }
    return 0;
}
