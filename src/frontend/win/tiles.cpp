/*
 * Loads one bitmap of tiles, turns its two key colours into masks, scales sheet and masks to a
 * window's cell size and draws single tiles from the result. load_tile_sheet has to fill the
 * shared tile_sheet before resize_tiles can give a window its copy. Sheet and masks go through the
 * same scaling steps, so a pixel has the same place in all three, and draw_tile relies on that. It
 * takes the pixels from the window's copy but the number of tiles per row from tile_sheet.
 */
#include "frontend/win/tiles.h"

#include "common/paths.h"
#include "common/report.h"
#include "common/text.h"
#include "frontend/win/settings_file.h"
#include "platform/files.h"
#include "platform/system.h"
#include "platform/window.h"
#include "state/session.h"

#include <cstdio>

namespace {

constexpr int NEEDED_SCREEN_DEPTH = 24;
constexpr std::string_view LOAD_ERROR = "Graphics load error";

/// Steps through a source of `from` pixels into a destination of `to`, nearest-neighbour with
/// an error counter: shrinking keeps the last source pixel of each run, enlarging repeats each.
template <class Copy>
void step_axis(int from, int to, int source_size, int target_size, Copy copy) {
    int source = 0, target = 0;
    if (to <= from) {
        // Shrinking 4 to 2: the counter runs 4, 2, 0, so sources 0 and 1 both go to target 0 and 1
        // stays; sources 2 and 3 then go to target 1. With equal sizes each pixel is copied once.
        int error = from;
        while (source < source_size && target < target_size) {
            copy(source, target);
            ++source;
            error -= to;
            if (error <= 0) {
                error += from;
                ++target;
            }
        }
    } else {
        // Enlarging 2 to 3: the counter runs 3, 1, -1, so source 0 fills targets 0 and 1. The -1
        // is carried into the next run, which makes source 1 fill target 2 only.
        int error = to;
        while (source < source_size && target < target_size) {
            copy(source, target);
            ++target;
            error -= from;
            if (error <= 0) {
                error += to;
                ++source;
            }
        }
    }
}

} // namespace

platform::Image create_tile_mask(platform::Image& image, platform::Pixel key) {
    platform::Image mask(image.width, image.height, platform::BLACK);
    for (std::size_t i = 0; i < image.pixels.size(); ++i)
        if (image.pixels[i] == key) {
            mask.pixels[i] = platform::WHITE;
            image.pixels[i] = platform::BLACK;
        }
    return mask;
}

std::optional<std::pair<int, int>> tile_size_of(std::string_view name) {
    int w = 0, h = 0;
    // sscanf needs a terminated string, which a string_view need not be, hence the copy. Text
    // after the second number is ignored, and zero or negative sizes pass through for the caller
    // to check.
    if (std::sscanf(std::string(name).c_str(), "%dx%d", &w, &h) != 2) return std::nullopt;
    return std::pair{w, h};
}

std::string tile_sheet_file(std::string_view name) {
    std::string file(name);
    if (!ends_with_nocase(file, ".bmp")) file += ".bmp";
    return file;
}

void load_tile_sheet() {
    // Each failure in this function returns after its quit call, so the later steps never work on
    // values that did not pass.
    if (platform::screen_depth() < NEEDED_SCREEN_DEPTH) {
        quit_with_message(
            "Using graphic tiles needs a device content with at least 24 bits per pixel.");
        return;
    }
    const auto size = tile_size_of(graphic_tiles_name);
    if (!size) {
        platform::write_printable(
            stdout, format_str("Couldn't extract tile dimensions from: %s\n", graphic_tiles_name));
        quit_with_message(LOAD_ERROR);
        return;
    }
    // The width is a divisor further down, so zero must stop here.
    if (size->first < 1 || size->second < 1) {
        std::printf("Invalid tiles dimensions: %dx%d\n", size->first, size->second);
        quit_with_message(LOAD_ERROR);
        return;
    }
    if (!platform::is_directory(graphics_dir)) {
        quit_format("Cannot find required directory:\n%s", graphics_dir);
        return;
    }
    const std::string path =
        platform::resolve_case(join_path(graphics_dir, tile_sheet_file(graphic_tiles_name)));
    if (!platform::file_exists(path) || platform::is_directory(path)) {
        quit_format("Cannot find required file:\n%s", path);
        return;
    }
    auto image = platform::load_bitmap(path);
    if (!image) {
        // A file that is there but no picture would otherwise show as a sheet without tiles.
        quit_with_message(LOAD_ERROR);
        return;
    }
    TileSheet sheet;
    sheet.tile_width = size->first;
    sheet.tile_height = size->second;
    // Only whole tiles count: a sheet 520 wide with tiles of 16 has 32 per row, and the last 8
    // pixels belong to none. An image narrower than one tile gives 0.
    sheet.tiles_per_row = image->width / sheet.tile_width;
    if (sheet.tiles_per_row < 1) {
        std::printf("Invalid image tiles per row count: %d\n", sheet.tiles_per_row);
        quit_with_message(LOAD_ERROR);
        return;
    }
    sheet.sheet = std::move(*image);
    // Black has to come first. The magenta pass turns its pixels black in the sheet, and a black
    // mask made after it would take them for background too.
    sheet.tile_mask_black = create_tile_mask(sheet.sheet, platform::BLACK);
    sheet.tile_mask_magenta = create_tile_mask(sheet.sheet, platform::MAGENTA);
    // The shared sheet is replaced only once everything has succeeded, so a failure leaves the
    // earlier one in place.
    tile_sheet = std::move(sheet);
}

