// Graphic tiles: characters from 256 on are drawn as pictures from one tile sheet, whose black
// pixels take the cell's background and magenta pixels its foreground.
#pragma once

#include "platform/pixels.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

/// The sheet and its masks at one window's cell size.
struct WindowTiles {
    platform::Image sheet, black_mask, magenta_mask;
    int cell_w = 0, cell_h = 0;

    bool empty() const { return sheet.pixels.empty(); }
};

struct TileSheet {
    platform::Image sheet;
    /// White where the sheet was black or magenta, which the sheet itself now has as black.
    platform::Image tile_mask_black, tile_mask_magenta;
    int tile_width = 0, tile_height = 0;
    int tiles_per_row = 0;

    bool loaded() const { return !sheet.pixels.empty(); }
};
struct TilesState {
    TileSheet tile_sheet;
};
inline TilesState tiles_state;
inline auto& tile_sheet = tiles_state.tile_sheet;

/// A mask of the image's size, white where the image had the key colour, which in the image
/// itself becomes black.
platform::Image create_tile_mask(platform::Image& image, platform::Pixel key);

/// The tile size that a sheet's name begins with, as in "16x24.bmp".
std::optional<std::pair<int, int>> tile_size_of(std::string_view name);
/// The sheet's file name: ".bmp" is added unless the name has it.
std::string tile_sheet_file(std::string_view name);

/// Reads the sheet that `graphic_tiles_name` names and makes its masks. Any failure ends the
/// program with its message.
void load_tile_sheet();
/// Rescales a sheet whose tiles are tile_w x tile_h so that each is cell_w x cell_h.
platform::Image rescale_tiles(const platform::Image& image, int tile_w, int tile_h, int cell_w,
                              int cell_h);
/// The window's copy of the sheet at its cell size.
WindowTiles resize_tiles(int cell_w, int cell_h);

/// Draws tile number `tile` into the cell at (left, top) of the canvas in these colours; a
/// tile beyond the sheet, on either side, shows the background.
void draw_tile(platform::Canvas& canvas, int left, int top, const WindowTiles& tiles,
               std::int64_t tile, platform::Pixel foreground, platform::Pixel background);

/// Everything above as at start-up.
inline void reset_tiles_state() {
    tiles_state = {};
}
