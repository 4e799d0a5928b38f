// The terminal's life cycle, and writing to it.

#include "common/term.h"

#include "common/text.h"
#include "common/upcalls.h"

#include <algorithm>
#include <climits>

namespace {

void resize_grid(term_screen& grid, int w, int h) {
    std::vector<Cell> cells(static_cast<std::size_t>(w) * h);
    // A grid stores no height, so it is worked out from the cell count; a grid never sized has w
    // 0, which must not be a divisor. The rows are copied before grid.w changes, as at() finds the
    // old cells with it.
    const int old_h = grid.w > 0 ? static_cast<int>(grid.cells.size()) / grid.w : 0;
    for (int y = 0; y < std::min(h, old_h); ++y)
        std::copy_n(&grid.at(0, y), std::min(w, grid.w), &cells[y * w]);

    grid.cells = std::move(cells);
    grid.w = w;
    if (grid.cx >= w || grid.cy >= h) grid.cursor_off = true;
}

void Term_resize_grids(term_type& term, int w, int h) {
    resize_grid(term.shown, w, h);
    resize_grid(term.screen, w, h);
    for (term_screen& grid : term.saved) resize_grid(grid, w, h);
    term.w = w;
    term.h = h;
    term.mark_all_dirty();
    term.full_redraw = true;
}

void set_cell(term_type& term, int x, int y, Cell cell) {
    Cell& old = term.screen.at(x, y);
    if (old == cell) return;
    old = cell;
    term.mark_dirty(y, x, x);
}

/// How many cells from (x, y) rightwards an open list leaves uncovered. Only over the game screen
/// itself: a list opened over a menu leaves the menu uncovered, not saved slot 0.
int uncovered_cells(int x, int y) {
    if (screen_save_depth != 1 || special_file_open) return 0;
    if (save_mirror_row != NO_MIRROR && y >= save_mirror_row) return INT_MAX;
    // Counts the column itself: with save_mirror_col 20, a text at x = 5 has 16 uncovered cells,
    // columns 5 to 20.
    if (save_mirror_col != NO_MIRROR && x <= save_mirror_col) return save_mirror_col - x + 1;
    return 0;
}

/// Sends drawing to whichever of the game screen and the menu's is not being drawn on.
struct OtherScreen : Pinned {
    OtherScreen() { Term_swap_saved_screen(0); }
    ~OtherScreen() { Term_swap_saved_screen(0); }
};

int put_coloured(int x, int y, int n, Attr attr, std::string_view text) {
    if (const int result = Term_gotoxy(x, y)) return result;

    const auto add = [&](std::string_view run) {
        run = run.substr(0, n);
        n -= length_of(run);
        return Term_addstr(WHOLE_TEXT, attr, run);
    };

    // Only one earlier colour is remembered. Starting from A, codes for B and then C leave B here,
    // so '-' or '.' returns to B, and a second one stays at B.
    Attr previous = attr;
    while (!text.empty() && n > 0) {
        const std::size_t code = std::min(text.find(COLOUR_CODE), text.size());
        // A result other than 0 means that the right edge is reached, where further writes would
        // be refused, so the rest of the text is dropped.
        if (const int result = add(text.substr(0, code))) return result;

        const char letter = char_at(text, code + 1);
        text = slice(text, code + 2);
        // A letter that is no code is written without the code character before it, and a doubled
        // code character writes one brace.
        if (const int colour = colour_letter_to_attr(letter); colour >= 0)
            previous = std::exchange(attr, colour);
        else if (letter == '-' || letter == '.') attr = previous;
        else if (const int result = add(letter == COLOUR_CODE ? "{" : std::string_view(&letter, 1)))
            return result;
    }
    return 0;
}

} // namespace

void term_hooks::fill_empty_slots() {
    static const term_hooks defaults;
    const auto fill = [](auto& slot, auto fallback) {
        if (!slot) slot = fallback;
    };
    fill(init_hook, defaults.init_hook);
    fill(shutdown_hook, defaults.shutdown_hook);
    fill(user_hook, defaults.user_hook);
    fill(action_hook, defaults.action_hook);
    fill(cursor_hook, defaults.cursor_hook);
    fill(wipe_hook, defaults.wipe_hook);
    fill(tile_hook, defaults.tile_hook);
    fill(text_hook, defaults.text_hook);
}

// An empty range is replaced, not widened: its 1 and 0 would turn an included 5 to 5 into 1 to 5.
void DirtyRange::include(int from, int to) {
    *this = empty() ? DirtyRange{from, to} : DirtyRange{std::min(first, from), std::max(last, to)};
}

void term_type::mark_dirty(int y, int x1, int x2) {
    dirty_rows.include(y, y);
    dirty_columns[y].include(x1, x2);
}

void term_type::mark_all_dirty() {
    dirty_rows = {0, h - 1};
    dirty_columns.assign(h, {0, w - 1});
}

void term_setup(term_type& term, int w, int h) {
    // Clears the hooks, flags and data too, so they have to be set after this call.
    term = {};
    Term_resize_grids(term, w, h);
}

void term_destroy(term_type& term) {
    // The hook may be null until the slots are filled. It runs only for a terminal that init_hook
    // has seen, and the reset at the end clears `initialised`, so a second call does not run it
    // again.
    term.fill_empty_slots();
    if (term.initialised) term.shutdown_hook(term);
    if (active_term == &term) active_term = nullptr;
    term = {};
}

