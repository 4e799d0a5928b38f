/*
 * Runs the world map and look commands with queued keys and compares the requests sent to the
 * server.
 */
#include "screens/item_screens.h"

#include "common/term.h"
#include "handlers/incoming.h"
#include "net/send.h"
#include "state/map_view.h"
#include "state/player.h"
#include "support/test_terminal.h"
#include "ui/macros.h"

#include <gtest/gtest.h>

namespace {

class MapScreens : public ::testing::Test {
protected:
    TestTerminal t;
    Incoming in;
};

} // namespace

TEST_F(MapScreens, TheMapWaitsForNoOtherScreenAndItsCursorNamesTheSector) {
    // With another screen already saved, the map command must send nothing.
    Term_save_screen();
    cmd_view_map(0);
    EXPECT_EQ(in.take_sent(), "");
    Term_restore_screen();

    player_ptr->wpos.wx = 32;
    player_ptr->wpos.wy = 32;
    std::string rows[3], distance_colour;
    // Plays the server's part while the command waits: without these rows and the marker there is
    // no map to move on.
    t.then([] {
        // The map has arrived, with the player's marker.
        map_row_max = static_cast<std::int16_t>(map_view_rows + 1);
        minimap_marker = {40, 10, 0, TERM_WHITE, U'@'};
    });
    // From sector 32,32 the cursor goes east with 6 and north-east with 9, which makes +2,+1 and
    // sector 34,33.
    t.type("s69");
    t.then([&] {
        for (int i = 0; i < 3; ++i) rows[i] = t.row(10 + i).substr(0, 8);
        distance_colour = t.colours(6, 12, 1);
    });
    t.type("\x1b\x1b");
    cmd_view_map(0);

    EXPECT_EQ(rows[0], "(34,33)");
    EXPECT_EQ(rows[1], " +2, +1");
    EXPECT_EQ(rows[2], "Dist: 2");
    EXPECT_EQ(distance_colour, "w");
    EXPECT_EQ(screen_save_depth, 0);
    EXPECT_FALSE(map_view_active);
    EXPECT_EQ(minimap_cursor_marker.x, NO_MARKER);
    in.expect_sent([] { Send_map(0); });
}

TEST_F(MapScreens, LookingWithFriendsAddsTheirBit) {
    keymap_dir['6'] = 6;
    // p repeats the request with 128 added. Then 6 sends 6 + 128, and each l sends 5 + 128 = 133.
    t.type("p6ll\x1b");
    cmd_look();
    in.expect_sent([] {
        Send_look(0);
        Send_look(128);
        Send_look(6 + 128);
        Send_look(133);
        Send_look(133);
    });
}
