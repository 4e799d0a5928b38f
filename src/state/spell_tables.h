// The spells and schools of magic that the scripts define, entry by entry, once the interpreter
// knows how many there are.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct spell_type {
    std::string name;
    std::uint8_t skill_level{}, mana{}, mana_max{}, fail{};
    std::int16_t level{};
    std::uint8_t spell_power{};
};

struct school_type {
    std::string name;
    std::int16_t skill{};
};

/// Empty while the count is 0 or less.
inline std::vector<spell_type> spell_table;
inline std::int16_t spell_count = 0;
inline std::vector<school_type> school_table;
inline std::int16_t school_count = 0;

/// The level limit that the book prompt's '#' sets; 0 for none.
inline std::int32_t hack_force_spell_level = 0;
