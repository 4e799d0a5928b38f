// Who is playing, how the client was told to run, and where the session stands.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

/// The front end's name, as it appears in the names of pref files.
inline constexpr std::string_view system_name = "win";

struct SessionState {
    // ---- Who

    std::string account_name{};
    std::string account_password{};
    /// The name field of the contact and verify packets.
    std::string real_name{};
    /// Empty while the character is still to be chosen in the overview.
    std::string character_name{};
    /// The character that has just died, offered again by the overview.
    std::string dead_character_name{};

    // ---- From the INI file and the command line

    int client_fps = 100;
    std::string meta_server_name{};
    bool dont_move_user = false;
    bool skip_motd = false;
    bool auto_reincarnate = false;
    bool no_lua_updates = false;
    bool no_weather_mode = false;
    bool quiet_mode = false;
    /// Tiles are drawn on this connection: the player's setting, unless the server is too old.
    bool use_graphic_tiles = false;
    /// The player's setting ("Graphics"), which the settings file keeps whatever one server can
    /// show.
    bool graphic_tiles_chosen = false;
    std::string graphic_tiles_name{};

    // ---- Progress

    /// The main loop is running.
    bool in_game = false;
    /// The program has begun to quit, and the socket is no longer used.
    bool quitting = false;
    /// Tenths of a second since the start.
    std::int32_t ticks = 0;
};
inline SessionState session_state;

inline std::string& account_name = session_state.account_name;
inline std::string& account_password = session_state.account_password;
inline std::string& real_name = session_state.real_name;
inline std::string& character_name = session_state.character_name;
inline std::string& dead_character_name = session_state.dead_character_name;
inline int& client_fps = session_state.client_fps;
inline std::string& meta_server_name = session_state.meta_server_name;
inline bool& dont_move_user = session_state.dont_move_user;
inline bool& skip_motd = session_state.skip_motd;
inline bool& auto_reincarnate = session_state.auto_reincarnate;
inline bool& no_lua_updates = session_state.no_lua_updates;
inline bool& no_weather_mode = session_state.no_weather_mode;
inline bool& quiet_mode = session_state.quiet_mode;
inline bool& use_graphic_tiles = session_state.use_graphic_tiles;
inline bool& graphic_tiles_chosen = session_state.graphic_tiles_chosen;
inline std::string& graphic_tiles_name = session_state.graphic_tiles_name;
inline bool& in_game = session_state.in_game;
inline bool& quitting = session_state.quitting;
inline std::int32_t& ticks = session_state.ticks;

/// Everything above as at start-up.
inline void reset_session_state() {
    session_state = {};
}
