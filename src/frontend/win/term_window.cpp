/*
 * Keeps a record for each window and carries a grid size in cells over to the window's pixels and
 * to the terminal shown in it. init_term_windows fills the records, and create_term_windows then
 * opens the windows and ties record, terminal and hooks together. Later size changes first work
 * out the client size in the record and then apply it: apply_window_size computes nothing itself,
 * so fit_term_window or resize_main_window has to prepare the record.
 */
#include "frontend/win/term_window.h"

#include "common/format.h"
#include "common/report.h"
#include "common/version.h"
#include "frontend/win/palette.h"
#include "frontend/win/settings_file.h"
#include "frontend/win/term_hooks.h"
#include "state/player.h"
#include "state/session.h"

namespace {

constexpr int MAIN_BORDER = 2;
constexpr int SUB_BORDER = 1;

/// Values below 1 or above the limit, negative ones included, are brought back in.
int held_to(int value, int limit) {
    if (value == 0) return 1;
    // The casts make a negative value larger than the limit: with a limit of 80, both -5 and 81
    // give 80, while 60 stays.
    return static_cast<unsigned>(value) > static_cast<unsigned>(limit) ? limit : value;
}

// 80 columns of 8 pixels with borders of 2 give a client width of 644. The outer size needs the
// frame, which only an open window can tell; until then a default FrameSize takes its place.
void compute_sizes(term_window& record) {
    record.client_w = record.border_left + record.border_right + record.cols * record.cell_w;
    record.client_h = record.border_top + record.border_bottom + record.rows * record.cell_h;
    const platform::FrameSize frame =
        record.window ? record.window->frame() : platform::FrameSize{};
    record.outer_w = record.client_w + frame.left + frame.right;
    record.outer_h = record.client_h + frame.top + frame.bottom;
}

/// How far the player may drag: a few cells at least, the whole grid at most.
void set_drag_limits(term_window& record) {
    if (!record.window) return;
    constexpr int SMALLEST_COLS = 8, SMALLEST_ROWS = 2;
    const int across = record.border_left + record.border_right;
    const int down = record.border_top + record.border_bottom;
    const platform::Size smallest{across + SMALLEST_COLS * record.cell_w,
                                  down + SMALLEST_ROWS * record.cell_h +
                                      (record.is_main() ? 1 : 0)};
    // Up to, and not beyond, 80 columns and 46 rows.
    const platform::Size largest{across + (MAX_TERM_COLS + 1) * record.cell_w - 1,
                                 down + MAX_TERM_ROWS * record.cell_h};
    record.window->set_size_limits(smallest, largest);
}

void set_up_term(term_window& record, int n) {
    term_type& term = record.term;
    term_setup(term, record.cols, record.rows);
    term.drawn_cursor = true;
    term.clear_without_full_redraw = true;
    term.blank_attr = TERM_WHITE;
    term.blank_char = ' ';
    install_term_hooks(term);
    // The sheet must be loaded by now, or resize_tiles returns an empty set and each tile shows as
    // plain background.
    if (use_graphic_tiles) {
        record.tiles = resize_tiles(record.cell_w, record.cell_h);
        term.tile_hook = Term_tile_win;
        term.high_chars_as_tiles = true;
    }
    // window_of follows this pointer back to the record, so the record must stay at its address;
    // term_windows is a fixed array, which ensures that.
    term.data = &record;
    // Other code takes a null entry here as a terminal that is not set up yet.
    window_terms[n] = &term;
}

/// The program's picture: a yellow '@' of the window's font on black.
platform::Image window_icon(const term_window& record) {
    constexpr int ICON_SIZE = 32;
    platform::Image icon(ICON_SIZE, ICON_SIZE);
    if (!record.font) return icon;
    const platform::BitmapFont& font = *record.font;
    // The scale is a whole number, so each glyph pixel becomes a square block. An 8x16 font gives
    // min(4, 2) = 2, a picture of 16x32 placed at left 8, top 0.
    const int scale = std::max(1, std::min(ICON_SIZE / font.cell_w, ICON_SIZE / font.cell_h));
    const int left = (ICON_SIZE - font.cell_w * scale) / 2,
              top = (ICON_SIZE - font.cell_h * scale) / 2;
    for (int y = 0; y < font.cell_h * scale; ++y)
        for (int x = 0; x < font.cell_w * scale; ++x)
            if (font.glyph('@')[y / scale * font.cell_w + x / scale])
                icon.at(left + x, top + y) = pixel_of(client_colours[TERM_YELLOW]);
    return icon;
}

void open_window(term_window& record, int n) {
    // The window is opened with the client size, so the sizes are computed first.
    compute_sizes(record);
    record.window =
        platform::Window::open({record.title, record.pos_x, record.pos_y, record.client_w,
                                record.client_h, record.kind, record.is_main() || record.visible});
    if (!record.window) {
        // The return keeps the steps below, which all need the window, from running even if the
        // quit call comes back.
        quit_with_message(record.is_main() ? "Failed to create Cavrune window"
                                           : "Failed to create sub-window");
        return;
    }
    record.window->canvas().resize(record.client_w, record.client_h, bg_colours[0]);
    // Each window gets the icon made from the main window's font, whatever its own font is.
    record.window->set_icon(window_icon(term_windows[0]));
    set_drag_limits(record);
    set_up_term(record, n);
}

} // namespace

