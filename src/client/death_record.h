// What the player sees when the character dies: the acknowledgement, the tombstone (perhaps under
// falling rain or snow), the offer of a dump, and "Your tracks" to review the character.
#pragma once

#include <string>
#include <string_view>

/// The whole sequence; returns when the player leaves it.
void show_death_record(std::string_view cause);
/// Clears the screen and draws the tombstone.
void show_tombstone(std::string_view cause);

/// The cause of death as the tombstone's two lines show it: the first is "Killed by" or empty.
struct TombstoneCause {
    std::string first, second;
};
TombstoneCause tombstone_cause(std::string_view cause, bool winner);
/// The text centred in a field of the width, with its left blanks counted from `half`.
std::string centred(std::string_view text, int half, int width);
