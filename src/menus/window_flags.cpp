/*
 * Lets the player edit, in a full-screen grid, the bit mask in `window_flags` that says what each
 * sub-window shows. A loop draws the grid, reads a key and offers it first to the editor, then to
 * cursor movement, then to the common menu keys. Edits go straight into the shared flags, so the
 * sub-windows follow while the menu is open and ESCAPE keeps the changes. On leaving, the flags
 * are compared with a copy taken at the start, and windows whose flags differ are cleared before
 * the redraw.
 */
#include "menus/window_flags.h"

#include "common/term.h"
#include "frontend/win/term_window.h"
#include "screens/subwindows.h"
#include "state/options.h"
#include "state/player.h"
#include "state/windows.h"
#include "ui/key_reader.h"
#include "ui/menu.h"

#include <array>

namespace {

constexpr int FIRST_SUB_WINDOW = 1, SUB_WINDOWS = MAX_WINDOWS - 1;
// A row number is also a bit number: 11 rows cover bits 0 to 10. `window_flag_names` needs an
// entry for each, and the mask of a take ends at the same bit.
constexpr int CONTENTS = 11;
constexpr int FIRST_CONTENT_ROW = 6;
/// The content bits whose windows are drawn again after an edit.
constexpr std::uint32_t REDRAWN_CONTENTS = 0x47F;
/// What a window gives up of its other contents when it takes one: every content but the first
/// ("Display inven/equip"). Bits past the named contents are left alone.
constexpr std::uint32_t DROPPED_BY_TAKE = 0x7FE;

int column_of(int window) {
    return 5 * window + 30;
}

struct FlagsEditor {
    int window = FIRST_SUB_WINDOW;
    int content = 0;

    Attr cursor_attr(bool on_cursor, Attr otherwise) const {
        return use_color && on_cursor ? TERM_L_BLUE : otherwise;
    }

    void draw() const {
        Term_putstr(0, 0, WHOLE_TEXT, TERM_WHITE,
                    "Window flags (<\377ydir\377w>, \377yt\377w (take), \377yy\377w (set), "
                    "\377yn\377w (clear), \377yENTER\377w (toggle), \377yESC\377w) ");
        Term_putstr(0, 2, WHOLE_TEXT, TERM_SLATE,
                    "-Contents to be displayed-                      -Window names-");
        for (int k = FIRST_SUB_WINDOW; k < MAX_WINDOWS; ++k) {
            const std::string& title = window_titles[k];
            // Centred on the window's column: a title of 10 characters for window 2 starts at 40 -
            // 5 = 35. Columns are only 5 apart, so neighbouring titles alternate between two rows.
            const int x = column_of(k) - static_cast<int>(title.size()) / 2;
            Term_putstr(x, k % 2 == 0 ? 4 : 5, WHOLE_TEXT, cursor_attr(k == window, TERM_WHITE),
                        title);
        }
        for (int l = 0; l < CONTENTS; ++l) {
            const int row = FIRST_CONTENT_ROW + l;
            const std::string_view name = window_flag_names[l];
            Term_putstr(0, row, WHOLE_TEXT, cursor_attr(l == content, TERM_WHITE),
                        name.empty() ? "\377D(Unused option)\377w" : name);
            for (int m = FIRST_SUB_WINDOW; m < MAX_WINDOWS; ++m) {
                const bool on = window_flags[m] & (1u << l);
                const bool cursor = l == content && m == window;
                if (on) Term_putch(column_of(m), row, TERM_L_GREEN, 'X');
                else Term_putch(column_of(m), row, cursor_attr(cursor, TERM_SLATE), '.');
            }
        }
        // An 'X' stays green under the cursor, so the terminal cursor is what marks such a cell.
        Term_gotoxy(column_of(window), FIRST_CONTENT_ROW + content);
    }

    // Wraps at both edges, with windows counted from 1: a step left from window 1 gives
    // (SUB_WINDOWS - 1) % SUB_WINDOWS + 1, the last window. Adding the count first keeps the
    // remainder from going negative.
    void move(Point step) {
        window = (window + step.x + SUB_WINDOWS - 1) % SUB_WINDOWS + 1;
        content = (content + step.y + CONTENTS) % CONTENTS;
    }

    /// False when the key changes no flag.
    bool edit(Key key) {
        const std::uint32_t bit = 1u << content;
        std::uint32_t& flags = window_flags[window];
        switch (key) {
        case KEY_ENTER: flags ^= bit; return true;
        case 'y':
        case 'Y': flags |= bit; return true;
        case 'n':
        case 'N': flags &= ~bit; return true;
        case 't':
        case 'T':
            // A take moves the content here from whichever windows had it. With content 3, flags
            // 0x803 become 0x801 and then 0x809.
            for (int m = FIRST_SUB_WINDOW; m < MAX_WINDOWS; ++m) window_flags[m] &= ~bit;
            flags = (flags & ~DROPPED_BY_TAKE) | bit;
            return true;
        default: return false;
        }
    }
};

void redraw_sub_windows() {
    player_ptr->window |= REDRAWN_CONTENTS;
    update_subwindows();
}

/// A window that no longer shows what it showed is cleared of it.
void clear_changed_windows(const std::array<std::uint32_t, MAX_WINDOWS>& before) {
    for (int n = 0; n < MAX_WINDOWS; ++n) {
        if (!window_terms[n] || window_flags[n] == before[n]) continue;
        // The caller's terminal is made active again afterwards, or later drawing would land in
        // the sub-window.
        term_type* const previous = active_term;
        Term_activate(window_terms[n]);
        Term_clear();
        Term_fresh();
        Term_activate(previous);
    }
}

} // namespace

void show_window_flag_changes(const std::array<std::uint32_t, MAX_WINDOWS>& before) {
    // Clearing comes first, since it would wipe contents just redrawn.
    clear_changed_windows(before);
    redraw_sub_windows();
    check_playerlist_window();
}

void window_flags_menu() {
    const std::array<std::uint32_t, MAX_WINDOWS> before = window_flags;
    FlagsEditor editor;
    Term_clear();
    for (;;) {
        editor.draw();
        const Key key = read_menu_key();
        if (key == ESCAPE) break;
        // The editing keys come first: the rogue-like keyset gives 'y' and 'n' directions too.
        if (editor.edit(key)) redraw_sub_windows();
        else if (const std::optional<Point> step = menu_direction(key)) editor.move(*step);
        else if (!handle_common_menu_key(key, 2)) sound_bell();
    }
    show_window_flag_changes(before);
}
