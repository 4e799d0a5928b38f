// Monster lore: the search over the local list of monster races, and each race's description and
// statistics from "r_info.txt".
#pragma once

#include "menus/lore.h"

struct monster_race_entry;

/// Runs until ESC on an empty search text.
void browse_monster_lore();

/// The header at (5, 5) and the description from row 7, and the same as chat lines.
void show_monster_lore(int index, const monster_race_entry& race, LorePage& lore_page, bool paste);
/// The header alone: name, look, level and index, on line 0 and at (5, 5).
void show_monster_lore_header(int index, const monster_race_entry& race, LorePage& lore_page,
                              bool paste);
/// Level, speed, drops, limbs, attacks, flags and abilities, on screen and as chat lines.
void show_monster_stats(int index, const monster_race_entry& race, LorePage& lore_page, bool paste);

/// The rows of the monster list that a search text lists, in the order shown.
std::vector<int> monster_lore_matches(std::string_view text);
