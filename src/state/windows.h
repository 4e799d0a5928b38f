// The ten windows as the rest of the program sees them: their terminals, what each shows, and
// where the map lies in the main one.
#pragma once

#include "common/term.h"

#include <array>
#include <cstdint>
#include <string_view>

inline constexpr int MAX_WINDOWS = 10;

// The contents of a window. In the player's `window` the same bits ask for them to be redrawn.
inline constexpr std::uint32_t PW_INVEN = 1 << 0;
inline constexpr std::uint32_t PW_EQUIP = 1 << 1;
inline constexpr std::uint32_t PW_PLAYER = 1 << 2;
inline constexpr std::uint32_t PW_NONCHAT = 1 << 3;
inline constexpr std::uint32_t PW_MESSAGE = 1 << 4;
inline constexpr std::uint32_t PW_CHAT = 1 << 5;
inline constexpr std::uint32_t PW_MINIMAP = 1 << 6;
inline constexpr std::uint32_t PW_LAGOMETER = 1 << 7;
inline constexpr std::uint32_t PW_PLAYERLIST = 1 << 8;
inline constexpr std::uint32_t PW_BONI = 1 << 9;
inline constexpr std::uint32_t PW_SUBINVEN = 1 << 10;

/// By bit number. The last five bits have no content.
inline constexpr std::array<std::string_view, 16> window_flag_names{
    "Display inven/equip",       "Display equip/inven",  "Display character",
    "Display non-chat messages", "Display all messages", "Display chat messages",
    "Display mini-map",          "Display lag-o-meter",  "Display player list",
    "Display character boni",    "Display subinventory",
};

// The main window: the message line, then the sidebar beside the map view, then the status line.
inline constexpr int SCREEN_COLS = 80;
inline constexpr int SCREEN_ROWS = 24;
inline constexpr int BIG_SCREEN_ROWS = 46;
inline constexpr int MAP_VIEW_LEFT = 13;
inline constexpr int MAP_VIEW_TOP = 1;
inline constexpr int MAP_VIEW_COLS = 66;
inline constexpr int MAP_VIEW_ROWS = 22;
inline constexpr int BIG_MAP_VIEW_ROWS = 44;

using ResizeHook = void (*)(int columns, int rows);

struct WindowsState {
    /// Resizes the main window and its terminal.
    ResizeHook resize_hook = [](int, int) {};
    /// Null for a window that does not exist. Window 0 is the main window.
    std::array<term_type*, MAX_WINDOWS> window_terms{};
    std::array<std::uint32_t, MAX_WINDOWS> window_flags{};
    int map_view_cols = MAP_VIEW_COLS;
    int map_view_rows = MAP_VIEW_ROWS;
    /// The main window has 46 rows.
    bool big_screen = false;
    /// The map has 44 rows. It must follow wherever the main window changes its height.
    bool big_map_active = false;
};
inline WindowsState windows_state;

inline ResizeHook& resize_hook = windows_state.resize_hook;
inline std::array<term_type*, MAX_WINDOWS>& window_terms = windows_state.window_terms;
inline std::array<std::uint32_t, MAX_WINDOWS>& window_flags = windows_state.window_flags;
inline int& map_view_cols = windows_state.map_view_cols;
inline int& map_view_rows = windows_state.map_view_rows;
inline bool& big_screen = windows_state.big_screen;
inline bool& big_map_active = windows_state.big_map_active;

inline int status_line_row() {
    return MAP_VIEW_TOP + map_view_rows;
}

/// Makes a wanted size of the map view one that exists. True when the rows lay between the two.
bool clamp_main_window_size(int& columns, int& rows);

/// The length of a way across the grid: the longer side and half the shorter.
int distance(int y1, int x1, int y2, int x2);

/// Everything above as at start-up.
inline void reset_windows_state() {
    windows_state = {};
}
