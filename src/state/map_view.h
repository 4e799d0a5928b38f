// The map view as the map packets last drew it, and what those packets leave for others: the
// world map's marker and the request for a screen flash.
#pragma once

#include "common/colours.h"
#include "state/windows.h"

#include <array>
#include <cstdint>

// One entry per cell of the largest map view, by [column - MAP_VIEW_LEFT][row - MAP_VIEW_TOP].
inline constexpr int MAP_COPY_COLS = 80;
inline constexpr int MAP_COPY_ROWS = 46;

/// Whether a screen cell lies in the map view, and so in the copy.
inline bool in_map_view(int x, int y) {
    return x >= MAP_VIEW_LEFT && x < MAP_VIEW_LEFT + map_view_cols &&
           x - MAP_VIEW_LEFT < MAP_COPY_COLS && y >= MAP_VIEW_TOP && y <= map_view_rows &&
           y - MAP_VIEW_TOP < MAP_COPY_ROWS;
}

inline constexpr int NO_MARKER = -1;
struct MinimapMarker {
    std::int32_t x = NO_MARKER, y = 0;
    std::int16_t extra = 0; ///< Stored as the server sends it.
    Attr attr = 0;
    char32_t ch = 0;
};

/// The world map's selection cursor, and the cell under it, which it gives back when it moves on.
/// Every marker packet takes it off the map.
struct MinimapCursor {
    std::int32_t x = NO_MARKER, y = 0;
    Attr attr = 0;
    char32_t ch = 0;
};

struct MapViewState {
    std::array<std::array<char32_t, MAP_COPY_ROWS>, MAP_COPY_COLS> map_copy_char{};
    std::array<std::array<Attr, MAP_COPY_ROWS>, MAP_COPY_COLS> map_copy_attr{};
    /// The row of the last map-row packet, and the highest row seen since the world-map command
    /// reset it.
    std::int16_t map_row_last = 0;
    std::int16_t map_row_max = 0;
    /// The world map is shown.
    bool map_view_active = false;
    MinimapMarker minimap_marker{};
    MinimapCursor minimap_cursor_marker{};
    /// A flash of the screen's colours is asked for while `flash_step` is not 0; `flash_menu_depth`
    /// is the saved-screen depth at the request.
    std::int32_t flash_step = 0;
    std::int16_t flash_menu_depth = 0;
};
inline MapViewState map_view_state;

inline std::array<std::array<char32_t, MAP_COPY_ROWS>, MAP_COPY_COLS>& map_copy_char =
    map_view_state.map_copy_char;
inline std::array<std::array<Attr, MAP_COPY_ROWS>, MAP_COPY_COLS>& map_copy_attr =
    map_view_state.map_copy_attr;
inline std::int16_t& map_row_last = map_view_state.map_row_last;
inline std::int16_t& map_row_max = map_view_state.map_row_max;
inline bool& map_view_active = map_view_state.map_view_active;
inline MinimapMarker& minimap_marker = map_view_state.minimap_marker;
inline MinimapCursor& minimap_cursor_marker = map_view_state.minimap_cursor_marker;
inline std::int32_t& flash_step = map_view_state.flash_step;
inline std::int16_t& flash_menu_depth = map_view_state.flash_menu_depth;

/// Everything above as at start-up.
inline void reset_map_view_state() {
    map_view_state = {};
}
