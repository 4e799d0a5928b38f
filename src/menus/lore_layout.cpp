/*
 * Prepares flag texts and places them both on the screen and in the chat lines. A text is first
 * normalised to names with one space after each, then unwanted names are cut and the rest
 * coloured, in that order, because the cutting relies on the spaces. The chat and screen layouts
 * share a LoreCursor but move different parts of it: the chat side the line, the screen side the
 * row and column.
 */
#include "menus/lore_layout.h"

#include "common/colours.h"
#include "common/term.h"
#include "common/text.h"
#include "state/lore_flags.h"
#include "state/session.h"

#include <algorithm>

namespace {
constexpr int LAST_COLUMN = 79;
constexpr int WRAP_COLUMN = 2;
constexpr int FIRST_ROW = 7;
constexpr std::size_t FLAGS_CHAT_WIDTH = 236;
} // namespace

std::size_t flags_chat_limit() {
    // A name of 10 bytes leaves 226. The min keeps a very long name from wrapping the unsigned
    // result.
    return FLAGS_CHAT_WIDTH - std::min(character_name.size(), FLAGS_CHAT_WIDTH);
}

// "SLAY_EVIL | LEVELS" becomes "SLAY_EVIL LEVELS ". The closing space lets further flags be
// appended directly.
std::string normalise_flags(std::string_view text) {
    std::string flags;
    for (const char c : text) {
        if (c == ' ') continue;
        flags += c == '|' ? ' ' : c;
    }
    if (!flags.ends_with(' ')) flags += ' ';
    return flags;
}

// This is a plain substring search, so a name passed in must not be part of a longer flag that
// should stay.
void cut_flag_names(std::string& text, std::span<const std::string_view> names) {
    for (std::string_view name : names)
        if (const std::size_t at = text.find(name); at != npos) text.erase(at, name.size() + 1);
}

void colour_flag_names(std::string& text, std::span<const lore_flag_group> groups, bool negative) {
    for (const lore_flag_group& group : groups) {
        const char letter = group.by_bonus_sign && negative ? 'R' : group.colour;
        for (std::string_view name : group.names) {
            for (std::size_t at = text.find(name); at != npos; at = text.find(name, at + 1)) {
                const bool starts = at == 0 || text[at - 1] == ' ';
                const std::size_t end = at + name.size();
                // Only whole words count. A name that already has a colour is preceded by its
                // colour letter and not by a space, so a later group does not colour it again.
                if (!starts || (end < text.size() && text[end] != ' ')) continue;
                // The end goes in first; inserting at the front first would shift the end
                // position.
                text.insert(end, "\377s");
                text.insert(at, std::string{COLOUR_CODE, letter});
                break;
            }
        }
    }
}

void flags_to_chat(LoreCursor& at, std::string_view text, std::size_t limit) {
    if (at.line < 0 || at.line >= LORE_PAGE_LINES) return;
    const std::size_t used = at.page[at.line].size();
    if (used + text.size() < limit) {
        lore_append(at.page, at.line, text);
        return;
    }
    std::size_t split = npos;
    // Looks for the last space that keeps the line under the limit. Starting at 1 rules out a
    // split at the very front, which would append nothing.
    for (std::size_t k = text.find(' ', 1); k != npos && used + k < limit;
         k = text.find(' ', k + 1))
        split = k;
    if (split == npos) {
        // No space fits, so the whole text moves to a new line, which needs its own colour code.
        lore_set(at.page, ++at.line, "\377s" + std::string(text));
        return;
    }
    lore_append(at.page, at.line, text.substr(0, split));
    std::string_view rest = text.substr(split);
    rest.remove_prefix(std::min(rest.find_first_not_of(' '), rest.size()));
    // The rest goes into one line without another split; lore_set cuts it at the page's length
    // limit.
    lore_set(at.page, ++at.line, "\377s" + std::string(rest));
}

// From column 70, "FEARLESS HOLD_LIFE " writes "FEARLESS " and reaches column 79; "HOLD_LIFE "
// does not fit there, so it goes to column 2 of the next row and leaves x at 12. The fit tests
// count colour-code bytes, while x advances by visible characters only.
void lay_out_on_screen(LoreCursor& at, std::string_view text, int (*hidden)(std::string_view),
                       void (*on_break)(LoreCursor&),
                       void (*on_piece)(LoreCursor&, std::string_view)) {
    const auto visible = [&](std::string_view piece) { return length_of(piece) - hidden(piece); };
    while (!text.empty()) {
        if (at.x + length_of(text) <= LAST_COLUMN) {
            Term_putstr(at.x, FIRST_ROW + at.row, WHOLE_TEXT, TERM_SLATE, text);
            on_piece(at, text);
            at.x += visible(text);
            return;
        }
        const std::size_t space = text.find(' ');
        if (space == npos || at.x + static_cast<int>(space) > LAST_COLUMN) {
            // Called before the row and column change, so the callback still sees the cursor at
            // the old place.
            on_break(at);
            Term_putstr(WRAP_COLUMN, FIRST_ROW + 1 + at.row, WHOLE_TEXT, TERM_SLATE, text);
            on_piece(at, text);
            at.x = WRAP_COLUMN + visible(text);
            ++at.row;
            return;
        }
        const std::string_view word = text.substr(0, space + 1);
        Term_putstr(at.x, FIRST_ROW + at.row, WHOLE_TEXT, TERM_SLATE, word);
        on_piece(at, word);
        at.x += visible(word);
        text.remove_prefix(word.size());
        text.remove_prefix(std::min(text.find_first_not_of(' '), text.size()));
    }
}

LoreMatchPage lore_match_page(const std::vector<int>& all, int page, int rows) {
    // A page past the end is clamped to an empty one. With 45 matches and 17 rows, page 2 starts
    // at 34, shows 11 and reports no more.
    const int first = std::min<int>(page * rows, static_cast<int>(all.size()));
    return {std::vector<int>(all.begin() + first,
                             all.begin() + std::min<int>(first + rows, std::ssize(all))),
            std::ssize(all) > first + rows};
}
