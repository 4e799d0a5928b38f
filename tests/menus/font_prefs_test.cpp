/*
 * Writes preference files into a test folder and checks which of them load_font_prefs reads into
 * the global tables. With tiles on, the name of the tile set picks the file. Otherwise a custom
 * file for the font of the first window comes before the generic one. A line such as F:1:10:35
 * gives feature 1 the colour 10 and the character 35.
 */
#include "common/paths.h"
#include "common/text.h"
#include "frontend/win/term_window.h"
#include "menus/font_prefs.h"
#include "platform/ini_file.h"
#include "state/options.h"
#include "state/session.h"
#include "support/test_folders.h"
#include "ui/pref_file.h"
#include "ui/screenshot.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

class FontPrefs : public ::testing::Test {
protected:
    // The font and the tile switch are global, so they are reset on both sides of a test.
    FontPrefs() { term_windows[0].font_file.reset(); }
    ~FontPrefs() override {
        term_windows[0].font_file.reset();
        use_graphic_tiles = false;
    }
    TestFolders folders;
};

TEST_F(FontPrefs, TheCustomFileOfTheMainFontWinsOverTheGenericOne) {
    put_file(user_path("font-custom-12X18X.prf"), "F:1:10:35\n");
    put_file(user_path("font-win.prf"), "F:2:11:36\n");
    // Folder and extension are dropped from the font's path, which leaves the 12X18X in the name
    // of the custom file.
    term_windows[0].font_file = xtra_dir + "/font/12X18X.FON";
    font_map_solid_walls = true;
    visual_maps.feature_attr[7] = 3; // left over from an earlier font
    monster_tile_symbols[U'#'] = 'T';
    feature_tile_symbols[U'%'] = ':';
    load_font_prefs();
    EXPECT_EQ(visual_maps.feature_attr[1], 10);
    EXPECT_EQ(visual_maps.feature_char[1], U'#');
    EXPECT_EQ(visual_maps.feature_attr[2], 0) << "the generic file is not read";
    EXPECT_EQ(visual_maps.feature_attr[7], 0) << "the tables start empty";
    EXPECT_FALSE(monster_tile_symbols.contains(U'#')) << "and so do the screenshot symbols";
    EXPECT_FALSE(feature_tile_symbols.contains(U'%'));
    EXPECT_TRUE(custom_font_notice);
}

TEST_F(FontPrefs, WithoutACustomFileOrAFontTheGenericFileIsRead) {
    put_file(user_path("font-win.prf"), "F:2:11:36\n");
    // There is no custom file for this font, so the generic one is used and no notice is set.
    term_windows[0].font_file = xtra_dir + "/font/8x13.fon";
    font_map_solid_walls = false;
    load_font_prefs();
    EXPECT_EQ(visual_maps.feature_attr[2], 11);
    EXPECT_FALSE(custom_font_notice);

    term_windows[0].font_file.reset();
    // Emptied by hand, so that the 11 checked next cannot be left from the first load.
    visual_maps.clear();
    load_font_prefs();
    EXPECT_EQ(visual_maps.feature_attr[2], 11);
}

TEST_F(FontPrefs, TilePrefsNameCharactersFrom256) {
    use_graphic_tiles = true;
    graphic_tiles_name = "16x24.bmp";
    put_file(user_path("graphics-16x24.bmp.prf"), "F:3:1:5\n");
    load_font_prefs();
    // Tile files count their characters from 256, so the 5 in the file becomes 261. The offset
    // must be 0 again afterwards, or characters in files read later would be shifted too.
    EXPECT_EQ(visual_maps.feature_char[3], char32_t{261});
    EXPECT_EQ(pref_char_offset, 0);

    // No file exists for this set. The failure is reported on standard output, and the offset has
    // to be reset on this path as well.
    graphic_tiles_name = "8x8.bmp";
    testing::internal::CaptureStdout();
    load_font_prefs();
    EXPECT_NE(testing::internal::GetCapturedStdout().find(
                  "Can't read graphics preferences file: graphics-8x8.bmp.prf\n"),
              std::string::npos);
    EXPECT_EQ(pref_char_offset, 0) << "and the offset is back";
}

TEST_F(FontPrefs, TheShippedTileSetFindsThePrefFileItsSettingsName) {
    const platform::IniFile shipped(shipped_path("cavrune.ini.default"));
    // The name comes from the shipped settings and is lowered before use. It has no extension, so
    // the file is graphics-16x24.prf, while a name with .bmp keeps it, as in the test above.
    graphic_tiles_name = to_lower(shipped.get_text("Base", "GraphicTiles", ""));
    const std::string pref = "graphics-" + graphic_tiles_name + ".prf";
    EXPECT_EQ(pref, "graphics-16x24.prf");
    // Counts the comment lines of the shipped file that mention this name, so renaming one without
    // the other fails here.
    const auto comments = std::ranges::count_if(shipped.lines(), [&](const std::string& line) {
        return line.starts_with(';') && line.find(pref) != std::string::npos;
    });
    EXPECT_EQ(comments, 1) << "the comments name the file that is read";
    use_graphic_tiles = true;
    put_file(user_path(pref), "F:3:1:5\n");
    load_font_prefs();
    EXPECT_EQ(visual_maps.feature_char[3], char32_t{261});
}

} // namespace
