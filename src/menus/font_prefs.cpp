/*
 * Rebuilds the symbol mapping for the main window's font and the tile set from pref files, then
 * reports it to the server. Old mappings are dropped first, the font's file is read next, and the
 * tile file comes last under a shifted character offset. One font file is read per call: the
 * custom one replaces the generic one.
 */
#include "menus/font_prefs.h"

#include "common/format.h"
#include "common/paths.h"
#include "common/text.h"
#include "frontend/win/fonts.h"
#include "net/send.h"
#include "platform/files.h"
#include "platform/system.h"
#include "state/options.h"
#include "state/session.h"
#include "ui/pref_file.h"
#include "ui/screenshot.h"

#include <cstdio>

namespace {

constexpr std::string_view FONT_EXTENSION = ".FON";
/// Characters of a graphics pref file name tiles.
constexpr int TILE_CHARACTER_OFFSET = 256;

/// "12X18X" of ".../12X18X.FON", in whatever case the file is named.
std::string font_stem(std::string_view font_file) {
    std::string_view name = base_name(font_file);
    if (ends_with_nocase(name, FONT_EXTENSION)) name.remove_suffix(FONT_EXTENSION.size());
    return std::string(name);
}

} // namespace

void load_font_prefs() {
    visual_maps.clear();
    // What the last font's files said a tile stands for must not outlive them in screenshots.
    monster_tile_symbols.clear();
    feature_tile_symbols.clear();
    pref_char_offset = 0;

    const std::string font = get_main_font_name();
    const std::string generic = format_str("font-%s.prf", system_name);
    if (!font.empty()) {
        const std::string custom = format_str("font-custom-%s.prf", font_stem(font));
        custom_font_notice = false;
        if (platform::file_exists(platform::resolve_case(user_path(custom)))) {
            if (font_map_solid_walls) custom_font_notice = true;
            process_prf_file(custom);
        } else {
            process_prf_file(generic);
        }
    } else {
        process_prf_file(generic);
    }

    if (use_graphic_tiles) {
        // The offset holds just while the tile file is read; left at 256, it would still be set
        // for pref files read later.
        pref_char_offset = TILE_CHARACTER_OFFSET;
        const std::string graphics = format_str("graphics-%s.prf", graphic_tiles_name);
        if (process_prf_file(graphics) == PREF_NOT_FOUND)
            platform::write_printable(
                stdout, format_str("Can't read graphics preferences file: %s\n", graphics));
        pref_char_offset = 0;
    }

    // The maps go out only in a game and with a known font, the graphics info on each call.
    if (!font.empty() && in_game) Send_visual_maps();
    Send_graphics_info();
}
