/*
 * Draws single fields of the status line into a test terminal and reads the cells and colour
 * letters back. The tests set the globals that the drawing depends on, call a show_ function and
 * compare its columns. Several functions share columns or redraw a neighbouring field, so the
 * order of calls within a test is part of what it checks.
 */
#include "screens/status_line.h"

#include "net/timing.h"
#include "state/options.h"
#include "state/player.h"
#include "state/status_display.h"
#include "support/test_terminal.h"

#include <gtest/gtest.h>

namespace {

constexpr int STATUS_ROW = MAP_VIEW_ROWS + 1;

/// The cells of a field, blanks included.
std::string field(const TestTerminal& t, int x, int n) {
    // The row comes without its trailing blanks. Unpadded, substr would throw for a field that
    // starts past the last letter, and blanks at a field's end could not be compared.
    std::string row = t.row(STATUS_ROW);
    row.resize(SCREEN_COLS, ' ');
    return row.substr(x, n);
}

} // namespace

TEST(StatusLine, HungerWarningsFlashOnceEach) {
    TestTerminal t;
    newbie_hints = 1;
    player_ptr->max_plv = 10;
    struct Step {
        int food;
        const char* text;
        char colour;
        int hints_left;
    };
    // The steps come in pairs: the first value starts a warning and uses up a hint, the second
    // falls within the same warning and must not use another, so 2500 and 2400 both leave 2. The
    // word is the same at 1500 and 500; only colour and count tell those two apart.
    const Step steps[] = {
        {2500, "Hungry ", '4', 2}, // TERM_SELECTOR's letter
        {2400, "Hungry ", '4', 2}, // still flashing
        {1500, "Starved", '4', 1}, {1400, "Starved", '4', 1},
        {500, "Starved", '6', 0}, // TERM_SEL_RED's letter
        {400, "Starved", '6', 0},
    };
    for (const Step& step : steps) {
        show_hunger(step.food);
        EXPECT_EQ(field(t, 0, 7), step.text) << step.food;
        EXPECT_EQ(t.colours(0, STATUS_ROW, 1)[0], step.colour) << step.food;
        EXPECT_EQ(hunger_hint_count, step.hints_left) << step.food;
    }

    // Eating during the flash; its end draws the last value in its plain colour.
    show_hunger(12000);
    EXPECT_EQ(t.row(STATUS_ROW).substr(0, 4), "Full");
    // Ends the flash by hand. FOOD_REDRAW then draws the stored 12000 again instead of bringing a
    // new amount.
    hunger_flash_countdown = 0;
    show_hunger(FOOD_REDRAW);
    EXPECT_EQ(t.row(STATUS_ROW).substr(0, 4), "Full");
    EXPECT_EQ(t.colours(0, STATUS_ROW, 1), "G");
}

TEST(StatusLine, NoHungerFlashForSeasonedCharacters) {
    TestTerminal t;
    newbie_hints = 1;
    player_ptr->max_plv = 16;
    show_hunger(500);
    EXPECT_EQ(hunger_hint_count, 0);
    EXPECT_EQ(hunger_flash_countdown, 0);
    EXPECT_EQ(t.colours(0, STATUS_ROW, 1), "R");
}

TEST(StatusLine, HungerWords) {
    TestTerminal t;
    hunger_hint_count = 0;
    // Each limit is tried from both sides: 3000 is the first value with no word, 10000 the first
    // Full, 15000 the first Gorged.
    const std::pair<int, const char*> cases[] = {
        {2999, "Hungry"}, {3000, ""},      {9999, ""},
        {10000, "Full"},  {14999, "Full"}, {15000, "Gorged"},
    };
    for (const auto& [food, text] : cases) {
        show_hunger(food);
        EXPECT_EQ(t.row(STATUS_ROW), text) << food;
    }
}

