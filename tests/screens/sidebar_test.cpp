/*
 * Draws each field of the left-hand panel on a test terminal and compares its text, its colours
 * and the values remembered from the last draw. The fields take their input as arguments, but
 * options such as the party sidebar, the experience bar and the huge bars decide their layout, and
 * an open store or a saved screen holds drawing back. Several tests draw the same row repeatedly,
 * so later checks also show that old text is replaced. The tall side bars remember their height
 * and skip a draw that would not change it.
 */
#include "screens/sidebar.h"

#include "net/timing.h"
#include "state/character_status.h"
#include "state/options.h"
#include "state/player.h"
#include "state/status_display.h"
#include "support/test_terminal.h"

#include <gtest/gtest.h>

namespace {

/// The row's text from a column, without trailing blanks.
std::string text_at(const TestTerminal& t, int x, int y) {
    // A row ends at its last visible character, so it can be shorter than the column asked for;
    // substr would throw for a start beyond the end.
    const std::string row = t.row(y);
    return x < std::ssize(row) ? row.substr(x) : std::string();
}

} // namespace

TEST(Sidebar, StatValuesAsShown) {
    struct Case {
        int value;
        const char *plain, *linear;
    };
    // Above 18 the plain form shows the excess after a slash and the linear form adds a tenth for
    // each point: 117 is 99 over, giving 18/99 or 18 + 9.9 = 27.9. The last value with digits is
    // 237; from 238 on, the linear number would reach 40.0, and both forms show stars.
    const Case cases[] = {
        {18, "    18", "    18"},  {19, " 18/01", "  18.1"},  {117, " 18/99", "  27.9"},
        {118, "18/100", "  28.0"}, {237, "18/219", "  39.9"}, {238, "18/***", "    **"},
    };
    for (const Case& c : cases) {
        linear_stats = 0;
        EXPECT_EQ(format_stat_value(c.value), c.plain) << c.value;
        linear_stats = 1;
        EXPECT_EQ(format_stat_value(c.value), c.linear) << c.value;
    }
}

TEST(Sidebar, StatColourFollowsItsStanding) {
    TestTerminal t;
    player_type& p = *player_ptr;
    // The label and colour depend on three values. With stat_use equal to stat_top the label is in
    // capitals, and U appears when stat_max is 118 but not at 117. Once stat_use falls below
    // stat_top, the label turns to "Str:" and y wins even with the second argument true.
    p.stat_use[A_STR] = p.stat_top[A_STR] = 118;
    p.stat_max[A_STR] = 118;
    show_stat(A_STR, false);
    EXPECT_EQ(t.row(9), "STR:  18/100");
    EXPECT_EQ(t.colours(6, 9, 6), "UUUUUU");

    p.stat_max[A_STR] = 117;
    show_stat(A_STR, false);
    EXPECT_EQ(t.colours(6, 9, 1), "G");
    show_stat(A_STR, true);
    EXPECT_EQ(t.colours(6, 9, 1), "B");

    p.stat_use[A_STR] = 100;
    show_stat(A_STR, true);
    EXPECT_EQ(t.row(9), "Str:   18/82");
    EXPECT_EQ(t.colours(6, 9, 1), "y");

    party_sidebar = true;
    show_stat(A_INT, false);
    EXPECT_EQ(t.row(10), "");
}

TEST(Sidebar, NoExperienceAboveTheFirstLevelDrawsNothing) {
    TestTerminal t;
    // Zero experience at level 5 is taken as data that has not arrived, so nothing is drawn; at
    // level 1 zero is a real value.
    show_level_exp(5, 5, 5, 0, 0, 100, 50);
    EXPECT_EQ(t.row(4), "");
    show_level_exp(1, 1, 1, 0, 0, 10, 0);
    EXPECT_EQ(t.row(4), "LEVEL      1");
    EXPECT_EQ(t.row(5), "XP         0");
}

TEST(Sidebar, LevelShowsTheHighestEverAndTheDrain) {
    TestTerminal t;
    // The level in brackets is the third argument, 30, not the 25 before it. Current values below
    // their maxima, 20 under 25 and 4000 under 5000, turn y, and the drain also changes the label
    // from "XP" to "Xp".
    show_level_exp(20, 25, 30, 5000, 4000, 4500, 3500);
    EXPECT_EQ(t.row(4), "LEVEL 20(30)");
    EXPECT_EQ(t.colours(5, 4, 3), "yyy");
    EXPECT_EQ(t.colours(8, 4, 4), "ssss");
    EXPECT_EQ(t.row(5), "Xp      4000");
    EXPECT_EQ(t.colours(3, 5, 9), "yyyyyyyyy");
}

