// Choosing a game server from the meta server's list. The list text goes to the scripts, which
// draw it and read its entries ("meta.lua"); while the player looks at it, the system's ping
// command measures each listed host in the background, and the list is fetched again now and then.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

inline constexpr int META_PORT = 8801;
inline constexpr std::size_t META_BUFFER_SIZE = 80192;
inline constexpr int META_PING_HOSTS_MAX = 20;
/// What meta_add_ping() is given while a host is being measured.
inline constexpr int META_PING_MEASURING = -2;

struct ServerListState {
    int meta_socket = -1;
    /// A meta server that has sent nothing for this long is taken to have sent its whole list, so
    /// that one which never closes cannot hold the start-up.
    int meta_quiet_ms = 10000;
    /// The list text as received.
    std::string meta_buffer;
    std::int32_t meta_server_count = 0;
};
inline ServerListState server_list_state;
inline auto& meta_socket = server_list_state.meta_socket;
inline auto& meta_quiet_ms = server_list_state.meta_quiet_ms;
inline auto& meta_buffer = server_list_state.meta_buffer;
inline auto& meta_server_count = server_list_state.meta_server_count;

/// Lets the player pick a server from the list, or type one when there is no list or on 'Q'.
/// False when the player escaped the manual prompt; the port stays as it came then, and when the
/// name was typed.
bool choose_server(std::string& name, int& chosen_port);

bool meta_connect();
/// Reads the list until the meta server closes the connection, then closes it. False without
/// text.
bool meta_receive();
void meta_display_refresh();
/// One step of the probes; the tick steps call it every 5 ticks while the list is shown.
void meta_ping_servers();
/// Ends every probe.
void stop_meta_pings();

/// The time in milliseconds that a line of the ping command's output reports, when it is a reply
/// line (it names the "ttl"); only its "time" field counts.
std::optional<int> ping_reply_time(std::string_view line);

/// The part of the state that one file keeps to itself.
void reset_server_ping_state();
/// Everything above as at start-up.
inline void reset_server_list_state() {
    reset_server_ping_state();
    server_list_state = {};
}
