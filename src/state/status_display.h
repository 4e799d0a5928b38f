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

/// What the depth field was last given, for the redraws of the sector line.
struct DepthField {
    std::string text;
    Attr sector_colour = TERM_WHITE;
    Attr depth_colour = TERM_WHITE;
    bool named = false;
};
inline constexpr std::size_t MAX_PLACE_TEXT = 79;

struct StatusDisplayState {
    PoolField hp_field_last{}, mp_field_last{}, st_field_last{};
    DepthField depth_field_last{};
    /// A sector colour of dark grey says that teleporting does not work there.
    bool no_tele_here = false;
    /// The speed field shows the speed less normal speed: 0 draws nothing.
    int last_speed = 0;
    int last_food = 0;
    /// Hunger warnings still to be flashed: hungry, weak, starving.
    int hunger_hint_count = 3;
};
inline StatusDisplayState status_display_state;

inline PoolField& hp_field_last = status_display_state.hp_field_last;
inline PoolField& mp_field_last = status_display_state.mp_field_last;
inline PoolField& st_field_last = status_display_state.st_field_last;
inline DepthField& depth_field_last = status_display_state.depth_field_last;
inline bool& no_tele_here = status_display_state.no_tele_here;
inline int& last_speed = status_display_state.last_speed;
inline int& last_food = status_display_state.last_food;
inline int& hunger_hint_count = status_display_state.hunger_hint_count;
/// Ticks that the flash of a hunger warning lasts.
inline constexpr int HUNGER_FLASH_TICKS = 50;

/// Everything above as at start-up.
inline void reset_status_display_state() {
    status_display_state = {};
}