TEST(Sidebar, ExperienceBarInHalfCells) {
    TestTerminal t;
    exp_bar = 1;
    struct Case {
        int exp;
        const char *cells, *colours;
    };
    // Progress is counted in twentieths of the way from 1000 to 2000, two to a cell. 1175 gives
    // 175 * 20 / 1000 = 3, so one whole cell in B and a half cell in b. 1900 gives 18 and fills
    // all nine cells with B; 1950 gives 19 and turns them all to b.
    const Case cases[] = {
        {1950, "#########", "bbbbbbbbb"},
        {1900, "#########", "BBBBBBBBB"},
        {1075, "#--------", "bDDDDDDDD"},
        {1125, "#--------", "BDDDDDDDD"},
        {1175, "##-------", "BbDDDDDDD"},
        {5000, "#########", "bbbbbbbbb"}, // Beyond the next level the bar stays in its cells.
        {500, "---------", "DDDDDDDDD"},
    };
    for (const Case& c : cases) {
        show_level_exp(10, 10, 10, c.exp, c.exp, 2000, 1000);
        EXPECT_EQ(text_at(t, 3, 5), c.cells) << c.exp;
        EXPECT_EQ(t.colours(3, 5, 9), c.colours) << c.exp;
        EXPECT_EQ(t.row(5).substr(0, 3), "XP ");
    }
}

TEST(Sidebar, ExperienceBarOfAHighLevelDoesNotOverflow) {
    TestTerminal t;
    exp_bar = 1;
    // Half-way from 1e9 to 2.1e9: twenty times the progress is beyond 32 bits.
    show_level_exp(90, 90, 90, 1'550'000'000, 1'550'000'000, 2'100'000'000, 1'000'000'000);
    // 550,000,000 * 20 is 11,000,000,000, and divided by the span of 1,100,000,000 it gives 10
    // halves, which are five cells.
    EXPECT_EQ(text_at(t, 3, 5), "#####----");
}