// The main window is known by its address, so a copy of its record would not count as main.
bool term_window::is_main() const {
    return this == &term_windows[0];
}

std::string main_window_title() {
    return format_str("Cavrune %d.%d.%d%s", client_version.major, client_version.minor,
                      client_version.patch, "-Test");
}

void init_term_windows() {
    for (int n = 0; n < MAX_WINDOWS; ++n) {
        term_window& record = term_windows[n];
        const bool main = n == 0;
        record.title = main ? main_window_title() : window_titles[n];
        record.kind = main ? platform::WindowKind::main : platform::WindowKind::tool;
        record.visible = true;
        record.key_queue_size = main ? MAIN_KEY_QUEUE : SUB_KEY_QUEUE;
        record.rows = SCREEN_ROWS;
        record.cols = SCREEN_COLS;
        const int border = main ? MAIN_BORDER : SUB_BORDER;
        record.border_left = record.border_top = record.border_right = record.border_bottom =
            border;
        record.pos_x = record.pos_y = 0;
    }
}

term_window* window_of(const term_type* term) {
    return term ? static_cast<term_window*>(term->data) : nullptr;
}

// Null means that no open window has this id; dispatch_event then drops the event.
term_window* window_with_id(platform::WindowId id) {
    for (term_window& record : term_windows)
        if (record.window && record.window->id() == id) return &record;
    return nullptr;
}

void record_window_position(term_window& record) {
    if (!record.window) return;
    if (record.window->minimised()) {
        record.pos_x = record.pos_y = MINIMISED_POSITION;
        return;
    }
    const platform::Position at = record.window->position();
    record.pos_x = at.x;
    record.pos_y = at.y;
}

// The grid is held to its limits before the pixels are computed from it. Only the record changes;
// apply_window_size takes the result to the window.
void fit_term_window(term_window& record) {
    record.cols = held_to(record.cols, MAX_TERM_COLS);
    record.rows = held_to(record.rows, MAX_TERM_ROWS);
    compute_sizes(record);
    record_window_position(record);
}

void apply_window_size(term_window& record) {
    if (!record.window) return;
    // While this is set, dragged() does not take a size event for the player's doing. An event
    // that arrives later is still told apart, because its size equals the record's client size.
    const ScopedValue guard(record.resizing, true);
    set_drag_limits(record);
    record.window->resize({record.client_w, record.client_h});
    record.window->canvas().resize(record.client_w, record.client_h, bg_colours[0]);
    // A terminal without a width is not set up yet, so only the window and its canvas change.
    if (record.term.w <= 0) return;
    const ActiveTerm term(&record.term);
    // A dragged sub-window's terminal would otherwise keep the dragged grid in a window that
    // shows the record's. The main window's terminal follows its layout instead.
    if (!record.is_main() && (record.term.w != record.cols || record.term.h != record.rows)) {
        Term_resize(record.cols, record.rows);
        player_ptr->window |= SUB_WINDOW_RESIZED_CONTENTS;
    }
    Term_redraw();
}

void resize_main_window(int cols, int rows) {
    term_window& record = term_windows[0];
    // A negative count becomes 1 here, whereas held_to would turn it into the limit.
    record.cols = cols < 1 ? 1 : std::min(cols, MAX_TERM_COLS);
    record.rows = rows < 1 ? 1 : std::min(rows, MAX_TERM_ROWS);
    compute_sizes(record);
    record_window_position(record);
    if (!window_terms[0]) return;
    const ActiveTerm term(window_terms[0]);
    // apply_window_size leaves the main terminal's grid alone and ends with a redraw, so the
    // terminal must have its new size before that call.
    Term_resize(record.cols, record.rows);
    apply_window_size(record);
}

void create_term_windows() {
    for (int n = 0; n < MAX_WINDOWS; ++n) {
        open_window(term_windows[n], n);
        // The first window that fails to open ends the loop, and the later ones are not tried.
        if (!term_windows[n].window) return;
    }
}

void record_window_positions() {
    record_window_position(term_windows[0]);
    for (int n = MAX_WINDOWS - 1; n >= 1; --n) record_window_position(term_windows[n]);
}

void save_window_positions() {
    record_window_positions();
    save_prefs_ini();
}

void toggle_window_visible(int n) {
    if (n >= 0 && n < MAX_WINDOWS) term_windows[n].visible = !term_windows[n].visible;
}

// A number outside the array counts as not visible.
bool is_window_visible(int n) {
    return n >= 0 && n < MAX_WINDOWS && term_windows[n].visible;
}
