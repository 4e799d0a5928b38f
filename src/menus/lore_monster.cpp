/*
 * Searches the monster races by name, number, symbol and colour, or level range, and shows a
 * race's description. The first character of the search text picks the kind of search, and it also
 * decides how typed keys are stored and whether some digits type or move through the list, so
 * matching and typing have to agree on it. Matches are rows of monster_race_list, while the info
 * file and the player's character mappings go by the race's own index. Opening a match hands two
 * readers to the shared view, which refills the page for pasting.
 */
#include "menus/lore_monster.h"

#include "common/checked.h"
#include "common/format.h"
#include "common/term.h"
#include "common/text.h"
#include "menus/lore_layout.h"
#include "menus/lore_search.h"
#include "state/info_lists.h"
#include "ui/pref_file.h"
#include "ui/text_output.h"

#include <algorithm>

namespace {

constexpr std::string_view TITLE = "*** Monster Lore ***";
constexpr int LIST_TOP = 5;
constexpr int TEXT_COLUMN = 53;
constexpr std::size_t TEXT_MAX = 20;
constexpr std::size_t LEVEL_DIGITS_TYPED = 7;
constexpr int LEVEL_UNBOUNDED = 999;

/// The character that the player's pref files give the race, 0 when none.
char32_t mapped_char(int index) {
    // Widened to 64 bits before the addition, so that the sum cannot overflow an int.
    return element_or(visual_maps.monster_char, std::int64_t{index} + RACE_ENTRY_OFFSET);
}

// These digits double as movement keys; 0, 1, 4, 5 and 6 are typed into any text.
bool is_navigation_digit(Key key) {
    return key == '8' || key == '2' || key == '9' || key == '3' || key == '7';
}

// Best matches come first: for "WOLF" a race named just that, then the first whose name starts
// with it, then the others containing it in list order. The text must be in upper case already.
std::vector<int> name_matches(std::string_view text) {
    std::vector<int> rows;
    const int count = static_cast<int>(monster_race_list.size());
    std::optional<int> exact, prefix;
    // Every name starts with the empty text, so without this test the first race would count as a
    // prefix match.
    if (!text.empty()) {
        for (int r = 1; r < count; ++r) {
            const std::string name = to_upper(monster_race_list[r].name);
            if (!exact && name == text) exact = r;
            else if (!prefix && name.starts_with(text)) prefix = r;
        }
    }
    if (exact) rows.push_back(*exact);
    if (prefix) rows.push_back(*prefix);
    for (int r = 1; r < count; ++r) {
        // Skips rows with index 0 and the one or two rows already placed at the top.
        if (monster_race_list[r].index == 0 || std::ranges::find(rows, r) != rows.end()) continue;
        if (contains(to_upper(monster_race_list[r].name), text)) rows.push_back(r);
    }
    return rows;
}

// Gives row numbers in list order, leaving out row 0 and rows whose index is 0.
std::vector<int> matching_rows(auto test) {
    std::vector<int> rows;
    for (int r = 1; r < std::ssize(monster_race_list); ++r)
        if (monster_race_list[r].index != 0 && test(monster_race_list[r])) rows.push_back(r);
    return rows;
}

} // namespace

std::vector<int> monster_lore_matches(std::string_view text) {
    if (text.starts_with('#')) {
        const int wanted = leading_int(text.substr(1));
        // A '#' without a number lists nothing, where the artifact search would go on to compare
        // names.
        if (wanted == 0) return {};
        return matching_rows([&](const monster_race_entry& r) { return r.index == wanted; });
    }
    if (text.starts_with('!')) {
        const char symbol = char_at(text, 1), colour = char_at(text, 2);
        return matching_rows([&](const monster_race_entry& r) {
            if (r.symbol != symbol) return false;
            // With only the symbol typed, races of every colour match.
            if (colour == '\0') return true;
            if (colour == 'm') return r.any_colour;
            if (colour == 'M') return r.multi_colour;
            // A race flagged as any-colour or multi-coloured is found through 'm' or 'M' only,
            // even if its own colour letter is the one typed.
            return !r.any_colour && !r.multi_colour && r.colour == colour;
        });
    }
    if (text.starts_with('$')) {
        // "$10" means level 10 alone, "$10-20" both ends included, "$10-" 10 and up, and "$-20" 0
        // to 20, where the max removes a minus read as part of the number.
        const int low = std::max(leading_int(text.substr(1)), 0);
        const std::size_t dash = text.find('-');
        int high = low;
        if (dash != npos) {
            high = leading_int(text.substr(dash + 1));
            // A missing or zero upper number counts as an open end, which also keeps the list
            // filled while the range is still being typed.
            if (high == 0) high = LEVEL_UNBOUNDED;
        }
        return matching_rows(
            [&](const monster_race_entry& r) { return r.level >= low && r.level <= high; });
    }
    return name_matches(text);
}

void show_monster_lore_header(int index, const monster_race_entry& race, LorePage& lore_page,
                              bool paste) {
    const char32_t mapped = mapped_char(index);
    // The mapped character comes from the player's own pref files, so it is shown on the screen
    // beside the race's symbol but left out of a pasted header.
    const std::string header = mapped && !paste
                                   ? format_str("\377y%s (\377%c%c\377y/\377%c%c\377y, L%d, %d) ",
                                                race.name, race.colour, race.symbol, race.colour,
                                                static_cast<char>(mapped & 0xFF), race.level, index)
                                   : format_str("\377y%s (\377%c%c\377y, L%d, %d) ", race.name,
                                                race.colour, race.symbol, race.level, index);
    lore_set(lore_page, 0, header);
    // The first two bytes are the chat's colour code; the screen gets yellow from the attribute
    // instead.
    Term_putstr(5, 5, WHOLE_TEXT, TERM_YELLOW, slice(header, 2));
}

