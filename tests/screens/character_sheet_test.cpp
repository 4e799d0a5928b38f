/*
 * Draws the character sheet into a test terminal from global player state and compares rows and
 * colour letters at fixed columns. Argument 0 of display_character_sheet shows the points, 1 the
 * history and 2 the grid of boni per equipment slot. Each test changes a few globals and draws
 * again, so a later draw in the same test builds on the values set before it. The terminal's
 * colours() takes column, row and length, in that order.
 */
#include "screens/character_sheet.h"

#include "net/connection.h"
#include "state/birth.h"
#include "state/character_sheet.h"
#include "state/character_status.h"
#include "state/options.h"
#include "state/player.h"
#include "state/server.h"
#include "state/session.h"
#include "support/test_terminal.h"

#include <gtest/gtest.h>

namespace {

// Gives the globals a known Elf Mage. Only the fields named here are set: chp, mode and wpos stay
// as they were, so a test that depends on them sets them itself or relies on their starting
// values.
void some_character() {
    race_table = {{"Human"}, {"Elf"}};
    class_table = {{"Warrior"}, {"Mage"}};
    trait_table = {{"N/A"}};
    birth_choices.race = 1;
    birth_choices.pclass = 1;
    birth_choices.trait = 0;
    character_name = "Hero";
    char_texts.body_name = "Player";
    player_type& p = *player_ptr;
    p.male = 1;
    p.mhp = 50;
    // This value stands for no mana at all: the sheet shows a dash instead of a number.
    p.mmp = -9999;
    p.mst = 10;
    p.cst = 10;
    p.lev = 5;
    p.lives = -1;
}

} // namespace

TEST(CharacterSheet, IdentityStatsAndPoints) {
    TestTerminal t;
    some_character();
    player_type& p = *player_ptr;
    // A stat above 18 is written as 18 and the excess, so 33 reads 18/15.
    p.stat_use[0] = p.stat_top[0] = p.stat_max[0] = 33;
    p.stat_tmp[0] = 3;
    // Five digits fill columns 71 to 75. The slash after the current value lands on column 71 and
    // hides the leading 1, which leaves 2345.
    p.mhp = 12345;
    p.chp = 1234;
    display_character_sheet(0);
    EXPECT_EQ(t.row(1).substr(0, 12), " Name : Hero");
    EXPECT_EQ(t.row(3).substr(0, 11), " Race : Elf");
    EXPECT_EQ(t.row(6).substr(0, 20), std::string(20, ' '));
    EXPECT_EQ(t.row(7).substr(8, 16), "Normal (3 lives)");
    EXPECT_EQ(t.row(1).substr(61), "Str:  18/15     17");
    EXPECT_EQ(t.colours(66, 1, 6) + t.colours(73, 1, 6), "BBBBBB"
                                                         "GGGGGG");
    // The current value overwrites the maximum's first digits.
    EXPECT_EQ(t.row(9).substr(52), "Hit Points     1234/2345");
    EXPECT_EQ(t.row(10).substr(52), "MP (Mana)          -");
    // A level below the top without a threshold shows stars.
    EXPECT_EQ(t.row(12).substr(26, 22), "Exp to Adv.        ***");
    EXPECT_EQ(t.row(20), "          You are at surface (level 0) of world map sector 0,0.");
}

TEST(CharacterSheet, CurrentPointsColourByShareOfTheMaximum) {
    TestTerminal t;
    some_character();
    struct Case {
        int cur;
        char colour;
    };
    // With a maximum of 50, 5 points are exactly a tenth and still red, while 6 are yellow. Points
    // above the maximum keep the colour of full health.
    for (const Case c : {Case{5, 'r'}, Case{6, 'y'}, Case{50, 'G'}, Case{60, 'G'}}) {
        player_ptr->chp = static_cast<std::int16_t>(c.cur);
        display_character_sheet(0);
        EXPECT_EQ(t.colours(69, 9, 1)[0], c.colour) << c.cur;
    }
}

