/*
 * Feeds hand-built packets to an Incoming set up for one server version and checks what the map
 * handlers leave on the test screen, in the map copy and in the shared state. Bytes builds a
 * packet field by field: c adds one byte, h two, d four. The version given to Incoming decides
 * which layout is read, and globals such as map_char_width have to be set before the feed that
 * depends on them. A waiting() of 0 shows that a packet was read to its exact end.
 */
#include "handlers/incoming.h"

#include "common/term.h"
#include "net/connection.h"
#include "state/login.h"
#include "state/map_view.h"
#include "state/options.h"
#include "state/player.h"
#include "support/test_terminal.h"

#include <gtest/gtest.h>

namespace {

constexpr version_type CURRENT{4, 9, 2, 0, 0, 0};
// A version whose rows mark a run by a bit in the attr, not by an attr of 0xFF with the real one
// behind it.
constexpr version_type OLD_RUNS{4, 4, 3, 0, 0, 5};

Cell cell_at(int x, int y) {
    return *Term_get_cell(x, y);
}

/// A row packet of single cells: one byte for the character, then the attr.
Bytes row_of(int type, int y, std::string_view cells, int attr) {
    Bytes row;
    row.c(type).h(y);
    // An attr of 0xFF would be read as the start of a run, so callers pass plain colours.
    for (const char ch : cells) row.c(static_cast<unsigned char>(ch)).c(attr);
    return row;
}

} // namespace

TEST(MapPackets, CellsGoToTheScreenAndTheMapCopy) {
    TestTerminal t;
    Incoming in(CURRENT);
    map_char_width = 1;
    in.feed(Bytes().c(47).c(20).c(5).c(TERM_L_GREEN).c('#').c(47).c(2).c(5).c(TERM_WHITE).c('x'));
    EXPECT_EQ(cell_at(20, 5), (Cell{TERM_L_GREEN, '#'}));
    // The copy is indexed by column first, counted from the map view's corner and not from the
    // screen's.
    EXPECT_EQ(map_copy_char[20 - MAP_VIEW_LEFT][5 - MAP_VIEW_TOP], U'#');
    // Drawn, but outside the map view, so not copied.
    EXPECT_EQ(cell_at(2, 5).ch, U'x');
    EXPECT_EQ(map_copy_char[0][4], 0u);
}

TEST(MapPackets, PlayerCellBitFromTheServersThatSendIt) {
    TestTerminal t;
    hilite_player = 1;
    {
        Incoming in({4, 7, 2, 9, 0, 0});
        // 0x85 is colour 0x05 with bit 0x80 on top. This version does not use the bit for the
        // player, so the whole byte stays the attr and no cursor appears.
        in.feed(Bytes().c(47).c(30).c(3).c(0x85).c('@'));
        EXPECT_EQ(cell_at(30, 3).attr, 0x85);
        EXPECT_FALSE(Term_get_cursor_visible());
    }
    {
        Incoming in(CURRENT);
        map_char_width = 1;
        // Here 0x80 marks the player's cell: it is taken off, leaving 0x05, and with hilite_player
        // on the cursor goes to that cell.
        in.feed(Bytes().c(47).c(30).c(3).c(0x85).c('@'));
        EXPECT_EQ(cell_at(30, 3).attr, 0x05);
        EXPECT_TRUE(Term_get_cursor_visible());
        EXPECT_EQ(Term_get_cursor_pos(), (Point{30, 3}));
    }
}

TEST(MapPackets, CharacterWidths) {
    TestTerminal t;
    Incoming in(CURRENT);
    struct Case {
        int width;
        Bytes code;
        char32_t ch;
    };
    // The highest byte comes first: 1, 2 is 256 + 2 = 258; 1, 2, 3 is 65536 + 512 + 3 = 66051; 0,
    // 1, 0, 5 is 65536 + 5 = 65541. A width of 0 is read as one byte.
    const Case cases[] = {
        {0, Bytes().c(65), U'A'},           {2, Bytes().c(1).c(2), 258},
        {3, Bytes().c(1).c(2).c(3), 66051}, {4, Bytes().c(0).c(1).c(0).c(5), 65541},
        {2, Bytes().c(0).c(2), 127}, // The wall code is drawn as a solid block.
    };
    for (const Case& c : cases) {
        map_char_width = c.width;
        in.feed(Bytes().c(47).c(40).c(9).c(TERM_WHITE).raw(c.code));
        EXPECT_EQ(cell_at(40, 9).ch, c.ch) << c.width;
        // A character read with the wrong width would leave bytes behind, and the next case would
        // start in the middle of a packet.
        EXPECT_EQ(in.waiting(), 0u);
    }
    // Before wide characters, a map cell's character has one byte whatever the width.
    Incoming old({4, 8, 0, 9, 0, 0});
    map_char_width = 4;
    old.feed(Bytes().c(47).c(40).c(9).c(TERM_WHITE).c('z'));
    EXPECT_EQ(cell_at(40, 9).ch, U'z');
}

