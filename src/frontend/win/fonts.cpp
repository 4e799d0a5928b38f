/*
 * Loads bitmap fonts for the terminal windows and switches windows between them, singly or as a
 * whole set. A name is parsed into a face and a cell size, looked up in the font folder, and
 * loaded through a cache that lets windows share one font. set_window_font() is the common path:
 * the set and by-path functions both go through it, and it refits the window, the prefs and the
 * tiles to the new cells.
 */
#include "frontend/win/fonts.h"

#include "common/paths.h"
#include "common/report.h"
#include "common/text.h"
#include "common/upcalls.h"
#include "platform/files.h"
#include "state/session.h"

#include <array>
#include <map>
#include <memory>

namespace {

constexpr std::size_t FACE_NAME_LIMIT = 15;
constexpr int FONT_SET_WINDOWS = 8;
constexpr int FONT_SETS = 4;

using FontSet = std::array<std::string_view, FONT_SET_WINDOWS>;
// One row for each set, one column for each window number; the first column is the main window's
// font.
constexpr std::array<FontSet, FONT_SETS> font_sets = {{
    {"8X13.FON", "8X13.FON", "8X13.FON", "5X8.FON", "6X10.FON", "6X10.FON", "5X8.FON", "5X8.FON"},
    {"10X14X.FON", "8X13.FON", "8X13.FON", "6X10.FON", "8X13.FON", "6X10.FON", "6X10.FON",
     "6X10.FON"},
    {"12X18X.FON", "9X15.FON", "9X15.FON", "8X13.FON", "9X15.FON", "8X13.FON", "8X13.FON",
     "8X13.FON"},
    {"16X24X.FON", "12X18X.FON", "12X18X.FON", "9X15.FON", "12X18X.FON", "9X15.FON", "9X15.FON",
     "9X15.FON"},
}};

/// The set that follows the one whose main font has this in its name.
struct NextSet {
    std::string_view font;
    int set;
};
// The sets form a ring: a main font of 8X13, from set 0, leads to set 1, and 16X24, from set 3,
// back to set 0.
constexpr NextSet next_sets[] = {{"8X13", 1}, {"10X14", 2}, {"12X18", 3}, {"16X24", 0}};

struct FontCacheState {
    /// Fonts in use, by path: a file is read once however many windows show it.
    std::map<std::string, std::weak_ptr<const platform::BitmapFont>, std::less<>> loaded_fonts;
};
FontCacheState font_cache_state;
auto& loaded_fonts = font_cache_state.loaded_fonts;

int leading_number(std::string_view text) {
    int value = 0;
    for (const char c : text) {
        if (!is_digit(c)) break;
        value = value * 10 + (c - '0');
    }
    return value;
}

std::shared_ptr<const platform::BitmapFont> font_for(const std::string& path,
                                                     const FontName& name) {
    // An entry may outlive its font. lock() then gives null, and the file is read again and the
    // entry replaced.
    if (auto it = loaded_fonts.find(path); it != loaded_fonts.end())
        if (auto shared = it->second.lock()) return shared;
    auto font = platform::load_bitmap_font(path, name.cell_w, name.cell_h);
    // A failed load is not stored, so a later call tries the file again.
    if (!font) return nullptr;
    auto shared = std::make_shared<const platform::BitmapFont>(std::move(*font));
    loaded_fonts[path] = shared;
    return shared;
}

} // namespace

FontName parse_font_name(std::string_view name) {
    // Without a folder, find_last_of() gives npos, and npos + 1 wraps to 0, which keeps the whole
    // name.
    const std::string_view base = name.substr(name.find_last_of(":\\/") + 1);
    FontName result;
    // The cell size is read from the name itself: "8x13.fon" gives width 8, face "8X13" and height
    // 13.
    result.cell_w = leading_number(base);
    result.face = cut_to(to_upper(base.substr(0, base.find('.'))), FACE_NAME_LIMIT);
    if (const auto x = result.face.rfind('X'); x != std::string::npos)
        result.cell_h = leading_number(std::string_view(result.face).substr(x + 1));
    return result;
}

void release_window_font(term_window& record) {
    record.font.reset();
    record.font_file.reset();
}

int set_window_font(term_window& record, std::string_view name, CorruptFont corrupt) {
    const FontName parsed = parse_font_name(name);
    // Only the face counts here: a folder or another extension in `name` is dropped, and the file
    // is sought in font_dir.
    const std::string path = platform::resolve_case(join_path(font_dir, parsed.face + ".FON"));
    if (name.empty() || !platform::file_exists(path) || platform::is_directory(path)) return 1;
    auto font = font_for(path, parsed);
    if (!font) {
        // This choice concerns a file that exists but does not load. A missing one has already
        // returned 1.
        if (corrupt == CorruptFont::quit)
            quit_format("Font file corrupted:\n%s\nTry running Cavrune in privileged/admin mode!",
                        path);
        return 1;
    }

    // The new font is in hand before the old one goes, so a failure leaves the window as it was.
    const int old_w = record.cell_w, old_h = record.cell_h;
    record.font = std::move(font);
    record.font_file = path;
    // From here on the size is that of the loaded font, not the one its name gave.
    record.cell_w = record.font->cell_w;
    record.cell_h = record.font->cell_h;
    fit_term_window(record);
    apply_window_size(record);

    // Without a connection there is nobody to tell; the login loads the prefs itself.
    if (record.is_main() && in_game) upcalls.load_font_prefs();
    // Tiles are scaled to the cell, so they are made again only when its size has changed.
    if (use_graphic_tiles && tile_sheet.loaded() &&
        (record.cell_w != old_w || record.cell_h != old_h))
        record.tiles = resize_tiles(record.cell_w, record.cell_h);
    return 0;
}

void change_font_set(int set) {
    // -1 asks for the set after the present one. If the main font matches no entry, `set` stays -1
    // and the range check below leaves every window alone.
    if (set == -1) {
        const std::string main_font = term_windows[0].font_file.value_or(std::string(DEFAULT_FONT));
        for (const NextSet& next : next_sets)
            if (contains(main_font, next.font)) {
                set = next.set;
                break;
            }
    }
    if (set < 0 || set >= FONT_SETS) return;
    // Results are ignored: a window whose font file is missing keeps its old font while the others
    // change.
    for (int n = 0; n < FONT_SET_WINDOWS; ++n) set_window_font(term_windows[n], font_sets[set][n]);
}

std::string get_window_font_name(int n) {
    if (n < 0 || n >= MAX_WINDOWS) return std::string(DEFAULT_FONT);
    return term_windows[n].font_file.value_or(std::string(DEFAULT_FONT));
}

int set_window_font_by_path(int n, std::string_view path) {
    if (n < 0 || n >= MAX_WINDOWS) return 1;
    return set_window_font(term_windows[n], base_name(path), CorruptFont::keep_old);
}

// Empty while the main window has no font file, unlike get_window_font_name(), which falls back on
// DEFAULT_FONT.
std::string get_main_font_name() {
    // Only the file's own name: the folders above it are the player's, not the server's.
    return std::string(base_name(term_windows[0].font_file.value_or(std::string())));
}

void reset_font_cache_state() {
    // Windows keep the fonts they hold, but the cache no longer knows them, so the next request
    // reads the file anew.
    font_cache_state = {};
}
