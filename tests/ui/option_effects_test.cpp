/*
 * Changes options through change_option and set_big_map, and checks the side effects: cursor,
 * redraws, messages and the window size. Function hooks count redraws or record the requested size
 * in place of real window work. The server version and account flags decide which effects happen,
 * so each test sets them before the call, and its later steps build on the state left by the
 * earlier ones.
 */
#include "ui/option_effects.h"

#include "common/upcalls.h"
#include "state/account.h"
#include "state/message_log.h"
#include "state/options.h"
#include "state/server.h"
#include "state/session.h"
#include "state/windows.h"
#include "support/test_terminal.h"

#include <gtest/gtest.h>

namespace {

class OptionEffectsTest : public ::testing::Test {
protected:
    OptionEffectsTest() { in_game = true; }
    TestTerminal terminal;
};

TEST_F(OptionEffectsTest, TurningPlayerHighlightOffHidesTheCursor) {
    Term_set_cursor(true);
    change_option(*find_option("hilite_player"), true, true);
    EXPECT_TRUE(Term_get_cursor_visible());
    change_option(*find_option("hilite_player"), false, true);
    EXPECT_FALSE(Term_get_cursor_visible());
    EXPECT_EQ(option_values[45], 0);
}

TEST_F(OptionEffectsTest, HugeBarsAreDrawnAgainAndOldServersAreNamed) {
    // Static, so that the lambda can use it without a capture.
    static int redraws = 0;
    upcalls.redraw_huge_bars = [] { ++redraws; };
    // One step below the version named in the message, so the notice has to appear.
    server_version = {4, 8, 1, 2, 0, 0};
    change_option(*find_option("sn_huge_bar"), true, true);
    EXPECT_EQ(redraws, 1);
    EXPECT_EQ(message_get(0),
              "Server version 4.8.1.3.0.0 or higher required for the 'huge sanity bar' feature.");
    change_option(*find_option("font_map_solid_walls"), true, true);
    EXPECT_EQ(redraws, 2);
    // With the bar off, changing the walls option leaves nothing to redraw, and the count stays at
    // 2.
    sn_huge_bar = false;
    change_option(*find_option("font_map_solid_walls"), false, true);
    EXPECT_EQ(redraws, 2);
}

TEST_F(OptionEffectsTest, BigMapSaysWhatItDidAndResizesOnlyWhenAllowed) {
    // A size of zero by zero means that the hook has not been called.
    static std::pair<int, int> resized{};
    resize_hook = [](int w, int h) { resized = {w, h}; };

    server_version = {4, 4, 9, 1, 0, 1}; // too old to be asked
    set_big_map(BIG_MAP_TOGGLE, false);
    // The mode itself changes even though the old server gets neither a message nor a resize.
    EXPECT_TRUE(big_map_active);
    EXPECT_EQ(message_count(), 0);
    EXPECT_EQ(resized, std::make_pair(0, 0));

    set_big_map(BIG_MAP_ON, false);
    EXPECT_EQ(message_get(0), "The screen is already in big_map mode.");
    set_big_map(BIG_MAP_OFF, true);
    EXPECT_EQ(message_get(0), "Set big_map mode to 'disabled'.");

    server_version = {4, 9, 1, 0, 0, 0};
    set_big_map(BIG_MAP_TOGGLE, false);
    EXPECT_EQ(resized, std::make_pair(0, 0)); // the server has not allowed it
    // Turns the mode off again, so that the next toggle switches it on, this time with the account
    // flag set.
    set_big_map(BIG_MAP_TOGGLE, false);
    server_flags.account = ACCOUNT_BIG_MAP;
    set_big_map(BIG_MAP_TOGGLE, true);
    EXPECT_EQ(message_get(0), "Toggled big_map mode to 'enabled'.");
    EXPECT_EQ(resized, std::make_pair(80, 46));
    EXPECT_EQ(map_view_rows, BIG_MAP_VIEW_ROWS);

    // Cleared so that an unwanted resize to the same 80 by 46 would show.
    resized = {};
    set_big_map(BIG_MAP_ON, false); // already on and already tall: nothing to fit
    EXPECT_EQ(resized, std::make_pair(0, 0));
    set_big_map(BIG_MAP_OFF, false);
    EXPECT_EQ(resized, std::make_pair(80, 24));
    EXPECT_EQ(map_view_rows, MAP_VIEW_ROWS);
}

} // namespace
