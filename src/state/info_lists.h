// What the client knows of the game from its own copies of the game's info files: the monster
// races, object kinds, artifacts and feature symbols, read once at start-up.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

inline constexpr int MAX_MONSTER_RACES = 1280;
inline constexpr int MAX_OBJECT_KINDS = 1280;
inline constexpr int MAX_ARTIFACTS = 512;
/// Activation numbers run from 1 to this.
inline constexpr int MAX_ACTIVATIONS = 511;
inline constexpr int MAX_RACE_INDEX = 1280;
inline constexpr int MAX_FEATURE_INDEX = 256;
/// Names and display lines are cut to this.
inline constexpr std::size_t INFO_TEXT_MAX = 79;

struct monster_race_entry {
    int index = 0; ///< The number of its "N:" line.
    std::string name;
    int level = 0;
    char colour = 'w';
    char symbol = ' ';
    bool multi_colour = false;
    bool any_colour = false;
};

struct object_kind_entry {
    std::string name;
    int tval = 0, sval = 0;
    char symbol = ' ';
    char colour = 'w';
    /// The commonest allocation: 255 when its allocation line gives none, 0 without one.
    int rarity = 0;
};

struct artifact_entry {
    int index = 0; ///< The number of its "N:" line.
    /// The base kind's look, the level, the kind's name and the artifact's.
    std::string lore_line;
    bool special = false; ///< A boss carries it.
    int rarity_score = 0;
};

struct InfoListsState {
    /// In the file's order. Row 0 is the file's first race, which the lore search never lists.
    std::vector<monster_race_entry> monster_race_list{};
    /// The symbol of each race index, 0 where the file gives none.
    std::array<char, MAX_RACE_INDEX + 1> monster_symbols{};
    std::vector<object_kind_entry> object_kind_list{};
    std::vector<artifact_entry> artifact_list{};
    /// By activation number, from the scripts.
    std::array<std::string, MAX_ACTIVATIONS + 1> activation_texts{};
    /// The symbol of each feature index, 0 where the file gives none.
    std::array<char, MAX_FEATURE_INDEX + 1> feature_symbols{};
};
inline InfoListsState info_lists_state;

inline std::vector<monster_race_entry>& monster_race_list = info_lists_state.monster_race_list;
inline std::array<char, MAX_RACE_INDEX + 1>& monster_symbols = info_lists_state.monster_symbols;
inline std::vector<object_kind_entry>& object_kind_list = info_lists_state.object_kind_list;
inline std::vector<artifact_entry>& artifact_list = info_lists_state.artifact_list;
inline std::array<std::string, MAX_ACTIVATIONS + 1>& activation_texts =
    info_lists_state.activation_texts;
inline std::array<char, MAX_FEATURE_INDEX + 1>& feature_symbols = info_lists_state.feature_symbols;

/// The kind with this tval and sval, or null.
const object_kind_entry* find_object_kind(int tval, int sval);
/// The colour of a kind in the local list of object kinds, or -1.
int object_kind_attr(int tval, int sval);

/// Everything above as at start-up.
inline void reset_info_lists_state() {
    info_lists_state = {};
}
