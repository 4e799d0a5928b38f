// Pref files: the player's text files of settings, one directive per line. This reads them into
// the macro table, the keymap, the visual overrides, the window contents and the options, and
// writes the macro and option dumps that read back to the same state.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// Looks that the player's files give to things in place of the server's. 0 leaves the server's.
struct VisualMaps {
    static constexpr int UNKNOWN_TVALS = 127, FEATURES = 256, OBJECT_KINDS = 1280, RACES = 1280;

    std::array<std::uint8_t, UNKNOWN_TVALS> unknown_attr{};
    std::array<char32_t, UNKNOWN_TVALS> unknown_char{};
    std::array<std::uint8_t, FEATURES> feature_attr{};
    std::array<char32_t, FEATURES> feature_char{};
    std::array<std::uint8_t, OBJECT_KINDS> object_attr{};
    std::array<char32_t, OBJECT_KINDS> object_char{};
    std::array<std::uint8_t, RACES> monster_attr{};
    std::array<char32_t, RACES> monster_char{};

    void clear() { *this = {}; }
};

/// The largest tval that an override for unidentified items may name; above it lines are ignored.
inline constexpr int UNKNOWN_TVAL_MAX = 100;
/// Race lines count from here in the monster table.
inline constexpr int RACE_ENTRY_OFFSET = 12;

inline constexpr int PREF_NOT_FOUND = -1;
/// 0 when read, whatever errors its lines held; PREF_NOT_FOUND when it cannot be opened.
int process_prf_file(std::string_view name);
/// 0 when accepted or ignored, 1 on an error.
int process_prf_line(std::string_view line);

/// The inverse of keys_to_text(). Never longer than the text.
std::string decode_escaped_text(std::string_view text);

// ---- Dumps. Each moves an existing file aside to its name with ".bak" appended.

/// False when the file could not be written.
bool macro_dump(std::string_view name);
/// 0, or -1 when the file could not be written.
int options_dump(std::string_view name);

/// The titles that the option dump gives the windows unless the front end names them.
inline std::string_view built_in_window_title(int window) {
    static constexpr std::string_view titles[] = {"Main",   "Msg/Chat",  "Inventory", "Character",
                                                  "Chat",   "Equipment", "Term-6",    "Term-7",
                                                  "Term-8", "Term-9"};
    return window >= 0 && window < 10 ? titles[window] : std::string_view();
}

/// The keymap entries that pref files set, which a rebuilt keymap takes over.
struct KeymapOverride {
    std::uint8_t key, command, direction;
};
struct PrefFileState {
    VisualMaps visual_maps;
    /// The action of the last "A:" line; none before the first one.
    std::optional<std::string> pending_macro_action;
    /// When set, only macro lines for exactly this trigger take effect.
    std::string macro_trigger_filter;
    /// Only the macro lines A, C, D, H and P take effect.
    bool macros_only_mode = false;
    /// Added to the character of every visual line: 256 while the graphics file is read.
    int pref_char_offset = 0;
    /// A window's title for the option dump.
    std::string_view (*window_title)(int window) = built_in_window_title;
    std::vector<KeymapOverride> keymap_overrides;
};
inline PrefFileState pref_file_state;
inline auto& visual_maps = pref_file_state.visual_maps;
inline auto& pending_macro_action = pref_file_state.pending_macro_action;
inline auto& macro_trigger_filter = pref_file_state.macro_trigger_filter;
inline auto& macros_only_mode = pref_file_state.macros_only_mode;
inline auto& pref_char_offset = pref_file_state.pref_char_offset;
inline auto& window_title = pref_file_state.window_title;
inline auto& keymap_overrides = pref_file_state.keymap_overrides;
void apply_keymap_overrides();

// ---- Folders

/// Sets the library's folders and the player's, which are filled from the library's when they
/// are new. The path ends with a separator.
void init_file_paths(std::string_view library_path);

/// The part of the state that one file keeps to itself.
void reset_pref_reading_state();
/// Everything above as at start-up.
inline void reset_pref_file_state() {
    reset_pref_reading_state();
    pref_file_state = {};
}