// A run is the character, 0xFF, the attr and the count. The row ends once its 80 columns are
// covered, here by 20 + 0 + 50 + 10.
TEST(MapPackets, RowsWithRunsAndTransparentCells) {
    TestTerminal t;
    Incoming in(CURRENT);
    map_char_width = 1;
    // A run of 20 dots, 0 cells of a run that moves nothing, 50 transparent cells, 10 walls.
    in.feed(Bytes()
                .c(41)
                .h(4)
                .c('.')
                .c(0xFF)
                .c(TERM_UMBER)
                .c(20)
                .c('?')
                .c(0xFF)
                .c(TERM_RED)
                .c(0)
                .c(0)
                .c(0xFF)
                .c(TERM_WHITE)
                .c(50)
                .c('#')
                .c(0xFF)
                .c(TERM_WHITE)
                .c(10));
    EXPECT_EQ(in.waiting(), 0u);
    // The transparent cells come out as blanks because nothing was drawn under them before.
    EXPECT_EQ(t.row(4), std::string(20, '.') + std::string(50, ' ') + std::string(10, '#'));
    EXPECT_EQ(cell_at(0, 4).attr, TERM_UMBER);
    EXPECT_EQ(map_row_last, 4);
    EXPECT_EQ(map_copy_char[79 - MAP_VIEW_LEFT][3], 0u); // Beyond the map view's 66 columns.
    // Column 78 is the view's last one, index 65 of the copy.
    EXPECT_EQ(map_copy_char[78 - MAP_VIEW_LEFT][3], U'#');
}

TEST(MapPackets, EmptyRowDrawsNothing) {
    TestTerminal t;
    Incoming in(CURRENT);
    map_char_width = 1;
    Term_putstr(0, 6, WHOLE_TEXT, TERM_WHITE, "kept");
    // Character 0 is a transparent cell, so 80 of them leave the old text standing.
    in.feed(row_of(41, 6, std::string(80, '\0'), TERM_WHITE));
    EXPECT_EQ(in.waiting(), 0u);
    EXPECT_EQ(t.row(6), "kept");
}

TEST(MapPackets, OldServersMarkRunsByAnAttrBit) {
    TestTerminal t;
    Incoming in(OLD_RUNS);
    // 0xFF is attr 0xBF with the run bit 0x40 set. The count of 80 follows at once, since the attr
    // needs no byte of its own.
    in.feed(Bytes().c(41).h(2).c('~').c(0xFF).c(80));
    EXPECT_EQ(in.waiting(), 0u);
    EXPECT_EQ(t.row(2), std::string(80, '~'));
    EXPECT_EQ(cell_at(79, 2).attr, 0xBF);
}

TEST(MapPackets, RowsSplitAcrossReadsAreReadAgainWhole) {
    TestTerminal t;
    Incoming in(CURRENT);
    map_char_width = 1;
    const std::string row = row_of(41, 8, std::string(80, 'o'), TERM_WHITE).str();
    // The packet has 1 + 2 + 80 * 2 = 163 bytes, so the cut falls after 49 cells. A packet cut
    // short gives 0 and keeps its bytes waiting, to be read again from the first one.
    EXPECT_EQ(in.feed(row.substr(0, 101)), 0);
    EXPECT_EQ(in.waiting(), 101u);
    // The cell packet behind the row shows that reading goes on at the right byte.
    in.feed(row.substr(101) + Bytes().c(47).c(0).c(0).c(TERM_WHITE).c('!').str());
    EXPECT_EQ(in.waiting(), 0u);
    EXPECT_EQ(t.row(8), std::string(80, 'o'));
    EXPECT_EQ(cell_at(0, 0).ch, U'!');
}

