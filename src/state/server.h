// The game server that the client talks to, and what its version allows.
#pragma once

#include "common/version.h"

#include <string>

inline constexpr int DEFAULT_GAME_PORT = 18348;

struct ServerState {
    std::string server_name{};
    int game_port = DEFAULT_GAME_PORT;
    /// From 2 on, passwords are scrambled. The switch -C makes it 1.
    int server_protocol = 2;
    /// All zero until the server has answered.
    version_type server_version{};
};
inline ServerState server_state;

inline std::string& server_name = server_state.server_name;
inline int& game_port = server_state.game_port;
inline int& server_protocol = server_state.server_protocol;
inline version_type& server_version = server_state.server_version;

// A threshold is a named constant beside the code that it steers:
//     constexpr version_type GOLD_HAS_BALANCE_AFTER{4, 4, 3, 1};

inline bool server_newer_than(const version_type& threshold) {
    return version_newer_than(server_version, threshold);
}
inline bool server_older_than(const version_type& threshold) {
    return version_older_than(server_version, threshold);
}

/// Everything above as at start-up.
inline void reset_server_state() {
    server_state = {};
}
