/*
 * Fills the global ping history and checks the graph, the figures and the key hints drawn from it.
 * Index 0 is the newest ping and is drawn at graph column 59, with older ones to its left. Most
 * tests draw the meter directly, while the last one works the interactive screen through queued
 * keys. The fixture clears the history and both switches first, since they are shared globals.
 */
#include "screens/lag_meter.h"

#include "net/timing.h"
#include "state/player.h"
#include "state/windows.h"
#include "support/test_terminal.h"

#include <gtest/gtest.h>

namespace {

class LagMeter : public ::testing::Test {
protected:
    TestTerminal terminal;

    void SetUp() override {
        ping_history.fill(0);
        lag_bar_enabled = false;
        lag_meter_shown = false;
    }
    /// The graph's row, 0 at the top, as drawn from column 10.
    std::string graph_row(int row) const { return terminal.row(3 + row).substr(10); }
    /// The colour letter of a graph cell: the column of the newest ping is 59.
    std::string graph_colour(int row, int column) const {
        // The graph starts at screen column 10 and row 3, so graph positions are shifted by these
        // amounts.
        return terminal.colours(10 + column, 3 + row, 1);
    }
};

TEST_F(LagMeter, AnUnansweredNewestPingIsNeitherCurrentNorLost) {
    // The newest ping may still be answered, so Cur falls back to the 80 ms before it and the loss
    // stays at 0.
    ping_history[0] = PING_UNANSWERED;
    ping_history[1] = 80;
    show_lag_meter(false);
    EXPECT_EQ(terminal.row(1), std::string(30, ' ') + "The Lag-o-meter");
    EXPECT_EQ(terminal.row(20).substr(2, 27), "Cur:    80ms   Avg:    80ms");
    EXPECT_EQ(terminal.colours(7, 20, 7), "GGGGGGG");
    EXPECT_EQ(terminal.row(20).substr(62), "Packet Loss:  0");
    EXPECT_EQ(terminal.colours(75, 20, 2), "GG");
    EXPECT_EQ(terminal.row(22), "") << "a sub-window has no key hints";
}

TEST_F(LagMeter, BarsScaleToTheLargestAndRowsCoolOneStepAtATime) {
    // The largest ping, 400 ms, fills all 16 rows, so a row stands for 25 ms. 100 ms then gives 4
    // stars, and 5 ms is too little for one and leaves an underscore.
    ping_history[0] = 100;
    ping_history[1] = 400;
    ping_history[2] = 5;
    show_lag_meter(true);
    // Columns 57, 58 and 59 hold 5, 400 and 100 ms.
    int bar_400 = 0, bar_100 = 0;
    for (int row = 0; row < 16; ++row) {
        bar_400 += graph_row(row)[58] == '*';
        // Trailing blanks are not part of a row, so the last column is read only where the row
        // reaches it. Column 58 needs no such test because its bar fills every row.
        bar_100 += graph_row(row).size() > 59 && graph_row(row)[59] == '*';
    }
    EXPECT_EQ(bar_400, 16);
    EXPECT_EQ(bar_100, 4);
    EXPECT_EQ(graph_row(15)[57], '_');
    EXPECT_EQ(graph_colour(15, 57), "W");
    // Levels 400, 375, 350, 325, 300, 275 ...: red, then orange for the 300s, yellow for the 200s,
    // slate down to 100 and light white below.
    EXPECT_EQ(graph_colour(0, 58), "r");
    EXPECT_EQ(graph_colour(1, 58), "o");
    EXPECT_EQ(graph_colour(4, 58), "o");
    EXPECT_EQ(graph_colour(5, 58), "y");
    // Row 9 stands for 400 - 9 * 25 = 175 ms, the first level below 200. Row 12 is exactly 100 and
    // still slate.
    EXPECT_EQ(graph_colour(9, 58), "s");
    EXPECT_EQ(graph_colour(12, 58), "s");
    EXPECT_EQ(graph_colour(13, 58), "W");
    EXPECT_EQ(terminal.row(20).substr(47, 12), "Max:   400ms");
    EXPECT_EQ(terminal.colours(52, 20, 1), "r");
    EXPECT_EQ(terminal.row(22), "    (1) Enable lag-o-meter              (c) Clear lag-o-meter");
    EXPECT_EQ(terminal.colours(5, 22, 1), "U");

    // With 3200 ms the bottom row stands for 200 ms, but follows a red row: orange.
    ping_history[1] = 3200;
    show_lag_meter(true);
    EXPECT_EQ(graph_colour(14, 58), "r");
    EXPECT_EQ(graph_colour(15, 58), "o");
}

TEST_F(LagMeter, LostPingsAndAHistoryWithoutAnswers) {
    // Sets every third entry from 3 to 30, ten in all. The newest entry is left out because it
    // would not count.
    for (int i = 1; i <= 10; ++i) ping_history[i * 3] = PING_UNANSWERED;
    ping_history[1] = 50;
    show_lag_meter(false);
    EXPECT_EQ(terminal.row(20).substr(62), "Packet Loss: 10");
    EXPECT_EQ(terminal.colours(75, 20, 2), "rr");

    // Of 60 unanswered pings the newest is not counted, hence a loss of 59. Without any answer
    // there is nothing to average or scale, so the figures and the graph stay blank.
    ping_history.fill(PING_UNANSWERED);
    show_lag_meter(false);
    for (int row = 0; row < 16; ++row) EXPECT_EQ(terminal.row(3 + row), "") << row;
    EXPECT_EQ(terminal.row(20),
              "  Cur:           Avg:           Min:           Max:           Packet Loss: 59");
}

TEST_F(LagMeter, AnUpdateDrawsTheOpenScreenAndAsksTheWindows) {
    // Cleared first, so that the bit found below can only come from the update. The windows are
    // asked even while the screen itself is closed.
    player_ptr->window = 0;
    ping_history[0] = 120;
    update_lag_meter();
    EXPECT_EQ(terminal.row(1), "");
    EXPECT_TRUE(player_ptr->window & PW_LAGOMETER);
    lag_meter_shown = true;
    lag_bar_enabled = true;
    update_lag_meter();
    EXPECT_EQ(terminal.row(22).substr(0, 27), "    (2) Disable lag-o-meter");
}

} // namespace

