// The huge bars of mana, sanity and hit points in the side panel below the sidebar, on the big
// map only. They are redrawn by the rows that changed.

#include "common/term.h"
#include "screens/sidebar.h"
#include "state/character_status.h"
#include "state/options.h"
#include "state/player.h"
#include "state/windows.h"

#include <algorithm>
#include <array>
#include <string>

namespace {

constexpr int BAR_TOP = 27;
constexpr int BAR_BOTTOM = 42;
constexpr int BAR_HEIGHT = BAR_BOTTOM - BAR_TOP + 1;
constexpr int PANEL_TOP = 26;
constexpr int PANEL_WIDTH = 11;
constexpr char SOLID_BLOCK = 127;

struct BarLook {
    const bool& option;
    Attr empty, filled;
};

// In the order in which they stand from left to right.
const std::array<BarLook, SIDE_BAR_KINDS> looks{{
    {mp_huge_bar, TERM_L_DARK, TERM_L_BLUE},
    {sn_huge_bar, TERM_L_RED, TERM_GREEN},
    {hp_huge_bar, TERM_RED, TERM_L_GREEN},
}};

struct Place {
    int left, width;
};

/// Where the bar of this kind stands among those shown.
Place place_of(int kind) {
    int shown = 0, position = 0;
    for (int k = 0; k < SIDE_BAR_KINDS; ++k) {
        if (!looks[k].option) continue;
        if (k < kind) ++position;
        ++shown;
    }
    if (shown == 1) return {3, 7};
    if (shown == 2) return {5 * position + 2, 4};
    return {4 * position + 1, 3};
}

int filled_rows(int value, int max) {
    if (max <= 0) return 0;
    return std::clamp(static_cast<int>(std::int64_t{std::max(value, 0)} * BAR_HEIGHT / max), 0,
                      BAR_HEIGHT);
}

} // namespace

void draw_side_bar(int kind, int cur, int max) {
    if (map_view_rows != BIG_MAP_VIEW_ROWS || kind < 0 || kind >= SIDE_BAR_KINDS) return;
    const BarLook& look = looks[kind];
    if (!look.option) return;

    SideBarCache& cache = side_bar_cache[kind];
    const Place place = place_of(kind);
    const std::string text(static_cast<std::size_t>(place.width),
                           font_map_solid_walls ? SOLID_BLOCK : '#');
    const auto paint = [&](int first_row, int last_row, Attr colour) {
        for (int y = first_row; y <= last_row; ++y)
            Term_putstr(place.left, y, WHOLE_TEXT, colour, text);
    };

    const KeepCursor cursor;
    const int height = filled_rows(cur, max);
    const int top_filled = BAR_BOTTOM - height + 1;
    if (max == cache.max && cache.value != -1) {
        const int old_height = filled_rows(cache.value, max);
        const int old_top = BAR_BOTTOM - old_height + 1;
        if (height > old_height) paint(top_filled, old_top - 1, look.filled);
        else if (height < old_height) paint(old_top, top_filled - 1, look.empty);
    } else {
        cache.max = max;
        paint(BAR_TOP, top_filled - 1, look.empty);
        paint(top_filled, BAR_BOTTOM, look.filled);
    }
    cache.value = std::max(cur, 0);
}

void clear_side_panel() {
    const KeepCursor cursor;
    for (int y = PANEL_TOP; y <= BAR_BOTTOM; ++y)
        Term_putstr(1, y, WHOLE_TEXT, TERM_DARK, std::string(PANEL_WIDTH, ' '));
}

void redraw_side_bars() {
    if (map_view_rows != BIG_MAP_VIEW_ROWS) return;
    clear_side_panel();
    forget_side_bars();
    const player_type& p = *player_ptr;
    draw_side_bar(SIDE_BAR_MANA, p.cmp, p.mmp);
    if (p.msane != 0) draw_side_bar(SIDE_BAR_SANITY, p.csane, p.msane);
    draw_side_bar(SIDE_BAR_HP, p.chp, p.mhp);
}
