// Laying out the flag and ability texts of the lore statistics: words across the screen row,
// breaking to the next, and the same text cut into chat lines.
#pragma once

#include "menus/lore.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

struct lore_flag_group;

/// Spaces dropped, each '|' one space, and a space at the end.
std::string normalise_flags(std::string_view text);
/// Cuts the first occurrence of each name out, with the character after it.
void cut_flag_names(std::string& text, std::span<const std::string_view> names);
/// The first whole-word occurrence of each name coloured by its group; the bonus-sign groups
/// use 'R' when `negative`, else their letter.
void colour_flag_names(std::string& text, std::span<const lore_flag_group> groups,
                       bool negative = false);

/// Where the next piece goes on screen and into the chat.
struct LoreCursor {
    LorePage& page;
    int row = 0;  ///< Screen row 7 + row.
    int line = 0; ///< The current chat line.
    int x = 0;
    int breaks = 0;
};

/// How long a chat line of flags may grow under the player's name.
std::size_t flags_chat_limit();

/// Appends the text to the chat lines, starting a new one at a fitting space when it would
/// reach the limit.
void flags_to_chat(LoreCursor& at, std::string_view text, std::size_t limit);

/// Writes the text from column x, breaking to the next row at a word that does not fit.
/// `hidden` counts the colour-code bytes of a piece. Each written piece is passed on.
void lay_out_on_screen(LoreCursor& at, std::string_view text, int (*hidden)(std::string_view),
                       void (*on_break)(LoreCursor&),
                       void (*on_piece)(LoreCursor&, std::string_view));

/// One page of `rows` search matches, and whether more follow it.
struct LoreMatchPage {
    std::vector<int> shown;
    bool more;
};
LoreMatchPage lore_match_page(const std::vector<int>& all, int page, int rows);
