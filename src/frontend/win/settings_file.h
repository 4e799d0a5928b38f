// The settings file beside the program: the library folder, colours, graphics and audio, the
// account's login and each window's layout, font and position. It is read at start and written
// back key by key, so that the player's comments and other keys stay.
#pragma once

#include "frontend/win/palette.h"
#include "frontend/win/term_window.h"
#include "platform/ini_file.h"

#include <optional>
#include <string>
#include <string_view>

inline constexpr std::string_view INI_FILE_NAME = "cavrune.ini";
inline constexpr std::string_view INI_DEFAULT_SUFFIX = ".default";

struct SettingsFileState {
    platform::IniFile ini_file{};
    std::string ini_file_path;
    std::string graphics_dir;
    /// From the command line; it takes the place of "LibPath".
    std::optional<std::string> lib_path_override;
    /// The keypad counts as cursor keys. "DisableNumlock", cleared by -k.
    bool numlock_off_at_start = true;
    /// The audio hint is still to be shown once.
    bool hint_sound = true;
    /// The first-start questions are still to be asked after the login.
    bool first_start_questions = true;
};
inline SettingsFileState settings_file_state;
inline auto& ini_file = settings_file_state.ini_file;
inline auto& ini_file_path = settings_file_state.ini_file_path;
inline auto& graphics_dir = settings_file_state.graphics_dir;
inline auto& lib_path_override = settings_file_state.lib_path_override;
inline auto& numlock_off_at_start = settings_file_state.numlock_off_at_start;
inline auto& hint_sound = settings_file_state.hint_sound;
inline auto& first_start_questions = settings_file_state.first_start_questions;

/// The names of the ten window sections, in window order.
inline constexpr std::array<std::string_view, MAX_WINDOWS> window_sections = {
    "Main window",   "Mirror window", "Recall window", "Choice window", "Term-4 window",
    "Term-5 window", "Term-6 window", "Term-7 window", "Term-8 window", "Term-9 window",
};

/// Base colour k as the file gives it ("Colormap_%d", its first seven characters read as
/// "#rrggbb"), or the fallback where the key is missing.
ClientColour colour_setting(const platform::IniFile& file, int k, ClientColour fallback);

/// Finds or creates the settings file, reads the library folder, and checks the folders that
/// the program cannot run without; a missing one ends the program.
std::string init_ini_and_paths();
/// Every other setting, in the file's order, and the drawing colours that follow from them.
void read_ini_settings();
void load_window_prefs(term_window& record, std::string_view section);

void save_term_window_ini(const term_window& record, std::string_view section);
/// The graphics and audio keys and the ten window sections.
void save_prefs_ini();
/// The account's name, and its password where only the key ring sees it. The caller passes the
/// password unscrambled.
void save_login_ini(std::string_view password_in_clear);
/// The same with `account_password`, which the login holds scrambled.
void save_login_ini();
void save_audio_pack_folders_ini();
/// Writes what changed; a failure is reported.
bool write_ini_file();

/// What "pass" holds when the password is in the key ring.
inline constexpr std::string_view PASSWORD_IN_KEYRING = "(key ring)";

bool show_first_start_questions();

/// Everything above as at start-up.
inline void reset_settings_file_state() {
    settings_file_state = {};
}
