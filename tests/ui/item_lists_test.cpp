/*
 * Draws the pack and equipment lists on an in-memory terminal and reads the rows back as text. The
 * put helper fills one slot of the inventory arrays, then show_inven or show_equip draws from them
 * onto the TestTerminal alive at that moment. The arrays, the list column and the options are
 * globals that outlast a test, so tests set or clear what they depend on before drawing.
 */
#include "ui/item_lists.h"

#include "common/term.h"
#include "state/items.h"
#include "state/options.h"
#include "support/test_terminal.h"
#include "ui/item_choice.h"
#include "ui/prompts.h"

#include <gtest/gtest.h>

namespace {

void put(int slot, int tval, std::string name, int weight = 10, int number = 1) {
    // Clearing the whole record first drops fields left by an earlier test, such as the pval that
    // a container uses.
    inventory[slot] = {};
    inventory[slot].tval = static_cast<std::uint8_t>(tval);
    inventory[slot].weight = static_cast<std::int16_t>(weight);
    inventory[slot].number = static_cast<std::uint8_t>(number);
    inventory_name[slot] = std::move(name);
}

/// Where the list's letter column lies on a row.
std::size_t letter_column(const TestTerminal& t, int row) {
    return t.row(row).find("a)");
}

} // namespace

TEST(ItemLists, TheBoxWidensForALongNameAndKeepsItsWidthWhileOpen) {
    TestTerminal t;
    // The column carries over from one draw to the next, so it has to be put back before the first
    // one.
    item_list_col = ITEM_LIST_START_COL;
    put(0, 71, "a Potion");
    show_inven();
    EXPECT_EQ(letter_column(t, 1), 50u);
    // At column 50 the name would start at 53, after "a) ", and run past the 80th column. From
    // column 25 it ends at 67.
    put(0, 71, std::string(40, 'x'));
    show_inven();
    EXPECT_EQ(letter_column(t, 1), 25u);
    put(0, 71, "a Potion");
    show_inven();
    EXPECT_EQ(letter_column(t, 1), 25u);

    // Even at column 0 the label takes three columns, and the name is cut from 70 characters to
    // 67.
    put(0, 71, std::string(70, 'y'));
    show_inven();
    EXPECT_EQ(letter_column(t, 1), 0u);
    EXPECT_EQ(t.row(1).substr(3), std::string(67, 'y'));
}

TEST(ItemLists, TheOverflowSlotStaysOffThePackList) {
    TestTerminal t(80, 46);
    item_list_col = ITEM_LIST_START_COL;
    for (int s = 0; s < INVEN_PACK; ++s) put(s, 71, "a Potion");
    put(INVEN_PACK, 70, "a Scroll of Overflow");
    show_inven();
    for (int row = 1; row <= INVEN_PACK; ++row)
        EXPECT_NE(t.row(row).find("a Potion"), std::string::npos) << row;
    // Searches the whole screen, so an overflow line drawn below the list is caught too.
    for (int row = 0; row < 46; ++row)
        EXPECT_EQ(t.row(row).find("Overflow"), std::string::npos) << row;
    for (int s = 0; s <= INVEN_PACK; ++s) inventory[s] = {};
}

TEST(ItemLists, AContainerShowsItsFillAndItsContentsWeighOnce) {
    TestTerminal t;
    show_weights = true;
    item_list_col = ITEM_LIST_START_COL;
    put(0, 126, "a Bag", 20);
    // The pval is the room for stacks: three stacks of two items read as 3/10, not 6/10.
    inventory[0].pval = 10;
    for (int s = 0; s < 3; ++s) {
        subinventory[0][s] = {};
        subinventory[0][s].tval = 80;
        subinventory[0][s].weight = 5;
        subinventory[0][s].number = 2;
    }
    show_inven();
    EXPECT_NE(t.row(1).find("a Bag [3/10]"), std::string::npos);
    // In tenths of a pound: 20 for the bag plus 3 * 2 * 5 for its contents gives 50. Counting the
    // contents twice in the total would give 8.0.
    EXPECT_NE(t.row(1).find("5.0 lb"), std::string::npos);
    EXPECT_NE(t.row(0).find("Total:   5.0 lb"), std::string::npos);

    // An item prompt shows no total.
    prompt_active = true;
    // Wipes the total drawn above, which could otherwise still be found on row 0.
    Term_clear();
    show_inven();
    EXPECT_EQ(t.row(0).find("Total:"), std::string::npos);
}

TEST(ItemLists, WeightsInTheirForms) {
    struct Case {
        std::int64_t tenths;
        const char* text;
    };
    // The unit letter takes the place of the decimal point, and digits are cut, not rounded:
    // 9999999 tenths are 999999.9 lb and read 999k9.
    const Case cases[] = {{95, "Total:   9.5 lb"},
                          {10000, "Total:   1k0 lb"},
                          {9999999, "Total: 999k9 lb"},
                          {12345678, "Total:   1M2 lb"}};
    for (const Case& c : cases) EXPECT_EQ(total_weight_text(c.tenths), c.text) << c.tenths;

    TestTerminal t;
    show_weights = true;
    put(0, 35, "a Heavy Stone", 10000);
    show_inven();
    EXPECT_NE(t.row(1).find("  1k0 lb"), std::string::npos);
}

TEST(ItemLists, ArmourWeightCountsShieldsApart) {
    TestTerminal t;
    show_weights = true;
    item_list_col = ITEM_LIST_START_COL;
    for (int s = INVEN_WIELD; s < INVEN_TOTAL; ++s) inventory[s] = {};
    put(INVEN_WIELD + 1, 34, "a Small Shield", 50);
    put(INVEN_WIELD + 7, 37, "Soft Leather Armour", 450);
    show_equip();
    // 50 + 450 tenths make 50.0 lb; the figure in brackets leaves out the shield's 5.0.
    EXPECT_NE(t.row(0).find("Armour:  50.0 lb (45.0 lb)"), std::string::npos) << t.row(0);
}
