/*
 * Feeds hand-built server packets into an Incoming and checks both the player state and the text
 * and colours left on a test terminal. The first c() of a packet is its type, and the version
 * given to an Incoming selects the layout it expects. Several tests therefore feed similar bytes
 * under neighbouring versions. Where a test ends with waiting() at 0, the packet was consumed to
 * its exact length, and an extra packet appended behind it makes a wrong length show. The player
 * and the options are global, so values carry over from one feed to the next.
 */
#include "handlers/incoming.h"

#include "common/scope.h"
#include "common/term.h"
#include "state/character_status.h"
#include "state/options.h"
#include "state/player.h"
#include "support/test_terminal.h"

#include <algorithm>
#include <array>
#include <gtest/gtest.h>

namespace {

// Derived from the height of the map, so the checks on this row follow a change of that height,
// while the other rows are plain numbers.
constexpr int STATUS_ROW = MAP_VIEW_ROWS + 1;

} // namespace

TEST(StatusPackets, HitPointsAsABarAndTheLowWarning) {
    TestTerminal t;
    Incoming in;
    alert_hitpoint = 1;
    // A maximum of 10050 is 50 plus a marker of 10000. The marker is taken off before storing and
    // switches row 17 from digits to a bar.
    EXPECT_EQ(in.feed(Bytes().c(24).h(10050).h(30).c(0)), 0);
    EXPECT_EQ(player_ptr->mhp, 50);
    EXPECT_EQ(player_ptr->chp, 30);
    EXPECT_EQ(t.row(17), "HP #####");
    EXPECT_EQ(t.row(0), "");

    // 9 of 50 is 18 percent, low enough for the warning, while the 30 of 50 above left row 0
    // empty. The maximum comes without its marker here, so the digits are back.
    in.feed(Bytes().c(24).h(50).h(9).c(0));
    EXPECT_EQ(t.row(0), "*** LOW HITPOINT WARNING! ***");
    EXPECT_EQ(t.row(17), "HP:   9/  50");
    EXPECT_NE(player_ptr->window & PW_PLAYER, 0u);

    // The marker on the current value is taken off and shown.
    in.feed(Bytes().c(24).h(40).h(10005).c(0));
    EXPECT_EQ(player_ptr->chp, 5);
    EXPECT_TRUE(hp_marker);
    // The arguments are column, row and count. Columns 8 to 11 hold the number after the slash, so
    // a marker on the current value colours the maximum.
    EXPECT_EQ(t.colours(8, 17, 4), "BBBB");
}

TEST(StatusPackets, OlderServersSendHitPointsWithoutTheFlag) {
    TestTerminal t;
    Incoming in({4, 7, 0, 2, 0, 1});
    // This layout has no flag byte after the two values, so type 25 follows at once. A handler
    // that still expected the flag would swallow the 25 and lose the mana packet.
    in.feed(Bytes().c(24).h(40).h(20).c(25).h(10).h(3));
    EXPECT_EQ(player_ptr->chp, 20);
    EXPECT_EQ(player_ptr->cmp, 3);
    EXPECT_EQ(in.waiting(), 0u);
}

TEST(StatusPackets, ManaWithoutAMaximumNeverWarns) {
    TestTerminal t;
    Incoming in;
    alert_mana = 1;
    // A negative maximum must not count as low mana. The 19 of 100 fed next does warn, which shows
    // that the alert was switched on all along.
    in.feed(Bytes().c(25).h(-9999).h(-20000));
    EXPECT_EQ(t.row(0), "");
    in.feed(Bytes().c(25).h(100).h(19));
    EXPECT_EQ(t.row(0), "*** LOW MANA WARNING! ***");
}

