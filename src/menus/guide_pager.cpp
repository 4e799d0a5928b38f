/*
 * Does the work the two pagers have in common and keeps no text or position of its own: the caller
 * owns the top line and gets it back moved and clamped. Matches are marked in two steps.
 * text_occurrences() or regex_occurrences() return ranges counted in a line stripped of colour
 * codes, and mark_ranges() carries them over to the coloured line. The prompts and the item
 * question work through shared globals such as menu_active and item_tester_hook.
 */
#include "menus/guide_pager.h"

#include "common/coloured_text.h"
#include "common/colours.h"
#include "common/scope.h"
#include "common/term.h"
#include "common/text.h"
#include "net/send.h"
#include "state/windows.h"
#include "ui/item_choice.h"
#include "ui/item_commands.h"
#include "ui/key_reader.h"
#include "ui/line_editor.h"

#include <algorithm>

namespace {
constexpr int BIG_MAP_FROM = 23;
constexpr PagerGeometry NORMAL_PAGE{20, 23};
constexpr PagerGeometry BIG_PAGE{42, 45};
constexpr int FULL_WIDTH = 80;
constexpr int HELP_BACK_ROW = 23;
constexpr int HELP_BACK_COLUMN = 25;
constexpr int HELP_TITLE_COLUMN = 23;
} // namespace

PagerGeometry pager_geometry() {
    return map_view_rows < BIG_MAP_FROM ? NORMAL_PAGE : BIG_PAGE;
}

bool pager_navigate(Key key, int& top, int last, int page_rows, bool half) {
    const int last_top = last - page_rows;
    const int step = half ? page_rows / 2 : page_rows;
    switch (key) {
    case KEY_ENTER:
    case '\n':
    case '2': top = top + 1 > last_top ? 0 : top + 1; break;
    case KEY_BACKSPACE:
    case '8':
    case KEY_DELETE: top = top - 1 < 0 ? last_top + 1 : top - 1; break;
    case ' ':
    case 'n':
    case '3': top = top >= last_top ? 0 : std::min(top + step, last_top); break;
    case 'p':
    case '9': top = top == 0 ? last_top + 1 : top - step; break;
    case '7': top = 0; break;
    case '1': top = last_top + 1; break;
    default: return false;
    }
    top = std::max(top, 0);
    return true;
}

int pager_line_jump(int number, int last, int page_rows) {
    // Lines count from 0 here, so a typed 1 leads to 0. The bound of 0 is applied last, so a text
    // shorter than a page gives 0 and not a negative line.
    return std::max(std::min(number - 1, last - page_rows), 0);
}

bool legend_prompt(int row, std::string_view prompt, std::string& buffer, int length) {
    Term_erase(0, row, FULL_WIDTH);
    Term_putstr(0, row, WHOLE_TEXT, TERM_YELLOW, prompt);
    Term_gotoxy(length_of(prompt), row);
    const ScopedValue<bool> menu(menu_active, true);
    return input_line(buffer, length, INPUT_PLAIN);
}

void show_pager_help(std::string_view title, std::string_view legend_intro,
                     void (*draw_legend)(int row), const std::vector<std::string_view>& lines) {
    Term_clear();
    Term_putstr(HELP_TITLE_COLUMN, 0, WHOLE_TEXT, TERM_L_BLUE, title);
    Term_putstr(0, 1, WHOLE_TEXT, TERM_WHITE, legend_intro);
    draw_legend(2);
    for (int i = 0; i < std::ssize(lines); ++i)
        Term_putstr(0, 3 + i, WHOLE_TEXT, TERM_WHITE, lines[i]);
    Term_putstr(HELP_BACK_COLUMN, HELP_BACK_ROW, WHOLE_TEXT, TERM_L_BLUE,
                "(Press any key to go back)");
    Term_park_cursor();
    while (read_key() == 0) {
    }
}

std::vector<TextRange> text_occurrences(std::string_view plain, std::string_view text) {
    std::vector<TextRange> ranges;
    if (text.empty()) return ranges;
    // Moves on by one character even after a match, so overlapping ones are found: "aa" in "aaa"
    // gives [0,2) and [1,3).
    for (std::size_t at = 0; at < plain.size(); ++at)
        if (starts_with_nocase(plain.substr(at), text)) ranges.push_back({at, at + text.size()});
    return ranges;
}

std::vector<TextRange> regex_occurrences(std::string_view plain, const Regex& regex,
                                         bool anchored) {
    std::vector<TextRange> ranges;
    for (std::size_t from = 0; from < plain.size();) {
        const std::optional<Regex::Match> match = regex.search(plain.substr(from));
        if (!match || match->length == 0) break;
        ranges.push_back({from + match->start, from + match->start + match->length});
        // The next search would begin on a shortened text, where '^' would match again in
        // mid-line.
        if (anchored) break;
        from += match->start + 1;
    }
    return ranges;
}

std::string mark_ranges(std::string_view line, std::vector<TextRange> ranges, std::string_view open,
                        std::string_view close) {
    if (ranges.empty()) return std::string(line);
    std::ranges::sort(ranges, {}, &TextRange::start);
    std::vector<TextRange> merged;
    for (const TextRange& r : ranges) {
        // Touching ranges join too: [2,5) and [5,7) become [2,7). A close and the next open
        // therefore never fall on the same character.
        if (!merged.empty() && r.start <= merged.back().end)
            merged.back().end = std::max(merged.back().end, r.end);
        else merged.push_back(r);
    }

    std::string marked;
    std::size_t plain_at = 0;
    auto next = merged.begin();
    bool inside = false;
    // Runs one step past the last character so that a range ending there is still closed.
    for (std::size_t i = 0; i <= line.size(); ++i) {
        if (i < line.size() && line[i] == COLOUR_CODE) {
            // The code and its colour letter are copied as a pair and not counted in plain_at,
            // which keeps plain_at in step with the ranges.
            marked += line.substr(i, 2);
            ++i;
            continue;
        }
        if (inside && plain_at == next->end) {
            marked += close;
            inside = false;
            ++next;
        }
        if (!inside && next != merged.end() && plain_at == next->start && i < line.size()) {
            marked += open;
            inside = true;
        }
        if (i == line.size()) break;
        marked += line[i];
        ++plain_at;
    }
    // Reached with a range open when it extends past the line's end, or when a lone colour code
    // ends the line and the final step is skipped.
    if (inside) marked += close;
    return marked;
}

void uninscribe_an_item() {
    constexpr int ITEM_MODE = USE_EQUIP | USE_INVEN | USE_NAME;
    item_tester_hook = nullptr;
    item_name_prompt = "Item name? ";
    item_name_hook = get_item_by_name;
    int item = -1;
    if (c_get_item(item, "Uninscribe what? ", ITEM_MODE)) Send_uninscribe(item);
}

bool handle_inscription_key(Key key) {
    if (key == '{') cmd_inscribe_any();
    else if (key == '}') uninscribe_an_item();
    else return false;
    return true;
}
