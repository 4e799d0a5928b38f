/*
 * Checks that the message of the day covers the whole screen, applies its colour codes and
 * restores what was there once a key is pressed.
 */
#include "menus/motd.h"

#include "net/connection.h"
#include "support/test_terminal.h"

#include <cstring>
#include <gtest/gtest.h>

namespace {

TEST(MessageOfTheDay, ShowsItsLinesUntilAKeyAndGivesTheScreenBack) {
    TestTerminal terminal(SCREEN_COLS, BIG_SCREEN_ROWS);
    Term_putstr(0, 5, WHOLE_TEXT, TERM_WHITE, "the map");
    Term_putstr(0, 30, WHOLE_TEXT, TERM_WHITE, "below");
    // Blanks every line, so the rows between the first and the last must come out empty.
    server_setup.motd = {};
    std::strcpy(server_setup.motd[0].data(), "Welcome");
    std::strcpy(server_setup.motd[MOTD_LINES - 1].data(), "\377yLast");
    std::vector<std::string> shown;
    std::string last_colour;
    // Takes its copy while the message stands; by the time show_motd() returns, the old screen is
    // back.
    terminal.then([&] {
        for (int y = 0; y < BIG_SCREEN_ROWS; ++y) shown.push_back(terminal.row(y));
        last_colour = terminal.colours(0, MOTD_LINES - 1, 1);
    });
    terminal.type(" ");
    show_motd(0);
    EXPECT_EQ(shown.at(0), "Welcome");
    EXPECT_EQ(shown.at(5), "");
    EXPECT_EQ(shown.at(MOTD_LINES - 1), "Last");
    EXPECT_EQ(last_colour, "y") << "colour codes in the text apply";
    EXPECT_EQ(shown.at(30), "") << "the whole screen is cleared, the big one too";
    EXPECT_TRUE(terminal.all_typed());
    EXPECT_EQ(terminal.row(5), "the map");
    EXPECT_EQ(terminal.row(30), "below");
}

} // namespace
