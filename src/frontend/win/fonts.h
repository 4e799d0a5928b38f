// Each window's bitmap font, named after its cell size ("9X15.FON" is 9 pixels wide and 15
// high), read from the font folder and shared between the windows that use the same file.
#pragma once

#include "frontend/win/term_window.h"

#include <string>
#include <string_view>

inline constexpr std::string_view DEFAULT_FONT = "9X15.FON";
struct FontsState {
    std::string font_dir;
};
inline FontsState fonts_state;
inline auto& font_dir = fonts_state.font_dir;

struct FontName {
    std::string face;           ///< Upper case, without the extension.
    int cell_w = 0, cell_h = 0; ///< 0 where the name gives none.
};
/// Reads "9x15.fon", "C:\fonts\10X14X.FON" and the like.
FontName parse_font_name(std::string_view name);

/// What a font file that cannot be read does: at start-up it ends the program, in the font menu
/// the window keeps its font.
enum class CorruptFont { quit, keep_old };
/// 0 when the font is in use. On failure the window keeps the font it had.
int set_window_font(term_window& record, std::string_view name,
                    CorruptFont corrupt = CorruptFont::quit);
/// One of the four font sets for windows 0 to 7; -1 picks the set after the current one.
void change_font_set(int set);
/// The font in use, or the default font's name.
std::string get_window_font_name(int n);
/// Never ends the program: a font that does not load leaves the window's own.
int set_window_font_by_path(int n, std::string_view path);
/// The name of the main window's font file, without its folder, or an empty text.
std::string get_main_font_name();

/// Drops the window's font.
void release_window_font(term_window& record);

/// No font read yet.
void reset_font_cache_state();
/// Everything above as at start-up.
inline void reset_fonts_state() {
    reset_font_cache_state();
    fonts_state = {};
}
