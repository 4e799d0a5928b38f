// The skill tree that the server describes at login, and the spell book lines it sends on request.
// The player's own standing in each skill is in the player record (`s_info`).
#pragma once

#include "state/skill_numbers.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

/// One skill of the tree.
struct skill_type {
    std::string name;
    /// Lines separated by newline characters.
    std::string desc;
    /// The menu text of the skill's activation; none when the server sent an empty one.
    std::optional<std::string> activation_text;
    /// What an activation sends; 0 when the skill cannot be activated.
    std::uint16_t activation_code{};
    std::int32_t activation_flags{};
    /// The item class that the activation's item or book prompt offers.
    std::uint8_t activation_tval{};
    std::int16_t father = NO_FATHER;
    /// The skill's place, 1 to 127, in every walk over the tree.
    std::int16_t order{};

    static constexpr std::int16_t NO_FATHER = -1;
};

// Bits of `activation_flags`.
inline constexpr std::int32_t ACTIVATE_CLIENT_MENU = 1 << 27;
inline constexpr std::int32_t ACTIVATE_BOOK_LINE = 1 << 28;
inline constexpr std::int32_t ACTIVATE_ITEM = 1 << 30;
// The sign bit asks a direction.

// Bits of a skill's `flags1` in the player's `s_info`.
inline constexpr std::int32_t SKILL_FLAG_HIDDEN = 0x01;
inline constexpr std::int32_t SKILL_FLAG_DUMMY = 0x04; ///< Its value is not shown.
inline constexpr std::int32_t SKILL_FLAG_MAX_1 = 0x08;
inline constexpr std::int32_t SKILL_FLAG_MAX_10 = 0x10;
inline constexpr std::int32_t SKILL_FLAG_MAX_20 = 0x20;
inline constexpr std::int32_t SKILL_FLAG_MAX_25 = 0x40;
inline constexpr std::int32_t SKILL_FLAG_MAXED = 0x80;

// ---- Spell book lines

inline constexpr int SPELL_REALMS = 17;
inline constexpr int SPELL_BOOKS = 9;
inline constexpr int SPELL_LINES = 9;
inline constexpr std::size_t SPELL_LINE_LENGTH = 79;
/// Where a ghost's powers are kept.
inline constexpr int GHOST_REALM = 7;

using SpellBookLines = std::array<std::string, SPELL_LINES>;
struct SkillsState {
    /// Indexed by skill number.
    std::array<skill_type, MAX_SKILLS> skill_table{};
    /// By realm, book and line.
    std::array<std::array<SpellBookLines, SPELL_BOOKS>, SPELL_REALMS> spell_info_lines{};
};
inline SkillsState skills_state;

inline std::array<skill_type, MAX_SKILLS>& skill_table = skills_state.skill_table;
inline std::array<std::array<SpellBookLines, SPELL_BOOKS>, SPELL_REALMS>& spell_info_lines =
    skills_state.spell_info_lines;

/// Null for a skill number outside the table.
inline skill_type* skill_at(int skill) {
    return skill >= 0 && skill < MAX_SKILLS ? &skill_table[static_cast<std::size_t>(skill)]
                                            : nullptr;
}

/// Everything above as at start-up.
inline void reset_skills_state() {
    skills_state = {};
}
