/*
 * Feeds single lines and whole files to the pref file reader and checks the globals they change:
 * keymaps, visual maps, options, window flags and macros. A line answers 0 when it is taken or
 * passed over and 1 when it is refused, while a file that cannot be used answers PREF_NOT_FOUND.
 * The dump tests write a file, reset the state and read the file back, which holds writer and
 * reader to one format. The last tests cover the line readers and the setting up of the user
 * folder.
 */
#include "ui/pref_file.h"

#include "common/paths.h"
#include "state/info_lists.h"
#include "state/options.h"
#include "state/session.h"
#include "state/windows.h"
#include "support/key_state.h"
#include "support/test_folders.h"
#include "support/test_terminal.h"
#include "ui/macros.h"
#include "ui/screenshot.h"
#include "ui/text_lines.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

class PrefFileTest : public ::testing::Test {
protected:
    FreshKeyState key_state;
    TestFolders folders;
};

// Neighbouring rows mark the limits: R:1267 passes and R:1268 fails with the same other fields, so
// 1267 is the last race index. S:107:59 fails for want of its third field, as the same line with a
// direction added is accepted in the next test.
TEST_F(PrefFileTest, LinesAreAcceptedOrRefusedByTheirLetter) {
    const struct {
        std::string_view line;
        int result;
    } cases[] = {
        {"", 0},
        {"# comment", 0},
        {" indented", 0},
        {"Q:x", 1},
        {"AB", 1},
        {"E:anything", 0},
        {"V:1", 0},
        {"S:107:59", 1},
        {"W:10:1", 1},
        {"W:-1:1", 1},
        {"X:no_such_option", 1},
        {"R:1268:1:65", 1},
        {"R:1267:1:65", 0},
        {"F:300:1:65", 1},
        {"F:-1:1:65", 1},
        {"U:150:1:65", 0},
        {"K:1279:1:300", 1},
        {"K:0:0:0", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(process_prf_line(c.line), c.result) << c.line;
}

TEST_F(PrefFileTest, KeymapLinesSetOneKey) {
    // 107 is 'k' and 59 is ';', so pressing k gives the command ';' in direction 8.
    EXPECT_EQ(process_prf_line("S:107:59:8"), 0);
    EXPECT_EQ(keymap_cmd['k'], ';');
    EXPECT_EQ(keymap_dir['k'], 8);
    // 0x6B is 107 again, written in hex. Directions 5 and 10 raise no error but are stored as 0,
    // and the 8 set above shows that the line with 5 overwrites the old direction instead of
    // leaving it.
    for (const char* line : {"S:0x6B:59:5", "S:107:59:10"}) {
        EXPECT_EQ(process_prf_line(line), 0);
        EXPECT_EQ(keymap_dir['k'], 0) << line;
    }
}

TEST_F(PrefFileTest, VisualLinesOverrideWhatTheyName) {
    ASSERT_EQ(process_prf_line("R:0:4:0x40"), 0);
    EXPECT_EQ(visual_maps.monster_attr[RACE_ENTRY_OFFSET], 4);
    EXPECT_EQ(visual_maps.monster_char[RACE_ENTRY_OFFSET], U'@');
    ASSERT_EQ(process_prf_line("K:5:0:0"), 0);
    EXPECT_EQ(visual_maps.object_attr[5], 0);
    // Either separator will do, and a quoted or escaped separator stays in its field.
    ASSERT_EQ(process_prf_line("F:3/7/35"), 0);
    EXPECT_EQ(visual_maps.feature_attr[3], 7);
    EXPECT_EQ(visual_maps.feature_char[3], U'#');
    // The quoted colon does not split the line, so the fields are ':'3, 1 and 35. The first one
    // names feature 0, and 35 is '#'.
    EXPECT_EQ(process_prf_line("F:':'3:1:35"), 0);
    EXPECT_EQ(visual_maps.feature_char[0], U'#');

    // Tiles need graphics, and then screenshots show the feature's own symbol for them.
    feature_symbols[4] = '+';
    // The offset marks where tile numbers begin: symbol 10 is stored as 256 + 10 = 266. The same
    // line is refused until graphics are switched on, and 266 is then also the index under which
    // the feature's text symbol is kept.
    pref_char_offset = 256;
    EXPECT_EQ(process_prf_line("F:4:1:10"), 1);
    use_graphic_tiles = true;
    EXPECT_EQ(process_prf_line("F:4:1:10"), 0);
    EXPECT_EQ(visual_maps.feature_char[4], 266U);
    EXPECT_EQ(feature_tile_symbols[266], '+');
    // A race line names the race by its own index, not by its entry in the table.
    monster_symbols[3] = 'o';
    EXPECT_EQ(process_prf_line("R:3:1:20"), 0);
    EXPECT_EQ(monster_tile_symbols[276], 'o');

    // Numbers beyond every table and symbol are errors, without wrapping into one.
    for (const char* line :
         {"R:9223372036854775807:1:20", "F:1:1:9223372036854775807", "K:1:1:4294967329"})
        EXPECT_EQ(process_prf_line(line), 1) << line;
    // 4294967329 is 2^32 + 33, so cutting it to 32 bits would have stored '!' here. A refused line
    // leaves the entry untouched.
    EXPECT_EQ(visual_maps.object_char[1], U'\0');
}

TEST_F(PrefFileTest, OptionLinesSetTheOptionAndItsMirror) {
    ASSERT_EQ(process_prf_line("Y:rogue_like_commands"), 0);
    EXPECT_TRUE(rogue_like_commands);
    EXPECT_EQ(option_values[0], 1);
    ASSERT_EQ(process_prf_line("X:rogue_like_commands"), 0);
    EXPECT_FALSE(rogue_like_commands);
    EXPECT_EQ(option_values[0], 0);
}

TEST_F(PrefFileTest, MacroLinesUseThePendingAction) {
    // The reset stands for a file in which no A: line has come yet. A P: line then succeeds
    // without adding a macro.
    pending_macro_action.reset();
    ASSERT_EQ(process_prf_line("P:^A"), 0);
    EXPECT_EQ(macro_count, 0) << "no action yet: the key stays as it is";

    // The reader sees \e\e, which decodes to two escape characters, and ^A in the P: line decodes
    // to the byte 1.
    ASSERT_EQ(process_prf_line("A:\\e\\e"), 0);
    ASSERT_EQ(process_prf_line("P:^A"), 0);
    ASSERT_EQ(macro_count, 1);
    EXPECT_EQ(macro_pattern[0], "\x01");
    EXPECT_EQ(macro_action[0], "\x1B\x1B");
    EXPECT_FALSE(macro_cmd[0] || macro_hyb[0]);

    // While the filter is set, a trigger that is not in it is skipped without an error: ^A keeps
    // its plain macro and ^B is added as a second one. That H: line has no A: line of its own, so
    // an action stays pending after a macro has used it.
    macro_trigger_filter = "\x02";
    ASSERT_EQ(process_prf_line("H:^A"), 0);
    EXPECT_FALSE(macro_hyb[0]);
    ASSERT_EQ(process_prf_line("H:^B"), 0);
    EXPECT_EQ(macro_count, 2);
    macro_trigger_filter.clear();

    // In this mode the bad Q: line answers 0, although the table above expects 1 for its letter.
    // Macro lines still work, and D:^A takes the count from 2 to 1.
    macros_only_mode = true;
    EXPECT_EQ(process_prf_line("Q:junk"), 0);
    EXPECT_EQ(process_prf_line("D:^A"), 0);
    EXPECT_EQ(macro_count, 1);
}

// Missing digits count as zeros at the low end: \x4 is 0x40, or '@', and \08 is 0 * 64 + 8 * 8 =
// 64, also '@', with 8 let through as an octal digit. An unknown escape such as \q vanishes, and
// so does a caret or backslash with nothing after it.
TEST_F(PrefFileTest, EscapesDecodeAsTheyAreWritten) {
    const struct {
        std::string_view text, keys;
    } cases[] = {
        {"\\x4a\\x4", std::string_view("J@", 2)},
        {"\\101\\08", "A@"},
        {"\\q!", "!"},
        {"a^", "a"},
        {"\\", ""},
        {"\\w\\W", "`\x1E"},
    };
    for (const auto& c : cases) EXPECT_EQ(decode_escaped_text(c.text), c.keys) << c.text;
}

TEST_F(PrefFileTest, FilesIncludeOthersButNotThemselves) {
    // main.prf names itself in its second line, which must neither loop nor count as an error.
    // quiet_os has to be read despite the \377 byte before it and the \r\n after it, and the one
    // line of other.prf despite having no line end.
    put_file(user_path("main.prf"),
             "%:other.prf\n%:main.prf\nY:ring_bell\n\377Y:quiet_os\r\nA:x\n");
    put_file(user_path("other.prf"), "Y:keep_topline");
    EXPECT_EQ(process_prf_file("main.prf"), 0);
    EXPECT_TRUE(keep_topline);
    EXPECT_TRUE(ring_bell);
    EXPECT_TRUE(quiet_os);
    EXPECT_EQ(pending_macro_action, "x");
    EXPECT_EQ(process_prf_file("missing.prf"), PREF_NOT_FOUND);
    EXPECT_EQ(process_prf_file("~/main.prf"), PREF_NOT_FOUND);
}

TEST_F(PrefFileTest, AMacroDumpReadsBackToTheSameMacros) {
    macro_set("\x1Fx48\r", "\\;8", false, true);
    // The literal is split because a hex escape takes in as many hex digits as follow: unsplit,
    // \x1E would swallow the digits of 0010b.
    macro_set("a",
              "`05\x1E"
              "0010b",
              false, false);
    macro_set("\xC8", " ^\\", true, false);
    const auto saved = macro_pattern;
    const auto actions = macro_action;
    // With both files in place, the dump has to move "older" over "oldest" before it writes the
    // new file.
    put_file(user_path("macros.prf"), "older");
    put_file(user_path("macros.prf.bak"), "oldest");
    ASSERT_TRUE(macro_dump("macros.prf"));
    EXPECT_EQ(contents_of(user_path("macros.prf.bak")), "older");

    macros_clear();
    ASSERT_EQ(process_prf_file("macros.prf"), 0);
    ASSERT_EQ(macro_count, 3);
    // Comparing by index also checks that the dump keeps the macros in their order.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(macro_pattern[i], saved[i]);
        EXPECT_EQ(macro_action[i], actions[i]);
    }
    EXPECT_TRUE(macro_hyb[0]);
    EXPECT_TRUE(macro_cmd[2]);
}

TEST_F(PrefFileTest, AnOptionDumpReadsBackToTheSameState) {
    term_type window;
    term_setup(window, 80, 24);
    window_terms[3] = &window;
    reset_options_to_defaults();
    rogue_like_commands = true;
    big_map = true;
    ring_bell = false;
    window_flags[3] = PW_PLAYER | PW_CHAT;
    ASSERT_EQ(options_dump("opts.prf"), 0);
    const std::string dump = contents_of(user_path("opts.prf"));
    EXPECT_NE(dump.find("# Option 'Rogue-like keymap (for covering lack of a numpad)'\n"
                        "Y:rogue_like_commands\n\n"),
              std::string::npos);
    EXPECT_NE(dump.find("# Window 'Character', Flag 'Display chat messages'\nW:3:5\n"),
              std::string::npos);

    reset_options_to_defaults();
    // PW_INVEN is there to be dropped. The first W: line that the file has for a window replaces
    // its flags and later ones add to them, or else PW_PLAYER and PW_CHAT could not both come back
    // without PW_INVEN.
    window_flags[3] = PW_INVEN;
    ASSERT_EQ(process_prf_file("opts.prf"), 0);
    EXPECT_TRUE(rogue_like_commands);
    EXPECT_TRUE(big_map);
    EXPECT_FALSE(ring_bell);
    EXPECT_EQ(window_flags[3], PW_PLAYER | PW_CHAT);
    EXPECT_EQ(option_values[28], 0);

    // In another file, a window line again replaces what the window shows.
    ASSERT_EQ(process_prf_line("W:3:5"), 0);
    EXPECT_EQ(window_flags[3], PW_CHAT);
    // The window is a local variable, so the global pointer to it must go before it is destroyed.
    window_terms[3] = nullptr;
    term_destroy(window);
}

TEST_F(PrefFileTest, AFailedDumpSaysSo) {
    const TestTerminal terminal;
    user_dir = join_path(folders.root(), "no/such/folder");
    // A plain file where the path needs a folder makes the write fail even if missing folders are
    // created on the way.
    put_file(join_path(folders.root(), "no"), "a file in the way");
    EXPECT_FALSE(macro_dump("macros.prf"));
    EXPECT_EQ(options_dump("opts.prf"), -1);
}

TEST_F(PrefFileTest, ADumpNamedFromTheHomeSignIsNotWritten) {
    EXPECT_FALSE(macro_dump("~macros.prf"));
    EXPECT_EQ(options_dump("~opts.prf"), -1);
    for (const char* name : {"~macros.prf", "~opts.prf"}) {
        // A relative name is looked up in the working directory, so this and the next check cover
        // both places where the file could have landed.
        EXPECT_FALSE(std::filesystem::exists(name)) << name;
        EXPECT_FALSE(std::filesystem::exists(user_path(name))) << name;
    }
}

TEST_F(PrefFileTest, LineReadersFollowTheirRules) {
    // read_line fills a tab up to column 8, here with seven spaces, and drops the control
    // character. It answers 1 for the last line, which has no line end, and leaves the string
    // empty.
    TextFile lines("a\tb\x01"
                   "c\nsecond\nlast");
    std::string line;
    EXPECT_EQ(read_line(lines, line), 0);
    EXPECT_EQ(line, "a       bc");
    EXPECT_EQ(read_line(lines, line), 0);
    EXPECT_EQ(read_line(lines, line), 1);
    EXPECT_EQ(line, "");

    // read_line_alloc puts eight spaces for a tab wherever it stands. A lone \r and a \377 end a
    // line as \r\n does, and a last line without an end is still delivered.
    TextFile whole("a\tb\r\nc\rd\377e");
    bool crlf = false;
    EXPECT_EQ(read_line_alloc(whole, line, crlf), 0);
    EXPECT_EQ(line, "a        b");
    EXPECT_TRUE(crlf);
    for (const char* expected : {"c", "d", "e"}) {
        EXPECT_EQ(read_line_alloc(whole, line, crlf), 0);
        EXPECT_EQ(line, expected);
    }
    EXPECT_EQ(read_line_alloc(whole, line, crlf), 1);
}

TEST_F(PrefFileTest, UserFoldersAreFilledFromTheLibrary) {
    // Paths are made by plain joining below, so the library path must end in a slash.
    const std::string library = join_path(folders.root(), "library") + "/";
    put_file(library + "user/pref.prf", "Y:ring_bell\n");
    put_file(library + "scpt/c-init.lua", "-- init\n");
    ::setenv("HOME", folders.root().c_str(), 1);
    // HOME points into the test's folders, so the copy is made there. The user files and scripts
    // are copied, while game_dir stays in the library.
    init_file_paths(library);
    EXPECT_EQ(user_dir, join_path(folders.root(), "Cavrune-user"));
    EXPECT_EQ(contents_of(user_path("pref.prf")), "Y:ring_bell\n");
    EXPECT_EQ(contents_of(join_path(script_dir, "c-init.lua")), "-- init\n");
    EXPECT_EQ(game_dir, library + "game");

    dont_move_user = true;
    init_file_paths(library);
    EXPECT_EQ(user_dir, library + "user");
}

TEST_F(PrefFileTest, AFailedCopyLeavesNoHalfFilledFolder) {
    const std::string library = join_path(folders.root(), "library") + "/";
    // The scripts are there to be copied, so the missing user folder alone has to undo the whole
    // copy, including the folder with the .part ending.
    put_file(library + "scpt/c-init.lua", "-- init\n");
    ::setenv("HOME", folders.root().c_str(), 1);
    init_file_paths(library); // the library has no user folder to copy
    EXPECT_EQ(user_dir, library + "user");
    EXPECT_FALSE(platform::is_directory(join_path(folders.root(), "Cavrune-user")));
    EXPECT_FALSE(platform::file_exists(join_path(folders.root(), "Cavrune-user.part")));

    put_file(library + "user/pref.prf", "Y:ring_bell\n");
    init_file_paths(library); // and the next start tries again
    EXPECT_EQ(user_dir, join_path(folders.root(), "Cavrune-user"));
}

} // namespace
