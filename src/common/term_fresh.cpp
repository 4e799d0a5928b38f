// Painting a terminal: only the cells that have changed, in runs of one colour.

#include "common/term.h"

#include <algorithm>
#include <string>

namespace {

/// The byte that a text hook paints for a cell.
char text_byte(char32_t ch) {
    // Keeps the low eight bits: tile 321 comes out as byte 65 when it is painted as text.
    return static_cast<char>(ch & 0xFF);
}

/// Paints a cell as it was, to take a drawn cursor off it.
void repaint_cell(const term_type& term, int x, int y) {
    if (!term.holds(x, y)) return;
    // Taken from `shown`, not `screen`: a changed cell is painted later by paint_row(), which
    // finds it by comparing the two.
    const Cell cell = term.shown.at(x, y);
    if (term.paints_as_tile(cell)) term.tile_hook(x, y, cell.attr, cell.ch);
    else if (cell.attr != TERM_DARK || term.text_for_blanks) {
        const char byte = text_byte(cell.ch);
        term.text_hook(x, y, cell.attr, std::string_view(&byte, 1));
    } else term.wipe_hook(x, y, 1);
}

bool shows_cursor(const term_type& term, const term_screen& grid) {
    return !grid.cursor_off && grid.cursor_visible && term.holds(grid.cx, grid.cy);
}

void take_cursor_away(term_type& term) {
    const term_screen& now = term.screen;
    const term_screen& before = term.shown;
    if (!term.drawn_cursor) {
        if (!shows_cursor(term, now)) term.action_hook(TERM_ACTION_CURSOR, 0);
        return;
    }
    // A drawn cursor that stays visible in its place needs no erasing, as put_cursor() paints it
    // again.
    const bool moved = now.cx != before.cx || now.cy != before.cy;
    if (shows_cursor(term, before) && (!shows_cursor(term, now) || moved))
        repaint_cell(term, before.cx, before.cy);
}

void put_cursor(term_type& term) {
    const term_screen& now = term.screen;
    if (term.drawn_cursor) {
        if (!now.cursor_off && now.cursor_visible) term.cursor_hook(now.cx, now.cy);
        return;
    }
    // cx may be w here, one past the grid, so the window's cursor goes to the last column and is
    // not turned on.
    if (now.cursor_off) {
        term.cursor_hook(term.w - 1, now.cy);
        return;
    }
    term.cursor_hook(now.cx, now.cy);
    if (now.cursor_visible) term.action_hook(TERM_ACTION_CURSOR, 1);
}

void start_over(term_type& term) {
    term.action_hook(TERM_ACTION_CLEAR, 0);
    // Matches the window just cleared, so paint_row() skips the cells that are to be blank and
    // paints the rest.
    std::fill(term.shown.cells.begin(), term.shown.cells.end(), term.blank());
    term.shown.cx = term.shown.cy = 0;
    term.shown.cursor_off = term.shown.cursor_visible = false;
    term.mark_all_dirty();
    term.full_redraw = false;
}

/// Changed cells of one colour side by side, waiting to be painted together.
class Run {
public:
    Run(const term_type& term, int y) : term_(term), y_(y), attr_(term.blank_attr) {}

    // The run keeps only its first column, so the caller must flush() before it skips a cell.
    void add(int x, Cell cell) {
        if (cell.attr != attr_) {
            flush();
            attr_ = cell.attr;
        }
        if (text_.empty()) start_ = x;
        text_ += text_byte(cell.ch);
    }

    void flush() {
        if (text_.empty()) return;
        if (attr_ == TERM_DARK && !term_.text_for_blanks)
            term_.wipe_hook(start_, y_, static_cast<int>(text_.size()));
        else term_.text_hook(start_, y_, attr_, text_);
        text_.clear();
    }

private:
    const term_type& term_;
    int y_;
    Attr attr_;
    int start_ = 0;
    std::string text_;
};

void paint_row(term_type& term, int y, int x1, int x2) {
    Run run(term, y);
    for (int x = x1; x <= x2; ++x) {
        const Cell wanted = term.screen.at(x, y);
        Cell& shown = term.shown.at(x, y);
        const bool changed = shown != wanted;
        shown = wanted;

        // An unchanged cell splits a run: with columns 3 to 5 and 7 changed in one colour, the
        // hook gets three cells at 3 and then one at 7.
        if (!changed) run.flush();
        else if (term.all_cells_as_tiles || (term.high_chars_as_tiles && wanted.ch >= FIRST_TILE)) {
            run.flush();
            term.tile_hook(x, y, wanted.attr, wanted.ch);
        } else run.add(x, wanted);
    }
    run.flush();
}

void paint_dirty_rows(term_type& term) {
    if (term.dirty_rows.empty()) return;
    if (term.skip_last_cell && term.dirty_rows.last >= term.h - 1) {
        DirtyRange& last_row = term.dirty_columns[term.h - 1];
        // With w 80 the last column painted is 78. A range holding only column 79 becomes 79 to
        // 78, which counts as empty.
        last_row.last = std::min(last_row.last, term.w - 2);
    }
    // The hooks may mark more rows while they paint.
    for (int y = term.dirty_rows.first; y <= term.dirty_rows.last && y < term.h; ++y) {
        DirtyRange& columns = term.dirty_columns[y];
        if (!columns.empty()) paint_row(term, y, columns.first, columns.last);
        columns = {};
        // Sent for each row from the first dirty one to the last, also for those between them with
        // no dirty columns.
        if (!term.no_row_action) term.action_hook(TERM_ACTION_ROW_DONE, y);
    }
    term.dirty_rows = {};
}

} // namespace

int Term_fresh() {
    term_type& term = *active_term;
    if (!term.on_screen) return 1;

    term.fill_empty_slots();
    // Needs the old cells and cursor in `shown`, so it comes before start_over() and
    // paint_dirty_rows() overwrite them. put_cursor() comes after the rows, so that none is
    // painted over the cursor.
    take_cursor_away(term);
    if (term.full_redraw) start_over(term);
    paint_dirty_rows(term);
    put_cursor(term);

    term_screen& shown = term.shown;
    shown.cursor_off = term.screen.cursor_off;
    shown.cursor_visible = term.screen.cursor_visible;
    shown.cx = term.screen.cx;
    shown.cy = term.screen.cy;
    term.action_hook(TERM_ACTION_FRESH_DONE, 0);
    return 0;
}

int Term_redraw() {
    // Stays set while the terminal is not on screen, so the redraw then happens at the first
    // Term_fresh() that paints.
    active_term->full_redraw = true;
    Term_fresh();
    return 0;
}

int Term_redraw_rect(int x1, int y1, int x2, int y2) {
    term_type& term = *active_term;
    x1 = std::max(x1, 0);
    y1 = std::max(y1, 0);
    x2 = std::min(x2, term.w - 1);
    y2 = std::min(y2, term.h - 1);
    if (x1 > x2 || y1 > y2) return 1;

    // Widened, not replaced: other cells of these rows may be waiting to be painted too.
    for (int y = y1; y <= y2; ++y) {
        term.mark_dirty(y, x1, x2);
        // Term_draw() refuses character 0 and Term_addstr() stops before one, so a 0 here differs
        // from whatever they wrote, and paint_row() takes the cell for changed.
        for (int x = x1; x <= x2; ++x) term.shown.at(x, y).ch = 0;
    }
    Term_fresh();
    return 0;
}
