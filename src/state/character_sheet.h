// What the server tells of the character beyond the player record: the boni of each equipment
// slot, the unique monsters slain, and the character sheet's mode.
#pragma once

#include <array>
#include <cstdint>
#include <string>

inline constexpr int SHEET_RATINGS = 0, SHEET_HISTORY = 1, SHEET_BONI = 2, SHEET_MODES = 3;

/// What one equipment slot, or the body, gives. Bytes keep the server's numbering: value n is
/// `bytes[n]` (1 to 20), flag b.i is bit i of `bytes[b]` (22 to 35).
struct boni_entry {
    std::array<std::uint8_t, 40> bytes{};
    char32_t symbol{};

    std::int8_t value(int n) const { return static_cast<std::int8_t>(bytes[n]); }
    bool flag(int byte, int bit) const { return bytes[byte] & (1u << bit); }
    std::uint8_t symbol_attr() const { return bytes[BONI_SYMBOL_ATTR]; }

    static constexpr int BONI_FIRST_GROUP = 1;   ///< 21 bytes from here.
    static constexpr int BONI_SECOND_GROUP = 22; ///< 16 bytes from here.
    static constexpr int BONI_SYMBOL_ATTR = 38;
};
inline constexpr int BONI_SLOTS = 15; ///< The fourteen equipment slots, then the body.
inline constexpr int BONI_BODY = 14;

// ---- The unique monsters

inline constexpr int MAX_UNIQUES = 300;
inline constexpr std::size_t MAX_UNIQUE_NAME = 59;
inline constexpr std::uint8_t UNIQUE_SLAIN = 1, UNIQUE_ASSISTED = 2;
struct CharacterSheetState {
    /// 0 skill ratings, 1 history, 2 the boni grid: the mode of every window that shows the
    /// character.
    int char_sheet_mode = 0;
    /// The boni grid's layout: slots across (0) or down (1).
    bool char_boni_horizontal = false;
    std::array<boni_entry, BONI_SLOTS> char_boni{};
    std::array<std::uint8_t, MAX_UNIQUES> unique_kills{};
    std::array<std::string, MAX_UNIQUES> unique_names{};
};
inline CharacterSheetState character_sheet_state;

inline int& char_sheet_mode = character_sheet_state.char_sheet_mode;
inline bool& char_boni_horizontal = character_sheet_state.char_boni_horizontal;
inline std::array<boni_entry, BONI_SLOTS>& char_boni = character_sheet_state.char_boni;
inline std::array<std::uint8_t, MAX_UNIQUES>& unique_kills = character_sheet_state.unique_kills;
inline std::array<std::string, MAX_UNIQUES>& unique_names = character_sheet_state.unique_names;

/// Everything above as at start-up.
inline void reset_character_sheet_state() {
    character_sheet_state = {};
}