platform::Image rescale_tiles(const platform::Image& image, int tile_w, int tile_h, int cell_w,
                              int cell_h) {
    // Multiplying before dividing keeps the ratio exact until the end: 512 pixels of 16-wide tiles
    // at a cell width of 8 give 8 * 512 / 16 = 256.
    platform::Image scaled(cell_w * image.width / tile_w, cell_h * image.height / tile_h);
    // Each step down copies a whole row. When shrinking, several source rows land on the same
    // target row and the last one stays.
    step_axis(tile_h, cell_h, image.height, scaled.height, [&](int source_y, int target_y) {
        step_axis(tile_w, cell_w, image.width, scaled.width, [&](int source_x, int target_x) {
            scaled.at(target_x, target_y) = image.at(source_x, source_y);
        });
    });
    return scaled;
}

WindowTiles resize_tiles(int cell_w, int cell_h) {
    WindowTiles tiles;
    // The empty result is valid: draw_tile answers it with a filled background.
    if (!tile_sheet.loaded() || cell_w < 1 || cell_h < 1) return tiles;
    const auto scale = [&](const platform::Image& image) {
        return rescale_tiles(image, tile_sheet.tile_width, tile_sheet.tile_height, cell_w, cell_h);
    };
    tiles.sheet = scale(tile_sheet.sheet);
    tiles.black_mask = scale(tile_sheet.tile_mask_black);
    tiles.magenta_mask = scale(tile_sheet.tile_mask_magenta);
    tiles.cell_w = cell_w;
    tiles.cell_h = cell_h;
    return tiles;
}

void draw_tile(platform::Canvas& canvas, int left, int top, const WindowTiles& tiles,
               std::int64_t tile, platform::Pixel foreground, platform::Pixel background) {
    const platform::PixelRect cell =
        platform::PixelRect{left, top, tiles.cell_w, tiles.cell_h}.clipped(canvas.width(),
                                                                           canvas.height());
    // The tile number is the map character's, which the server chooses: it is measured against
    // the sheet before it becomes a place in it.
    const int per_row = tile_sheet.tiles_per_row;
    // The scaled sheet's height gives the number of whole tile rows; an empty set has no cell
    // height and must not be divided by.
    const int rows = tiles.cell_h > 0 ? tiles.sheet.height / tiles.cell_h : 0;
    const bool on_sheet =
        !tiles.empty() && per_row > 0 && tile >= 0 && tile < std::int64_t{per_row} * rows;
    // With 32 tiles per row and cells of 8x16, tile 70 is in column 6 of row 2, so its corner is
    // at 48, 32.
    const int source_x = on_sheet ? static_cast<int>(tile % per_row) * tiles.cell_w : 0;
    const int source_y = on_sheet ? static_cast<int>(tile / per_row) * tiles.cell_h : 0;
    // The tiles per row were counted on the unscaled sheet, so the whole cell is also measured
    // against the scaled one before any pixel is read.
    const bool inside = on_sheet && source_x + tiles.cell_w <= tiles.sheet.width &&
                        source_y + tiles.cell_h <= tiles.sheet.height;
    if (!inside) {
        canvas.fill(cell, background);
        return;
    }
    // Black in the tile shows the background, magenta the foreground, the rest itself.
    for (int y = cell.y; y < cell.bottom(); ++y) {
        platform::Pixel* row = canvas.row(y);
        // Counted from the unclipped top, so a cell that begins 3 pixels above the canvas starts
        // with the tile's fourth row.
        const int sy = source_y + y - top;
        for (int x = cell.x; x < cell.right(); ++x) {
            const int sx = source_x + x - left;
            if (tiles.black_mask.at(sx, sy) != platform::BLACK) row[x] = background;
            else if (tiles.magenta_mask.at(sx, sy) != platform::BLACK) row[x] = foreground;
            else row[x] = tiles.sheet.at(sx, sy);
        }
    }
    canvas.touch(cell);
}
