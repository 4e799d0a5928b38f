// The spells and schools of magic that the scripts define, entry by entry, once the interpreter
// knows how many there are.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct spell_type {
    std::optional<std::string> name; ///< None until a script names it.
    std::uint8_t skill_level{}, mana{}, mana_max{}, fail{};
    std::int16_t level{};
    std::uint8_t spell_power{};
};

struct school_type {
    std::optional<std::string> name;
    std::int16_t skill{};
};

/// Sizes the script tables by the low 16 bits of n. False when that count gives no table.
bool alloc_schools(std::int32_t n);
bool alloc_spells(std::int32_t n);

struct SpellTablesState {
    /// Empty while the count is 0 or less.
    std::vector<spell_type> spell_table{};
    std::int16_t spell_count = 0;
    std::vector<school_type> school_table{};
    std::int16_t school_count = 0;
    /// The spell-level limit that the player gave the item prompt (0 to 99, 0 for none); the spell
    /// menu reads it.
    std::int32_t hack_force_spell_level = 0;
};
inline SpellTablesState spell_tables_state;

inline std::vector<spell_type>& spell_table = spell_tables_state.spell_table;
inline std::int16_t& spell_count = spell_tables_state.spell_count;
inline std::vector<school_type>& school_table = spell_tables_state.school_table;
inline std::int16_t& school_count = spell_tables_state.school_count;
inline std::int32_t& hack_force_spell_level = spell_tables_state.hack_force_spell_level;

/// Everything above as at start-up.
inline void reset_spell_tables_state() {
    spell_tables_state = {};
}
