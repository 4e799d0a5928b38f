/*
 * Fetches window events and turns them into terminal keys, repaints, size changes and quitting.
 * The pump functions hand each event to dispatch_event, which finds the record and passes it to
 * the main or the sub-window procedure; both try handle_key first. A drag of the main window takes
 * two stages: its size events note the wanted cells and move drag_settles_at on, and once that
 * time has passed a pump calls snap_main_window, which chooses between the normal and the big
 * screen. A sub-window's terminal takes its new grid at once.
 */
#include "frontend/win/window_procs.h"

#include "common/report.h"
#include "common/upcalls.h"
#include "frontend/win/palette.h"
#include "net/send.h"
#include "platform/clock.h"
#include "state/player.h"
#include "state/session.h"

#include <optional>

namespace {

using platform::Event;

constexpr std::string_view HEX_DIGITS = "0123456789ABCDEF";

struct WindowDragState {
    /// When a drag of the main window counts as ended; none while no drag is under way.
    std::optional<std::int64_t> drag_settles_at;
};
WindowDragState window_drag_state;
auto& drag_settles_at = window_drag_state.drag_settles_at;

void queue_bytes(std::string_view bytes) {
    for (const char byte : bytes) Term_queue_key(byte);
}

std::uint8_t modifier_bits(platform::Modifiers modifiers) {
    return static_cast<std::uint8_t>((modifiers.shift ? KEY_MOD_SHIFT : 0) |
                                     (modifiers.ctrl ? KEY_MOD_CTRL : 0) |
                                     (modifiers.alt ? KEY_MOD_ALT : 0));
}

/// Keys and typed text, the same in every window.
bool handle_key(const Event& event, bool main) {
    if (event.type == Event::Type::key) {
        // A special key carries its modifiers inside the queued sequence, so char_key_modifiers is
        // left alone.
        if (event.special != platform::SpecialKey::none) {
            queue_bytes(special_key_sequence(event.special, event.modifiers));
            return true;
        }
        // The bits are added to those already there, and only for keys typed in the main window.
        if (main) char_key_modifiers |= modifier_bits(event.modifiers);
        Term_queue_key(event.control);
        return true;
    }
    if (event.type == Event::Type::text) {
        if (main) char_key_modifiers |= modifier_bits(event.modifiers);
        queue_bytes(event.text);
        return true;
    }
    return false;
}

/// Cells that fit in a client area of this many pixels.
int cells_in(int pixels, int border_a, int border_b, int cell) {
    // Part of a cell does not count: 651 pixels with borders of 2 and cells of 8 give 80. A window
    // without a cell size gives 0 instead of a division by zero.
    return cell > 0 ? (pixels - border_a - border_b) / cell : 0;
}

/// The canvas follows the window's new size, and the terminal is painted into it afresh.
void take_new_size(term_window& record, platform::Size size) {
    // The canvas is resized first because the painting goes into it.
    record.window->canvas().resize(size.w, size.h, bg_colours[0]);
    paint_term_window(record);
}

void show_sub_windows() {
    for (int n = 1; n < MAX_WINDOWS; ++n) {
        term_window& sub = term_windows[n];
        if (!sub.visible || !sub.window) continue;
        // Showing a window may bring a size event, which dragged() ignores while this is set.
        const ScopedValue guard(sub.resizing, true);
        sub.window->show_passive();
    }
}

// The visible flags stay as they are, so show_sub_windows later brings back the same windows.
void hide_sub_windows() {
    for (int n = 1; n < MAX_WINDOWS; ++n)
        if (term_windows[n].visible && term_windows[n].window) term_windows[n].window->hide();
}

/// The sub-windows come up with the main window, right behind it.
void stack_sub_windows_behind(term_window& main) {
    if (main.window->minimised()) return;
    for (int n = 1; n < MAX_WINDOWS; ++n) {
        term_window& sub = term_windows[n];
        if (sub.window && sub.window->shown()) sub.window->bring_up();
    }
    // The main window is raised last and so ends up above the sub-windows.
    main.window->bring_up();
}

// An event that repeats the record's client size comes from the program's own resizing or changes
// nothing, so it is no drag.
bool dragged(const term_window& record, const Event& event) {
    return event.type == Event::Type::resized && !record.resizing &&
           (event.size.w != record.client_w || event.size.h != record.client_h);
}

} // namespace

