/*
 * Applies what an option change must do at once and switches the map between its normal and its
 * doubled height. The new value is stored first, and the effects then read it from the option
 * variables themselves rather than from an argument. The map switch settles the flag, fits the
 * count of map rows to it, resizes the terminal, and finally sends the server the new dimensions.
 */
#include "ui/option_effects.h"

#include "audio/hooks.h"
#include "common/term.h"
#include "common/upcalls.h"
#include "net/connection.h"
#include "net/send.h"
#include "net/timing.h"
#include "state/account.h"
#include "state/message_log.h"
#include "state/options.h"
#include "state/server.h"
#include "state/session.h"
#include "state/windows.h"

#include <cstdint>

namespace {

constexpr version_type SCREEN_RESIZE_AFTER{4, 4, 9, 1, 0, 1};
constexpr version_type HUGE_SANITY_BAR_FROM{4, 8, 1, 3, 0, 0};

// Compares addresses, so an option is recognised by the variable its row points to, wherever that
// row stands in the table.
bool is_row_of(int row, const bool& option) {
    return option_table[row].variable == &option;
}

} // namespace

void apply_option_effects(int row, bool, bool) {
    if (is_row_of(row, no_weather)) {
        if (no_weather && !no_weather_mode) upcalls.clear_weather();
    } else if (is_row_of(row, hilite_player)) {
        if (!hilite_player && active_term) Term_set_cursor(false);
    } else if (is_row_of(row, play_all) || is_row_of(row, shuffle_music)) {
        restart_music_for_play_mode();
    } else if (is_row_of(row, mp_huge_bar) || is_row_of(row, sn_huge_bar) ||
               is_row_of(row, hp_huge_bar) ||
               (is_row_of(row, font_map_solid_walls) &&
                (mp_huge_bar || sn_huge_bar || hp_huge_bar))) {
        // The bars are redrawn when one is switched off as well as on. The solid walls option gets
        // here only while at least one huge bar is on.
        upcalls.redraw_huge_bars();
        if (is_row_of(row, sn_huge_bar) && sn_huge_bar &&
            version_older_than(server_version, HUGE_SANITY_BAR_FROM))
            message_add("Server version 4.8.1.3.0.0 or higher required for the 'huge sanity "
                        "bar' feature.");
    }
}

void change_option(int row, bool on, bool playing) {
    set_option_value(row, on);
    apply_option_effects(row, on, playing);
}

void set_big_map(int mode, bool verbose) {
    switch (mode) {
    case BIG_MAP_OFF:
        // Asking for the state that already holds is reported whatever `verbose` says, and returns
        // before the screen is fitted.
        if (!big_map_active) {
            message_add("The screen is already not in big_map mode.");
            return;
        }
        if (verbose) message_add("Set big_map mode to 'disabled'.");
        big_map_active = false;
        break;
    case BIG_MAP_ON:
        if (big_map_active) {
            message_add("The screen is already in big_map mode.");
            return;
        }
        if (verbose) message_add("Set big_map mode to 'enabled'.");
        big_map_active = true;
        break;
    case BIG_MAP_TOGGLE:
        big_map_active = !big_map_active;
        if (verbose)
            message_add(big_map_active ? "Toggled big_map mode to 'enabled'."
                                       : "Toggled big_map mode to 'disabled'.");
        break;
    default: break;
    }

    // The flag keeps its new value even when this returns; the rows, the terminal and the server
    // are then left as they were.
    if (!version_newer_than(server_version, SCREEN_RESIZE_AFTER) || !server_allows_big_map())
        return;
    // The row count is compared with the flag, so when the two already agree the last branch
    // returns without a resize or a message to the server.
    if (!big_map_active && map_view_rows != MAP_VIEW_ROWS) {
        map_view_rows = MAP_VIEW_ROWS;
        resize_hook(map_view_cols + 14, SCREEN_ROWS);
    } else if (big_map_active && map_view_rows <= MAP_VIEW_ROWS) {
        map_view_rows = BIG_MAP_VIEW_ROWS;
        resize_hook(map_view_cols + 14, BIG_SCREEN_ROWS);
    } else return;
    {
        const DrawUnderMenu under;
        Term_clear();
    }
    Send_screen_dimensions();
}
