// What the windows' events do: keys into the key queue, special keys as trigger sequences,
// resizing in whole cells, the main window snapping to its two heights, sub-windows hiding and
// returning with the main window.
#pragma once

#include "frontend/win/term_window.h"
#include "platform/window.h"

#include <cstdint>
#include <string>

// Modifier bits of `char_key_modifiers`.
inline constexpr std::uint8_t KEY_MOD_SHIFT = 1;
inline constexpr std::uint8_t KEY_MOD_CTRL = 2;
inline constexpr std::uint8_t KEY_MOD_ALT = 4;

struct WindowProcsState {
    /// The modifiers held with the characters typed in the main window since a screen cleared it.
    std::uint8_t char_key_modifiers = 0;
    /// The main window's size in cells as the player last dragged it; -1 before any drag.
    int sized_rows = -1, sized_cols = -1;
};
inline WindowProcsState window_procs_state;
inline auto& char_key_modifiers = window_procs_state.char_key_modifiers;
inline auto& sized_rows = window_procs_state.sized_rows;
inline auto& sized_cols = window_procs_state.sized_cols;

/// The bytes that a special key puts into the key queue: 31, 'C', 'S' and 'A' for held
/// modifiers, 'x', the scan code in two upper-case hex digits, and Enter.
std::string special_key_sequence(platform::SpecialKey key, platform::Modifiers modifiers);

void main_window_proc(term_window& record, const platform::Event& event);
void sub_window_proc(term_window& record, const platform::Event& event);
/// Shows the window's canvas again.
void paint_term_window(term_window& record);

/// The end of a drag of the main window: the layout of 24 or 46 rows that its size is nearest.
void snap_main_window();

/// Hands an event to the window it belongs to.
void dispatch_event(const platform::Event& event);
enum class EventWait { poll, block };
/// Handles at most one event, waiting for it if asked. A drag that has settled snaps first.
void pump_one_event(EventWait wait);
void pump_all_events();

/// Puts each terminal whose size differs from its record's back to that size.
void fit_terms_to_records();

/// How long the main window's size must stay still before it counts as the end of a drag.
inline constexpr int RESIZE_SETTLE_MS = 300;

/// The part of the state that one file keeps to itself.
void reset_window_drag_state();
/// Everything above as at start-up.
inline void reset_window_procs_state() {
    reset_window_drag_state();
    window_procs_state = {};
}