TEST(CharacterSheet, TheArmourClassMarkerFollowsTheServerVersion) {
    TestTerminal t;
    some_character();
    struct Case {
        version_type version;
        int dis_ac;
        std::string_view shown;
        char colour;
    };
    const Case cases[] = {
        {{4, 7, 3, 1}, 10020, "    25", 'B'},
        {{4, 7, 3, 1}, 20, "    25", 'G'},
        {{4, 7, 3, 0}, 0x1000 + 20, "    25", 'B'},
        {{4, 7, 2, 0}, 0x1000 + 20, "  4121", 'G'},
    };
    player_ptr->dis_to_a = 5;
    for (const Case& c : cases) {
        server_version = c.version;
        player_ptr->dis_ac = static_cast<std::int16_t>(c.dis_ac);
        display_character_sheet(0);
        EXPECT_EQ(t.row(13).substr(16, 6), c.shown) << c.dis_ac;
        EXPECT_EQ(t.colours(21, 13, 1)[0], c.colour) << c.dis_ac;
    }
}

TEST(CharacterSheet, ModeLines) {
    TestTerminal t;
    some_character();
    struct Case {
        int mode, lives;
        std::string_view text;
    };
    // Combined mode bits must be matched before single ones: 0x07 contains both 0x05 and 0x02 but
    // has to read Hellish, not Soloist or Hard. Lives of -1 print no remaining count.
    for (const Case c :
         {Case{0x07, -1, "Hellish (one life, extra hard)"}, Case{0x05, -1, "Soloist (one life)"},
          Case{0x18, -1, "PvP (one life)"}, Case{0x02, 2, "Hard (extra hard, 2 of 3 lives left)"},
          Case{0x00, 1, "Normal (1 of 3 lives left)"}}) {
        player_ptr->mode = static_cast<std::uint16_t>(c.mode);
        player_ptr->lives = static_cast<std::int8_t>(c.lives);
        display_character_sheet(1);
        EXPECT_EQ(t.row(7).substr(8), c.text);
    }
}

TEST(CharacterSheet, RatingWords) {
    struct Case {
        int value, divisor, cap;
        std::string_view word;
        Attr attr;
    };
    // A cap of 0 means there is none, so 200 is rated by its divisor alone. With a cap of 95, 94
    // is already Legendary, but only 95, the cap itself, gets the umber colour.
    for (const Case c :
         {Case{-1, 10, 0, "Very Bad", TERM_RED}, Case{93, 52, 95, "Heroic", TERM_L_GREEN},
          Case{94, 52, 95, "Legendary", TERM_GREEN}, Case{95, 52, 95, "Legendary", TERM_L_UMBER},
          Case{200, 120, 0, "Heroic", TERM_L_GREEN}, Case{30, 120, 0, "Poor", TERM_RED},
          Case{60, 120, 0, "Good", TERM_YELLOW}}) {
        EXPECT_EQ(skill_rating_text(c.value, c.divisor, c.cap), c.word) << c.value;
        // The colour is a side effect of the call above, so it must be read before the next rating
        // is made.
        EXPECT_EQ(skill_rating_attr, c.attr) << c.value;
    }
}

TEST(CharacterSheet, HistoryModeAndLocations) {
    TestTerminal t;
    some_character();
    player_ptr->history[0] = "You were born.";
    // Five levels up at 50 feet a level give the 250 ft expected below.
    player_ptr->wpos = {32, 32, 5};
    depth_in_feet = true;
    display_character_sheet(1);
    EXPECT_EQ(t.row(15), "          You were born.");
    EXPECT_EQ(t.row(16), "");
    EXPECT_EQ(t.row(20), "          You are at 250 ft of world map sector 32,32.");
    depth_in_feet = false;
    // This sector is not shown by its coordinates. The region name and preposition take their
    // place, and the unknown region stands in until a name is set.
    player_ptr->wpos = {127, 0, -3};
    display_character_sheet(1);
    EXPECT_EQ(t.row(20), "          You are at level -3 of an unknown region.");
    location_region = "Bree";
    location_preposition = "in";
    display_character_sheet(1);
    EXPECT_EQ(t.row(20), "          You are at level -3 in Bree.");
}

