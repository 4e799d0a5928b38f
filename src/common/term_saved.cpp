// The terminal's stack of saved screens.

#include "common/term.h"

void Term_save_screen() {
    if (screen_save_depth < MAX_SAVED_SCREENS)
        active_term->saved[screen_save_depth++] = active_term->screen;
}

void Term_reload_screen() {
    if (screen_save_depth == 0) return;
    active_term->screen = active_term->saved[screen_save_depth - 1];
    active_term->mark_all_dirty();
}

void Term_restore_screen() {
    Term_reload_screen();
    if (screen_save_depth > 0) --screen_save_depth;
}

int Term_swap_saved_screen(int n) {
    if (n < 0 || n > screen_save_depth || n >= MAX_SAVED_SCREENS) return 1;
    std::swap(active_term->screen, active_term->saved[n]);
    return 0;
}

SavedScreen::SavedScreen() : kept_(screen_save_depth < MAX_SAVED_SCREENS) {
    Term_save_screen();
}

SavedScreen::~SavedScreen() {
    // A screen that was not kept must not pop another's: the outermost menu would be left with
    // none.
    if (kept_) Term_restore_screen();
    else Term_reload_screen();
}

namespace {
struct UnderMenuState {
    /// Set while the game screen is swapped in, so that a second guard does not swap it out
    /// again.
    bool drawing = false;
};
UnderMenuState under_menu_state;
} // namespace

void reset_term_state() {
    term_state = {};
    under_menu_state = {};
}

DrawUnderMenu::DrawUnderMenu() : swapped_(screen_save_depth > 0 && !under_menu_state.drawing) {
    if (!swapped_) return;
    Term_swap_saved_screen(0);
    under_menu_state.drawing = true;
}

DrawUnderMenu::~DrawUnderMenu() {
    if (!swapped_) return;
    Term_swap_saved_screen(0);
    under_menu_state.drawing = false;
}
