// The choices that a new character is created with, and those of the character before it, which
// creation offers again.
#pragma once

#include "state/player.h"

#include <cstdint>
#include <string>
#include <string_view>

// The bits of the sex word. Its mode bits are also the character's mode as the server reports it.
inline constexpr std::uint16_t MODE_SOLOIST = 0x1;  ///< With MODE_NO_GHOST.
inline constexpr std::uint16_t MODE_HARD = 0x2;     ///< With MODE_NO_GHOST: hellish.
inline constexpr std::uint16_t MODE_NO_GHOST = 0x4; ///< One life.
inline constexpr std::uint16_t MODE_EVERLASTING = 0x8;
inline constexpr std::uint16_t MODE_PVP = 0x10;
/// The special slot: the deep dive challenge.
inline constexpr std::uint16_t MODE_SPECIAL = 0x40;
/// The special slot of a character of player-versus-player rules.
inline constexpr std::uint16_t MODE_SPECIAL_PVP = 0x80;
inline constexpr std::uint16_t SEX_MALE = 0x100;
inline constexpr std::uint16_t SEX_FRUIT_BAT = 0x200;

inline constexpr std::uint16_t SPECIAL_SLOT_BITS = MODE_SPECIAL | MODE_SPECIAL_PVP;

struct birth_choices_type {
    StatArray previous_stats{};
    /// In the order STR, INT, WIS, DEX, CON, CHR. When the server asks for an order instead of
    /// values, each holds a stat number.
    StatArray stats{};
    std::int16_t previous_trait{};
    std::int16_t trait{}; ///< -1 while no trait applies, 0 for none.
    std::int16_t lives{};
    std::int16_t server_mode{};
    std::int16_t previous_sex{};
    std::int16_t sex{}; ///< Sex, body and mode bits.
    std::string previous_class_name;
    std::int16_t previous_class{}, pclass{};
    std::int16_t previous_race{}, race{};
    /// The character was chosen in the special slot of the overview.
    bool special_slot{};
    /// The previous character's choices were read from its birth file.
    bool previous_known{};
};

struct BirthState {
    birth_choices_type birth_choices{};
};
inline BirthState birth_state;

inline birth_choices_type& birth_choices = birth_state.birth_choices;

/// "Hellish", "Hard", "Soloist", "No Ghost", "Everlasting", "PvP" or "Normal".
std::string_view mode_name(std::uint16_t mode);

/// Everything above as at start-up.
inline void reset_birth_state() {
    birth_state = {};
}
