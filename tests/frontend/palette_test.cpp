/*
 * Checks how colours are read from text and how palette changes reach the drawing tables. A change
 * is staged first and shows once an apply entry is set. The tables are global, so each test that
 * uses them begins by building them again.
 */
#include "frontend/win/palette.h"

#include <gtest/gtest.h>

namespace {

TEST(Palette, HexColoursReadAfterTheirFirstCharacter) {
    EXPECT_EQ(parse_hex_colour("#ff8d00"), 0xff8d00);
    EXPECT_EQ(parse_hex_colour("Xff8d00"), 0xff8d00) << "the first character is not tested";
    EXPECT_EQ(parse_hex_colour("#ff8d0"), -1) << "too short";
    EXPECT_EQ(parse_hex_colour("#zzzzzz"), -1);
    // After the first character come a blank, 0x and four digits: seven characters, as many as a
    // colour has to have.
    EXPECT_EQ(parse_hex_colour("# 0xff8d"), 0xff8d) << "blanks and 0x may come first";
    EXPECT_EQ(parse_hex_colour(std::nullopt), -1);
    EXPECT_EQ(pixel_of(-1), platform::WHITE);
}

TEST(Palette, StagedColoursShowOnlyOnceApplied) {
    build_drawing_colours();
    set_palette_entry(5, 255, 0, 0);
    int r, g, b;
    ASSERT_TRUE(get_palette_entry(5, r, g, b));
    EXPECT_EQ(platform::rgb(r, g, b), pixel_of(client_colours[5])) << "staging changes nothing";
    // Entry 128 is no colour: setting it brings the staged ones into use.
    set_palette_entry(128, 0, 0, 0);
    ASSERT_TRUE(get_palette_entry(5, r, g, b));
    EXPECT_EQ(platform::rgb(r, g, b), platform::rgb(255, 0, 0));
    EXPECT_EQ(bg_colours[5], pixel_of(client_colours[0])) << "backgrounds stay as at start-up";
}

TEST(Palette, IndexesOutsideTheTablesAreIgnored) {
    build_drawing_colours();
    const auto before = fg_colours;
    set_palette_entry(200, 1, 2, 3);
    set_palette_entry(40, 1, 2, 3);
    EXPECT_EQ(fg_colours, before);
    set_palette_entry(7, 1, 2, 3);
    // 383 is 256 + 127. Only the staged entry 7 shows afterwards.
    set_palette_entry(383, 0, 0, 0); // its low byte is 127: apply
    EXPECT_EQ(fg_colours[7], platform::rgb(1, 2, 3));

    int r = -1, g = -1, b = -1;
    // 38 is the last entry that can be read; from 39 on the call reports failure.
    EXPECT_TRUE(get_palette_entry(38, r, g, b));
    EXPECT_FALSE(get_palette_entry(39, r, g, b));
    EXPECT_FALSE(get_palette_entry(250, r, g, b));
}

TEST(Palette, PairsDrawWhiteOnTheirBackground) {
    build_drawing_colours();
    EXPECT_EQ(fg_colours[32], platform::WHITE);
    // For a pair, the colour given for the entry is the background, and the text is white.
    EXPECT_EQ(bg_colours[32], platform::rgb(0x11, 0x22, 0x88));
    EXPECT_EQ(bg_colours[38], platform::rgb(0x33, 0x33, 0x88));
}

} // namespace