int Term_activate(term_type* term) {
    if (term == active_term) return 1;
    // Reaches the terminal that is losing the role, as active_term still names it; the call with 1
    // below reaches the new one. With no terminal active, Term_action() only answers -1.
    Term_action(TERM_ACTION_ACTIVATE, 0);

    if (term) term->fill_empty_slots();
    if (term && !term->initialised) {
        term->init_hook(*term);
        term->initialised = term->on_screen = true;
    }
    active_term = term;
    Term_action(TERM_ACTION_ACTIVATE, 1);
    return 0;
}

int Term_resize(int w, int h) {
    if (w <= 0 || h <= 0 || (w == active_term->w && h == active_term->h)) return 1;
    Term_resize_grids(*active_term, w, h);
    return 0;
}

int Term_action(TermAction action, int value) {
    if (!active_term) return -1;
    active_term->fill_empty_slots();
    return active_term->action_hook(action, value);
}

int Term_user_action(int n) {
    return active_term ? active_term->user_hook(n) : -1;
}

int Term_gotoxy(int x, int y) {
    if (!active_term->holds(x, y)) return TERM_OUTSIDE;
    term_screen& screen = active_term->screen;
    screen.cx = x;
    screen.cy = y;
    screen.cursor_off = false;
    return 0;
}

int Term_set_cursor(bool visible) {
    return std::exchange(active_term->screen.cursor_visible, visible) == visible ? 1 : 0;
}

void Term_park_cursor() {
    active_term->screen.cursor_off = true;
    active_term->screen.cx = active_term->w;
}

int Term_draw(int x, int y, Attr attr, char32_t ch) {
    term_type& term = *active_term;
    if (!term.holds(x, y)) return TERM_OUTSIDE;
    if (ch == 0) return TERM_NO_CHARACTER;

    if (!store_screen_open && uncovered_cells(x, y) > 0) {
        const OtherScreen other_screen;
        set_cell(term, x, y, {attr, ch});
    }
    set_cell(term, x, y, {attr, ch});
    return 0;
}

int Term_addch(Attr attr, char ch) {
    if (active_term->screen.cursor_off) return TERM_OUTSIDE;
    if (ch == 0) return TERM_NO_CHARACTER;
    return Term_addstr(1, attr, {&ch, 1});
}

int Term_putch(int x, int y, Attr attr, char ch) {
    if (const int result = Term_gotoxy(x, y)) return result;
    return Term_addch(attr, ch);
}

int Term_addstr(int n, Attr attr, std::string_view text) {
    term_type& term = *active_term;
    term_screen& screen = term.screen;
    if (screen.cursor_off) return TERM_OUTSIDE;

    const int room = term.w - screen.cx;
    text = text.substr(0, n < 0 ? room : std::min(n, room));
    text = text.substr(0, text.find('\0'));
    for (const char ch : text) set_cell(term, screen.cx++, screen.cy, {attr, ch});

    // On a row of 80, "abc" at column 78 writes two cells, moves cx to 80, turns the cursor off
    // and answers 2. Writes at the cursor are then refused until it is placed again.
    screen.cursor_off = screen.cx == term.w;
    return screen.cursor_off ? length_of(text) : 0;
}

int Term_putstr(int x, int y, int n, Attr attr, std::string_view text) {
    // Must come before the std::min() below, which would choose -1 over the uncovered cells and so
    // write nothing.
    if (n < 0) n = INT_MAX;
    if (!active_term->holds(x, y)) return TERM_OUTSIDE;

    // The cursor guard is made after the swap and destroyed before the swap back, so it saves and
    // restores the cursor of the same screen. The answer of this first write is dropped; the
    // caller gets that of the second.
    if (const int uncovered = uncovered_cells(x, y)) {
        const OtherScreen other_screen;
        // That screen may be the visible one, where a prompt has the cursor.
        const KeepCursor cursor;
        put_coloured(x, y, std::min(n, uncovered), attr, text);
    }
    return Term_putstr_unmirrored(x, y, n, attr, text);
}

int Term_putstr_unmirrored(int x, int y, int n, Attr attr, std::string_view text) {
    if (!active_term->holds(x, y)) return TERM_OUTSIDE;
    return put_coloured(x, y, n < 0 ? INT_MAX : n, attr, text);
}

int Term_erase(int x, int y, int n) {
    if (const int result = Term_gotoxy(x, y)) return result;
    term_type& term = *active_term;
    for (int i = 0; i < std::min(n, term.w - x); ++i) set_cell(term, x + i, y, term.blank());
    return 0;
}

int Term_clear() {
    upcalls.end_palette_effects();

    term_type& term = *active_term;
    std::fill(term.screen.cells.begin(), term.screen.cells.end(), term.blank());
    Term_gotoxy(0, 0);
    // The fill bypasses set_cell(), so the dirty ranges have to be set here. Without full_redraw,
    // painting still compares the cells with `shown` and paints only those that differ.
    term.mark_all_dirty();
    if (!term.clear_without_full_redraw) term.full_redraw = true;
    return 0;
}

KeepCursor::KeepCursor() : position_(Term_get_cursor_pos()), off_(active_term->screen.cursor_off) {}

KeepCursor::~KeepCursor() {
    term_screen& screen = active_term->screen;
    screen.cx = position_.x;
    screen.cy = position_.y;
    // The grid may have shrunk meanwhile, and a cursor outside it must stay off, because
    // Term_addstr() checks only cursor_off before it writes.
    screen.cursor_off = off_ || !active_term->holds(position_.x, position_.y);
}

std::optional<Cell> Term_get_cell(int x, int y) {
    if (!active_term->holds(x, y)) return std::nullopt;
    return active_term->screen.at(x, y);
}
