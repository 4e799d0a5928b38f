/*
 * Shows one page of the option table and lets the player move through it and set, clear or flip
 * its entries. An editor object collects the table rows that belong to the page, then draws
 * everything and handles one key in turn until a key asks to leave. Changes take effect at the key
 * press, so ESC accepts them and there is nothing to undo. The cursor is remembered per page and
 * also carries the position that a search wants to open at.
 */
#include "ui/option_pages.h"

#include "common/format.h"
#include "common/term.h"
#include "state/options.h"
#include "ui/key_reader.h"
#include "ui/menu.h"
#include "ui/option_effects.h"
#include "ui/screenshot.h"

#include <vector>

namespace {

constexpr int MAX_PAGE_ROWS = 24;
constexpr int FIRST_ROW = 2;
// The description is padded to 49 columns and so fills columns 0 to 48, the colon stands in 49,
// and the cursor rests on the blank in 50, just before "yes" or "no".
constexpr int VALUE_COLUMN = 50;

enum class Leave { stay, done, next_match };

// The result holds row numbers of the whole table, in table order. An entry without a description
// ends the table, and rows beyond the page's limit are left out.
std::vector<int> rows_of_page(int page) {
    std::vector<int> rows;
    for (int row = 0; option_table[row].description && rows.size() < MAX_PAGE_ROWS; ++row)
        if (option_table[row].page == page && option_table[row].shown) rows.push_back(row);
    return rows;
}

class PageEditor {
public:
    PageEditor(int page, std::string_view title, bool searching)
        : page_(page), title_(title), searching_(searching), rows_(rows_of_page(page)),
          cursor_(option_page_cursor[page]) {
        // The remembered position may lie beyond the rows that are shown now; the page then opens
        // at its first row.
        if (cursor_ >= static_cast<int>(rows_.size())) cursor_ = 0;
    }

    Leave run() {
        Term_clear();
        for (;;) {
            draw();
            Term_gotoxy(VALUE_COLUMN, FIRST_ROW + cursor_);
            if (const Leave leave = act(read_key()); leave != Leave::stay) {
                // Saved for both ways of leaving, so a search that moves on also leaves the cursor
                // remembered.
                option_page_cursor[page_] = cursor_;
                return leave;
            }
        }
    }
    int cursor() const { return cursor_; }

private:
    void draw() const {
        const std::string header =
            searching_ ? format_str<std::string_view>(
                             "%s (\377yy\377w/\377yn\377w/\377yLeft\377w/\377yRight\377w set, "
                             "\377yt\377w/\377yA\377w-\377yZ\377w toggle, \377y/\377w next, "
                             "\377yESC\377w accept)",
                             title_)
                       : format_str<std::string_view>(
                             "%s (\377yUp/Down\377w, \377yy\377w/\377yn\377w/\377yLeft\377w/"
                             "\377yRight\377w set, \377yt\377w/\377yA\377w-\377yZ\377w toggle, "
                             "\377yESC\377w accept)",
                             title_);
        Term_erase(0, 0, REST_OF_ROW);
        Term_putstr(0, 0, WHOLE_TEXT, TERM_WHITE, header);
        for (int j = 0; j < static_cast<int>(rows_.size()); ++j) {
            const option_entry& option = option_table[rows_[j]];
            const std::string line = format_str<const char*, const char*, const char*>(
                "%-49s: %s  (%s)", option.description, *option.variable ? "yes" : "no ",
                option.name);
            Term_erase(0, FIRST_ROW + j, REST_OF_ROW);
            Term_putstr(0, FIRST_ROW + j, WHOLE_TEXT, j == cursor_ ? TERM_L_BLUE : TERM_WHITE,
                        line);
        }
    }

    int last() const { return static_cast<int>(rows_.size()) - 1; }
    // Wraps from the last row to the first.
    void down() { cursor_ = cursor_ == last() ? 0 : cursor_ + 1; }

    // Turns a position on the page into a table row. Going through change_option() makes the
    // option's immediate effects run too.
    void set(int entry, bool on) { change_option(rows_[entry], on, true); }

    Leave act(Key key) {
        switch (key) {
        case '\r':
        case '\n':
        case ' ':
        case '+':
        case '2':
        case 'j': down(); return Leave::stay;
        case '\b':
        case '-':
        case '8':
        case 'k': cursor_ = cursor_ == 0 ? last() : cursor_ - 1; return Leave::stay;
        case 'y':
        case '6':
        case 'l':
        // Setting or clearing also moves on, so repeated presses work down the page.
        case 's': set(cursor_, true), down(); return Leave::stay;
        case 'n':
        case '4':
        case 'h':
        case 'u': set(cursor_, false), down(); return Leave::stay;
        case 't':
        case '5':
        case 'w': set(cursor_, !*option_table[rows_[cursor_]].variable), down(); return Leave::stay;
        case ESCAPE:
        case ctrl('Q'): return Leave::done;
        case '/': return Leave::next_match;
        case ':':
        case ctrl('T'): handle_common_menu_key(key, SHOT_FULL_MENU); return Leave::stay;
        default:
            // Capitals pick a row directly, so they do not clash with the lower-case commands. On
            // a page of 5 rows last() is 4 and 'A' to 'E' are accepted. The cursor stays on the
            // chosen row instead of moving down as after 't'.
            if (key >= 'A' && key <= 'A' + last()) {
                cursor_ = key - 'A';
                set(cursor_, !*option_table[rows_[cursor_]].variable);
                return Leave::stay;
            }
            sound_bell();
            return Leave::stay;
        }
    }

    int page_;
    std::string_view title_;
    bool searching_;
    std::vector<int> rows_;
    int cursor_;
};

} // namespace

int options_page_menu(int page, std::string_view title) {
    PageEditor editor(page, title, false);
    // How the player left is dropped here, so '/' closes the page just as ESC does.
    editor.run();
    return editor.cursor();
}

bool options_page_menu_at(int page, std::string_view title, int position) {
    // Stored before the editor is built, because its constructor takes the starting cursor from
    // this array.
    if (position != -1) option_page_cursor[page] = position;
    PageEditor editor(page, title, position != -1);
    return editor.run() == Leave::next_match;
}
