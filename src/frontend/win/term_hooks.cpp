/*
 * Carries out the terminal layer's drawing requests and actions on the window of the active
 * terminal. Positions in cells become pixels through the record's cell size and borders, and
 * colours come from the two colour tables through a masked index. The drawing hooks change only
 * the window's canvas; present_windows, run by the event, idle and fresh-done actions, brings it
 * to the screen. The way from a terminal to its window is the terminal's data pointer, so a hook
 * that finds no record or no open window draws nothing.
 */
#include "frontend/win/term_hooks.h"

#include "frontend/win/palette.h"
#include "frontend/win/term_window.h"
#include "frontend/win/window_procs.h"
#include "platform/clock.h"
#include "state/animated_colours.h"

#include <algorithm>
#include <cstdint>

namespace {

constexpr int PALETTE_INDEX_MASK = 63;

term_window* active_window() {
    term_window* record = window_of(active_term);
    return record && record->window ? record : nullptr;
}

// With cells of 8x16 and borders of 2, three cells from column 5, row 1 give x 42, y 18, width 24
// and height 16. Nothing is clipped here.
platform::PixelRect cells_of(const term_window& record, int x, int y, int n) {
    return {x * record.cell_w + record.border_left, y * record.cell_h + record.border_top,
            n * record.cell_w, record.cell_h};
}

// The mask holds the index to 0..63 before it is used on either colour table; 65 would become 1.
int palette_index(Attr attr) {
    return attr_to_palette(attr) & PALETTE_INDEX_MASK;
}

} // namespace

// The tile hook is not set here: set_up_term adds it only when graphic tiles are in use.
void install_term_hooks(term_type& term) {
    term.user_hook = Term_user_win;
    term.action_hook = Term_action_win;
    term.wipe_hook = Term_wipe_win;
    term.cursor_hook = Term_cursor_win;
    term.text_hook = Term_text_win;
}

int Term_user_win(int) {
    return 0;
}

// Background and ink are painted together, so the cells need no wipe beforehand.
void Term_text_win(int x, int y, Attr attr, std::string_view text) {
    term_window* record = active_window();
    if (!record || !record->font) return;
    const int c = palette_index(attr);
    const platform::Pixel foreground = fg_colours[c], background = bg_colours[c];
    platform::Canvas& canvas = record->window->canvas();
    const platform::BitmapFont& font = *record->font;
    // The loops below write straight into canvas rows and rely on this clipping to stay inside
    // them.
    const platform::PixelRect area = cells_of(*record, x, y, static_cast<int>(text.size()))
                                         .clipped(canvas.width(), canvas.height());
    if (area.empty()) return;

    // Cell by cell and row by row, so that each pixel costs one look at its glyph.
    const int cell_w = record->cell_w, cell_h = record->cell_h;
    const int left = x * cell_w + record->border_left;
    const int top = y * cell_h + record->border_top;
    const int ink_w = std::min(cell_w, font.cell_w);
    // Inked pixels turn the background into the foreground.
    const platform::Pixel flip = foreground ^ background;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const int cell_left = left + static_cast<int>(i) * cell_w;
        // The visible columns, counted from the cell's own left edge: a cell 8 wide at x 76 on a
        // canvas 80 wide gives 0 to 4.
        const int from = std::max(cell_left, area.x) - cell_left;
        const int to = std::min(cell_left + cell_w, area.right()) - cell_left;
        if (from >= to) continue;
        // A plain char may be negative from 128 on, so it is made unsigned before it picks a
        // glyph.
        const std::uint8_t* glyph = font.glyph(static_cast<unsigned char>(text[i]));
        for (int row = area.y; row < area.bottom(); ++row) {
            platform::Pixel* pixels = canvas.row(row) + cell_left;
            const int glyph_row = row - top;
            // The glyph's columns, then whatever of the cell lies beyond the glyph: loops without a
            // branch inside, which the compiler can do several pixels at a time.
            const int inked = glyph_row < font.cell_h ? std::clamp(ink_w, from, to) : from;
            // Below the glyph's last row the pointer is not read, because inked equals from there
            // and the whole row is filled with background.
            const std::uint8_t* ink =
                glyph_row < font.cell_h ? glyph + glyph_row * font.cell_w : glyph;
            for (int gx = from; gx < inked; ++gx)
                pixels[gx] = background ^ (flip & -static_cast<platform::Pixel>(ink[gx] != 0));
            std::fill(pixels + inked, pixels + to, background);
        }
    }
    canvas.touch(area);
}

void Term_wipe_win(int x, int y, int n) {
    term_window* record = active_window();
    if (!record) return;
    record->window->canvas().fill(cells_of(*record, x, y, n), bg_colours[0]);
}

void Term_cursor_win(int x, int y) {
    term_window* record = active_window();
    if (!record) return;
    record->window->canvas().frame(cells_of(*record, x, y, 1), cursor_colour);
}

void Term_tile_win(int x, int y, Attr attr, char32_t ch) {
    term_window* record = active_window();
    if (!record) return;
    const int c = palette_index(attr);
    const platform::PixelRect cell = cells_of(*record, x, y, 1);
    // The subtraction is done in 64 bits, so a character below FIRST_TILE gives a negative number,
    // which draw_tile shows as background, instead of wrapping round.
    draw_tile(record->window->canvas(), cell.x, cell.y, record->tiles,
              std::int64_t{ch} - std::int64_t{FIRST_TILE}, fg_colours[c], bg_colours[c]);
}

void present_windows() {
    for (term_window& record : term_windows)
        if (record.window) record.window->present();
}

int Term_action_win(TermAction action, int value) {
    switch (action) {
    case TERM_ACTION_EVENT:
        // The wait below may block, so what has been drawn must be shown first.
        present_windows();
        pump_one_event(value != 0 ? EventWait::block : EventWait::poll);
        return 0;
    case TERM_ACTION_FLUSH: pump_all_events(); return 0;
    // Only the grid of cells is filled; the borders keep their pixels.
    case TERM_ACTION_CLEAR:
        if (term_window* record = active_window())
            record->window->canvas().fill({record->border_left, record->border_top,
                                           record->cols * record->cell_w,
                                           record->rows * record->cell_h},
                                          bg_colours[0]);
        return 0;
    case TERM_ACTION_FRESH_DONE: present_windows(); return 0;
    // The main window flashes, whichever terminal is active.
    case TERM_ACTION_BELL:
        if (term_windows[0].window) term_windows[0].window->flash();
        return 0;
    case TERM_ACTION_IDLE:
        present_windows();
        pump_one_event(EventWait::poll);
        return 0;
    case TERM_ACTION_RESIZE: fit_terms_to_records(); return 0;
    case TERM_ACTION_DELAY: platform::sleep_milliseconds(value); return 0;
    default: return 1;
    }
}
