// The numbers that the server gives to stats, races, classes and traits.
#pragma once

// Gives names to plain integers through unscoped enums, so that a received number compares with
// them without a cast.
enum Stat { A_STR, A_INT, A_WIS, A_DEX, A_CON, A_CHR };
// One more than A_CHR, which is 5, so a stat added to the enum must raise it too.
inline constexpr int STAT_COUNT = 6;

// Each value is written out, so reordering the lines does not change a number.
enum Race {
    RACE_HUMAN = 0,
    RACE_HALF_ELF = 1,
    RACE_ELF = 2,
    RACE_HOBBIT = 3,
    RACE_GNOME = 4,
    RACE_DWARF = 5,
    RACE_HALF_ORC = 6,
    RACE_HALF_TROLL = 7,
    RACE_DUNADAN = 8,
    RACE_HIGH_ELF = 9,
    RACE_YEEK = 10,
    RACE_GOBLIN = 11,
    RACE_ENT = 12,
    RACE_DRACONIAN = 13,
    RACE_KOBOLD = 14,
    RACE_DARK_ELF = 15,
    RACE_VAMPIRE = 16,
    RACE_MAIA = 17,
};

enum Class {
    CLASS_WARRIOR = 0,
    CLASS_MAGE = 1,
    CLASS_PRIEST = 2,
    CLASS_ROGUE = 3,
    CLASS_MIMIC = 4,
    CLASS_ARCHER = 5,
    CLASS_PALADIN = 6,
    CLASS_RANGER = 7,
    CLASS_ADVENTURER = 8,
    CLASS_DRUID = 9,
    CLASS_SHAMAN = 10,
    CLASS_RUNEMASTER = 11,
    CLASS_MINDCRAFTER = 12,
    CLASS_DEATHKNIGHT = 13,
    CLASS_HELLKNIGHT = 14,
    CLASS_CPRIEST = 15,
};

enum Trait {
    TRAIT_ENLIGHTENED = 14,
    TRAIT_CORRUPTED = 15,
};