std::string special_key_sequence(platform::SpecialKey key, platform::Modifiers modifiers) {
    const auto code = static_cast<unsigned>(key);
    std::string sequence(1, SPECIAL_KEY_PREFIX);
    // The modifier letters have a fixed order. Ctrl and Shift with code 0x48 give the prefix, then
    // "CSx48", then KEY_ENTER.
    if (modifiers.ctrl) sequence += 'C';
    if (modifiers.shift) sequence += 'S';
    if (modifiers.alt) sequence += 'A';
    sequence += 'x';
    // Two hex digits hold the low eight bits of the code; higher bits would be lost.
    sequence += HEX_DIGITS[code >> 4 & 0xF];
    sequence += HEX_DIGITS[code & 0xF];
    sequence += KEY_ENTER;
    return sequence;
}

void paint_term_window(term_window& record) {
    if (!record.window) return;
    // Without a terminal size there is nothing to redraw, and the canvas is shown as it is.
    if (record.term.w > 0) {
        const ActiveTerm term(&record.term);
        // The corners are inclusive, hence the -1: an 80x24 terminal is redrawn from 0, 0 to 79,
        // 23.
        Term_redraw_rect(0, 0, record.term.w - 1, record.term.h - 1);
        Term_fresh();
    }
    record.window->present_all();
}

void main_window_proc(term_window& record, const Event& event) {
    if (handle_key(event, true)) return;
    switch (event.type) {
    case Event::Type::resized:
        if (!dragged(record, event)) return;
        // Only the wanted cells are noted; the main terminal keeps its grid until snap_main_window
        // runs.
        sized_rows = cells_in(event.size.h, record.border_top, record.border_bottom, record.cell_h);
        sized_cols = cells_in(event.size.w, record.border_left, record.border_right, record.cell_w);
        take_new_size(record, event.size);
        // Each further size event moves the time on, so the snap waits until the size has been
        // still for RESIZE_SETTLE_MS.
        drag_settles_at = platform::milliseconds() + RESIZE_SETTLE_MS;
        return;
    case Event::Type::minimised: hide_sub_windows(); return;
    case Event::Type::restored: show_sub_windows(); return;
    case Event::Type::focus: stack_sub_windows_behind(record); return;
    case Event::Type::exposed: record.window->present_all(); return;
    case Event::Type::quit:
        // The system wants the program to end, and nobody may be there to answer.
        quit_without_questions = true;
        [[fallthrough]];
    case Event::Type::close:
        // A login step that defers quitting (as character creation does) would otherwise take
        // this for leaving the step.
        quit_deferred = false;
        quit_with_message();
        return;
    default: return;
    }
}

void sub_window_proc(term_window& record, const Event& event) {
    if (handle_key(event, false)) return;
    switch (event.type) {
    case Event::Type::resized: {
        if (!dragged(record, event)) return;
        const ScopedValue guard(record.resizing, true);
        const int cols =
            cells_in(event.size.w, record.border_left, record.border_right, record.cell_w);
        const int rows =
            cells_in(event.size.h, record.border_top, record.border_bottom, record.cell_h);
        {
            // Only the terminal takes the dragged grid. The record keeps its own, which
            // apply_window_size and fit_terms_to_records would put back.
            const ActiveTerm term(&record.term);
            // A window smaller than its borders plus one cell gives 0 or less, so the grid is held
            // to at least 1x1.
            Term_resize(std::max(cols, 1), std::max(rows, 1));
        }
        player_ptr->window |= SUB_WINDOW_RESIZED_CONTENTS;
        take_new_size(record, event.size);
        return;
    }
    case Event::Type::exposed: record.window->present_all(); return;
    case Event::Type::close:
        // The close button hides a sub-window; the main window brings it back.
        if (record.visible) {
            record.visible = false;
            record.window->hide();
        }
        return;
    default: return;
    }
}

