// What the sidebar and the status line remember between two updates of a field, so that a field
// can be drawn again with other settings, or another field can redraw it.
#pragma once

#include "common/colours.h"
#include "state/account.h" // party_sidebar

#include <cstdint>
#include <string>

/// The values that a hit-point, mana or stamina field was last drawn with.
struct PoolField {
    int max = 0, cur = 0;
    bool bar = false;
    bool highlight = false; ///< Hit points only.
};
inline PoolField hp_field_last, mp_field_last, st_field_last;

/// What the depth field was last given, for the redraws of the sector line.
struct DepthField {
    std::string text;
    Attr sector_colour = TERM_WHITE;
    Attr depth_colour = TERM_WHITE;
    bool named = false;
};
inline DepthField depth_field_last;
inline constexpr std::size_t MAX_PLACE_TEXT = 79;

/// A sector colour of dark grey says that teleporting does not work there.
inline bool no_tele_here = false;

/// The speed field shows the speed less normal speed: 0 draws nothing.
inline int last_speed = 0;

inline int last_food = 0;
/// Hunger warnings still to be flashed: hungry, weak, starving.
inline int hunger_hint_count = 3;
/// Ticks that the flash of a hunger warning lasts.
inline constexpr int HUNGER_FLASH_TICKS = 50;

/// Everything above as at start-up.
inline void reset_status_display_state() {
    hp_field_last = PoolField{};
    mp_field_last = PoolField{};
    st_field_last = PoolField{};
    depth_field_last = DepthField{};
    no_tele_here = false;
    last_speed = 0;
    last_food = 0;
    hunger_hint_count = 3;
}