TEST_F(LagMeter, TheScreenSwitchesTheBarClearsTheHistoryAndGivesTheScreenBack) {
    ping_history[0] = 120;
    ping_history[5] = 300;
    // Keys and checks are queued in order and run only inside lagometer_screen(), so each check
    // sees the screen after the keys queued before it.
    terminal.then([&] {
        EXPECT_TRUE(lag_meter_shown);
        EXPECT_EQ(terminal.row(22).substr(0, 26), "    (1) Enable lag-o-meter");
    });
    terminal.type("1");
    terminal.then([&] {
        EXPECT_TRUE(lag_bar_enabled);
        EXPECT_EQ(terminal.row(22).substr(0, 27), "    (2) Disable lag-o-meter");
        EXPECT_EQ(terminal.colours(5, 22, 1), "U");
    });
    terminal.type("2");
    terminal.then([&] { EXPECT_FALSE(lag_bar_enabled); });
    terminal.type("c");
    terminal.then([&] {
        // A cleared history holds zeros, which count as no ping rather than as lost ones.
        EXPECT_EQ(terminal.row(20).substr(47), "Max:           Packet Loss:  0");
        for (const int time : ping_history) EXPECT_EQ(time, 0);
    });
    // The unknown key x is passed over, and Tab leaves the screen.
    terminal.type("x\t");
    lagometer_screen();
    EXPECT_TRUE(terminal.all_typed());
    EXPECT_FALSE(lag_meter_shown);
    EXPECT_EQ(terminal.row(1), "") << "the screen is given back";

    // ESC and Ctrl-Q leave it too.
    for (const char* leave : {"\033", "\021"}) {
        terminal.type(leave);
        lagometer_screen();
        EXPECT_TRUE(terminal.all_typed()) << int(leave[0]);
    }
}
