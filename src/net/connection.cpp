#include "net/connection.h"

#include "common/report.h"
#include "common/term.h"
#include "net/dispatch.h"
#include "net/file_transfer.h"
#include "net/net_hooks.h"
#include "net/packet.h"
#include "net/packet_types.h"
#include "net/play_packet.h"
#include "net/timing.h"
#include "platform/clock.h"
#include "platform/socket.h"
#include "state/server.h"
#include "state/session.h"
#include "state/windows.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace {

constexpr int SOCKET_BUFFER_BYTES = 65792;
constexpr int LEAVING_DELAY_MS = 50;

constexpr version_type BIRTH_WITH_GRAPHICS_FROM{4, 8, 1, 2, 0, 0};
constexpr version_type SCREEN_SIZE_IN_PLAY_AFTER{4, 4, 9, 1, 0, 1};
constexpr std::int64_t MICROSECONDS_PER_SECOND = 1000000;

} // namespace

int net_wait_for_reply(int sock, std::int64_t microseconds) {
    const std::int64_t end = platform::microseconds() + microseconds;
    for (;;) {
        const std::int64_t left = std::max<std::int64_t>(end - platform::microseconds(), 0);
        platform::set_select_timeout(left / MICROSECONDS_PER_SECOND,
                                     left % MICROSECONDS_PER_SECOND);
        if (const int readable = platform::socket_readable(sock); readable != 0) return readable;
        // Woken by the windows or a signal. Their events are handled here: a key only joins the
        // key queue, but a quit request (the close button, a signal) ends the program at once
        // instead of after a reply that may come a byte at a time.
        Term_action(TERM_ACTION_FLUSH);
        if (quitting) return -1;
        if (left == 0) return 0;
    }
}

bool net_reply_arrived() {
    return net_wait_for_reply(rbuf.sock, LOGIN_REPLY_WAIT * MICROSECONDS_PER_SECOND) == 1;
}

int net_send_now() {
    while (wbuf.len > 0) {
        // The socket blocks, so a send of nothing is a failure.
        if (Sockbuf_flush(wbuf) <= 0) return -1;
    }
    last_send_tick = ticks;
    return 0;
}

bool net_read_more() {
    if (!net_reply_arrived()) return false;
    const int read = Sockbuf_read(rbuf);
    return read > 0;
}

namespace {

/// Reads into `rbuf` until at least `needed` unread bytes are there, within the reply wait: a
/// reply split by TCP is waited for, and a peer that closes ends the wait.
bool read_at_least(std::int32_t needed) {
    while (rbuf.len - rbuf.ptr < needed) {
        if (!net_reply_arrived()) return false;
        const int read = Sockbuf_read(rbuf);
        if (read < 0 || (read == 0 && sockbuf_peer_closed)) return false;
    }
    return true;
}

/// Whether the login reply is a quit packet: its type, then the reason. A lone byte 4 is the
/// status 4; the reason of a quit packet that TCP split after its type is given a moment.
bool login_refused() {
    constexpr std::int64_t REASON_WAIT_MICROSECONDS = 300000;
    if (rbuf.peek() != PKT_QUIT) return false;
    if (rbuf.peek(1) == -1 && net_wait_for_reply(rbuf.sock, REASON_WAIT_MICROSECONDS) == 1)
        Sockbuf_read(rbuf);
    return rbuf.peek(1) != -1;
}

std::string quit_reason_after_type() {
    std::string reason;
    scan_login_reply([&] { return Packet_scan(rbuf, "%c%s", skip, reason); });
    return reason;
}

} // namespace

