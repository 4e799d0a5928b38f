// Animated colours. A cell keeps its colour number, and is painted in a base colour that is chosen
// afresh each time, so that animating is just painting again.
#pragma once

#include "common/colours.h"

inline constexpr int LIGHT_FAINT_PASSES = 30;

struct AnimatedColoursState {
    /// Animation passes left during which the lamp colours are fainter.
    int light_faint_timer = 0;
    /// Drawn again on every pass: the lamp colours take their bright or their dim form.
    bool lamp_bright = false;
};
inline AnimatedColoursState animated_colours_state;

inline int& light_faint_timer = animated_colours_state.light_faint_timer;
inline bool& lamp_bright = animated_colours_state.lamp_bright;

/// What TERM_SEL_BLUE is painted in while the surface is not shaded by daytime: an entry of the
/// front end's palette beyond the fixed ones.
inline constexpr int PALETTE_SELECTION_BLUE = 32;

/// The palette entry, 0 to 38, to paint a colour number in now.
int attr_to_palette(Attr attr);
int flicker_colour(Attr attr);

/// One pass, run on every new tick. `wind` is the weather's while it can be heard, else 0: the
/// lamp flickers with it.
void animate_window_colours(int wind);

/// Everything above as at start-up.
inline void reset_animated_colours_state() {
    animated_colours_state = {};
}
