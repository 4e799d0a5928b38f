// The character's values that the status packets bring and the player record has no place for.
#pragma once

#include "common/colours.h"
#include "state/server.h"

#include <array>
#include <cstdint>
#include <string>

inline constexpr std::uint8_t EXP_BAR_ROUNDING = 10;

inline constexpr std::size_t MAX_PREPOSITION = 31;

/// The character's display texts.
struct CharTexts {
    std::string body_name;
    std::string sanity_text;
    Attr sanity_attr = TERM_WHITE;
    std::string location_name;
};
inline constexpr std::size_t MAX_SANITY_TEXT = 9;
inline constexpr std::size_t MAX_LOCATION_NAME = 19;

// ---- The highlight marker
// The server adds VALUE_MARKER to a value that it wants highlighted and to a pool maximum that it
// wants drawn as a bar; the sheet counts a value above MARKER_LIMIT as marked. Servers of one
// release marked the armour class in a bit of its own instead.

inline constexpr int VALUE_MARKER = 10000;
inline constexpr int MARKER_LIMIT = 5000;
inline constexpr std::int16_t AC_MARKER_BIT = 0x1000;
inline constexpr version_type AC_MARKER_ABOVE_5000_FROM{4, 7, 3, 1};
inline constexpr version_type AC_MARKER_IN_BIT_12_FROM{4, 7, 3, 0};

/// A value without its marker, and whether it carried one.
struct MarkedValue {
    int value;
    bool marked;
};

inline MarkedValue unmark_value(int v) {
    if (v > MARKER_LIMIT) return {v - VALUE_MARKER, true};
    return {v, false};
}

/// The armour class as the server's version marks it.
inline MarkedValue unmark_armour_class(int ac) {
    if (!server_older_than(AC_MARKER_ABOVE_5000_FROM)) return unmark_value(ac);
    if (!server_older_than(AC_MARKER_IN_BIT_12_FROM))
        return {ac & ~AC_MARKER_BIT, (ac & AC_MARKER_BIT) != 0};
    return {ac, false};
}

/// The values and maxima that the huge bars of the side panel were last drawn with. A value of
/// -1 makes the next draw a whole one.
struct SideBarCache {
    std::int32_t value = -1, max = 0;
};
enum SideBarKind { SIDE_BAR_MANA, SIDE_BAR_SANITY, SIDE_BAR_HP, SIDE_BAR_KINDS };
struct CharacterStatusState {
    /// The experience at which the next level begins, and the one at which the current one began.
    std::int32_t exp_next_level = 0;
    std::int32_t exp_level_start = 0;
    /// Added to the experience bar's half cells when the server asks for rounding.
    std::uint8_t exp_bar_rounding = 0;
    // The words of the character sheet's sentence on where the character is.
    std::string location_preposition{};
    std::string location_region{};
    bool location_is_town = false;
    CharTexts char_texts{};
    /// The hit points came with the marker that the server adds to them.
    bool hp_marker = false;
    std::int32_t last_chp = 0;
    std::array<SideBarCache, SIDE_BAR_KINDS> side_bar_cache{};
};
inline CharacterStatusState character_status_state;

inline std::int32_t& exp_next_level = character_status_state.exp_next_level;
inline std::int32_t& exp_level_start = character_status_state.exp_level_start;
inline std::uint8_t& exp_bar_rounding = character_status_state.exp_bar_rounding;
inline std::string& location_preposition = character_status_state.location_preposition;
inline std::string& location_region = character_status_state.location_region;
inline bool& location_is_town = character_status_state.location_is_town;
inline CharTexts& char_texts = character_status_state.char_texts;
inline bool& hp_marker = character_status_state.hp_marker;
inline std::int32_t& last_chp = character_status_state.last_chp;
inline std::array<SideBarCache, SIDE_BAR_KINDS>& side_bar_cache =
    character_status_state.side_bar_cache;

inline void forget_side_bars() {
    for (SideBarCache& bar : side_bar_cache) bar.value = -1;
}

/// Everything above as at start-up.
inline void reset_character_status_state() {
    character_status_state = {};
}