TEST(StatusPackets, ArmourClassMarkerByServerVersion) {
    TestTerminal t;
    {
        Incoming in({4, 7, 3, 1, 0, 0});
        in.feed(Bytes().c(21).h(10020).h(5));
        // The stored value keeps its marker, and only the drawing takes it off: 10020 - 10000 + 5
        // gives the 25 on the screen. Code that reads dis_ac has to expect the raw number.
        EXPECT_EQ(player_ptr->dis_ac, 10020);
        EXPECT_EQ(t.row(16), "AC:       25");
        EXPECT_EQ(t.colours(7, 16, 5), "BBBBB");
    }
    {
        Incoming in({4, 7, 3, 0, 0, 0});
        // One version lower the marker is the bit 0x1000 instead of 10000: 4116 - 4096 + 5 is
        // again 25, in the marked colour.
        in.feed(Bytes().c(21).h(0x1000 + 20).h(5));
        EXPECT_EQ(t.row(16), "AC:       25");
        EXPECT_EQ(t.colours(7, 16, 5), "BBBBB");
    }
    {
        Incoming in({4, 7, 2, 9, 0, 0});
        // Before that the field has no marker at all, so the same bytes are a plain number: 4116 +
        // 5 = 4121, in the ordinary colour.
        in.feed(Bytes().c(21).h(0x1000 + 20).h(5));
        EXPECT_EQ(t.row(16), "AC:     4121");
        EXPECT_EQ(t.colours(7, 16, 5), "GGGGG");
    }
}

TEST(StatusPackets, TitleNamesGhostsAndWinners) {
    TestTerminal t;
    Incoming in;
    // The word Ghost alone does not make a ghost. The title that does so below starts with a
    // colour code, the byte 377 and a letter.
    in.feed(Bytes().c(32).s("Ghost story"));
    EXPECT_EQ(player_ptr->ghost, 0);
    EXPECT_EQ(t.row(3), "Ghost story");
    in.feed(Bytes().c(32).s("\377rGhost (dead)"));
    EXPECT_EQ(player_ptr->ghost, 1);
    in.feed(Bytes().c(32).s("\377vKing"));
    EXPECT_EQ(player_ptr->total_winner, 1);
    // Asterisks around a title keep the winner flag set just as the violet code does, and a title
    // with neither clears it.
    in.feed(Bytes().c(32).s("**Queen**"));
    EXPECT_EQ(player_ptr->total_winner, 1);
    in.feed(Bytes().c(32).s("Knight"));
    EXPECT_EQ(player_ptr->total_winner, 0);
}

TEST(StatusPackets, ExperienceLevelCarriesTheRoundingMarker) {
    TestTerminal t;
    Incoming in;
    // The first level of 1023 is stored as 23, and the 1000 on top of it sets the rounding to 10.
    // The last of the four long values, 800, is where the level starts.
    in.feed(Bytes().c(22).h(1023).h(23).h(23).d(900).d(900).d(1000).d(800));
    EXPECT_EQ(player_ptr->lev, 23);
    EXPECT_EQ(exp_bar_rounding, 10);
    EXPECT_EQ(exp_level_start, 800);
    EXPECT_EQ(t.row(4), "LEVEL     23");

    // Without the level's start, which is then the next level's.
    Incoming old({4, 5, 6, 0, 0, 1});
    // Only three long values are sent here, so the start falls back to the third, 100. Reading a
    // fourth would eat into the packet of type 35 behind it.
    old.feed(Bytes().c(22).h(5).h(5).h(5).d(90).d(90).d(100).c(35).h(5000));
    EXPECT_EQ(exp_bar_rounding, 0);
    EXPECT_EQ(exp_level_start, 100);
    EXPECT_EQ(old.waiting(), 0u);
}

TEST(StatusPackets, StatsByServerVersion) {
    TestTerminal t;
    player_type& p = *player_ptr;
    {
        Incoming in({4, 7, 4, 6, 0, 0});
        // From this version on a fifth short carries the temporary change, here 2, and it is
        // stored as it came.
        in.feed(Bytes().c(28).c(A_DEX).h(18).h(18).h(18).h(18).h(2));
        EXPECT_EQ(p.stat_tmp[A_DEX], 2);
        EXPECT_EQ(t.colours(6, 9 + A_DEX, 6), "BBBBBB");
    }
    {
        // Older servers mark a temporary change by a bit of the stat number.
        Incoming in({4, 7, 4, 5, 0, 0});
        // The bit 0x10 has to be masked off before the number is used as an index, or the value
        // would not land in A_CON.
        in.feed(Bytes().c(28).c(A_CON | 0x10).h(17).h(17).h(17).h(17));
        EXPECT_EQ(p.stat_use[A_CON], 17);
        EXPECT_EQ(t.colours(6, 9 + A_CON, 6), "BBBBBB");
        // A stat beyond the six is read and dropped.
        in.feed(Bytes().c(28).c(7).h(1).h(1).h(1).h(1).c(35).h(20000));
        EXPECT_EQ(in.waiting(), 0u);
    }
}