TEST(BoniGrid, EmptyRecordsAndLabelRules) {
    TestTerminal t;
    // The records are global, so each grid test clears them before setting its own bits. Indexes 0
    // to 13 are the slots a to n, and 14 is the @ column.
    char_boni = {};
    display_character_sheet(2);
    EXPECT_EQ(t.row(0).substr(5, 15), "abcdefghijklmn@");
    EXPECT_EQ(t.row(1).substr(0, 20), "Fire:...............");
    // With no bonus the label is dark and the dots of visible slots are slate, which tells them
    // from the dark dots of a hidden slot.
    EXPECT_EQ(t.colours(0, 1, 6), "DDDDDs");
    EXPECT_EQ(t.row(21), "");

    // A resistance before a vulnerability keeps the label white.
    char_boni[0].bytes[22] = 0x02;
    // Byte 22 feeds the Fire row: bit 0x02 draws a plus and bit 0x01 a minus.
    char_boni[14].bytes[22] = 0x01;
    // Regeneration drained in 'a' and given in 'b' turns the label yellow.
    char_boni[0].bytes[27] = 1 << 5;
    char_boni[1].bytes[27] = 1 << 6;
    // Luck of 30 is a star.
    char_boni[2].bytes[13] = 30;
    // A hidden slot keeps its dark dots.
    char_boni[3].bytes[34] = 1 << 2;
    // This bit sits in the same byte as the Fire flags, but must not show through the hidden slot.
    char_boni[3].bytes[22] = 0x04;
    display_character_sheet(2);
    EXPECT_EQ(t.row(1).substr(5, 15), "+.............-");
    EXPECT_EQ(t.colours(0, 1, 1), "w");
    // A block holds 19 rows and is 20 columns wide, with cells from its sixth column on. Row 29 is
    // therefore screen row 29 - 19 + 1 = 11 with its label at column 20, and slot c of block 2 is
    // column 40 + 5 + 2 = 47.
    EXPECT_EQ(t.colours(20, 11, 1), "y");    // RgHP: row 29 is block 1, screen row 11
    EXPECT_EQ(t.row(13).substr(47, 1), "*"); // Luck: row 50 is block 2, screen row 13
    EXPECT_EQ(t.colours(47, 13, 1), "U");
    EXPECT_EQ(t.colours(8, 1, 1), "D");
    EXPECT_EQ(t.row(1).substr(8, 1), ".");
}

TEST(BoniGrid, LargeValuesTopOutByTheirRowKind) {
    TestTerminal t;
    char_boni = {};
    char_boni[0].bytes[1] = 35; // speed: standard digits
    char_boni[0].bytes[7] = 35; // blows: short digits, a green star from 20 on
    char_boni[1].bytes[7] = 25;
    display_character_sheet(2);
    // Rows 38 and 44 are screen rows 1 and 7 of block 2.
    EXPECT_EQ(t.row(1).substr(45, 1), "*");
    EXPECT_EQ(t.colours(45, 1, 1), "U");
    EXPECT_EQ(t.row(7).substr(45, 2), "**");
    EXPECT_EQ(t.colours(45, 7, 2), "gg");
}

TEST(BoniGrid, AntiMagicTotalTemporaryResistanceAndAura) {
    TestTerminal t;
    char_boni = {};
    char_boni[0].bytes[20] = 40;
    char_boni[2].bytes[20] = 40;
    // No slot resists cold here, so the white Cold label below comes from the temporary resistance
    // alone.
    player_ptr->oppose_cold = 1;
    player_ptr->nimbus = 35;         // gravity
    char_boni[0].bytes[26] = 1 << 3; // teleportation turns the label red
    display_character_sheet(2);
    EXPECT_EQ(t.colours(20, 18, 1), "U"); // AMFi: row 36 is block 1, screen row 18
    // Each slot's 40 is shown by its tens digit.
    EXPECT_EQ(t.row(18).substr(25, 3), "4.4");
    EXPECT_EQ(t.colours(0, 2, 1), "w");  // Cold
    // The gravity aura outweighs the red that slot a would give, so the label ends up white.
    EXPECT_EQ(t.colours(20, 3, 1), "w"); // Tele: row 21, screen row 3
    char_boni_horizontal = true;
    display_character_sheet(2);
    // In the horizontal layout the labels run downwards, so this row holds the first letters of
    // Fire and Cold, and each slot gets a row of its own.
    EXPECT_EQ(t.row(2).substr(0, 4), "  FC");
    EXPECT_EQ(t.row(6).substr(0, 3), " a.");
}
