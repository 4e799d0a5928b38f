// Reading the game's info files ("r_info.txt" and the others in the game folder) into the lists
// of state/info_lists.h, and the line grammar that those files share.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// Which reader looks at a line: the prefixes they evaluate differ.
enum class InfoReader { monsters, monster_symbols, object_kinds, artifacts, features };

struct InfoLine {
    std::string_view text; ///< Without its condition prefixes.
    /// Carried a Halloween condition outside a race's name-to-look stretch.
    bool halloween = false;
};

/// Takes a line's condition prefixes off. Nothing when the line is to be skipped.
std::optional<InfoLine> strip_info_prefixes(std::string_view line, InfoReader reader,
                                            bool between_name_and_look = false);

void read_monster_races(std::string_view path);
void read_monster_symbols(std::string_view path);
void read_object_kinds(std::string_view path);
/// Needs the object kinds.
void read_artifacts(std::string_view path);
void read_feature_symbols(std::string_view path);

/// Every list, from the game folder, in the order that the artifacts need.
void init_local_info_lists();

/// The text cut into pieces of at most `width` characters each with its line end, as a reader of
/// fixed-size lines sees it, without the line ends. A text line longer than that gives several.
std::vector<std::string_view> text_pieces(std::string_view text, std::size_t width);

/// The rarity score of an artifact on a kind of this allocation rarity (0 when not known).
int artifact_rarity_score(int rarity, int kind_rarity);
