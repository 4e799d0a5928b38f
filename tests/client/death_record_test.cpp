/*
 * Checks how a cause of death and a name are laid out on the tombstone, and how the death screen
 * reacts to keys. The first two tests call the text helpers directly. The last two queue keys and
 * checks on a TestTerminal before calling show_death_record, because that call reads the keys
 * itself and returns only when the screen is left.
 */
#include "client/death_record.h"

#include "common/paths.h"
#include "net/connection.h"
#include "state/player.h"
#include "state/session.h"
#include "support/test_folders.h"
#include "support/test_terminal.h"

#include <gtest/gtest.h>

TEST(DeathRecord, CauseLines) {
    struct Case {
        std::string_view cause;
        bool winner;
        std::string_view first, second;
    };
    for (const Case c : {
             Case{"Killed by a cave spider (while blind)", false, "Killed by", "a cave spider"},
             Case{"Killed by Grip, Farmer Maggot's Dog, who was very hungry indeed", false,
                  "Killed by", "Grip"},
             Case{"Killed by an orc that hit hard and often and without mercy", false, "Killed by",
                  "an orc"},
             Case{"Committed suicide", true, "", "Died from ripe old age"},
             Case{"Committed suicide", false, "", "Committed suicide"},
             Case{"(odd)", false, "", ""},
             Case{"Drowned", false, "", "Drowned"},
         }) {
        const TombstoneCause lines = tombstone_cause(c.cause, c.winner);
        EXPECT_EQ(lines.first, c.first) << c.cause;
        EXPECT_EQ(lines.second, c.second) << c.cause;
    }
}

TEST(DeathRecord, CentredFieldsStayInBounds) {
    // The name starts at 16 minus half its length: 16 - 4/2 = 14 spaces, then 31 - 14 - 4 = 13
    // behind it. For 40 letters that start would be negative (16 - 20), and the text must come
    // back whole, without padding.
    EXPECT_EQ(centred("Hero", 16, 31), std::string(14, ' ') + "Hero" + std::string(13, ' '));
    EXPECT_EQ(centred(std::string(40, 'x'), 16, 31), std::string(40, 'x'));
}

TEST(DeathRecord, TombstoneWithoutAPictureAndTheKeys) {
    TestFolders folders;
    TestTerminal t;
    character_name = "Hero";
    race_table = {{"Human"}};
    class_table = {{"Warrior"}};
    player_ptr->lev = 12;
    player_ptr->au = 345;
    player_ptr->wpos = {127, 0, 3};
    // Keys before '0' are ignored; a blank dump name writes nothing and the tombstone stays.
    t.type("x0");
    t.then([&] {
        EXPECT_EQ(t.row(6), std::string(11 + 14, ' ') + "Hero");
        EXPECT_EQ(t.row(7).substr(11), "       the Human Warrior");
        EXPECT_EQ(t.row(10).substr(17), "      AU: 345");
        EXPECT_EQ(t.row(13).substr(11), "      an unknown location");
        EXPECT_EQ(t.row(15).substr(11), "           Killed by");
        EXPECT_EQ(t.row(16).substr(11), "            a kobold");
        EXPECT_EQ(t.row(0), "");
    });
    t.type("f");
    t.then([] {});
    // The backspaces empty the offered file name, so the space alone is what Enter accepts.
    t.type(std::string(10, '\b') + " \r");
    t.then([&] { EXPECT_EQ(t.row(23).substr(0, 12), "ESC to quit,"); });
    t.type("\x1b");
    show_death_record("Killed by a kobold (at 50 feet)");
    EXPECT_EQ(dead_character_name, "Hero");
    EXPECT_TRUE(death_screen_active);
    EXPECT_EQ(contents_of(user_path("Hero.txt")), "<missing>");
    EXPECT_TRUE(t.all_typed());
}

TEST(DeathRecord, YourTracksAfterAnyKey) {
    TestFolders folders;
    TestTerminal t;
    // Space, unlike f or Escape, moves on from the tombstone. Leaving from the tracks ends with
    // death_screen_active false, whereas Escape at the tombstone ends with it true.
    t.type("0 ");
    t.then([&] { EXPECT_EQ(t.row(2), "Your tracks"); });
    t.type("\x1b");
    show_death_record("Drowned");
    EXPECT_FALSE(death_screen_active);
}
