// The program's folders, and the making of paths from names.
#pragma once

#include "platform/system.h"

#include <optional>
#include <string>
#include <string_view>

struct PathsState {
    /// Holds the INI file and the guide. A relative path from a setting is taken from here, so
    /// that the working folder never matters. It is the executable's folder, except in tests.
    std::string program_dir = platform::executable_directory();
    std::string temp_dir;
    // Set by init_file_paths().
    std::string lib_dir;
    std::string game_dir;   ///< The game's info files.
    std::string text_dir;   ///< The tombstones.
    std::string xtra_dir;   ///< Fonts, tiles and audio packs.
    std::string script_dir; ///< Per user, unless the INI file says otherwise.
    std::string user_dir;   ///< Likewise. Every file that the client writes for the player.
};
inline PathsState paths_state;

inline std::string& program_dir = paths_state.program_dir;
inline std::string& temp_dir = paths_state.temp_dir;
inline std::string& lib_dir = paths_state.lib_dir;
inline std::string& game_dir = paths_state.game_dir;
inline std::string& text_dir = paths_state.text_dir;
inline std::string& xtra_dir = paths_state.xtra_dir;
inline std::string& script_dir = paths_state.script_dir;
inline std::string& user_dir = paths_state.user_dir;

void init_temp_dir();

/// The per-user folders under the home folder, as the INI file's library may be shared. Nothing
/// when the environment names no home.
inline constexpr std::string_view USER_FOLDER_NAME = "Cavrune-user";
inline constexpr std::string_view SCRIPT_FOLDER_NAME = "Cavrune-scpt";
std::optional<std::string> home_user_dir();
std::optional<std::string> home_script_dir();

/// The name alone when it begins with '/' or '~', or when the folder is empty.
std::string join_path(std::string_view folder, std::string_view name);

inline std::string user_path(std::string_view name) {
    return join_path(user_dir, name);
}

/// What follows the last separator of either kind.
std::string_view base_name(std::string_view path);

/// Makes a name from outside safe to join to a folder: separators, wildcards and control bytes
/// become '_', as do a leading '~' and the dots of "." and "..".
std::string plain_file_name(std::string_view name);

/// Whether a path from outside stays within the folder it is joined to.
bool stays_within_folder(std::string_view relative_path);

/// The "file://" address of an absolute path, every byte but letters, digits, "-._~" and the
/// separators escaped, so that '#', '?', '%' and blanks stay part of the path.
std::string file_url(std::string_view absolute_path);

/// Everything above as at start-up.
inline void reset_paths_state() {
    paths_state = {};
}
