/*
 * Holds the tables of flag names with their colours, and adds up the bytes that colour codes take
 * in a text. A count goes through each name of a table, looks for it as a whole word and adds a
 * fixed amount if it is there. The colours and the bonus-sign mark play no part in the count, so
 * only the names affect the result.
 */
#include "state/lore_flags.h"

#include "common/colours.h"

#include <array>

namespace {

using namespace std::string_view_literals;

constexpr std::array monster_immunities{"IM_COLD"sv, "IM_FIRE"sv,  "IM_ACID"sv, "IM_ELEC"sv,
                                        "IM_POIS"sv, "IM_WATER"sv, "IM_PSI"sv,  "IM_TELE"sv};
constexpr std::array monster_susceptibilities{"SUSCEP_COLD"sv, "SUSCEP_FIRE"sv, "SUSCEP_ACID"sv,
                                              "SUSCEP_ELEC"sv, "SUSCEP_POIS"sv, "HURT_LITE"sv,
                                              "HURT_ROCK"sv};
constexpr std::array monster_kinds{"ANIMAL"sv,      "ORC"sv,    "TROLL"sv,    "GIANT"sv,
                                   "DRAGONRIDER"sv, "DRAGON"sv, "DEMON"sv,    "UNDEAD"sv,
                                   "EVIL"sv,        "GOOD"sv,   "NONLIVING"sv};
constexpr std::array monster_uniqueness{"UNIQUE"sv, "NAZGUL"sv, "PSEUDO_UNIQUE"sv, "NO_DEATH"sv};
constexpr std::array monster_attitude{"NEUTRAL"sv, "FRIENDLY"sv, "PET"sv, "QUESTOR"sv};
constexpr std::array monster_habitat{"AQUATIC"sv};

// Each group holds a span over its name array and copies nothing, so those arrays must live as
// long as the table.
const std::array monster_groups{
    lore_flag_group{'w', false, monster_immunities},
    lore_flag_group{'y', false, monster_susceptibilities},
    lore_flag_group{'o', false, monster_kinds},
    lore_flag_group{'U', false, monster_uniqueness},
    lore_flag_group{'G', false, monster_attitude},
    lore_flag_group{'B', false, monster_habitat},
};

constexpr std::array artifact_special{"SPECIAL_GENE"sv};
constexpr std::array artifact_winners{"WINNERS_ONLY"sv};
constexpr std::array artifact_stats{"STR"sv,    "INT"sv,     "WIS"sv,    "DEX"sv,   "CON"sv,
                                    "CHR"sv,    "STEALTH"sv, "BLOWS"sv,  "CRIT"sv,  "MANA"sv,
                                    "SEARCH"sv, "INFRA"sv,   "TUNNEL"sv, "SPEED"sv, "LIFE"sv,
                                    "LUCK"sv,   "DISARM"sv};
constexpr std::array artifact_curses{
    "NO_TELE"sv,    "DRAIN_MANA"sv,   "DRAIN_HP"sv,      "DRAIN_EXP"sv,   "AGGRAVATE"sv,
    "NEVER_BLOW"sv, "BLACK_BREATH"sv, "CLONE"sv,         "PERMA_CURSE"sv, "HEAVY_CURSE"sv,
    "TY_CURSE"sv,   "DG_CURSE"sv,     "CURSE_NO_DROP"sv, "AUTO_CURSE"sv,  "CURSED"sv};
constexpr std::array artifact_activation{"ACTIVATE"sv};
constexpr std::array artifact_immunities{"IM_COLD"sv,   "IM_FIRE"sv,  "IM_ACID"sv,  "IM_ELEC"sv,
                                         "IM_POISON"sv, "IM_WATER"sv, "IM_NETHER"sv};

const std::array artifact_groups{
    lore_flag_group{'y', false, artifact_special},
    lore_flag_group{'v', false, artifact_winners},
    lore_flag_group{'G', true, artifact_stats},
    lore_flag_group{'D', false, artifact_curses},
    lore_flag_group{'B', false, artifact_activation},
    lore_flag_group{'w', false, artifact_immunities},
};

// A code is two bytes, the marker and its letter, so this is two codes' worth.
constexpr int CODE_BYTES_PER_NAME = 4;

// The last case is a name right after a colour code: the marker stands two bytes back and the
// colour letter one. Without it, a name that is already coloured would not count.
bool starts_word(std::string_view text, std::size_t at) {
    if (at == 0) return true;
    const char before = text[at - 1];
    return before == '|' || before == ' ' || (at >= 2 && text[at - 2] == COLOUR_CODE);
}

// Keeps a name from matching the front of a longer one: in `DRAGONRIDER`, `DRAGON` is followed by
// `R` and fails.
bool ends_word(std::string_view text, std::size_t end) {
    if (end == text.size()) return true;
    const char after = text[end];
    return after == ' ' || after == '|' || after == COLOUR_CODE;
}

bool has_word(std::string_view text, std::string_view name) {
    // A refused hit does not end the search. In `PSEUDO_UNIQUE | UNIQUE`, `UNIQUE` is first found
    // at 7, after an underscore, and refused, then found at 16 and accepted.
    for (std::size_t at = text.find(name); at != std::string_view::npos;
         at = text.find(name, at + 1))
        if (starts_word(text, at) && ends_word(text, at + name.size())) return true;
    return false;
}

// `EVIL | DRAGON | EVIL` gives 8 from the monster table: two names at 4 bytes, the repeat adding
// nothing.
int count_flags(std::span<const lore_flag_group> groups, std::string_view text) {
    int count = 0;
    for (const lore_flag_group& group : groups)
        for (std::string_view name : group.names)
            if (has_word(text, name)) count += CODE_BYTES_PER_NAME;
    return count;
}

} // namespace

const std::span<const lore_flag_group> monster_flag_names = monster_groups;
const std::span<const lore_flag_group> artifact_flag_names = artifact_groups;

int count_monster_flags(std::string_view text) {
    return count_flags(monster_flag_names, text);
}

int count_artifact_flags(std::string_view text) {
    return count_flags(artifact_flag_names, text);
}