TEST(StatusPackets, SkillsCutShortAreReadAgainWhole) {
    Incoming in;
    const Bytes whole = Bytes()
                            .c(57)
                            .h(1)
                            .h(2)
                            .h(3)
                            .h(4)
                            .h(5)
                            .h(6)
                            .h(7)
                            .h(8)
                            .h(3 | 2 << 5)
                            .h(10)
                            .h(11)
                            .h(4 | 0x40 | 0x80);
    const std::string bytes = whole.str();
    // Twelve values follow the type, so eleven bytes cannot hold them all. Nothing may be stored
    // until the packet is whole: the bytes stay queued and skill_thn is still 0.
    EXPECT_EQ(in.feed(bytes.substr(0, 11)), 0);
    EXPECT_EQ(in.waiting(), 11u);
    EXPECT_EQ(player_ptr->skill_thn, 0);
    in.feed(bytes.substr(11));
    EXPECT_EQ(in.waiting(), 0u);
    EXPECT_EQ(player_ptr->skill_thn, 1);
    // The value sent is 3 | 2 << 5 = 67. Its low five bits are the 3 blows and the bits above them
    // the 2 extra ones.
    EXPECT_EQ(player_ptr->num_blow, 3);
    EXPECT_EQ(player_ptr->blows_extra, 2);
    // The value sent is 4 + 64 + 128 = 196. The two top bits of that byte, read as a number, give
    // 3 for tim_infra, and the rest gives 4.
    EXPECT_EQ(player_ptr->see_infra, 4);
    EXPECT_EQ(player_ptr->tim_infra, 3);
}

TEST(StatusPackets, ValuesUnderAMenuChangeTheGameScreenOnly) {
    TestTerminal t;
    Incoming in;
    Term_save_screen();
    Term_putstr(0, 17, WHOLE_TEXT, TERM_WHITE, "a menu row");
    // While a screen is saved, these packets must draw on the saved one. The menu row stays as it
    // is, and the new values appear only after the restore.
    in.feed(Bytes().c(24).h(20).h(20).c(0).c(35).h(20000).c(38).c(1));
    EXPECT_EQ(t.row(17), "a menu row");
    EXPECT_EQ(t.row(STATUS_ROW), "");
    Term_restore_screen();
    EXPECT_EQ(t.row(17), "HP:  20/  20");
    EXPECT_EQ(t.row(STATUS_ROW), "Gorged                 Afraid");
}

TEST(StatusPackets, GoldInTheStoreReachesTheGameScreenUnderIt) {
    TestTerminal t;
    Incoming in;
    Term_save_screen();
    Term_clear();
    store_screen_open = true;
    // The flag is global, so the guard resets it however the test is left, and later tests do not
    // start inside a store.
    const OnScopeExit closed([] { store_screen_open = false; });
    in.feed(Bytes().c(23).d(254).d(0));
    EXPECT_EQ(t.row(6), "");
    store_screen_open = false;
    Term_restore_screen();
    EXPECT_EQ(t.row(6), "AU       254");
}

TEST(StatusPackets, LocationLayoutsByServerVersion) {
    TestTerminal t;
    struct Case {
        version_type version;
        Bytes packet;
        const char *preposition, *region;
        char depth_colour;
    };
    // The order of the cases matters. Layouts without a region leave the global one alone, so the
    // later cases expect "the hills" from the second case.
    const Case cases[] = {
        {{4, 6, 1, 3},
         Bytes()
             .c(34)
             .h(1)
             .h(2)
             .h(3)
             .c(0)
             .c(TERM_YELLOW)
             .c(TERM_WHITE)
             .s("Mine")
             .s("the north")
             .s("near"),
         "near",
         "the north",
         'y'},
        {{4, 6, 1, 2},
         Bytes().c(34).h(1).h(2).h(3).c(0).c(TERM_YELLOW).c(TERM_WHITE).s("Mine").s("the hills"),
         "in",
         "the hills",
         'y'},
        {{4, 5, 9, 0},
         Bytes().c(34).h(1).h(2).h(3).c(0).c(TERM_YELLOW).c(TERM_WHITE).s(""),
         "of",
         "the hills",
         'y'},
        {{4, 4, 1, 6},
         Bytes().c(34).h(1).h(2).h(3).c(0).h(0x1203).s("Cave"),
         "in",
         "the hills",
         'o'},
        {{4, 4, 1, 5},
         Bytes().c(34).h(1).h(2).h(3).c(0).h(0x1203).s("Cave"),
         "in",
         "the hills",
         'o'},
        {{4, 4, 1, 5},
         Bytes().c(34).h(1).h(2).h(3).c(0).h(0x1200).s("Cave"),
         "in",
         "the hills",
         'w'},
    };
    for (const Case& c : cases) {
        Incoming in(c.version);
        // The packet of type 35 behind each location shows whether the layout was read to its
        // exact end. A string too many or too few would leave bytes waiting.
        in.feed(Bytes(c.packet).c(35).h(5000));
        EXPECT_EQ(in.waiting(), 0u);
        EXPECT_EQ(location_preposition, c.preposition);
        EXPECT_EQ(location_region, c.region);
        EXPECT_EQ(player_ptr->wpos.wz, 3);
        EXPECT_EQ(t.row(21), "( 1, 2)");
        EXPECT_EQ(t.colours(75, STATUS_ROW, 1)[0], c.depth_colour);
    }
}

