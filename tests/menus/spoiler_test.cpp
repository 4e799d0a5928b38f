/*
 * Tests the viewer for the game's data files, first the function that puts colour codes into a
 * line, then the browser that shows such lines on a terminal. The code is the byte \377 followed
 * by a colour letter; it takes no column on the screen, and positions of search marks do not count
 * it. The browser tests write small files into a test folder and check rows and colours between
 * the keys.
 */
#include "menus/spoiler.h"
#include "menus/spoiler_colours.h"

#include "common/paths.h"
#include "platform/clock.h"
#include "state/message_log.h"
#include "support/test_folders.h"
#include "support/test_terminal.h"
#include "ui/macros.h"

#include <gtest/gtest.h>

namespace {

// In a "W:" line of k_info.txt the first field gets its own colour and the last one yellow, so the
// single field of "W:150" is only yellow, and d_info.txt stays plain. A "$" prefix without its
// closing sign is left as it is. A '#' counts as a comment at the start of a line or after a
// space, but not straight after a colon, as in "I:1:#2".
TEST(SpoilerColoursTest, PrefixesLevelLinesAndCommentsAreColoured) {
    const struct {
        std::string_view file, line, shown;
    } cases[] = {
        {"k_info.txt", "W:30:0:8:150", "W:\377B30\377w:0:8:\377y150"},
        {"d_info.txt", "W:30:0:8:150", "W:30:0:8:150"},
        {"k_info.txt", "W:127:0:150", "W:\377s127\377w:0:\377y150"},
        {"k_info.txt", "W:150", "W:\377y150"},
        {"r_info.txt", "$A$$B!D:x", "\377g$A$\377w\377r$B!\377wD:x"},
        {"r_info.txt", "$noend D:x", "$noend D:x"},
        {"r_info.txt", "# a comment", "\377D# a comment"},
        {"r_info.txt", "I:1:#2 # note", "I:1:#2 # note"},
        {"r_info.txt", "I:1 #2", "I:1 \377D#2"},
        // The file's own colour codes stay and take effect.
        {"r_info.txt", "D:a \377rred\377w word", "D:a \377rred\377w word"},
        {"k_info.txt", "W:\377o30:150", "W:\377B\377o30\377w:\377y150"},
    };
    for (const auto& c : cases) EXPECT_EQ(colour_spoiler_line(c.file, c.line), c.shown) << c.line;
}

// A mark runs from its first place up to, but not including, its second: {4, 7} covers the three
// letters of "red" in "D:a red word". What follows the mark needs a colour code of its own, or it
// would stay in the colour of the mark.
TEST(SpoilerColoursTest, AHighlightEndsInTheColourOfWhereItStands) {
    const struct {
        std::string_view file, line;
        TextRange mark;
        std::string_view shown;
    } cases[] = {
        {"r_info.txt", "D:a red word", {4, 7}, "D:a \377Rred\377w word"},
        // The colour code of the file is passed over when counting the places.
        {"r_info.txt", "D:\377rred word", {2, 5}, "D:\377r\377Rred\377w word"},
        // After "W:" the text goes on in light blue, in the last field in yellow.
        {"k_info.txt", "W:30:0:8:150", {7, 8}, "W:\377B30\377w:0:\377R8\377B:\377y150"},
        {"k_info.txt", "W:30:0:8:150", {9, 11}, "W:\377B30\377w:0:8:\377y\377R15\377y0"},
        // Inside a prefix the prefix's colour comes back; over its end the highlight stays.
        {"r_info.txt", "$A$D:x", {1, 2}, "\377g$\377RA\377g$\377wD:x"},
        {"r_info.txt", "$A$D", {1, 4}, "\377g$\377RA$D\377w"},
        {"r_info.txt", "I:1 #2", {4, 5}, "I:1 \377D\377R#\377D2"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(colour_spoiler_line(c.file, c.line, std::span(&c.mark, 1)), c.shown) << c.line;
    // Occurrences that overlap show as one stretch.
    const TextRange overlapping[] = {{2, 4}, {3, 5}};
    // The second mark starts inside the first and sets its colour again, but white returns only at
    // place 5, where the later one ends.
    EXPECT_EQ(colour_spoiler_line("r_info.txt", "D:aaa", overlapping), "D:\377Ra\377Raa\377w");
}

// Writes 60 short entries and one line of 85 characters. The long line takes two screen rows,
// which makes the 62 lines that the title counts.
class SpoilerTest : public ::testing::Test {
protected:
    SpoilerTest() {
        keymap_init();
        std::string text;
        for (int i = 1; i <= 60; ++i) text += "N:" + std::to_string(i) + ":Entry\n";
        text += std::string(85, 'z') + "\n";
        put_file(join_path(game_dir, "k_info.txt"), text);
    }

    // Members are built before the constructor's body runs, so the folder is ready when the file
    // is written into it.
    TestFolders folders;
    platform::ManualClock clock;
    TestTerminal terminal;
};

TEST_F(SpoilerTest, SearchesWrapAndEachFileKeepsItsPlace) {
    terminal.type("2222");
    terminal.then([&] { EXPECT_EQ(terminal.row(2), "N:5:Entry"); });
    terminal.type("sN:3\r");
    terminal.then([&] {
        EXPECT_EQ(terminal.row(0), "                       [k_info.txt - line    30 of    62]");
        EXPECT_EQ(terminal.row(2), "N:30:Entry");
        EXPECT_EQ(terminal.colours(0, 2, 4), "RRRw");
    });
    terminal.type("d");
    terminal.then([&] { EXPECT_EQ(terminal.row(2), "N:31:Entry"); });
    // The last text is still in the field, so three deletes remove "N:3" before the new one is
    // typed.
    terminal.type("s\x7F\x7F\x7FN:3:\r");
    terminal.then([&] { EXPECT_EQ(terminal.row(2), "N:3:Entry") << "wrapped around"; });
    terminal.type("snowhere\r");
    terminal.then([&] { EXPECT_EQ(terminal.row(2), "N:3:Entry"); });
    terminal.type("\x1B");
    browse_spoiler_file("k_info.txt", 1);

    terminal.then([&] { EXPECT_EQ(terminal.row(2), "N:3:Entry"); });
    terminal.type("\x1B");
    browse_spoiler_file("k_info.txt", 1);

    terminal.type("1");
    terminal.then([&] {
        EXPECT_EQ(terminal.row(20), std::string(80, 'z'));
        EXPECT_EQ(terminal.row(21), "zzzzz") << "a long line takes two";
    });
    terminal.type("\x1B");
    browse_spoiler_file("k_info.txt", 2);
}

TEST_F(SpoilerTest, TheFilesColoursAndTheMarksShowTogether) {
    put_file(join_path(game_dir, "f_info.txt"), "N:1:\377rRed\nW:30:0:8:150\n");
    // 'A' with "8" marks the character without moving the page, so row 2 still shows the first
    // line.
    terminal.type("A8\r");
    terminal.then([&] {
        EXPECT_EQ(terminal.row(2), "N:1:Red");
        EXPECT_EQ(terminal.colours(4, 2, 3), "rrr");
        EXPECT_EQ(terminal.row(3), "W:30:0:8:150");
        // The letters follow "W:30:0:8:150" one by one: only the 8 is R, and the colon after it
        // returns to B, the colour of the text there.
        EXPECT_EQ(terminal.colours(0, 3, 12), "wwBBwwwRByyy");
    });
    terminal.type("\x1B");
    browse_spoiler_file("f_info.txt", 8);
}

// No key is queued for either file, so both calls have to return without waiting for one.
TEST_F(SpoilerTest, AMissingOrEmptyFileOpensNothing) {
    browse_spoiler_file("e_info.txt", 2);
    EXPECT_EQ(terminal.row(0), "The file e_info.txt wasn't found in your lib/game folder.");
    put_file(join_path(game_dir, "v_info.txt"), "");
    browse_spoiler_file("v_info.txt", 6);
    EXPECT_EQ(message_log_main.get(1), "\377yThe file v_info.txt seems to be empty.");
    EXPECT_TRUE(terminal.all_typed());
}

} // namespace
