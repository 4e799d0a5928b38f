/*
 * Checks the small lookups and sums that the client's state rests on: which slot an item number
 * names, which kinds of item are books or can be worn, which player entry is the client's own, and
 * how map sizes and distances are worked out. The tests call the functions directly and need no
 * set-up.
 */
#include "state/items.h"

#include "state/player.h"
#include "state/windows.h"

#include <gtest/gtest.h>

TEST(Items, NumbersNameSlots) {
    EXPECT_EQ(item_at(0), &inventory[0]);
    EXPECT_EQ(item_at(INVEN_TOTAL - 1), &inventory[INVEN_TOTAL - 1]);
    EXPECT_EQ(item_at(container_item(2, 5)), &subinventory[2][5]);
    EXPECT_EQ(item_name_at(container_item(23, 23)), &subinventory_name[23][23]);
    // Bags and their slots both count from 0 to 23, so 24 is the first number out of range for
    // either. Such numbers must give a null pointer and never a neighbouring slot.
    for (const int none :
         {NO_ITEM, INVEN_TOTAL, 99, container_item(2, 24), container_item(24, 0)}) {
        EXPECT_EQ(item_at(none), nullptr) << none;
        EXPECT_EQ(item_name_at(none), nullptr) << none;
    }
}

TEST(Items, BooksAndWearables) {
    std::string realms;
    // The range goes one past the books at both ends, which gives the two -1s. 89 maps to 6, and
    // 90 to 95 map to 0 to 5.
    for (int tval = 88; tval <= 96; ++tval)
        realms += std::to_string(tval_to_book_index(tval)) + ' ';
    EXPECT_EQ(realms, "-1 6 0 1 2 3 4 5 -1 ");

    const auto wearable = [](int tval, int sval = 0, int xtra3 = 0) {
        object_type item;
        item.tval = tval;
        item.sval = sval;
        item.xtra3 = xtra3;
        return object_tval_flag_test(item);
    };
    for (const int tval : {6, 12, 15, 24, 30, 40, 45}) EXPECT_TRUE(wearable(tval)) << tval;
    for (const int tval : {5, 13, 14, 25, 29, 41, 44, 46}) EXPECT_FALSE(wearable(tval)) << tval;
    // For type 127 the type alone does not decide: the same xtra3 fails with another sval, and the
    // same sval fails with another xtra3.
    EXPECT_TRUE(wearable(127, 1, 0x400));
    EXPECT_FALSE(wearable(127, 1, 0x80));
    EXPECT_FALSE(wearable(127, 2, 0x400));
}

TEST(Players, TheClientsOwnIsTheSecond) {
    EXPECT_EQ(player_ptr, &Players_real[1]);
    EXPECT_EQ(player_table[1], player_ptr);
    EXPECT_EQ(player_ptr->inventory, nullptr);
}

TEST(Windows, MapSizesAndDistances) {
    const auto clamp = [](int rows) {
        // Starts wider than the result, so each case also shows the width being cut to 66.
        int columns = 100;
        const bool between = clamp_main_window_size(columns, rows);
        return std::to_string(columns) + 'x' + std::to_string(rows) + (between ? " between" : "");
    };
    // Only 22 and 44 rows are allowed. 30 lies between them, goes down to 22 and is reported as
    // between; 50 is cut to 44 without that report.
    EXPECT_EQ(clamp(30), "66x22 between");
    EXPECT_EQ(clamp(50), "66x44");
    EXPECT_EQ(clamp(44), "66x44");
    EXPECT_EQ(clamp(22), "66x22");
    EXPECT_EQ(clamp(23), "66x22 between");

    EXPECT_EQ(distance(0, 0, 3, 8), 9);
    EXPECT_EQ(distance(3, 8, 0, 0), 9);
    EXPECT_EQ(distance(5, 5, 5, 5), 0);
}