TEST(Sidebar, GoldLabelAndColour) {
    TestTerminal t;
    // Ten digits leave no room for "AU" in the twelve columns, so the shorter "$" takes its place.
    show_gold(2'000'000'000);
    EXPECT_EQ(t.row(6), "$ 2000000000");
    EXPECT_EQ(t.colours(2, 6, 1), "U");
    show_gold(1234);
    EXPECT_EQ(t.row(6), "AU      1234");
    EXPECT_EQ(t.colours(8, 6, 1), "G");
}

TEST(Sidebar, PoolNumbersColouredByTheirShare) {
    TestTerminal t;
    struct Case {
        int cur;
        char colour;
    };
    // With a maximum of 100 these values sit on both sides of the colour limits: 41 and 40 part y
    // from o, 17 and 16 part o from r.
    for (const Case& c :
         {Case{100, 'G'}, Case{41, 'y'}, Case{40, 'o'}, Case{17, 'o'}, Case{16, 'r'}}) {
        show_hp(100, c.cur, false, false);
        EXPECT_EQ(t.colours(3, 17, 4), std::string(4, c.colour)) << c.cur;
    }
    // The last pass of the loop is still on screen. Only the current value follows the share; the
    // maximum keeps G until the fourth argument turns it to B.
    EXPECT_EQ(t.row(17), "HP:  16/ 100");
    EXPECT_EQ(t.colours(8, 17, 4), "GGGG");

    show_hp(100, 50, false, true);
    EXPECT_EQ(t.colours(8, 17, 4), "BBBB");
    show_mana(NO_POOL_VALUE, NO_POOL_VALUE, false);
    EXPECT_EQ(t.row(18), "MP:   -/   -");
    EXPECT_EQ(t.colours(3, 18, 4), "GGGG");
}

TEST(Sidebar, PoolBarsWithHalfCells) {
    TestTerminal t;
    show_hp(100, 55, true, false);
    EXPECT_EQ(t.row(17), "HP #####");
    // 55 of 100 comes to 9 of the 18 halves in nine cells, so four whole cells in y and a half
    // cell in U.
    EXPECT_EQ(t.colours(3, 17, 5), "yyyyU");

    show_hp(100, 0, true, false);
    EXPECT_EQ(t.row(17), "HP -");
    EXPECT_EQ(t.colours(3, 17, 1), "R");
    show_hp(100, 5, true, false);
    // A small but nonzero pool still gets one '#', which sets it apart from the '-' of an empty
    // one.
    EXPECT_EQ(t.row(17), "HP #");

    // A bar keeps to its cells, and a maximum of 0 leaves it empty.
    show_mana(50, 200, true);
    EXPECT_EQ(t.row(18), "MP #########");
    show_mana(0, 10, true);
    EXPECT_EQ(t.row(18), "MP -");
    show_stamina(NO_POOL_VALUE, 3, true);
    // Without a known maximum there is no share to draw, so the field falls back to dashes even in
    // bar mode, yet it records that a bar was asked for.
    EXPECT_EQ(t.row(19), "ST    -/   -");
    EXPECT_EQ(st_field_last.max, NO_POOL_VALUE);
    EXPECT_TRUE(st_field_last.bar);
}

TEST(Sidebar, PoolsAreLeftAloneInAStore) {
    TestTerminal t;
    show_mana(10, 5, false);
    store_screen_open = true;
    show_mana(20, 1, false);
    store_screen_open = false;
    // The call made inside the store must neither draw nor replace the remembered values, so 10
    // stays and not 20.
    EXPECT_EQ(mp_field_last.max, 10);
    EXPECT_EQ(t.row(18), "MP:   5/  10");
}

TEST(Sidebar, PartyModeShowsCompactPoolsAndMembers) {
    TestTerminal t;
    party_sidebar = true;
    show_hp(200, 15, false, false);
    // The compact layout prints the maximum before the current value, the reverse of the normal
    // field.
    EXPECT_EQ(t.row(8), "HP:  200   15");
    EXPECT_EQ(t.colours(9, 8, 4), "rrrr");
    show_party_member(0, TERM_L_BLUE, "Ann", false, 30, 30, 5, 10);
    EXPECT_EQ(t.row(11), "Ann");
    EXPECT_EQ(t.row(12), "HP:   30   30");
    EXPECT_EQ(t.row(13), "SP:   10    5");
    EXPECT_EQ(t.colours(9, 12, 4), "RRRR");
    // An empty name clears the slot, so a member who leaves does not stay on screen.
    show_party_member(0, TERM_WHITE, "", false, 0, 0, 0, 0);
    EXPECT_EQ(t.row(12), "");
    // A fourth member would cover the status line of the normal screen.
    show_party_member(3, TERM_WHITE, "Dan", true, 1, 1, 1, 1);
    EXPECT_EQ(t.row(23), "");
}

TEST(Sidebar, LagBarByTheAnswersAtHand) {
    TestTerminal t;
    lag_bar_enabled = true;
    ping_history = {};
    ping_history[0] = 120;
    show_lag_bar(120);
    EXPECT_EQ(t.row(8), "[+++-------]");
    EXPECT_EQ(t.colours(1, 8, 3), "ggg");

    ping_history[0] = PING_UNANSWERED;
    show_lag_bar(LAG_LOST);
    EXPECT_EQ(t.row(8), "[++++++++++]");
    EXPECT_EQ(t.colours(1, 8, 1), "r");

    ping_history[1] = PING_UNANSWERED;
    // Two unanswered pings in a row outweigh the short time of 20 passed in: the whole bar turns
    // R.
    show_lag_bar(20);
    EXPECT_EQ(t.colours(1, 8, 10), "RRRRRRRRRR");
}

TEST(Sidebar, LagBarNeverDrawsOverAMenu) {
    TestTerminal t;
    lag_bar_enabled = true;
    Term_save_screen();
    Term_putstr(0, 8, WHOLE_TEXT, TERM_WHITE, "menu line");
    show_lag_bar(LAG_NONE);
    show_lag_bar(30);
    EXPECT_EQ(t.row(8), "menu line");
    Term_restore_screen();
    // The time given while the menu was up appears on restoring the screen, with no further call.
    EXPECT_EQ(t.row(8), "[+---------]");
}

TEST(Sidebar, MonsterHealthAndTheSectorLine) {
    TestTerminal t;
    show_monster_health(4, TERM_RED);
    EXPECT_EQ(t.row(21), "[****------]");
    EXPECT_EQ(t.colours(1, 21, 4), "rrrr");

    // With no monster to track, the same row goes back to the sector coordinates and the AFK mark.
    player_ptr->wpos = {32, 7, 0};
    player_ptr->afk = true;
    depth_field_last = {"Town", TERM_WHITE, TERM_WHITE, true};
    show_monster_health(0, TERM_DARK);
    EXPECT_EQ(t.row(21), "(32, 7)  AFK");
}

TEST(Sidebar, CutWords) {
    TestTerminal t;
    // The values lie on the lower limits of their words, with 199 and 9 just beneath one. A
    // negative cut still counts as a graze. Zero comes last so that there is a word on the row to
    // erase.
    const std::pair<int, const char*> cases[] = {
        {1000, "Mortal wound"}, {200, "Deep gash"}, {199, "Severe cut"},
        {50, "Nasty cut"},      {25, "Bad cut"},    {10, "Light cut"},
        {9, "Graze"},           {-3, "Graze"},      {0, ""},
    };
    for (const auto& [cut, text] : cases) {
        show_cut(cut);
        EXPECT_EQ(t.row(MAP_VIEW_ROWS), text) << cut;
    }
}

TEST(Sidebar, ExtraStatusMarks) {
    TestTerminal t;
    ExtraStatus flags{};
    flags[3] = flags[7] = 1; // The first of a column's flags wins.
    flags[12] = 1;
    flags[13] = 1;
    show_extra_status(flags);
    EXPECT_EQ(t.row(7), "/   }      ~");
    EXPECT_EQ(t.colours(0, 7, 1), "r");
    EXPECT_EQ(t.colours(4, 7, 1), "y");
}

TEST(Sidebar, FieldsPutTheCursorBack) {
    TestTerminal t;
    Term_gotoxy(40, 0);
    show_gold(5);
    show_hp(10, 5, true, false);
    show_title("Novice");
    EXPECT_EQ(Term_get_cursor_pos(), (Point{40, 0}));
}

TEST(SideBars, OneBarStandsAloneAndRedrawsOnlyWhatChanged) {
    TestTerminal t(SCREEN_COLS, BIG_SCREEN_ROWS);
    map_view_rows = BIG_MAP_VIEW_ROWS;
    hp_huge_bar = 1;
    draw_side_bar(SIDE_BAR_HP, 50, 100);
    EXPECT_EQ(t.row(42), "   #######");
    EXPECT_EQ(t.colours(3, 42, 1), "G");
    // Rows 27 to 42 make sixteen steps. 50 of 100 fills eight of them from the bottom, rows 35 to
    // 42, and the rest is drawn in r.
    EXPECT_EQ(t.colours(3, 27, 1), "r");
    EXPECT_EQ(t.colours(3, 35, 1), "G");
    EXPECT_EQ(t.colours(3, 34, 1), "r");

    // The same height draws nothing.
    Term_putstr(3, 30, WHOLE_TEXT, TERM_WHITE, "x");
    // 51 * 16 / 100 is still 8, so the call returns without drawing and the planted x survives.
    // The full bar below has a new height and paints over it.
    draw_side_bar(SIDE_BAR_HP, 51, 100);
    EXPECT_EQ(t.row(30), "   x######");

    draw_side_bar(SIDE_BAR_HP, 100, 100);
    EXPECT_EQ(t.colours(3, 27, 1), "G");
    EXPECT_EQ(t.row(30), "   #######");
    draw_side_bar(SIDE_BAR_HP, -5, 100);
    EXPECT_EQ(t.colours(3, 42, 1), "r");

    mp_huge_bar = sn_huge_bar = 1;
    // More bars switched on means narrower columns in other places, so the remembered heights no
    // longer describe the screen and have to be dropped before the next draw.
    forget_side_bars();
    draw_side_bar(SIDE_BAR_SANITY, 0, 0);
    EXPECT_EQ(t.colours(5, 42, 3), "RRR");
    clear_side_panel();
    EXPECT_EQ(t.row(42), "");
}

TEST(SideBars, OptionChangesRedrawThemFromThePlayer) {
    TestTerminal t(SCREEN_COLS, BIG_SCREEN_ROWS);
    map_view_rows = BIG_MAP_VIEW_ROWS;
    player_ptr->mhp = player_ptr->chp = 30;
    player_ptr->mmp = 10;
    player_ptr->cmp = 0;
    hp_huge_bar = mp_huge_bar = 1;
    redraw_side_bars();
    // Mana stands left of hit points, each four cells wide, and the empty mana bar shows D at the
    // top. With one bar left, it widens to seven cells.
    EXPECT_EQ(t.row(27), "  #### ####");
    EXPECT_EQ(t.colours(2, 27, 1), "D");
    EXPECT_EQ(t.colours(7, 27, 1), "G");
    hp_huge_bar = 0;
    redraw_side_bars();
    EXPECT_EQ(t.row(27), "   #######");
}
