#include "net/connection.h"

#include "common/checked.h"
#include "common/report.h"
#include "common/term.h"
#include "net/dispatch.h"
#include "net/net_hooks.h"
#include "net/packet.h"
#include "net/packet_types.h"
#include "net/play_packet.h"
#include "net/timing.h"
#include "platform/socket.h"
#include "state/server.h"
#include "state/session.h"
#include "state/windows.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace {

constexpr int SOCKET_BUFFER_BYTES = 65792;
constexpr int LEAVING_DELAY_MS = 50;

constexpr version_type TRAITS_AFTER{4, 4, 5, 10, 0, 0};
constexpr version_type RECOMMENDED_STATS_AFTER{4, 4, 3, 1, 0, 0};
constexpr version_type BIRTH_WITH_GRAPHICS_FROM{4, 8, 1, 2, 0, 0};
constexpr version_type SCREEN_SIZE_IN_PLAY_AFTER{4, 4, 9, 1, 0, 1};

/// A stat byte of the setup tables: signed, and 50 means no change.
constexpr int STAT_BYTE_ZERO = 50;

/// Waits for the reply to a login step: true when the socket became readable.
bool reply_arrived() {
    platform::set_select_timeout(LOGIN_REPLY_WAIT, 0);
    return platform::socket_readable(rbuf.sock) == 1;
}

} // namespace

int net_send_now() {
    while (wbuf.len > 0) {
        // The socket blocks, so a send of nothing is a failure.
        if (Sockbuf_flush(wbuf) <= 0) return -1;
    }
    last_send_tick = ticks;
    return 0;
}

bool net_read_more() {
    if (!reply_arrived()) return false;
    const int read = Sockbuf_read(rbuf);
    return read > 0;
}

namespace {

/// Reads into `rbuf` until at least `needed` unread bytes are there, within the reply wait: a
/// reply split by TCP is waited for, and a peer that closes ends the wait.
bool read_at_least(std::int32_t needed) {
    while (rbuf.len - rbuf.ptr < needed) {
        if (!reply_arrived()) return false;
        const int read = Sockbuf_read(rbuf);
        if (read < 0 || (read == 0 && sockbuf_peer_closed)) return false;
    }
    return true;
}

std::string quit_reason_after_type() {
    std::string reason;
    scan_login_reply([&] { return Packet_scan(rbuf, "%c%s", skip, reason); });
    return reason;
}

std::int16_t stat_from_byte(std::uint8_t byte) {
    return static_cast<std::int16_t>(static_cast<std::int8_t>(byte) - STAT_BYTE_ZERO);
}

// ---- The setup block

struct SetupReader {
    Sockbuf& cbuf;
    bool header_read = false;
    int motd_written = 0;

    int read_header_and_tables();
    void copy_motd();
};

/// 0 while the header and the tables have not all arrived: TCP may split them anywhere.
int SetupReader::read_header_and_tables() {
    server_setup_type& s = server_setup;
    s.trait_count = 0;
    const int header = server_newer_than(TRAITS_AFTER)
                           ? Packet_scan(cbuf, "%d%hd%c%c%c%d", s.motd_length, s.frames_per_second,
                                         s.race_count, s.class_count, s.trait_count, s.reserved)
                           : Packet_scan(cbuf, "%d%hd%c%c%d", s.motd_length, s.frames_per_second,
                                         s.race_count, s.class_count, s.reserved);
    if (header <= 0) return 0;

    race_table.assign(s.race_count, {});
    class_table.assign(s.class_count, {});
    trait_table.assign(std::max<int>(s.trait_count, 1), {});
    if (s.trait_count == 0) trait_table[0] = {"N/A", 0};

    bool whole = true;
    const auto scanned = [&](int n) { return whole = whole && n > 0; };
    std::array<std::uint8_t, SETUP_STATS> bytes{};
    for (race_info& race : race_table) {
        std::int32_t choice = 0;
        if (!scanned(Packet_scan(cbuf, "%c%c%c%c%c%c%s%d", bytes[0], bytes[1], bytes[2], bytes[3],
                                 bytes[4], bytes[5], race.name, choice)))
            break;
        race.class_choice = static_cast<std::uint32_t>(choice);
        std::ranges::transform(bytes, race.stat_adjust.begin(), stat_from_byte);
    }
    for (class_info& cls : class_table) {
        std::string name;
        if (!whole || !scanned(Packet_scan(cbuf, "%c%c%c%c%c%c%s", bytes[0], bytes[1], bytes[2],
                                           bytes[3], bytes[4], bytes[5], name)))
            break;
        std::ranges::transform(bytes, cls.stat_adjust.begin(), stat_from_byte);
        if (!name.empty() && name[0] >= '0' && name[0] <= '9') {
            cls.has_colour = true;
            cls.colour = static_cast<std::uint8_t>(std::atoi(name.c_str()));
            cls.name = name.size() > 2 ? name.substr(2) : std::string();
        } else {
            cls.name = name;
        }
        if (server_newer_than(RECOMMENDED_STATS_AFTER)) {
            std::array<std::int8_t, SETUP_STATS> least{};
            if (!scanned(Packet_scan(cbuf, "%c%c%c%c%c%c", least[0], least[1], least[2], least[3],
                                     least[4], least[5])))
                break;
            std::ranges::copy(least, cls.min_recommended.begin());
        }
    }
    for (int i = 0; whole && i < s.trait_count; ++i) {
        std::int32_t choice = 0;
        if (!scanned(Packet_scan(cbuf, "%s%d", trait_table[i].name, choice))) break;
        trait_table[i].race_choice = static_cast<std::uint32_t>(choice);
    }
    if (!whole) {
        cbuf.ptr = 0;
        return 0;
    }
    client_fps = std::max<int>(client_fps, s.frames_per_second);
    header_read = true;
    return 1;
}

void SetupReader::copy_motd() {
    // Bytes beyond the field are counted but dropped.
    const auto held = cbuf.unread();
    auto* motd = server_setup.motd.front().data();
    constexpr int capacity = MOTD_LINES * MOTD_LINE_SIZE;
    const int fits = std::clamp(capacity - motd_written, 0, static_cast<int>(held.size()));
    std::memcpy(motd + motd_written, held.data(), fits);
    motd_written += fits;
    server_setup.motd_length -= static_cast<std::int32_t>(held.size());
    Sockbuf_clear(cbuf);
}

/// Every line of the message of the day ends inside its field.
void terminate_motd_lines() {
    for (auto& line : server_setup.motd) line.back() = '\0';
}

} // namespace