int Net_init(int sock) {
    install_receive_handlers();
    forget_refused_bytes();
    wbuf.sock = sock;
    if (platform::set_tcp_nodelay(sock, true) == -1) {
        log_message("Can't set TCP_NODELAY on socket");
        return -1;
    }
    if (platform::set_send_buffer_size(sock, SOCKET_BUFFER_BYTES) == -1)
        log_format("Can't set send buffer size to %d: error %d", SOCKET_BUFFER_BYTES, errno);
    if (platform::set_receive_buffer_size(sock, SOCKET_BUFFER_BYTES) == -1)
        log_format("Can't set receive buffer size to %d", SOCKET_BUFFER_BYTES);

    if (Sockbuf_init(qbuf, -1, NET_BUFFER_SIZE, SOCKBUF_READ | SOCKBUF_WRITE | SOCKBUF_LOCK) ==
        -1) {
        log_format("No memory for queue buffer (%u)", NET_BUFFER_SIZE);
        return -1;
    }
    if (Sockbuf_init(rbuf, sock, NET_BUFFER_SIZE, SOCKBUF_READ | SOCKBUF_WRITE) == -1) {
        log_format("No memory for read buffer (%u)", NET_BUFFER_SIZE);
        return -1;
    }
    if (Sockbuf_init(wbuf, sock, NET_BUFFER_SIZE, SOCKBUF_WRITE) == -1) {
        log_format("No memory for write buffer (%u)", NET_BUFFER_SIZE);
        return -1;
    }
    net_connected = true;
    death_screen_active = false;
    return 0;
}

int Net_verify(std::string_view real, std::string_view account, std::string_view password) {
    Sockbuf_clear(wbuf);
    if (Packet_pack(wbuf, "%c%s%s%s", PKT_VERIFY, real, account, password) <= 0 ||
        net_send_now() == -1)
        log_message("Can't send verify packet");

    if (!net_reply_arrived()) {
        log_message("No verify response");
        return -1;
    }
    Sockbuf_clear(rbuf);
    if (!read_at_least(3)) {
        log_message("Can't read verify reply packet");
        return -1;
    }
    if (net_send_now() == -1) return -1;

    std::uint8_t type = 0, request = 0, status = 0;
    const int n = Packet_scan(rbuf, "%c%c%c", type, request, status);
    if (n <= 0) {
        log_message("Can't receive verify reply packet");
        return -1;
    }
    if (n < 3 || type != PKT_REPLY) {
        log_message("Can't receive reply packet");
        log_format("Verify wrong reply type (%d)", -1);
        return -1;
    }
    if (request != PKT_VERIFY) {
        log_format("Verify wrong reply type (%d)", request);
        return -1;
    }
    if (status != REPLY_SUCCESS) {
        log_format("Verification failed (%d)", status);
        return -1;
    }
    if (!read_at_least(5) || Packet_scan(rbuf, "%c%u", skip, skip) <= 0) {
        log_message("Can't receive magic packet after verify");
        return -1;
    }
    return 0;
}

int Net_login() {
    Sockbuf_clear(wbuf);
    if (Packet_pack(wbuf, "%c%s", PKT_LOGIN, "") <= 0 || net_send_now() == -1) {
        quit_with_message("Can't send first login packet");
        return -1;
    }
    Sockbuf_advance(rbuf, rbuf.ptr);
    if (!read_at_least(1)) {
        quit_with_message("No login reply received.");
        return -1;
    }
    net_hooks.character_overview();
    if (quit_requested) return -1;

    quit_deferred = true;
    Sockbuf_clear(wbuf);
    if (Packet_pack(wbuf, "%c%s", PKT_LOGIN, character_name) <= 0 || net_send_now() == -1) {
        quit_with_message("Can't send login packet");
        return -1;
    }
    Sockbuf_advance(rbuf, rbuf.ptr);
    if (!read_at_least(1)) {
        quit_with_message("No login reply received.");
        return -1;
    }
    if (login_refused()) {
        quit_requested = true;
        log_message(quit_reason_after_type());
        return -2;
    }
    quit_deferred = false;
    std::uint8_t status = 0;
    if (Packet_scan(rbuf, "%c", status) <= 0) {
        log_message("You were disconnected, probably because a server update happened "
                    "meanwhile.\nPlease log in again.");
        quit_with_message("Failed to read status code from server!");
        return -1;
    }
    return status;
}

