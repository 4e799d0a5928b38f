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

/// Empty while the count is 0 or less.
inline std::vector<spell_type> spell_table;
inline std::int16_t spell_count = 0;
inline std::vector<school_type> school_table;
inline std::int16_t school_count = 0;

/// Sizes the script tables by the low 16 bits of n. False when that count gives no table.
bool alloc_schools(std::int32_t n);
bool alloc_spells(std::int32_t n);

/// The spell-level limit that the player gave the item prompt (0 to 99, 0 for none); the spell
/// menu reads it.
inline std::int32_t hack_force_spell_level = 0;

/// Everything above as at start-up.
inline void reset_spell_tables_state() {
    spell_table = std::vector<spell_type>{};
    spell_count = 0;
    school_table = std::vector<school_type>{};
    school_count = 0;
    hack_force_spell_level = 0;
}
