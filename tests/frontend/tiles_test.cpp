/*
 * Checks the way of a tile sheet from its file name and bitmap, through the two masks and the
 * scaling to a window's cell size, to the pixels drawn on a canvas. The sheets are tiny and made
 * in code, so that each expected pixel can be worked out by hand. The loaded sheet is the global
 * tile_sheet, which resize_tiles() reads without being handed it, so a sheet has to be set up
 * before tiles are resized or drawn.
 */
#include "frontend/win/settings_file.h"
#include "frontend/win/tiles.h"
#include "state/session.h"
#include "support/frontend_fixture.h"

namespace {

using platform::Image;
using platform::rgb;

constexpr platform::Pixel RED = rgb(200, 0, 0);
constexpr platform::Pixel FG = rgb(1, 2, 3), BG = rgb(4, 5, 6);

/// Two 2x2 tiles side by side: the first black, magenta, red and red; the second all magenta.
Image small_sheet() {
    // The whole sheet starts red, so the bottom row of the first tile needs no writing.
    Image sheet(4, 2, RED);
    sheet.at(0, 0) = platform::BLACK;
    sheet.at(1, 0) = platform::MAGENTA;
    for (int x = 2; x < 4; ++x)
        for (int y = 0; y < 2; ++y) sheet.at(x, y) = platform::MAGENTA;
    return sheet;
}

// Puts a sheet in place without a file. The width is read before the sheet is moved away. The
// black mask must be made first: making a mask blackens its key colour in the sheet, so after the
// magenta one the magenta pixels would count as black too.
void use_sheet(Image sheet, int tile_w, int tile_h) {
    tile_sheet = {};
    tile_sheet.tile_width = tile_w;
    tile_sheet.tile_height = tile_h;
    tile_sheet.tiles_per_row = sheet.width / tile_w;
    tile_sheet.sheet = std::move(sheet);
    tile_sheet.tile_mask_black = create_tile_mask(tile_sheet.sheet, platform::BLACK);
    tile_sheet.tile_mask_magenta = create_tile_mask(tile_sheet.sheet, platform::MAGENTA);
}

TEST(Tiles, BlackTakesTheBackgroundAndMagentaTheForeground) {
    use_sheet(small_sheet(), 2, 2);
    EXPECT_EQ(tile_sheet.sheet.at(1, 0), platform::BLACK) << "key colours are taken out";
    const WindowTiles tiles = resize_tiles(2, 2);
    platform::Canvas canvas;
    // A colour that neither the sheet nor FG and BG contain, so a pixel left undrawn fails its
    // check.
    canvas.resize(6, 2, rgb(9, 9, 9));
    draw_tile(canvas, 0, 0, tiles, 0, FG, BG);
    draw_tile(canvas, 2, 0, tiles, 1, FG, BG);
    draw_tile(canvas, 4, 0, tiles, 2, FG, BG); // beyond the sheet
    EXPECT_EQ(canvas.at(0, 0), BG);
    EXPECT_EQ(canvas.at(1, 0), FG);
    EXPECT_EQ(canvas.at(0, 1), RED);
    for (int x = 2; x < 4; ++x) EXPECT_EQ(canvas.at(x, 1), FG);
    for (int x = 4; x < 6; ++x) EXPECT_EQ(canvas.at(x, 0), BG);
}

TEST(Tiles, AMapCharacterFarBeyondTheSheetDrawsTheBackground) {
    // One tile to a row, so that the row of a large tile number is its whole value.
    Image sheet(2, 4, RED);
    use_sheet(std::move(sheet), 2, 2);
    const WindowTiles tiles = resize_tiles(2, 2);
    // The sheet has tiles 0 and 1 only, so 256 + 2 is the first number past it. The others lie
    // around the limits of 32 bits.
    const char32_t characters[] = {0x7FFFFFFF, 0x80000000, 0x80000100, 0xFFFFFFFF, 256 + 2};
    for (const char32_t ch : characters) {
        platform::Canvas canvas;
        canvas.resize(2, 2, rgb(9, 9, 9));
        // Widened to 64 bits before subtracting, so 0xFFFFFFFF gives 4294967039 and not a negative
        // number.
        draw_tile(canvas, 0, 0, tiles, std::int64_t{ch} - 256, FG, BG);
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 2; ++x)
                EXPECT_EQ(canvas.at(x, y), BG) << std::hex << std::uint32_t{ch};
    }
    platform::Canvas canvas;
    canvas.resize(2, 2, rgb(9, 9, 9));
    draw_tile(canvas, 0, 0, tiles, 1, FG, BG);
    EXPECT_EQ(canvas.at(1, 1), RED) << "the last tile is still drawn";
}