const race_info* race_entry(int race) {
    return element_at(race_table, race);
}
const class_info* class_entry(int cls) {
    return element_at(class_table, cls);
}
const trait_info* trait_entry(int trait) {
    return element_at(trait_table, trait);
}

int Net_init(int sock) {
    install_receive_handlers();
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

    if (!reply_arrived()) {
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

int Net_setup() {
    race_table.clear();
    class_table.clear();
    trait_table.clear();
    server_setup.motd = {};

    Sockbuf cbuf;
    if (Sockbuf_init(cbuf, -1, NET_BUFFER_SIZE, SOCKBUF_READ | SOCKBUF_WRITE | SOCKBUF_LOCK) ==
        -1) {
        log_format("No memory for control buffer (%u)", NET_BUFFER_SIZE);
        return -1;
    }
    SetupReader reader{cbuf};
    for (;;) {
        Sockbuf_advance(cbuf, cbuf.ptr);
        if (cbuf.len > 0) {
            if (!reader.header_read && reader.read_header_and_tables())
                Sockbuf_advance(cbuf, cbuf.ptr);
            if (reader.header_read) {
                reader.copy_motd();
                if (server_setup.motd_length <= 0) {
                    terminate_motd_lines();
                    return 0;
                }
            }
        }
        Sockbuf_advance(rbuf, rbuf.ptr);
        if (rbuf.len > 0) {
            if (Sockbuf_write(cbuf, std::span(rbuf.buf.get(), rbuf.len)) != rbuf.len) {
                log_message("Can't copy data to cbuf");
                return -1;
            }
            Sockbuf_clear(rbuf);
            continue;
        }
        if (!reply_arrived()) {
            quit_with_message(cbuf.len > 0 && !reader.header_read
                                  ? "Can't read setup info from reliable data buffer"
                                  : "No setup info received");
            return -1;
        }
        const int read = Sockbuf_read(rbuf);
        if (read < 0 || (read == 0 && sockbuf_peer_closed)) {
            quit_with_message("Can't read all of setup data");
            return -1;
        }
    }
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
    if (rbuf.peek() == PKT_QUIT) {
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
    Sockbuf_clear(wbuf);
    if (!pack_play_packet(sex, race, cls)) Sockbuf_clear(wbuf);
    if (wbuf.len == 0 || net_send_now() == -1) {
        quit_with_message("Can't send start play packet");
        return -1;
    }
    Sockbuf_advance(rbuf, rbuf.ptr);
    if (!read_at_least(1)) {
        quit_with_message("No play packet reply received.");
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
    // What a partial send left stays for the next flush.
    if (Sockbuf_flush(wbuf) == -1) return -1;
    last_send_tick = ticks;
    return 1;
}

int Net_fd() {
    if (!net_connected || quitting || client_state != ClientState::playing) return -1;
    return rbuf.sock;
}

int Net_input() {
    const int sock = Net_fd();
    ScopedSockbufState unlocked(rbuf, 0, SOCKBUF_LOCK);
    if (sock < 0) return 1;
    for (;;) {
        platform::set_select_timeout(0, 0);
        if (platform::socket_readable(sock) != 1) return 1;
        const int read = Sockbuf_read(rbuf);
        if (read < 0) return read == -1 ? -2 : read;
        if (read == 0) {
            if (!sockbuf_peer_closed) continue;
            quit_with_message("Server closed the connection");
            // Returned while quitting is deferred: the stream stays at its end, so end here
            // instead of reading it again and again.
            return -3;
        }
        const int dispatched = Net_dispatch_packets();
        Sockbuf_advance(rbuf, rbuf.ptr);
        if (dispatched == -1) return -1;
    }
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
}

int net_wait(std::int64_t microseconds) {
    const int sock = Net_fd();
    if (sock < 0) return -1;
    platform::set_select_timeout(microseconds / 1000000, microseconds % 1000000);
    return platform::socket_readable(sock);
}
