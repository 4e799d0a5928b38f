#include "menus/spoiler.h"

#include "common/paths.h"
#include "platform/clock.h"
#include "state/message_log.h"
#include "support/test_folders.h"
#include "support/test_terminal.h"
#include "ui/macros.h"

#include <gtest/gtest.h>

namespace {

TEST(SpoilerColoursTest, PrefixesLevelLinesAndCommentsAreColoured) {
    const struct {
        std::string_view file, line, shown;
    } cases[] = {
        {"k_info.txt", "W:30:0:8:150", "W:\377B30\377w:0:8:\377y150"},
        {"d_info.txt", "W:30:0:8:150", "W:30:0:8:150"},
        {"k_info.txt", "W:127:0:150", "W:\377s127\377w:0:\377y150"},
        {"r_info.txt", "$A$$B!D:x", "\377g$A$\377r$B!\377wD:x"},
        {"r_info.txt", "$noend D:x", "$noend D:x"},
        {"r_info.txt", "# a comment", "\377D# a comment"},
        {"r_info.txt", "I:1:#2 # note", "I:1:#2 # note"},
        {"r_info.txt", "I:1 #2", "I:1 \377D#2"},
    };
    for (const auto& c : cases) EXPECT_EQ(colour_spoiler_line(c.file, c.line), c.shown) << c.line;
}

class SpoilerTest : public ::testing::Test {
protected:
    SpoilerTest() {
        keymap_init();
        std::string text;
        for (int i = 1; i <= 60; ++i) text += "N:" + std::to_string(i) + ":Entry\n";
        text += std::string(85, 'z') + "\n";
        put_file(join_path(game_dir, "k_info.txt"), text);
    }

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

TEST_F(SpoilerTest, AMissingOrEmptyFileOpensNothing) {
    browse_spoiler_file("e_info.txt", 2);
    EXPECT_EQ(terminal.row(0), "The file e_info.txt wasn't found in your lib/game folder.");
    put_file(join_path(game_dir, "v_info.txt"), "");
    browse_spoiler_file("v_info.txt", 6);
    EXPECT_EQ(message_log_main.get(1), "\377yThe file v_info.txt seems to be empty.");
    EXPECT_TRUE(terminal.all_typed());
}

} // namespace
