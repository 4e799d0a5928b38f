/*
 * Pins the option table's size, order, text lengths and defaults, so that moving or losing a row
 * is noticed.
 */
#include "state/options.h"

#include <gtest/gtest.h>

#include <set>

namespace {

TEST(OptionTable, HoldsEveryOptionInWireOrder) {
    std::set<std::string_view> names;
    std::array<int, OPTION_PAGES + 1> shown{};
    int rows = 0;
    // A row without a description ends the table; the number of rows before it must be
    // OPTION_COUNT.
    for (; option_table[rows].description; ++rows) {
        const option_entry& row = option_table[rows];
        EXPECT_TRUE(names.insert(row.name).second) << row.name;
        EXPECT_LE(std::string_view(row.description).size(), 49U) << row.name;
        EXPECT_LE(std::string_view(row.name).size(), 21U) << row.name;
        // at() throws on a page above OPTION_PAGES, where [] would write past the array.
        if (row.shown) ++shown.at(row.page);
    }
    EXPECT_EQ(rows, OPTION_COUNT);
    EXPECT_EQ(option_table[OPTION_COUNT].variable, nullptr);
    // Options shown on pages 0 to 9; page 0 has none.
    EXPECT_EQ(shown, (std::array<int, 10>{0, 21, 22, 21, 22, 20, 22, 12, 4, 4}));

    const struct {
        int row;
        std::string_view name;
    } landmarks[] = {{0, "rogue_like_commands"}, {7, "big_map"},         {41, "no_weather"},
                     {109, "use_color"},         {151, "flash_player2"}, {152, "load_form_macros"}};
    for (const auto& l : landmarks) EXPECT_EQ(option_table[l.row].name, l.name);
    EXPECT_EQ(option_table[151].variable, &flash_player2);
}

TEST(OptionTable, TheResetGivesDefaultsToOptionsAndMirror) {
    rogue_like_commands = true;
    reset_options_to_defaults();
    EXPECT_FALSE(rogue_like_commands);
    EXPECT_TRUE(newbie_hints);
    EXPECT_TRUE(use_color);
    EXPECT_EQ(option_values[1], 1);
    EXPECT_EQ(option_values[0], 0);
    EXPECT_EQ(option_values[OPTION_COUNT], 0);
    EXPECT_EQ(find_option("ring_bell"), 28);
    // Only a whole name is found, though ring begins ring_bell.
    EXPECT_EQ(find_option("ring"), std::nullopt);
}

} // namespace
