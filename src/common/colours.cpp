/*
 * Translates between colour numbers and their letters through a table built at compile time from
 * colour_letters, and draws random base colours.
 */
#include "common/colours.h"

#include "common/checked.h"
#include "common/random.h"

#include <array>

namespace {

constexpr auto colour_letter_table = [] {
    std::array<std::int8_t, 256> table{};
    table.fill(-1);
    // Backwards, so that a letter that stands more than once names its first colour.
    for (int attr = colour_letters.size() - 1; attr >= 0; --attr)
        table[colour_letters[attr] & 0xFF] = attr;
    return table;
}();

// The order counts, since a caller's `choices` takes the first ones: 4 gives red, green, blue or
// yellow.
constexpr std::array base_colour_choices{
    TERM_RED,     TERM_GREEN, TERM_BLUE,    TERM_YELLOW,  TERM_ORANGE,
    TERM_VIOLET,  TERM_L_RED, TERM_L_GREEN, TERM_L_BLUE,  TERM_UMBER,
    TERM_L_UMBER, TERM_SLATE, TERM_WHITE,   TERM_L_WHITE, TERM_L_DARK,
};

} // namespace

int colour_letter_to_attr(char letter) {
    return element_or(colour_letter_table, letter);
}

char colour_attr_to_letter(int attr) {
    // A number past the last letter, such as TERM_BNW, shows as 'w'.
    return element_or(colour_letters, attr, 'w');
}

Attr random_base_colour(int choices) {
    return element_or(base_colour_choices, rand_below(choices), TERM_WHITE);
}
