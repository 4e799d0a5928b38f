#include "state/mirror_window.h"

#include "common/term.h"
#include "state/session.h"
#include "state/windows.h"

#include <string>

namespace {

constexpr int BLANK_RUN = 30;
constexpr int BLANK_RUNS = 3;
constexpr int SIDEBAR_WIDTH = 13;

/// The first window after the main one whose contents ask for the mini-map. The main window
/// itself never mirrors: its sidebar would be blanked under the player's eyes.
term_type* mirror_window() {
    for (int window = 1; window < MAX_WINDOWS; ++window)
        if (window_terms[window] && (window_flags[window] & PW_MINIMAP))
            return window_terms[window];
    return nullptr;
}

void blank_row(int y) {
    const std::string blanks(BLANK_RUN, ' ');
    for (int run = 0; run < BLANK_RUNS; ++run)
        Term_putstr(run * BLANK_RUN, y, -1, TERM_WHITE, blanks);
}

} // namespace

void mirror_main_screen() {
    term_type* main = window_terms[0];
    term_type* mirror = mirror_window();
    if (!main || !mirror) return;

    const ActiveTerm keep(active_term);
    Term_activate(main);
    // Under a menu the map lies in the first saved screen.
    const term_screen& source = screen_save_depth != 0 ? main->saved[0] : main->screen;

    Term_activate(mirror);
    if (mirror->w != main->w || mirror->h != main->h) {
        if (main->w > 0 && main->h > 0 && mirror->w > 0 && mirror->h > 0)
            Term_resize(main->w, main->h);
        mirror->full_redraw = true;
        Term_fresh();
    }
    if (in_game && mirror->w == main->w && mirror->h == main->h) mirror->screen = source;

    blank_row(0);
    const std::string sidebar(SIDEBAR_WIDTH, ' ');
    for (int y = 1; y <= mirror->h - 3; ++y) Term_putstr(0, y, -1, TERM_WHITE, sidebar);
    blank_row(map_view_rows + 1);

    if (in_game) {
        mirror->mark_all_dirty();
        Term_fresh();
    }
}
