// Screenshots: the active terminal saved as an XHTML page of coloured text in the user folder, and
// that page turned into a PNG picture by a headless web browser.
#pragma once

#include <map>
#include <string>
#include <string_view>

struct ScreenshotState {
    /// Without ".xhtml" and without folder; empty until one is made in this run.
    std::string last_screenshot_name;
    int last_screenshot_rows = 0;
    /// The next screenshot is saved without saying so.
    bool silent_screenshot = false;
    /// Tile characters that pref files gave to monster races and features, with the symbol of what
    /// they stand for, so that a screenshot shows a letter where the screen shows a tile.
    std::map<char32_t, char> monster_tile_symbols;
    std::map<char32_t, char> feature_tile_symbols;
};
inline ScreenshotState screenshot_state;
inline auto& last_screenshot_name = screenshot_state.last_screenshot_name;
inline auto& last_screenshot_rows = screenshot_state.last_screenshot_rows;
inline auto& silent_screenshot = screenshot_state.silent_screenshot;
inline auto& monster_tile_symbols = screenshot_state.monster_tile_symbols;
inline auto& feature_tile_symbols = screenshot_state.feature_tile_symbols;

enum ScreenshotRows {
    SHOT_WHOLE = 0,     ///< Every row.
    SHOT_TEXT_PAGE = 1, ///< From row 2 up to two blank rows in a row.
    SHOT_FULL_MENU = 2, ///< Rows 0 to 23.
    SHOT_KNOWLEDGE = 3, ///< From row 5 up to the first blank row after row 6.
};

/// A name that ends in "????" is completed with a time stamp or the next free number. False when
/// the file could not be written.
bool save_screenshot_xhtml(std::string_view name, int mode);

/// The page for the active terminal's rows, as save_screenshot_xhtml() writes it.
std::string screenshot_page(std::string_view title, int mode, int& rows_written);

/// Turns the last screenshot into a PNG beside it. True when the picture exists.
bool screenshot_to_png();

/// Everything above as at start-up.
inline void reset_screenshot_state() {
    screenshot_state = {};
}
