// What a key does before any command sees it: the macro table, whose triggers the key reader
// replaces by their actions, and the keymap, which gives each key a command and a direction.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

inline constexpr int MAX_MACROS = 512;

// What kinds of macro may start with a byte.
inline constexpr std::uint8_t FIRST_KEY_COMMAND = 1;
inline constexpr std::uint8_t FIRST_KEY_NORMAL = 2;
inline constexpr std::uint8_t FIRST_KEY_HYBRID = 4;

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
struct MacrosState {
    /// The first `macro_count` entries are in use, in the order they were added.
    std::array<std::string, MAX_MACROS> macro_pattern;
    /// An empty action turns its trigger into a dead key.
    std::array<std::string, MAX_MACROS> macro_action;
    /// Fires only where a command key is read.
    std::array<std::uint8_t, MAX_MACROS> macro_cmd{};
    /// Fires everywhere but in text prompts and menus. Outranks `macro_cmd`.
    std::array<std::uint8_t, MAX_MACROS> macro_hyb{};
    int macro_count = 0;
    std::array<std::uint8_t, 256> macro_first_key{};
    /// The macro menu's action being edited.
    std::string macro_buffer;
    /// 0 names no command.
    std::array<std::uint8_t, KEYMAP_SIZE> keymap_cmd{};
    /// 1 to 9, or 0 for none.
    std::array<std::uint8_t, KEYMAP_SIZE> keymap_dir{};
};
inline MacrosState macros_state;
inline auto& macro_pattern = macros_state.macro_pattern;
inline auto& macro_action = macros_state.macro_action;
inline auto& macro_cmd = macros_state.macro_cmd;
inline auto& macro_hyb = macros_state.macro_hyb;
inline auto& macro_count = macros_state.macro_count;
inline auto& macro_first_key = macros_state.macro_first_key;
inline auto& macro_buffer = macros_state.macro_buffer;
inline auto& keymap_cmd = macros_state.keymap_cmd;
inline auto& keymap_dir = macros_state.keymap_dir;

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
    macros_state = {};
}
