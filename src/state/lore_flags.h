// The flag names that monster and artifact lore colour by group, and the count of colour-code
// bytes that colouring adds to a text.
#pragma once

#include <span>
#include <string_view>

struct lore_flag_group {
    char colour;
    /// Coloured by the sign of the item's bonus instead: 'R' below 0, else 'G'.
    bool by_bonus_sign;
    std::span<const std::string_view> names;
};

extern const std::span<const lore_flag_group> monster_flag_names;
extern const std::span<const lore_flag_group> artifact_flag_names;

/// Four for each name of the table that stands in the text as a whole word, once per name.
int count_monster_flags(std::string_view text);
int count_artifact_flags(std::string_view text);