void snap_main_window() {
    // Cleared at the start, so that the next pump does not snap a second time.
    drag_settles_at.reset();
    term_window& record = term_windows[0];
    // Read before sized_rows is overwritten with the final count further down.
    const int wanted = sized_rows;
    sized_cols = SCREEN_COLS;
    int rows = map_view_rows + 2;
    // The noted height already fits the current mode, so the mode stays and only the window is
    // brought back to whole cells.
    const bool keep =
        (wanted == SCREEN_ROWS && !big_screen) || (wanted == BIG_SCREEN_ROWS && big_screen);
    if (!keep) {
        // From the normal screen only a height above SCREEN_ROWS leads to the big one; from the
        // big screen any other height leads back to normal.
        big_screen = !big_screen && wanted > SCREEN_ROWS;
        big_map_active = big_screen;
        map_view_rows = big_screen ? BIG_MAP_VIEW_ROWS : MAP_VIEW_ROWS;
        rows = big_screen ? BIG_SCREEN_ROWS : SCREEN_ROWS;
        if (in_game && window_terms[0]) {
            const ActiveTerm term(window_terms[0]);
            // While a screen is saved, the clear is done between two swaps, so it falls on the
            // other screen and the one in front returns.
            if (screen_save_depth != 0) {
                Term_swap_saved_screen(0);
                Term_clear();
                Term_swap_saved_screen(0);
            } else {
                Term_clear();
            }
            // The mode and map_view_rows are set by now, so this message and the redraw both work
            // from the new height.
            Send_screen_dimensions();
            upcalls.redraw_view();
            // Taken again after the calls above, so the window follows the value of map_view_rows
            // that holds now.
            rows = map_view_rows + 2;
        }
    }
    sized_rows = rows;
    record.cols = SCREEN_COLS;
    record.rows = rows;
    // Computes the client size that apply_window_size uses below.
    fit_term_window(record);
    if (!window_terms[0]) return;
    const ActiveTerm term(window_terms[0]);
    Term_resize(sized_cols, sized_rows);
    apply_window_size(record);
}

void dispatch_event(const Event& event) {
    // Quitting concerns the whole program, so the event goes to the main window's procedure
    // without a look at its window id.
    if (event.type == Event::Type::quit) {
        main_window_proc(term_windows[0], event);
        return;
    }
    term_window* record = window_with_id(event.window);
    if (!record) return;
    if (record->is_main()) main_window_proc(*record, event);
    else sub_window_proc(*record, event);
}

void pump_one_event(EventWait wait) {
    // Checked before an event is fetched, so a steady stream of events cannot hold up a drag that
    // has settled.
    if (drag_settles_at && platform::milliseconds() >= *drag_settles_at) snap_main_window();
    std::optional<Event> event;
    if (wait == EventWait::poll) {
        event = platform::poll_event();
    } else if (drag_settles_at) {
        // The time may run out between the check above and this line. The wait is held to at least
        // 0, because a negative one, as the -1 below, stands for no time limit.
        const auto left = *drag_settles_at - platform::milliseconds();
        event = platform::wait_event(static_cast<int>(std::max<std::int64_t>(left, 0)));
        // The wait ended without an event because the drag settled, so the snap happens now and
        // not at the next call.
        if (!event && platform::milliseconds() >= *drag_settles_at) snap_main_window();
    } else {
        event = platform::wait_event(-1);
    }
    if (event) dispatch_event(*event);
}

// The settled drag is looked at once, before the loop; one that settles while the queue is emptied
// is left to the next pump.
void pump_all_events() {
    if (drag_settles_at && platform::milliseconds() >= *drag_settles_at) snap_main_window();
    while (const auto event = platform::poll_event()) dispatch_event(*event);
}

void fit_terms_to_records() {
    for (int n = 0; n < MAX_WINDOWS; ++n) {
        term_window& record = term_windows[n];
        // Terminals that are not set up, or already have the record's grid, are passed over and
        // not redrawn.
        if (!window_terms[n] || (record.term.w == record.cols && record.term.h == record.rows))
            continue;
        const ActiveTerm term(window_terms[n]);
        Term_resize(record.cols, record.rows);
        Term_redraw();
    }
}

// A drag under way is forgotten, so no snap follows from it.
void reset_window_drag_state() {
    window_drag_state = {};
}
