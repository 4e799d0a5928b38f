/*
 * Draws and reads the parts of the creation screen that its phases have in common. A phase writes
 * its choice into the summary column, shows text about an entry beside it, and takes its keys from
 * creation_key; common_phase_key then answers the shared ones. The auto_reincarnate flag ties
 * these calls together: while it is set, creation_key gives '#' without reading the keyboard,
 * until refuse_previous clears it. ChoiceGrid holds the highlight and turns keys into entry
 * numbers.
 */
#include "client/creation_screen.h"

#include "common/report.h"
#include "common/term.h"
#include "menus/guide.h"
#include "state/message_log.h"
#include "state/options.h"
#include "state/session.h"
#include "ui/key_reader.h"
#include "ui/line_editor.h"
#include "ui/macros.h"
#include "ui/messages.h"
#include "ui/pref_file.h"
#include "ui/prompts.h"
#include "ui/screenshot.h"

#include <algorithm>

void put_text(int row, int col, Attr attr, std::string_view text) {
    Term_putstr(col, row, WHOLE_TEXT, attr, text);
}

void erase_rows(int first, int last, int col) {
    for (int y = first; y <= last; ++y) Term_erase(col, y);
}

void show_choice(int row, std::string_view text) {
    constexpr std::string_view blank = "                    ";
    put_text(row, CHOICE_COL, TERM_WHITE, blank);
    put_text(row, CHOICE_COL, TERM_L_BLUE, text);
}

void show_prompt_line(int row, std::string_view text) {
    Term_erase(0, row);
    put_text(row, 0, TERM_SLATE, text);
}

void draw_side_column() {
    constexpr int col = 27;
    Term_putch(col, 3, TERM_FIRE, '^');
    Term_putch(col, 4, TERM_FIRE, '*');
    Term_putch(col, 5, TERM_EMBER, '#');
    for (int row = 6; row <= 9; ++row) Term_putch(col, row, TERM_UMBER, '|');
    Term_putch(col, 10, TERM_L_DARK, '~');
}

void blank_description_area() {
    erase_rows(DESCRIPTION_TOP, DESCRIPTION_TOP + DESCRIPTION_LINES - 1, DESCRIPTION_COL);
}

// Blanks the area first, so a number without an entry leaves it empty and a short text leaves no
// lines of a longer one behind. Lines past the twelfth are dropped.
void show_description(const std::vector<Description>& table, int number) {
    blank_description_area();
    if (number < 0 || number >= static_cast<int>(table.size())) return;
    const Description& lines = table[number];
    for (int i = 0; i < static_cast<int>(lines.size()) && i < DESCRIPTION_LINES; ++i)
        put_text(DESCRIPTION_TOP + i, DESCRIPTION_COL, TERM_L_UMBER, lines[i]);
}

Key creation_key() {
    if (auto_reincarnate) return '#';
    const Key key = read_key();
    if (key != '%') return key;
    // The flag outlives this call, so later calls return '#' at once as well.
    auto_reincarnate = true;
    return '#';
}

bool common_phase_key(Key key, std::string_view chapter, PhaseEnd& end) {
    if (key == 'Q' || key == ctrl('Q')) {
        quit_with_message();
        // If no quit was requested, `end` keeps the caller's value and the key still counts as
        // handled.
        if (quit_requested) end = PhaseEnd::quit;
        return true;
    }
    if (key == KEY_BACKSPACE) {
        end = PhaseEnd::back;
        return true;
    }
    if (key == '?') {
        browse_guide(3, 0, chapter);
        return true;
    }
    return false;
}

void refuse_previous(bool forget_previous) {
    auto_reincarnate = false;
    if (forget_previous) birth_choices.previous_known = false;
}

// ---- ChoiceGrid

void ChoiceGrid::draw() const {
    for (int i = 0; i < size(); ++i) {
        const int row = first_row + i / per_row;
        const int col = columns[i % per_row];
        Attr attr = i == highlighted ? TERM_YELLOW : TERM_WHITE;
        if (!allowed[i]) attr = TERM_L_DARK;
        std::string label = std::string(1, static_cast<char>('a' + i)) + ") " + names[i];
        put_text(row, col, attr, label);
    }
}

bool ChoiceGrid::any_allowed() const {
    return std::ranges::find(allowed, true) != allowed.end();
}

void ChoiceGrid::highlight_first_allowed() {
    const auto first = std::ranges::find(allowed, true);
    highlighted = first == allowed.end() ? 0 : static_cast<int>(first - allowed.begin());
}

bool ChoiceGrid::navigate(Key key) {
    const int n = size();
    if (n == 0 || !any_allowed()) return false;
    // Left and right run through the whole list and wrap. Up and down keep to their column: with
    // 13 entries, five to a row, down from 10 would be 15 and goes to 0, while up from 3 goes to
    // 8.
    const auto step = [this, n](int from, int direction) {
        if (direction == 1 || direction == -1) return (from + direction + n) % n;
        const int column = from % per_row;
        int to = from + direction;
        if (to >= n) return column;
        if (to < 0) {
            int last = column;
            while (last + per_row < n) last += per_row;
            return last;
        }
        return to;
    };
    int direction = 0;
    switch (key) {
    case '+':
    case '6': direction = 1; break;
    case '-':
    case '4': direction = -1; break;
    case '2':
    case '>': direction = per_row; break;
    case '8':
    case '<': direction = -per_row; break;
    default: return false;
    }
    int to = highlighted;
    // Steps over entries that are not allowed. The bound ends the search when a column holds none,
    // and the highlight then stays put.
    for (int tries = 0; tries < 2 * n; ++tries) {
        to = step(to, direction);
        if (allowed[to]) break;
    }
    if (allowed[to]) highlighted = to;
    return true;
}

// The `allowed` flags are not looked at here.
int ChoiceGrid::picked_by(Key key) const {
    if (is_enter(key)) return highlighted;
    const int index = static_cast<unsigned char>(key) - 'a';
    return key >= 'a' && index < size() ? index : -1;
}