TEST(StatusLine, Speed) {
    TestTerminal t;
    struct Case {
        int speed;
        bool no_tele;
        const char* text;
        char colour;
    };
    // From 256 up, the amount shown is what exceeds 256, so 266 gives +10. No-Tele takes the field
    // only when that amount is zero; beside a real bonus it shows through the colour alone.
    const Case cases[] = {
        {256, false, "Fast +0", 'B'}, {256, true, "No-Tele", 'D'}, {266, true, "Fast +10", 'D'},
        {5, false, "Fast +5", 'G'},   {0, true, "No-Tele", 'D'},   {0, false, "", 'w'},
        {-3, false, "Slow -3", 'U'},
    };
    for (const Case& c : cases) {
        no_tele_here = c.no_tele;
        show_speed(c.speed);
        EXPECT_EQ(
            t.row(STATUS_ROW).substr(std::min<std::size_t>(COL_SPEED, t.row(STATUS_ROW).size())),
            c.text)
            << c.speed;
        // An empty text leaves no cell to look at, so the colour given for speed 0 is not
        // compared.
        if (*c.text) {
            EXPECT_EQ(t.colours(COL_SPEED, STATUS_ROW, 1)[0], c.colour) << c.speed;
        }
    }
}

TEST(StatusLine, DepthAndSector) {
    TestTerminal t;
    depth_in_feet = 1;
    show_depth(3, 4, 10, false, TERM_WHITE, TERM_L_GREEN, "");
    EXPECT_EQ(field(t, COL_DEPTH, 7), "  500ft");
    // Before any speed packet the speed is normal, which shows nothing.
    EXPECT_EQ(field(t, COL_SPEED, 9), std::string(9, ' '));
    EXPECT_EQ(t.row(21), "( 3, 4)");
    EXPECT_FALSE(no_tele_here);

    // The same depth of 10 reads 500ft or Lev 10 by this option. The dark colour passed below also
    // sets no_tele_here, and show_depth redraws the speed field to match.
    depth_in_feet = 0;
    show_depth(SECTOR_UNKNOWN, 0, 10, false, TERM_WHITE, TERM_L_DARK, "");
    EXPECT_EQ(field(t, COL_DEPTH, 7), " Lev 10");
    EXPECT_EQ(t.row(21), "(?\?,?\?)");
    EXPECT_TRUE(no_tele_here);
    EXPECT_EQ(field(t, COL_SPEED, 9), "No-Tele  ");

    show_depth(0, 0, 0, true, TERM_YELLOW, TERM_WHITE, "*Bree");
    EXPECT_EQ(t.row(STATUS_ROW).substr(COL_DEPTH), "  *Bree *");
    EXPECT_EQ(t.colours(COL_DEPTH_MARK, STATUS_ROW, 1), "B");
    EXPECT_EQ(depth_field_last.text, "*Bree");
}

TEST(StatusLine, ConditionWords) {
    TestTerminal t;
    show_blind_hallu(STATUS_OTHER_KIND);
    show_confused(true);
    show_afraid(true);
    show_poisoned(STATUS_OTHER_KIND | 1);
    show_state(false, true, true);
    show_bpr(3, TERM_L_GREEN);
    EXPECT_EQ(field(t, COL_BLIND, 5), "Hallu");
    EXPECT_EQ(field(t, COL_CONFUSED, 8), "Confused");
    EXPECT_EQ(field(t, COL_AFRAID, 6), "Afraid");
    EXPECT_EQ(field(t, COL_POISONED, 8), "Diseased");
    EXPECT_EQ(field(t, COL_STATE, 12), "Searching   ");
    EXPECT_EQ(field(t, COL_BLOWS, 6), " 3 BpR");
    // This round writes over filled fields: stun replaces Searching, and the skill notice and
    // Wraith replace the blows. Padded comparisons catch letters left from the longer word.
    show_blind_hallu(STATUS_OTHER_KIND | 4);
    show_stun(60);
    show_skill_notice(true);
    EXPECT_EQ(field(t, COL_BLIND, 5), "Blind");
    EXPECT_EQ(field(t, COL_STATE, 12), "Heavy stun  ");
    EXPECT_EQ(field(t, COL_BLOWS, 6), " Skill");
    show_bpr(BLOWS_WRAITH, TERM_WHITE);
    EXPECT_EQ(field(t, COL_BLOWS, 6), "Wraith");
}

TEST(StatusLine, IndicatorsOnlyOnTheBigMap) {
    TestTerminal t(SCREEN_COLS, BIG_SCREEN_ROWS);
    show_indicators(0xFFFF);
    EXPECT_EQ(t.row(23), "");
    map_view_rows = BIG_MAP_VIEW_ROWS;
    show_indicators(1 | 1 << 6 | 1 << 10);
    EXPECT_EQ(t.row(23), " F");
    EXPECT_EQ(t.row(25), " ESP Charm");
    show_indicators(0);
    EXPECT_EQ(t.row(25), "");
}
