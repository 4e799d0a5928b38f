// The receive dispatcher: walks `rbuf` packet by packet and hands each to the handler that
// `receive_handlers` holds for its type byte.
//
// A handler reads its whole packet, type byte included, with Packet_scan and returns:
//     > 0   the packet was read and handled;
//     0     the packet is not complete yet, and nothing of it was consumed (Sockbuf_rollback to
//           the packet's start if part was scanned). A handler that consumed a packet whose slot
//           or index is out of range may also return 0: the rest of `rbuf` is then dropped;
//     -1    a fatal fault: the rest of `rbuf` is dropped and Net_input fails.
// `rbuf` is locked while a handler runs, so that a scan never waits on the socket. A handler may
// open a prompt whose key wait serves the connection: that runs the dispatcher again, which may
// compact `rbuf`. Scan the whole packet before anything that can wait.
#pragma once

#include <array>
#include <cstdint>
#include <span>

using ReceiveHandler = int (*)();

/// One row of the handler table.
struct ReceiveHandlerRow {
    std::uint8_t type;
    ReceiveHandler handler;
};

struct DispatchState {
    /// Indexed by the packet type byte; filled by Net_init from `receive_handler_rows`.
    std::array<ReceiveHandler, 256> receive_handlers{};
    /// The table of every handled packet type, provided by the handlers layer at start-up.
    std::span<const ReceiveHandlerRow> receive_handler_rows;
};
inline DispatchState dispatch_state;
inline auto& receive_handlers = dispatch_state.receive_handlers;
inline auto& receive_handler_rows = dispatch_state.receive_handler_rows;

/// Empties `receive_handlers`, then fills it from `receive_handler_rows`.
void install_receive_handlers();

/// What one pass over the server's bytes handles before the keys and the screen get their turn.
inline constexpr std::int64_t NET_INPUT_PASS_BYTES = 65536;

/// The end of one pass over the server's bytes: NET_INPUT_PASS_BYTES handled, buffered or newly
/// read, or one frame of time, from the moment it is made.
class InputPass {
public:
    InputPass();
    bool over() const;

private:
    std::int64_t stream_end_;
    std::int64_t deadline_;
};

/// What `wbuf` may hold unsent before the next packet waits: a key packed behind the answers
/// goes out once they have, so they are kept few, and the rest of the buffer is room for the
/// player's commands.
inline constexpr std::int32_t NET_ANSWERS_WAITING_MAX = 8192;
/// Whether `wbuf` holds fewer than NET_ANSWERS_WAITING_MAX bytes unsent, sending what the socket
/// takes at once to make it so: a packet that may be answered is handled only then. Always true
/// for a buffer without a socket.
bool room_to_answer();

/// 0 when every complete packet was handled (an incomplete one stays at the read position) or
/// the handling paused (rbuf.has_paused_packets() then tells): at the end of the pass, or while
/// `wbuf` has no room for answers. -1 when a handler failed.
int Net_dispatch_packets(const InputPass& pass = InputPass());

/// Drops the next `bytes` bytes of the stream, for a packet refused by its length before all of
/// it came: those in `rbuf` now at once, the rest as they arrive, so that none is read as a
/// packet.
void Net_drop_incoming(std::int64_t bytes);
/// Nothing is still to be dropped, as a new connection must start.
void forget_refused_bytes();
/// Drops from what a read has just appended to `rbuf`, at offset `from`, what is still due.
void drop_refused_bytes(std::int32_t from);

// The packet types whose handlers only read them.
int Receive_ignore_11();
int Receive_ignore_13();
int Receive_ignore_49();
int Receive_ignore_147();

/// Everything above as at start-up.
inline void reset_dispatch_state() {
    dispatch_state = {};
    forget_refused_bytes();
}