// 70 + 20 cells pass the row's 80 columns. The rest of the buffer is then given up, even the
// well-formed cell packet at its end.
TEST(MapPackets, ARunPastTheRowsEndDropsWhatFollows) {
    TestTerminal t;
    Incoming in(CURRENT);
    map_char_width = 1;
    in.feed(Bytes()
                .c(41)
                .h(3)
                .c('#')
                .c(0xFF)
                .c(TERM_WHITE)
                .c(70)
                .c('#')
                .c(0xFF)
                .c(TERM_WHITE)
                .c(20)
                .c(47)
                .c(1)
                .c(1)
                .c(TERM_WHITE)
                .c('!'));
    EXPECT_EQ(in.waiting(), 0u);
    EXPECT_NE(cell_at(1, 1).ch, U'!');
}

TEST(MapPackets, CellsUnderAMenuLandOnTheGameScreen) {
    TestTerminal t;
    Incoming in(CURRENT);
    map_char_width = 1;
    Term_save_screen();
    Term_putstr(0, 5, WHOLE_TEXT, TERM_WHITE, "menu");
    // While a screen is saved, both packets draw on the saved game screen. The menu stays
    // untouched, and the restore brings the cells up.
    in.feed(Bytes().c(47).c(1).c(5).c(TERM_WHITE).c('@'));
    in.feed(row_of(41, 6, std::string(80, '#'), TERM_WHITE));
    EXPECT_EQ(t.row(5), "menu");
    EXPECT_EQ(t.row(6), "");
    Term_restore_screen();
    EXPECT_EQ(t.row(5), " @");
    EXPECT_EQ(t.row(6), std::string(80, '#'));
}

// Type 55 has the form of a map row, and a y of -1 ends the map and draws the legend.
TEST(MapPackets, WorldMapRowsAndLegend) {
    TestTerminal t;
    Incoming in(CURRENT);
    map_char_width = 1;
    // Not shown: read and dropped.
    in.feed(row_of(55, 3, std::string(80, 'T'), TERM_YELLOW).c(55).h(-1));
    EXPECT_EQ(t.row(3), "");
    EXPECT_EQ(in.waiting(), 0u);

    map_view_active = true;
    Term_save_screen();
    // An end without rows draws no legend; the rows dropped above do not count.
    in.feed(Bytes().c(55).h(-1));
    EXPECT_EQ(t.row(1), "");
    // This version sends one more two-byte number after the position. With 0 there, only
    // minimap_marker is set.
    in.feed(Bytes().c(134).h(10).h(12).h(0).c(TERM_WHITE).d('@'));
    EXPECT_EQ(minimap_marker.x, 10);
    EXPECT_EQ(minimap_cursor_marker.x, NO_MARKER);
    // Set before the end packet, because the legend prints the first two numbers.
    player_ptr->wpos = {32, 5, 0};
    in.feed(row_of(55, 3, std::string(80, 'T'), TERM_YELLOW).c(55).h(-1));
    EXPECT_EQ(t.row(1), "=World=");
    EXPECT_EQ(t.row(7), "(32, 5)");
    EXPECT_EQ(t.row(21), "ESC:");
    EXPECT_EQ(t.row(3).substr(13, 3), "TTT");
}

// Neither layout has the extra number after the position. The newer one sends the character in
// four bytes, the older in one.
TEST(MapPackets, WorldMapMarkerLayouts) {
    Incoming in({4, 8, 1, 1, 0, 0});
    map_view_active = true;
    in.feed(Bytes().c(134).h(4).h(6).c(TERM_RED).d(0x41));
    EXPECT_EQ(minimap_marker.y, 6);
    EXPECT_EQ(minimap_marker.ch, U'A');
    Incoming old({4, 8, 0, 0, 0, 0});
    old.feed(Bytes().c(134).h(4).h(7).c(TERM_RED).c('B'));
    EXPECT_EQ(minimap_marker.y, 7);
    EXPECT_EQ(minimap_marker.ch, U'B');
    EXPECT_EQ(old.waiting(), 0u);
}

TEST(MapPackets, ScreenFlashRemembersTheDepth) {
    TestTerminal t;
    Incoming in;
    Term_save_screen();
    in.feed(Bytes().c(203));
    EXPECT_EQ(flash_step, 1);
    // One saved screen gives a depth of 1.
    EXPECT_EQ(flash_menu_depth, 1);
}

TEST(MapPackets, TheFirstRowAfterLoginArmsTheFontPrefs) {
    TestTerminal t;
    Incoming in(CURRENT);
    map_char_width = 1;
    font_prefs_pending = true;
    in.feed(row_of(41, 1, std::string(80, '.'), TERM_WHITE));
    EXPECT_FALSE(font_prefs_pending);
}