namespace {

bool pack_birth_header(int sex, int race, int cls) {
    const int trait = net_hooks.chosen_trait();
    if (!server_older_than(BIRTH_WITH_GRAPHICS_FROM))
        return Packet_pack(wbuf, "%hd%hd%hd%hd%hd%hd%hd%s%s", sex, race, cls, trait,
                           net_hooks.configured_sound_count(), net_hooks.configured_music_count(),
                           use_graphic_tiles ? 1 : 0, graphic_tiles_name,
                           net_hooks.main_font_name()) > 0;
    if (server_newer_than(TRAITS_AFTER))
        return Packet_pack(wbuf, "%hd%hd%hd%hd%hd%hd", sex, race, cls, trait,
                           net_hooks.configured_sound_count(),
                           net_hooks.configured_music_count()) > 0;
    return Packet_pack(wbuf, "%hd%hd%hd", sex, race, cls) > 0;
}

bool pack_play_packet(int sex, int race, int cls) {
    if (Packet_pack(wbuf, "%c", PKT_PLAY) <= 0 || !pack_birth_header(sex, race, cls)) return false;
    for (const std::int16_t stat : net_hooks.chosen_stats())
        if (Packet_pack(wbuf, "%hd", stat) <= 0) return false;
    if (!pack_option_bytes(wbuf)) return false;
    if (server_newer_than(SCREEN_SIZE_IN_PLAY_AFTER) &&
        Packet_pack(wbuf, "%d%d", map_view_cols, map_view_rows) <= 0)
        return false;
    return pack_visual_maps(wbuf, VisualMapCounts::by_server_version);
}

} // namespace

int Net_start(int sex, int race, int cls) {
    // What the login queued goes out ahead of the play packet: the options, and the windows'
    // contents that the start-up pref files set.
    const std::int32_t queued = wbuf.len;
    const bool packed = pack_play_packet(sex, race, cls);
    if (!packed) wbuf.len = queued;
    if (!packed || net_send_now() == -1) {
        quit_with_message("Can't send start play packet");
        return -1;
    }
    Sockbuf_advance(rbuf, rbuf.ptr);
    if (rbuf.len == 0 && !net_reply_arrived()) {
        quit_with_message("No play packet reply received.");
        return -1;
    }
    if (!read_at_least(1)) {
        quit_with_message("Error reading play reply");
        return -1;
    }
    const int first = rbuf.peek();
    if (first == PKT_QUIT) {
        quit_with_message(quit_reason_after_type());
        return -1;
    }
    if (first != PKT_REPLY) {
        quit_format("Not a reply packet after play (%d,%d,%d)", static_cast<std::int8_t>(first),
                    rbuf.ptr, rbuf.len);
        return -1;
    }
    read_at_least(3);
    std::uint8_t type = 0, request = 0, status = 0;
    const int n = Packet_scan(rbuf, "%c%c%c", type, request, status);
    if (n <= 0) {
        quit_with_message("Can't receive reply packet after play");
        return -1;
    }
    if (n < 3 || type != PKT_REPLY || request != PKT_PLAY) {
        if (n < 3 || type != PKT_REPLY) log_message("Can't receive reply packet");
        quit_with_message("Can't receive reply packet after play");
        return -1;
    }
    if (status != REPLY_SUCCESS) {
        quit_format("Start play not allowed (%d)", status);
        return -1;
    }
    // The server's first game packets often come in the same read as the reply.
    if (Net_dispatch_packets() == -1) return -1;
    Sockbuf_advance(rbuf, rbuf.ptr);
    return 0;
}

int Net_flush() {
    if (wbuf.len == 0) {
        wbuf.ptr = 0;
        return 0;
    }
    // What the socket does not take now stays for the next flush: a server that reads slowly
    // does not hold up the keys and the screen.
    if (Sockbuf_flush_ready(wbuf) == -1) return -1;
    last_send_tick = ticks;
    return 1;
}

int Net_fd() {
    if (!net_connected || quitting || client_state != ClientState::playing) return -1;
    return rbuf.sock;
}

