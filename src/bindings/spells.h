// The program functions behind the spell package and the item functions of the player package:
// the spell and school tables that the scripts fill, the two spell formulas, and the item values
// that scripts read by item number. Numbers out of range touch no memory.
#pragma once

#include "state/spell_tables.h"

#include <array>
#include <cstdint>
#include <string_view>

inline constexpr int STAT_INDEX_COUNT = 38;
extern const std::array<std::uint8_t, STAT_INDEX_COUNT> stat_spell_chance_adj;
extern const std::array<std::uint8_t, STAT_INDEX_COUNT> stat_spell_min_fail;

/// Null for an index outside the table.
spell_type* spell(std::int16_t index);
school_type* school(std::int16_t index);

std::int16_t new_school(int index, std::string_view name, std::int16_t skill);
std::int16_t new_spell(int index, std::string_view name);

/// The level at which the own player casts spell `s`; `min` for a spell outside the table.
int lua_get_level(int player, int s, int lvl, int max, int min, int bonus);
/// The fail chance in percent, at most 95. A stat number outside 0 to 5 is read as the stat
/// index 0, and a stat index is kept within the stat tables.
int lua_spell_chance(int player, int chance, int level_a, int level_b, int fifth, int sixth,
                     int stat);

/// 0 for an item number that names no pack or equipment slot.
int get_inven_sval(int player, int item);
int get_inven_pval(int player, int item);
/// Field xtra1 to xtra9; a negative item number -k names entry k - 1 of the store's stock.
std::int16_t get_inven_xtra(int player, int item, int n);
/// The item prompt with mode equip + 2 × inven + 4 × floor.
bool get_item_aux(int& item, std::string_view prompt, bool equip, bool inven, bool floor);
