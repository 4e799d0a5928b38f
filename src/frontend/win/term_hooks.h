// How the virtual terminals reach their windows: text, blanks, the cursor, tiles and the
// terminal actions, each drawn into the canvas of the active terminal's window.
#pragma once

#include "common/term.h"
#include "platform/pixels.h"

struct TermHooksState {
    /// The cursor's frame: the foreground of yellow as it was at start-up.
    platform::Pixel cursor_colour = platform::rgb(255, 255, 0);
};
inline TermHooksState term_hooks_state;
inline auto& cursor_colour = term_hooks_state.cursor_colour;

void install_term_hooks(term_type& term);

int Term_user_win(int n);
void Term_text_win(int x, int y, Attr attr, std::string_view text);
void Term_wipe_win(int x, int y, int n);
void Term_cursor_win(int x, int y);
void Term_tile_win(int x, int y, Attr attr, char32_t ch);
int Term_action_win(TermAction action, int value);

/// Shows what changed in every window.
void present_windows();

/// Everything above as at start-up.
inline void reset_term_hooks_state() {
    term_hooks_state = {};
}
