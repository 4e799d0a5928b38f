// Who is playing, how the client was told to run, and where the session stands.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// ---- Who

inline std::string account_name;
inline std::string account_password;
/// The name field of the contact and verify packets.
inline std::string real_name;
/// Empty while the character is still to be chosen in the overview.
inline std::string character_name;
/// The character that has just died, offered again by the overview.
inline std::string dead_character_name;

// ---- From the INI file and the command line

/// The front end's name, as it appears in the names of pref files.
inline constexpr std::string_view system_name = "win";

inline int client_fps = 100;
inline std::string meta_server_name;
inline bool dont_move_user = false;
inline bool skip_motd = false;
inline bool auto_reincarnate = false;
inline bool no_lua_updates = false;
inline bool no_weather_mode = false;
inline bool quiet_mode = false;
/// Tiles are drawn on this connection: the player's setting, unless the server is too old.
inline bool use_graphic_tiles = false;
/// The player's setting ("Graphics"), which the settings file keeps whatever one server can show.
inline bool graphic_tiles_chosen = false;
inline std::string graphic_tiles_name;

// ---- Progress

/// The main loop is running.
inline bool in_game = false;
/// The program has begun to quit, and the socket is no longer used.
inline bool quitting = false;

/// Tenths of a second since the start.
inline std::int32_t ticks = 0;
