/*
 * Drives the option menus, the list cursor and the text helpers against a scripted terminal,
 * checking drawn rows and colours as well as the values left behind. Keys and checks are queued
 * with type() and then() before a menu is called. The menu then works through the queue, so a
 * check sees the screen as it stands between the keys around it.
 */
#include "ui/option_pages.h"

#include "platform/clock.h"
#include "state/options.h"
#include "support/test_terminal.h"
#include "ui/menu.h"
#include "ui/text_output.h"

#include <gtest/gtest.h>

namespace {

class OptionPagesTest : public ::testing::Test {
protected:
    OptionPagesTest() { reset_options_to_defaults(); }
    platform::ManualClock clock;
    TestTerminal terminal;
};

TEST_F(OptionPagesTest, KeysSetToggleAndMoveTheCursor) {
    // Page 8: auto_pickup, auto_destroy, destroy_all_unmatched, load_form_macros.
    terminal.then([&] {
        EXPECT_EQ(terminal.row(2),
                  "Automatically pickup items (see '/apickup')      : no   (auto_pickup)");
        EXPECT_EQ(terminal.colours(0, 2, 2), "BB");
        EXPECT_EQ(terminal.colours(0, 3, 2), "ww");
    });
    // 'y' answers yes and steps down, so 'l' answers yes for auto_destroy. 'D' goes straight to
    // the fourth entry, on row 5, and toggles it without moving on.
    terminal.type("ylD");
    terminal.then([&] { EXPECT_EQ(terminal.colours(0, 5, 1), "B"); });
    terminal.type("t");
    terminal.then([&] { EXPECT_EQ(terminal.colours(0, 2, 1), "B"); }); // wrapped to the first
    terminal.type("E\x1B");
    EXPECT_EQ(options_page_menu(8, "Gameplay Options 3"), 0);
    EXPECT_TRUE(auto_pickup);
    EXPECT_TRUE(auto_destroy);
    EXPECT_TRUE(load_form_macros); // toggled twice
    EXPECT_EQ(option_values[139], 1);
    EXPECT_EQ(terminal.bells, 1); // 'E' is beyond the page's four entries
}

TEST_F(OptionPagesTest, TheCursorIsRememberedAndTheSearchSaysNext) {
    terminal.type("jj\x11");
    options_page_menu(9, "Audio Options 2");
    EXPECT_EQ(option_page_cursor[9], 2);

    terminal.then([&] {
        EXPECT_NE(terminal.row(0).find("/ next"), std::string::npos);
        EXPECT_EQ(terminal.colours(0, 3, 1), "B");
    });
    terminal.type("/");
    // Entry 1 is drawn on row 3, as entries start on row 2. The '/' key ends the menu with true.
    EXPECT_TRUE(options_page_menu_at(9, "Audio Options 2", 1));
    terminal.type("\x1B");
    // -1 names no entry, so the page opens where its cursor was left.
    EXPECT_FALSE(options_page_menu_at(9, "Audio Options 2", -1));
    EXPECT_EQ(option_page_cursor[9], 1);
}

TEST(ListCursor, WrapsAndPagesFollow) {
    ListCursor list{.count = 10, .page_rows = 4};
    EXPECT_TRUE(list.move('8'));
    EXPECT_EQ(list.cursor, 9);
    EXPECT_EQ(list.top, 6);
    EXPECT_TRUE(list.move('j'));
    EXPECT_EQ(list.cursor, 0);
    EXPECT_EQ(list.top, 0);
    // A page of four rows takes the cursor from 0 to 4, and top moves just far enough to show it:
    // rows 1 to 4.
    list.move('3');
    EXPECT_EQ(list.cursor, 4);
    EXPECT_EQ(list.top, 1);
    list.move('1');
    EXPECT_EQ(list.cursor, 9);
    EXPECT_FALSE(list.move('x'));
}

TEST(TextOutput, WritesWhereItIsTold) {
    TestTerminal terminal;
    c_put_vertical(TERM_RED, "ab", 9, 3);
    EXPECT_EQ(terminal.row(2), "   a");
    EXPECT_EQ(terminal.row(3), "   b");
    put_label_number("AC", 42, 5, 1, TERM_L_GREEN);
    EXPECT_EQ(terminal.row(5), " AC       42");
    EXPECT_EQ(terminal.colours(11, 5, 1), "G");
    clear_rows_from(3);
    EXPECT_EQ(terminal.row(5), "");
    EXPECT_EQ(terminal.row(2), "   a");
}

} // namespace
