/*
 * Checks how a font name turns into a cell size, a font file and a window size. A name is parsed
 * first, then the file is loaded from the program's own font folder and may be shared between
 * windows. The fixture reads an empty settings section, so the tests start from the default fonts.
 * Changing the main window's font also has effects outside the window: it decides which font set
 * comes next and, in the game, reloads the font prefs.
 */
#include "common/paths.h"
#include "common/upcalls.h"
#include "frontend/win/fonts.h"
#include "frontend/win/settings_file.h"
#include "state/server.h"
#include "state/session.h"
#include "support/frontend_fixture.h"

namespace {

TEST(FontNames, CellSizesComeFromTheName) {
    const struct {
        std::string_view name;
        // The face is the name without folder and extension, in capitals and cut to 15 letters:
        // the 21 letters of the last row end at O.
        std::string face;
        int w, h;
    } cases[] = {
        {"9X15.FON", "9X15", 9, 15},
        {"8x13.fon", "8X13", 8, 13},
        {"C:\\fonts\\8x13.fon", "8X13", 8, 13},
        {"10X14X.FON", "10X14X", 10, 0}, // a face ending in X takes its size from the font
        {"Fancy.fon", "FANCY", 0, 0},
        {"abcdefghijklmnopqrstu.fon", "ABCDEFGHIJKLMNO", 0, 0},
    };
    for (const auto& c : cases) {
        const FontName parsed = parse_font_name(c.name);
        EXPECT_EQ(parsed.face, c.face) << c.name;
        EXPECT_EQ(parsed.cell_w, c.w) << c.name;
        EXPECT_EQ(parsed.cell_h, c.h) << c.name;
    }
}

class Fonts : public FrontendTest {
protected:
    Fonts() {
        write_ini("[Base]\n");
        read_settings();
    }
};

TEST_F(Fonts, EveryShippedFontLoadsWithItsCellSize) {
    const struct {
        std::string_view name;
        int w, h;
    } fonts[] = {{"5X8.FON", 5, 8},     {"6X10.FON", 6, 10},    {"8X13.FON", 8, 13},
                 {"9X15.FON", 9, 15},   {"10X14X.FON", 10, 14}, {"12X18X.FON", 12, 18},
                 {"16X24X.FON", 16, 24}};
    for (const auto& font : fonts) {
        ASSERT_EQ(set_window_font(term_windows[1], font.name), 0) << font.name;
        EXPECT_EQ(term_windows[1].cell_w, font.w) << font.name;
        EXPECT_EQ(term_windows[1].cell_h, font.h) << font.name;
        // Two pixels of border and 80 columns: 722 for a width of 9.
        EXPECT_EQ(term_windows[1].client_w, 2 + 80 * font.w);
        // The wall codes are solid blocks.
        const auto* wall = term_windows[1].font->glyph(127);
        // A glyph holds one byte for each pixel, so a solid block has as many ones as the cell has
        // pixels, 40 for 5 by 8.
        EXPECT_EQ(std::count(wall, wall + font.w * font.h, 1), font.w * font.h) << font.name;
        const auto* letter = term_windows[1].font->glyph('A');
        EXPECT_GT(std::count(letter, letter + font.w * font.h, 1), 4) << font.name;
    }
}

TEST_F(Fonts, WindowsShareAFileAndAFailureKeepsTheOldFont) {
    ASSERT_EQ(set_window_font(term_windows[1], "8x13.fon"), 0);
    ASSERT_EQ(set_window_font(term_windows[2], "8X13.FON"), 0);
    EXPECT_EQ(term_windows[1].font, term_windows[2].font) << "read once for both";
    const auto font = term_windows[1].font;
    // A failed load must leave the font and the cell size as they were, so that the window can
    // still draw.
    EXPECT_NE(set_window_font(term_windows[1], "77X77.FON"), 0);
    EXPECT_EQ(term_windows[1].font, font);
    EXPECT_EQ(term_windows[1].cell_w, 8);
    EXPECT_EQ(get_window_font_name(1), xtra_dir + "/font/8X13.FON");
    // Only the last part of the path counts; the folder named here plays no part.
    ASSERT_EQ(set_window_font_by_path(2, "C:\\x\\9x15.fon"), 0);
    EXPECT_EQ(term_windows[1].font, font) << "the other window keeps it";
}

TEST_F(Fonts, FontSetsFollowEachOther) {
    const struct {
        std::string_view main_font;
        // The width after the change: each step sets a main font and asks for the set that follows
        // it. The sets go round, from 16X24X back to a width of 8.
        int cell_w;
    } steps[] = {{"12X18X.FON", 16}, {"16X24X.FON", 8}, {"8X13.FON", 10}};
    for (const auto& step : steps) {
        ASSERT_EQ(set_window_font(term_windows[0], step.main_font), 0);
        change_font_set(-1);
        EXPECT_EQ(term_windows[0].cell_w, step.cell_w) << step.main_font;
    }
    set_window_font(term_windows[0], "9X15.FON");
    change_font_set(-1);
    EXPECT_EQ(term_windows[0].cell_w, 9) << "no set follows the default font";
    // A number from 0 up picks a set directly, and sub-windows change with it: window 3 gets a
    // width of 5.
    change_font_set(0);
    EXPECT_EQ(term_windows[3].cell_w, 5);
    ASSERT_EQ(term_windows[0].font_file, xtra_dir + "/font/8X13.FON");
    EXPECT_EQ(get_main_font_name(), "8X13.FON") << "what the server is told names no folder";
}

TEST_F(Fonts, OnlyTheMainFontInTheGameLoadsTheFontPrefs) {
    // Static, so that the lambda can count without a capture.
    static int loads;
    loads = 0;
    upcalls.load_font_prefs = [] { ++loads; };
    ASSERT_EQ(set_window_font(term_windows[0], "8X13.FON"), 0);
    EXPECT_EQ(loads, 0) << "before the login there is nothing to load them into or tell";
    // From here the session counts as in the game; a sub-window's font still loads nothing.
    in_game = true;
    ASSERT_EQ(set_window_font(term_windows[1], "8X13.FON"), 0);
    EXPECT_EQ(loads, 0);
    ASSERT_EQ(set_window_font(term_windows[0], "9X15.FON"), 0);
    EXPECT_EQ(loads, 1);
}

} // namespace
