// The game connection: the login steps that carry a connected socket to a playing client, and
// what serves the connection while the game runs. There is one connection at a time.
#pragma once

#include "common/version.h"
#include "net/sockbuf.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// ---- The setup block and the tables that the server sends at login

inline constexpr int MOTD_LINES = 23;
inline constexpr int MOTD_LINE_SIZE = 120;

struct server_setup_type {
    std::int16_t frames_per_second = 0;
    std::uint8_t race_count = 0;
    std::uint8_t class_count = 0;
    /// 0 from servers that send no traits.
    std::uint8_t trait_count = 0;
    std::int32_t motd_length = 0;
    std::int32_t reserved = 0;
    /// Each line NUL-terminated.
    std::array<std::array<char, MOTD_LINE_SIZE>, MOTD_LINES> motd{};
};

inline constexpr int SETUP_STATS = 6;

struct race_info {
    std::string name;
    std::array<std::int16_t, SETUP_STATS> stat_adjust{};
    /// Bit c: class c may be chosen.
    std::uint32_t class_choice = 0;
};

struct class_info {
    std::string name;
    /// The server sent the class with a colour. Such a class stands for the class it names.
    bool has_colour = false;
    std::uint8_t colour = 0;
    std::array<std::int16_t, SETUP_STATS> stat_adjust{};
    std::array<std::int16_t, SETUP_STATS> min_recommended{};
};

struct trait_info {
    std::string name;
    /// Bit r: offered to race r.
    std::uint32_t race_choice = 0;
};

// Entries by a number from outside; null when out of range.
const race_info* race_entry(int race);
const class_info* class_entry(int cls);
const trait_info* trait_entry(int trait);

// ---- The connection's state

struct ConnectionState {
    server_setup_type server_setup;
    std::vector<race_info> race_table;
    std::vector<class_info> class_table;
    /// At least one entry: "N/A" when the server sends none.
    std::vector<trait_info> trait_table;
    /// Set by Net_init; cleared when the character has died.
    bool net_connected = false;
    bool death_screen_active = false;
    /// Bytes of the largest character that the visual maps sent, 0 when all were 0.
    int map_char_width = 0;
};
inline ConnectionState connection_state;
inline auto& server_setup = connection_state.server_setup;
inline auto& race_table = connection_state.race_table;
inline auto& class_table = connection_state.class_table;
inline auto& trait_table = connection_state.trait_table;
inline auto& net_connected = connection_state.net_connected;
inline auto& death_screen_active = connection_state.death_screen_active;
inline auto& map_char_width = connection_state.map_char_width;

/// The login steps, each only after the one before succeeded. A failed wait or read of the
/// later steps ends through quit_with_message, which returns while quitting is deferred: each
/// step then gives up with its failure result.

/// 0, or -1 when TCP_NODELAY cannot be set or a buffer cannot be made.
int Net_init(int sock);
/// 0 when the server accepted the account.
int Net_verify(std::string_view real, std::string_view account, std::string_view password);
/// 0 when the setup block is complete.
int Net_setup();
/// The server's status byte; -1 when the overview ended with a quit request; -2 when the server
/// answered with a quit packet.
int Net_login();
/// 0 when the server allowed play.
int Net_start(int sex, int race, int cls);

/// 1 when something was sent, 0 when there was nothing, -1 when sending failed.
int Net_flush();
/// The game socket while connected, playing and not quitting; else -1.
int Net_fd();
/// Handles what a pass before left and reads and dispatches what is readable, for one pass (an
/// InputPass: a bound of bytes and of time), and reads nothing while `wbuf` has no room to
/// answer: 1; -1 when dispatching failed; another negative value when reading failed, the server
/// closed the connection or sent a packet that can never fit the read buffer.
int Net_input();
/// Replays the server requests held back while a menu had the screen.
int Net_process_queued();
/// Says goodbye and closes; safe without a connection.
void Net_close();

/// Waits at most `microseconds` for the game socket, ending early for a window event: 1 when
/// Net_input has something to do (bytes to read, or packets that a pass left), 0 when not, -1 on
/// failure or without a socket. While `wbuf` has no room to answer, the wait is for the socket
/// to take more.
int net_wait(std::int64_t microseconds);

/// The reply wait of the login steps, in seconds.
inline constexpr int LOGIN_REPLY_WAIT = 5;

// ---- For the login steps that read and write the buffers themselves

/// Servers after this send traits, in the setup block and back in the play packet.
inline constexpr version_type TRAITS_AFTER{4, 4, 5, 10, 0, 0};

/// Waits at most `microseconds` for the socket: 1 when it is readable, 0 when nothing came, -1
/// on failure or when the player asked to quit meanwhile (the window's close button, a signal).
/// Keys typed meanwhile wait in the key queue.
int net_wait_for_reply(int sock, std::int64_t microseconds);
/// Waits, within the reply wait, for the game socket to have something to read.
bool net_reply_arrived();
/// Sends all that `wbuf` holds now. -1 when that fails.
int net_send_now();
/// Waits, within the reply wait, for more bytes of a login reply and appends them to `rbuf`.
/// False when none came or the server closed the connection.
bool net_read_more();

/// Scans a login reply from `rbuf`, waiting for its bytes when TCP split it: the scan's result,
/// 0 when the whole reply never came.
template <class Scan>
int scan_login_reply(Scan scan) {
    for (;;) {
        int n;
        {
            ScopedSockbufState lock(rbuf, SOCKBUF_LOCK, 0);
            n = scan();
        }
        if (n != 0 || !net_read_more()) return n;
    }
}

/// Everything above as at start-up.
inline void reset_connection_state() {
    connection_state = {};
}
