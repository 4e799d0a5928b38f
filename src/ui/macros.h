// What a key does before any command sees it: the macro table, whose triggers the key reader
// replaces by their actions, and the keymap, which gives each key a command and a direction.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

inline constexpr int MAX_MACROS = 512;

/// The first `macro_count` entries are in use, in the order they were added.
inline std::array<std::string, MAX_MACROS> macro_pattern;
/// An empty action turns its trigger into a dead key.
inline std::array<std::string, MAX_MACROS> macro_action;
/// Fires only where a command key is read.
inline std::array<std::uint8_t, MAX_MACROS> macro_cmd{};
/// Fires everywhere but in text prompts and menus. Outranks `macro_cmd`.
inline std::array<std::uint8_t, MAX_MACROS> macro_hyb{};
inline int macro_count = 0;

// What kinds of macro may start with a byte.
inline constexpr std::uint8_t FIRST_KEY_COMMAND = 1;
inline constexpr std::uint8_t FIRST_KEY_NORMAL = 2;
inline constexpr std::uint8_t FIRST_KEY_HYBRID = 4;
inline std::array<std::uint8_t, 256> macro_first_key{};

/// The macro menu's action being edited.
inline std::string macro_buffer;
inline constexpr std::size_t MACRO_BUFFER_SIZE = 1024;

/// Replaces the action and kind of an equal trigger, else adds the macro while there is room.
void macro_set(std::string_view trigger, std::string_view action, bool command, bool hybrid);
void macro_set_safe(const char* trigger, const char* action, bool command, bool hybrid);
/// Closes the gap. The first-key flags stay, which only costs the key reader a scan.
bool macro_delete(std::string_view trigger);
void macros_clear();
/// The index of the macro with exactly this trigger, or -1.
int macro_find_exact(std::string_view trigger);

inline constexpr int KEYMAP_SIZE = 128;
/// 0 names no command.
inline std::array<std::uint8_t, KEYMAP_SIZE> keymap_cmd{};
/// 1 to 9, or 0 for none.
inline std::array<std::uint8_t, KEYMAP_SIZE> keymap_dir{};

/// Fills the keymap for the keyset that the option `rogue_like_commands` chooses.
void keymap_init();

/// The escaped form of a key sequence, as pref files and the macro menu write it.
std::string keys_to_text(std::string_view keys);

/// Each '*'-separated piece occurs in order, ignoring case, anchored at neither end.
bool wildcard_match(std::string_view text, std::string_view pattern);

/// Orders font sizes such as "9x15" by width, then height. A name without 'x' comes first.
int compare_font_size(std::string_view a, std::string_view b);

/// Everything above as at start-up.
inline void reset_macros_state() {
    macro_pattern = std::array<std::string, MAX_MACROS>{};
    macro_action = std::array<std::string, MAX_MACROS>{};
    macro_cmd = {};
    macro_hyb = {};
    macro_count = 0;
    macro_first_key = {};
    macro_buffer = std::string{};
    keymap_cmd = {};
    keymap_dir = {};
}