TEST(Tiles, ShrinkingKeepsTheSecondPixelAndEnlargingRepeats) {
    Image sheet(4, 4);
    // Each pixel's colour is its own position, so a result tells which source pixel it was taken
    // from.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) sheet.at(x, y) = rgb(x, y, 0);
    const Image half = rescale_tiles(sheet, 4, 4, 2, 2);
    ASSERT_EQ(half.width, 2);
    // Halving takes the second pixel of each pair on both axes: target (1, 1) comes from source
    // (3, 3).
    EXPECT_EQ(half.at(0, 0), rgb(1, 1, 0));
    EXPECT_EQ(half.at(1, 1), rgb(3, 3, 0));

    const Image twice = rescale_tiles(sheet, 4, 4, 8, 8);
    ASSERT_EQ(twice.width, 8);
    EXPECT_EQ(twice.at(0, 0), rgb(0, 0, 0));
    EXPECT_EQ(twice.at(1, 1), rgb(0, 0, 0));
    // Doubling halves the position and drops the remainder: (2, 3) comes from (1, 1).
    EXPECT_EQ(twice.at(2, 3), rgb(1, 1, 0));
    EXPECT_EQ(twice.at(7, 7), rgb(3, 3, 0));
}

TEST(Tiles, SheetNames) {
    EXPECT_EQ(tile_sheet_file("16x24.bmp"), "16x24.bmp");
    EXPECT_EQ(tile_sheet_file("16x24.BMP"), "16x24.BMP");
    EXPECT_EQ(tile_sheet_file("16x24"), "16x24.bmp");
    // The extension is added only if missing, in either case of letters, and the size is read from
    // the name; a name without one gives no value.
    EXPECT_EQ(tile_size_of("16x24.bmp"), (std::pair{16, 24}));
    EXPECT_FALSE(tile_size_of("tiles.bmp"));
}

class TileSheetFile : public FrontendTest {
protected:
    TileSheetFile() {
        write_ini("[Base]\n");
        read_settings();
    }
};

TEST_F(TileSheetFile, LoadsOurSheetAndRefusesWhatIsNone) {
    Image sheet(8, 4, RED);
    sheet.at(0, 0) = platform::MAGENTA;
    ASSERT_TRUE(platform::save_bitmap(sheet, graphics_dir + "/4x4.bmp"));
    graphic_tiles_name = "4x4.bmp";
    load_tile_sheet();
    EXPECT_EQ(tile_sheet.tiles_per_row, 2);
    // The mask is white where the key colour was.
    EXPECT_EQ(tile_sheet.tile_mask_magenta.at(0, 0), platform::WHITE);
    EXPECT_EQ(tile_sheet.sheet.at(1, 0), RED);

    graphic_tiles_name = "tiles";
    // This name carries no size, which ends the load with the general message. 2x2 does carry one,
    // so its load gets as far as the missing file.
    EXPECT_EQ(quit_text_of(load_tile_sheet), "Graphics load error");
    graphic_tiles_name = "2x2";
    EXPECT_EQ(quit_text_of(load_tile_sheet),
              "Cannot find required file:\n" + graphics_dir + "/2x2.bmp");
    put_file(graphics_dir + "/3x3.bmp", "not a picture");
    graphic_tiles_name = "3x3.bmp";
    EXPECT_EQ(quit_text_of(load_tile_sheet), "Graphics load error");
    graphic_tiles_name = "16x4.bmp";
    // The sheet is 8 pixels wide and the name asks for tiles of 16, so 8 / 16 leaves 0 tiles to a
    // row.
    ASSERT_TRUE(platform::save_bitmap(sheet, graphics_dir + "/16x4.bmp"));
    EXPECT_EQ(quit_text_of(load_tile_sheet), "Graphics load error") << "no tile fits in a row";
}

} // namespace