void show_monster_lore(int index, const monster_race_entry& race, LorePage& lore_page, bool paste) {
    const std::optional<std::vector<std::string>> entry = read_lore_entry("r_info.txt", index);
    // Checked before the header is written, so without an entry the page stays empty and there is
    // nothing to paste.
    if (!entry) return;
    show_monster_lore_header(index, race, lore_page, paste);

    // Unlike in the artifact lore, words of spaces alone are kept here, so double spaces reach the
    // chat.
    LoreChatLines chat(lore_page, false);
    int k = 0;
    for (const std::string& raw : *entry) {
        const std::optional<std::string_view> line = strip_lore_prefixes(raw);
        if (!line || !line->starts_with("D:")) continue;
        std::string text(line->substr(2));
        text.erase(text.find_last_not_of(' ') + 1);
        // Exactly one space is left at the end, so the last word of this D line does not run into
        // the first of the next.
        text += ' ';
        Term_putstr(1, 7 + k++, WHOLE_TEXT, TERM_UMBER, text);
        chat.add(text);
    }
}

namespace {

void draw_search(std::string_view text, const std::vector<int>& shown, int cursor) {
    draw_lore_title(TITLE);
    Term_putstr(TEXT_COLUMN, 2, WHOLE_TEXT, TERM_WHITE, std::string(32, ' '));
    Term_putstr(TEXT_COLUMN, 2, WHOLE_TEXT, TERM_L_GREEN, text);
    clear_rows_from(LIST_TOP);
    for (int p = 0; p < std::ssize(shown); ++p) {
        const monster_race_entry& r = monster_race_list[shown[p]];
        const bool at = p == cursor;
        // The colour letter that returns to the row's own colour after the symbol: 'y' for the row
        // at the cursor, 'u' for the others.
        const char marker = at ? 'y' : 'u';
        const char32_t mapped = mapped_char(r.index);
        // Both forms take the same width: symbol, slash and mapped character fill three columns,
        // and "%-3c" pads a lone symbol to three, so the names line up.
        const std::string row =
            mapped ? format_str("(%4d, L%-3d, \377%c%c\377%c/\377%c%c\377%c)  %s", r.index, r.level,
                                r.colour, r.symbol, marker, r.colour,
                                static_cast<char>(mapped & 0xFF), marker, r.name)
                   : format_str("(%4d, L%-3d, \377%c%-3c\377%c)  %s", r.index, r.level, r.colour,
                                r.symbol, marker, r.name);
        Term_putstr(5, LIST_TOP + p, WHOLE_TEXT, at ? TERM_YELLOW : TERM_UMBER, row);
    }
    Term_putstr(
        2, 23, WHOLE_TEXT, TERM_WHITE,
        text.empty()
            ? "Press ESC to exit, ENTER for lore/stats, Up/Down/PgUp/PgDn/Home to navigate"
            : "Press ESC to clear, ENTER for lore/stats, Up/Down/PgUp/PgDn/Home to navigate");
    Term_gotoxy(TEXT_COLUMN + length_of(text), 2);
    Term_park_cursor();
}

/// Whether a key is typed into the search text rather than moving through the list.
bool types_into(std::string_view text, Key key) {
    if (!is_printable(key)) return false;
    // A space cannot start a search text, but it can stand inside a name.
    if (key == ' ') return !text.empty();
    if (!is_navigation_digit(key)) return true;
    // A number needs all ten digits, so after '#' none of them moves through the list.
    if (text.starts_with('#')) return true;
    // "$LLL-LLL" has 8 characters, so digits type while there are 7 or fewer; after that the
    // movement digits move again.
    return text.starts_with('$') && text.size() <= LEVEL_DIGITS_TYPED;
}

void append_typed(std::string& text, Key key) {
    // On an empty text the key itself is the first character and sets the kind of search.
    const char first = text.empty() ? key : text[0];
    if (first == '!') {
        // Holds '!', the symbol and the colour, three characters at most. Case is kept because 'm'
        // and 'M' are different searches and symbols are compared exactly.
        if (text.size() <= 2) text += key;
    } else if (text.size() < TEXT_MAX) {
        // Upper case is needed because name_matches compares with upper-cased names.
        text += first == '$' ? key : to_upper(key);
    }
}

void draw_intro() {
    Term_clear();
    Term_putstr(2, 2, WHOLE_TEXT, TERM_WHITE, "Enter (partial) monster name to refine the search:");
    Term_putstr(2, 3, WHOLE_TEXT, TERM_WHITE,
                "Or #<index> or !<symbol><colour> (m=ANY, M=MULTI) or $LLL-LLL (level range).");
}

bool type_search(std::string& text, Key key, int& page) {
    if (!types_into(text, key)) return false;
    append_typed(text, key);
    // The new text may have fewer matches, so the list starts again at its first page. This
    // happens even if the text was full and the key changed nothing.
    page = 0;
    return true;
}

bool open_race(int match, bool& stats_mode) {
    const monster_race_entry& race = monster_race_list[match];
    // The paste flag is passed on because the header differs between screen and chat; the true
    // given to the view below makes it refill the page before pasting.
    const auto lore = [&](LorePage& p, bool paste) {
        show_monster_lore(race.index, race, p, paste);
    };
    const auto stats = [&](LorePage& p, bool paste) {
        show_monster_stats(race.index, race, p, paste);
    };
    return run_lore_view(TITLE, lore, stats, stats_mode, true);
}

} // namespace

void browse_monster_lore() {
    // type_search alone handles every kind of text here, so the second typing function stays null.
    run_lore_search(
        {monster_lore_matches, draw_search, draw_intro, type_search, nullptr, open_race});
}