TEST(StatusPackets, TwelveExtraStatusFlagsFromOldServers) {
    TestTerminal t;
    Incoming in({4, 4, 2, 0, 0, 0});
    // Of the twelve flag bytes the seventh and the twelfth are set. Row 7 then shows one symbol in
    // column 1 and one in column 4, and the colour check looks at the second.
    in.feed(Bytes().c(164).c(0).c(0).c(0).c(0).c(0).c(0).c(1).c(0).c(0).c(0).c(0).c(1));
    EXPECT_EQ(t.row(7), " \\  }");
    EXPECT_EQ(t.colours(4, 7, 1), "y");
    EXPECT_TRUE(player_ptr->icky_wield);
    EXPECT_EQ(in.waiting(), 0u);
}

TEST(StatusPackets, SanityLayoutsAndTheirText) {
    TestTerminal t;
    {
        Incoming in({4, 8, 1, 3, 0, 0});
        // The text is cut to nine characters, so "Lucid and sane" is kept and drawn as "Lucid
        // and". The two shorts at the end are the numbers, of which 30 is the current one.
        in.feed(Bytes().c(130).c(TERM_L_GREEN).s("Lucid and sane").c(0).h(30).h(40));
        EXPECT_EQ(player_ptr->csane, 30);
        EXPECT_EQ(char_texts.sanity_text, "Lucid and");
        EXPECT_EQ(t.row(15), "SN:Lucid and");
    }
    {
        Incoming in({4, 6, 1, 2, 0, 0});
        // The older layout ends after the text and carries no numbers, so csane is 0.
        in.feed(Bytes().c(130).c(TERM_RED).s("Insane").c(35).h(5000));
        EXPECT_EQ(player_ptr->csane, 0);
        EXPECT_EQ(in.waiting(), 0u);
    }
}

TEST(HandlerTable, EachTypeHasOneRow) {
    // Counts the rows for each possible type byte. A type with two rows falls out of both counts
    // below, which would then give 106 ones and still 149 zeros. A new handler changes the 107 in
    // both places.
    std::array<int, 256> rows_of_type{};
    for (const ReceiveHandlerRow& row : receive_handler_table()) {
        EXPECT_NE(row.handler, nullptr) << int(row.type);
        ++rows_of_type[row.type];
    }
    EXPECT_EQ(std::ranges::count(rows_of_type, 1), 107);
    EXPECT_EQ(std::ranges::count(rows_of_type, 0), 256 - 107);
}

TEST(StatusPackets, AwayMarkerRedrawsTheSectorLine) {
    TestTerminal t;
    Incoming in;
    in.feed(Bytes().c(34).h(7).h(9).h(0).c(1).c(TERM_WHITE).c(TERM_L_GREEN).s("Bree").s("").s(""));
    EXPECT_EQ(t.row(21), "( 7, 9)");
    EXPECT_EQ(t.row(STATUS_ROW).substr(69), "   Bree");
    EXPECT_TRUE(location_is_town);
    // The bar takes over row 21 in the same feed that sets the away marker, so the marker is not
    // visible yet. Clearing the bar brings back the coordinates with the marker behind them.
    in.feed(Bytes().c(163).c(1).c(59).c(5).c(TERM_RED));
    EXPECT_EQ(t.row(21), "[*****-----]");
    in.feed(Bytes().c(59).c(0).c(0));
    EXPECT_EQ(t.row(21), "( 7, 9)  AFK");
    EXPECT_TRUE(player_ptr->afk);
}
