// The item kinds (tval) and sub-kinds (sval) that the client tells apart by itself, as the server
// numbers them.
#pragma once

inline constexpr int TV_FOOD_RATION = 3;
inline constexpr int TV_SPIKE = 5;
inline constexpr int TV_PARCHMENT = 8;
inline constexpr int TV_ARMOUR_FIRST = 30, TV_ARMOUR_LAST = 38;
inline constexpr int TV_SHIELD = 34;
inline constexpr int TV_LIGHT_FUEL = 39;
inline constexpr int TV_TRAP_KIT = 46;
inline constexpr int TV_STAFF = 55, TV_WAND = 65, TV_ROD = 66;
inline constexpr int TV_SCROLL = 70, TV_POTION = 71, TV_POTION2 = 72;
inline constexpr int TV_FLASK = 77;
inline constexpr int TV_FOOD = 80;
/// The classes of spell books.
inline constexpr int FIRST_SPELLBOOK = 89, LAST_SPELLBOOK = 95;
/// Books whose spells the scripts give.
inline constexpr int TV_BOOK = 111;
inline constexpr int TV_CONTAINER = 126;
/// Objects that the server defines one by one; their extra values say what they can do.
inline constexpr int TV_SPECIAL = 127;
inline constexpr int SV_CUSTOM_OBJECT = 1;
