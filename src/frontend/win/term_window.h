// The ten windows of the game, each showing one virtual terminal in whole character cells:
// window 0 is the main window, 1 to 9 are the sub-windows whose contents the window flags choose.
#pragma once

#include "common/term.h"
#include "frontend/win/tiles.h"
#include "platform/font.h"
#include "platform/window.h"
#include "state/windows.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

inline constexpr int MAX_TERM_COLS = 80;
inline constexpr int MAX_TERM_ROWS = 46;
/// The position that a minimised window reports, never written to the settings file.
inline constexpr int MINIMISED_POSITION = -32000;
inline constexpr int MAIN_KEY_QUEUE = 1024;
inline constexpr int SUB_KEY_QUEUE = 16;
inline constexpr int WINDOW_TITLE_SIZE = 40;
/// What a sub-window's new size makes the message contents draw again.
inline constexpr std::uint32_t SUB_WINDOW_RESIZED_CONTENTS = PW_NONCHAT | PW_MESSAGE | PW_CHAT;

struct term_window {
    term_type term;
    std::string title;
    std::unique_ptr<platform::Window> window;
    /// The tile sheet and its masks at this window's cell size; empty without tiles.
    WindowTiles tiles;
    platform::WindowKind kind = platform::WindowKind::tool;
    int key_queue_size = SUB_KEY_QUEUE;
    /// Wanted terminal size in cells.
    int rows = SCREEN_ROWS, cols = SCREEN_COLS;
    int pos_x = 0, pos_y = 0;
    /// With the frame.
    int outer_w = 0, outer_h = 0;
    int client_w = 0, client_h = 0;
    int border_left = 1, border_top = 1, border_right = 1, border_bottom = 1;
    bool visible = true;
    /// Set while the program itself shows or resizes the window, so that the window's own
    /// size handling leaves the terminal alone.
    bool resizing = false;
    /// Wanted font, as the settings file names it.
    std::string font_name;
    /// The full path of the font in use.
    std::optional<std::string> font_file;
    std::shared_ptr<const platform::BitmapFont> font;
    int cell_w = 0, cell_h = 0;

    bool is_main() const;
};

struct TermWindowState {
    std::array<term_window, MAX_WINDOWS> term_windows;
    /// Titles in window order; slot 0 holds the product's name. The settings file may rename them.
    std::array<std::string, MAX_WINDOWS> window_titles = {
        "Cavrune",   "Msg/Chat", "Inventory", "Character", "Chat",
        "Equipment", "Term-6",   "Term-7",    "Term-8",    "Term-9",
    };
};
inline TermWindowState term_window_state;
inline auto& term_windows = term_window_state.term_windows;
inline auto& window_titles = term_window_state.window_titles;
/// "Cavrune 4.9.1-Test".
std::string main_window_title();

/// The records as they are before the settings file is read.
void init_term_windows();
/// The window that shows this terminal, or none.
term_window* window_of(const term_type* term);
term_window* window_with_id(platform::WindowId id);

/// Holds the size to 1..80 columns and 1..46 rows, computes the client and outer sizes from the
/// cell size, and takes the window's position when it exists.
void fit_term_window(term_window& record);
/// Takes the window's position, or MINIMISED_POSITION while it is minimised.
void record_window_position(term_window& record);

/// The resize hook: the main window and its terminal to that many cells.
void resize_main_window(int cols, int rows);
/// Opens the main window, then the sub-windows, each with its terminal and hooks.
void create_term_windows();
/// Resizes the window to the record's client size and paints it anew. A sub-window's terminal
/// takes the record's size with it, as when the window's own size changes.
void apply_window_size(term_window& record);

/// Records every window's position and writes the settings file.
void save_window_positions();
void record_window_positions();
/// Only the flag changes; the window follows when the main one is next restored.
void toggle_window_visible(int n);
bool is_window_visible(int n);

/// Everything above as at start-up.
inline void reset_term_window_state() {
    term_window_state = {};
}
