// The window flags, palette and font screens of the options menu.

#include "menus/font_menu.h"
#include "menus/palette_menu.h"
#include "menus/window_flags.h"

#include "common/paths.h"
#include "frontend/win/fonts.h"
#include "frontend/win/palette.h"
#include "frontend/win/settings_file.h"
#include "frontend/win/term_window.h"
#include "state/message_log.h"
#include "state/options.h"
#include "state/windows.h"
#include "support/frontend_fixture.h"
#include "support/test_terminal.h"
#include "ui/macros.h"

#include <gtest/gtest.h>

namespace {

// Starts each test with no content in any window and with default options, so that the bits found
// afterwards come from the test's own setup and keys.
class WindowFlags : public ::testing::Test {
protected:
    WindowFlags() {
        reset_options_to_defaults();
        keymap_init();
        window_flags = {};
    }
    TestTerminal terminal;
};

// Follows one cursor through the grid of contents and windows. 'T' gives the mini-map to window 1
// and removes it from window 3, which keeps its equipment bit. The unnamed bit has to survive,
// since the screen has no row on which it could be set again.
TEST_F(WindowFlags, TheCursorWrapsAndTakingMovesAContentToOneWindow) {
    // A bit beyond the named contents, as a pref file may set, is no content to take over.
    constexpr std::uint32_t UNNAMED = 1u << 12;
    window_flags[1] = PW_INVEN | PW_CHAT | UNNAMED;
    window_flags[3] = PW_MINIMAP | PW_EQUIP;
    // Down to the mini-map, then take it for window 1.
    terminal.type("222222T");
    terminal.then([&] {
        EXPECT_EQ(terminal.row(12).substr(0, 16), "Display mini-map");
        EXPECT_EQ(terminal.colours(35, 12, 1), "G");
    });
    // Left from window 1 to window 9, up from the first content to the last, and set it there.
    terminal.type("4\r8888888y\033");
    window_flags_menu();
    EXPECT_EQ(window_flags[1], PW_INVEN | PW_MINIMAP | UNNAMED);
    EXPECT_EQ(window_flags[3], PW_EQUIP);
    EXPECT_EQ(window_flags[9], PW_MINIMAP | PW_SUBINVEN);
}

TEST_F(WindowFlags, TheRogueLikeKeysetStillSetsAndClears) {
    rogue_like_commands = true;
    // The constructor built the keymap before the option was changed, so it has to be built again
    // for the rogue-like keys.
    keymap_init();
    // 'y' sets the first content for window 1, 'l' moves right to window 2 and 'n' clears there.
    // If 'y' were taken as a move, window 1 would stay empty.
    terminal.type("yln\033");
    window_flags_menu();
    EXPECT_EQ(window_flags[1], PW_INVEN);
    EXPECT_EQ(window_flags[2], 0u);
}

// The settings file names colour 4 alone, with a value that is easy to recognise, which lets the
// tests tell a colour from the file from a built-in one. palette_animation is set after the
// options are reset, so that the reset cannot undo it.
class PaletteScreen : public FrontendTest {
protected:
    PaletteScreen() {
        write_ini("[Base]\nColormap_4=#123456\n");
        read_settings();
        reset_options_to_defaults();
        palette_animation = true;
    }
    TestTerminal terminal;
};

// One menu session runs through all the steps, so each check builds on the colours that the
// earlier keys left.
TEST_F(PaletteScreen, ColourBlindPalettesAndOneColourAtATime) {
    terminal.type("p");
    terminal.then([&] { EXPECT_EQ(client_colours[3], 0xDBD100); });
    terminal.type("t");
    terminal.then([&] {
        EXPECT_EQ(client_colours[3], 0x924900);
        // The second sixteen colours follow the first, so entry 19 changes along with entry 3.
        EXPECT_EQ(client_colours[3 + 16], 0x924900);
    });
    terminal.type("d");
    terminal.then([&] { EXPECT_EQ(client_colours[3], 0xDBD100) << "deuteranopia is protanopia"; });
    // The refused 300 also ends the question. If green and blue were still asked for, they would
    // swallow the keys of the next step.
    terminal.type("c5\r300\r");
    terminal.then(
        [&] { EXPECT_EQ(client_colours[5], 0x490092) << "a value beyond 255 changes nothing"; });
    terminal.type("c0\r255\r255\r255\r");
    terminal.then([&] {
        EXPECT_EQ(client_colours[0], 0xFFFFFF);
        EXPECT_EQ(client_colours[1], 0x000000);
        EXPECT_EQ(
            message_log_main.get(0),
            "\377R to save this palette to your current config file and restart your client!");
    });
    // Back to the built-in palette: colour 4 takes its default and not the value from the file,
    // which only 'r' below brings back.
    terminal.type("n");
    terminal.then([&] {
        EXPECT_EQ(client_colours[4], default_client_colours[4]);
        EXPECT_EQ(client_colours[0], 0x000000);
    });
    terminal.type("r");
    terminal.then([&] {
        EXPECT_EQ(client_colours[4], 0x123456);
        EXPECT_EQ(terminal.row(21), "Colours reset from Configuration file.");
    });
    // The parts 1, 2 and 3 are red, green and blue, so the file must receive "#010203".
    terminal.type("c7\r1\r2\r3\rs\033");
    palette_menu();
    // Opens the file anew, so the checks see what was written to disk and not the values in
    // memory.
    const platform::IniFile saved(ini_path());
    EXPECT_EQ(saved.get_text("Base", "Colormap_7", ""), "#010203");
    EXPECT_EQ(saved.get_text("Base", "Colormap_4", ""), "#123456");
    EXPECT_EQ(message_log_main.get(0), "Configuration file has been updated.  ");
}

// The three values are too long, too short and in quotes. Whatever the start makes of them, 'r'
// must make the same, so the colours are compared with a copy taken after read_settings; 't'
// changes the palette in between, to give 'r' something to undo.
TEST_F(PaletteScreen, ResetReadsEachColourAsTheStartDid) {
    write_ini("[Base]\nColormap_4=#ff0000ff\nColormap_5=#0a\nColormap_6=\"#00ff00\"\n");
    read_settings();
    const auto at_start = client_colours;
    ASSERT_EQ(at_start[4], 0xff0000) << "the first seven characters";
    terminal.type("tr");
    terminal.then([&] {
        for (int k = 0; k < 16; ++k) EXPECT_EQ(client_colours[k], at_start[k]) << k;
    });
    terminal.type("s\033");
    palette_menu();
    // Saving writes the colour in use, so the two surplus digits are gone from the file.
    EXPECT_EQ(platform::IniFile(ini_path()).get("Base", "Colormap_4"), "#ff0000");
}

TEST_F(PaletteScreen, AFailedSaveSaysSo) {
    // The folder "gone" is not created by the test, so the write has no place to go. The path
    // variable is changed as well, to agree with the file object.
    ini_file = platform::IniFile(join_path(folders.root(), "gone/cavrune.ini"));
    ini_file_path = ini_file.path();
    terminal.type("s");
    terminal.then([&] { EXPECT_EQ(terminal.row(21), "Couldn't write the configuration file."); });
    terminal.type("\033");
    palette_menu();
    EXPECT_NE(message_log_main.get(0), "Configuration file has been updated.  ");
}

TEST_F(PaletteScreen, WithoutPaletteAnimationOnlyTheNoteShows) {
    palette_animation = false;
    const auto before = client_colours;
    terminal.then([&] {
        EXPECT_EQ(terminal.row(13).substr(0, 50),
                  "Sorry, palette-colours and related options are not");
    });
    // Neither 'p' nor 'n' may touch the colours here, and the three keys together ring just once.
    terminal.type("pnx\033");
    palette_menu();
    EXPECT_EQ(client_colours, before);
    EXPECT_EQ(terminal.bells, 1);
}

// Uses the shipped fonts and gives each window the same one, so that the steps up and down can be
// counted from a known size.
class FontScreen : public FrontendTest {
protected:
    FontScreen() {
        write_ini("[Base]\n");
        read_settings();
        reset_options_to_defaults();
        keymap_init();
        xtra_dir = shipped_path("lib/xtra");
        font_dir = join_path(xtra_dir, "font");
        for (int n = 0; n < MAX_WINDOWS; ++n) set_window_font(term_windows[n], "8X13.FON");
    }
    std::string font_of(int n) const { return std::string(base_name(get_window_font_name(n))); }
    TestTerminal terminal;
};

// Window 1 goes two sizes up and three down, window 0 one down, so both end one step below 8X13.
// Enter then asks for a name for window 0; the font that cannot be loaded leaves 6X10 in place.
TEST_F(FontScreen, StepsThroughTheFontsBySize) {
    terminal.type("2++");
    terminal.then([&] { EXPECT_EQ(terminal.row(4).substr(20, 10), "10X14X.FON"); });
    terminal.type("---8-");
    terminal.type("\rNOSUCH.FON\r\033");
    font_menu();
    EXPECT_EQ(font_of(1), "6X10.FON");
    EXPECT_EQ(font_of(0), "6X10.FON");
    EXPECT_EQ(message_log_main.get(0), "\377yCouldn't load the font 'NOSUCH.FON'.");
}

TEST_F(FontScreen, ACorruptFontLeavesTheWindowsOwn) {
    font_dir = join_path(folders.root(), "fonts");
    put_file(join_path(font_dir, "7X7.FON"), "not a font");
    EXPECT_EQ(quit_text_of([] { EXPECT_NE(set_window_font_by_path(1, "7X7.FON"), 0); }), "<none>");
    EXPECT_EQ(font_of(1), "8X13.FON");
}

// Window 0 is on row 3, so the wrap upwards lands on row 12, that of window 9. 'v' flips that
// window, '2' wraps back to window 0, and 'v' there must change nothing.
TEST_F(FontScreen, TheSelectionWrapsAndOnlySubWindowsHide) {
    const bool shown = is_window_visible(9);
    terminal.type("8");
    terminal.then([&] { EXPECT_EQ(terminal.colours(1, 12, 1), "B"); });
    terminal.type("v2v\033");
    font_menu();
    EXPECT_NE(is_window_visible(9), shown);
    EXPECT_TRUE(is_window_visible(0));
}

// The name decides the list: "Gtiles.fon" with its leading 'G' counts as graphic, and the text
// file counts as neither.
TEST_F(FontScreen, GraphicFontsAreListedApart) {
    xtra_dir = folders.root();
    put_file(join_path(xtra_dir, "font/Gtiles.fon"), "");
    put_file(join_path(xtra_dir, "font/8x13.FON"), "");
    put_file(join_path(xtra_dir, "font/readme.txt"), "");
    terminal.then([&] {
        EXPECT_EQ(terminal.row(1),
                  "  (1 font and 1 graphic font available, l to list in message window)");
    });
    terminal.type("l\033");
    font_menu();
    // get(0) is the newest message, so the listing is read from its heading at age 4 down to the
    // empty line that closes it.
    EXPECT_EQ(message_log_main.get(4), "-- Fonts (1): --");
    EXPECT_EQ(message_log_main.get(3), "  8x13.FON          ");
    EXPECT_EQ(message_log_main.get(2), "-- Graphic fonts (1): --");
    EXPECT_EQ(message_log_main.get(1), "  Gtiles.fon");
    EXPECT_EQ(message_log_main.get(0), "");

    for (int i = 1; i <= 8; ++i)
        put_file(join_path(xtra_dir, "font/" + std::to_string(i) + "x1.fon"), "");
    terminal.type("l\033");
    font_menu();
    // Three names on the first line, four on the next.
    const auto names_on = [](int age) {
        const std::string_view line = message_log_main.get(age);
        // A line has two leading spaces and then 18 columns for each name, but its last name may
        // lack the padding, hence the rounding up. "  Gtiles.fon" has 12 characters: (12 - 2 + 17)
        // / 18 is 1.
        return static_cast<int>((line.size() - 2 + 17) / 18);
    };
    EXPECT_EQ(message_log_main.get(6), "-- Fonts (9): --");
    EXPECT_EQ(names_on(5), 3);
    EXPECT_EQ(names_on(4), 4);
    EXPECT_EQ(names_on(3), 2);

    xtra_dir = join_path(folders.root(), "none");
    // No key is queued: without the folder the menu has to return by itself.
    font_menu();
    EXPECT_EQ(message_log_main.get(0),
              "Couldn't open fonts directory (" + join_path(xtra_dir, "font") + ").");
}

} // namespace