namespace {

/// Makes room in `rbuf` for a read: 1. Whole packets that a dispatch further out has not reached
/// yet (it waits in a prompt that one of them opened) are handled now; 0 when they must wait for
/// a later pass. A packet that fills the buffer alone can never be read, and ends the program
/// with the reason: Net_input's failure.
int make_room_to_read(const InputPass& pass) {
    Sockbuf_advance(rbuf, rbuf.ptr);
    if (rbuf.len < rbuf.size) return 1;
    if (Net_dispatch_packets(pass) == -1) return -1;
    Sockbuf_advance(rbuf, rbuf.ptr);
    if (rbuf.len < rbuf.size) return 1;
    if (rbuf.has_paused_packets()) return 0;
    quit_format("The server sent a packet that does not fit the read buffer (type %d)",
                rbuf.peek());
    return -3;
}

/// Reads what is readable into `rbuf`: 1 when bytes came, 0 when none did, else the failure of
/// Net_input.
int read_input(int sock, const InputPass& pass) {
    platform::set_select_timeout(0, 0);
    if (platform::socket_readable(sock) != 1) return 0;
    if (const int room = make_room_to_read(pass); room <= 0) return room;
    const std::int32_t held = rbuf.len;
    const int read = Sockbuf_read(rbuf);
    if (read < 0) return read == -1 ? -2 : read;
    if (read == 0) {
        if (!sockbuf_peer_closed) return 0;
        quit_with_message("Server closed the connection");
        // Returned while quitting is deferred: the stream stays at its end, so end here instead
        // of reading it again and again.
        return -3;
    }
    drop_refused_bytes(held);
    return 1;
}

} // namespace

int Net_input() {
    const int sock = Net_fd();
    ScopedSockbufState unlocked(rbuf, 0, SOCKBUF_LOCK);
    if (sock < 0) return 1;
    // Whatever the server sends, the keys, the screen and the windows get their turn after one
    // pass; what is left over waits for the next.
    const InputPass pass;
    while (!pass.over()) {
        if (!rbuf.has_paused_packets()) {
            // Nothing more is read while the server does not take what the client must send: a
            // server that floods without reading slows itself.
            if (!room_to_answer()) return 1;
            if (const int read = read_input(sock, pass); read <= 0) return read == 0 ? 1 : read;
        }
        const int dispatched = Net_dispatch_packets(pass);
        Sockbuf_advance(rbuf, rbuf.ptr);
        if (dispatched == -1) return -1;
        if (rbuf.has_paused_packets()) return 1;
    }
    return 1;
}

int Net_process_queued() {
    if (!net_connected || client_state != ClientState::playing) return 0;
    if (qbuf.len > qbuf.ptr) {
        const auto queued = qbuf.unread();
        const auto size = static_cast<std::int32_t>(queued.size());
        Sockbuf_advance(rbuf, rbuf.ptr);
        if (rbuf.size - rbuf.len < size) {
            log_message("Can't copy queued data to buffer");
            return -1;
        }
        // The requests go before whatever is still unread, which may be half a packet.
        std::memmove(rbuf.buf.get() + size, rbuf.buf.get(), rbuf.len);
        std::memcpy(rbuf.buf.get(), queued.data(), queued.size());
        rbuf.len += size;
        rbuf.dropped -= size;
    }
    Sockbuf_clear(qbuf);
    Net_dispatch_packets();
    return 1;
}

void Net_close() {
    constexpr int LOWEST_SOCKET = 3;
    if (wbuf.sock >= LOWEST_SOCKET) {
        const std::uint8_t goodbye[] = {PKT_QUIT};
        if (platform::socket_send(wbuf.sock, goodbye) != 1) {
            platform::get_socket_error(wbuf.sock);
            platform::socket_send(wbuf.sock, goodbye);
        }
        if (active_term) Term_action(TERM_ACTION_DELAY, LEAVING_DELAY_MS);
        platform::shutdown_and_close(wbuf.sock);
    }
    Sockbuf_cleanup(rbuf);
    Sockbuf_cleanup(wbuf);
    Sockbuf_cleanup(qbuf);
    rbuf.sock = wbuf.sock = -1;
    net_connected = false;
    // Transfer ids belong to the connection: a broken-off transfer cannot go on over the next one,
    // and left in the list it would keep every later batch from restarting the scripts.
    clear_xfers();
}

int net_wait(std::int64_t microseconds) {
    const int sock = Net_fd();
    if (sock < 0) return -1;
    platform::set_select_timeout(microseconds / MICROSECONDS_PER_SECOND,
                                 microseconds % MICROSECONDS_PER_SECOND);
    if (!room_to_answer()) return platform::socket_writable(sock);
    if (rbuf.has_paused_packets()) return 1;
    return platform::socket_readable(sock);
}
