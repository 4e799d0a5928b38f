/*
 * Checks what the extra windows show for the lists, bags, messages and players assigned to them. A
 * window's entry in window_flags says what it holds, and the bits in player_ptr->window say what
 * needs drawing; update_subwindows brings the two together and clears the request. The fixture
 * opens a main terminal and a second one as window 1, and the tests read that one's rows after an
 * update.
 */
#include "screens/subwindows.h"

#include "common/scope.h"
#include "state/items.h"
#include "state/message_log.h"
#include "state/options.h"
#include "state/player.h"
#include "state/session.h"
#include "state/windows.h"
#include "support/test_terminal.h"

#include <gtest/gtest.h>

namespace {

constexpr std::uint8_t TV_CONTAINER = 126;

// The slot is reset first, so nothing from an earlier use stays in fields not set here. Weights
// are in tenths of a pound, and a tval of 0 makes the slot an empty one.
void put_item(int slot, std::string_view name, std::int16_t weight = 0, std::uint8_t tval = 1) {
    inventory[slot] = {};
    inventory[slot].tval = tval;
    inventory[slot].number = 1;
    inventory[slot].weight = weight;
    inventory[slot].attr = TERM_WHITE;
    inventory_name[slot] = name;
}

class Subwindows : public ::testing::Test {
protected:
    TestTerminal main_window;
    TestTerminal list_window{80, 24, 1};

    // The inventory, bags, flags and options are globals, so each test starts by emptying them.
    void SetUp() override {
        for (int slot = 0; slot < INVEN_TOTAL; ++slot) put_item(slot, "", 0, 0);
        for (auto& row : subinventory) row.fill({});
        window_flags.fill(0);
        player_ptr->window = 0;
        show_weights = true;
    }
    void TearDown() override { window_flags.fill(0); }
};

TEST(ListWeight, ShowsPoundsAndThousands) {
    // The value is in tenths of a pound and the text is nine cells wide. From 1000 pounds on it
    // turns to thousands and hundreds with the rest cut off: 123456 is 12345.6 pounds and reads
    // 12k3.
    EXPECT_EQ(list_weight_text(9999), "999.9 lb ");
    EXPECT_EQ(list_weight_text(10000), "  1k0 lb ");
    EXPECT_EQ(list_weight_text(123456), " 12k3 lb ");
    EXPECT_EQ(list_weight_text(5), "  0.5 lb ");
}

TEST_F(Subwindows, NothingAskedDrawsNothing) {
    // The window is assigned the pack, but no bit is set in player_ptr->window, so the update
    // leaves it blank.
    window_flags[1] = PW_INVEN;
    put_item(0, "a Torch", 30);
    update_subwindows();
    EXPECT_EQ(list_window.row(0), "");
}

TEST_F(Subwindows, ThePackIsListedUpToItsLastItem) {
    window_flags[1] = PW_INVEN;
    list_window.term.key_queue.clear();
    for (int row = 0; row < 24; ++row) Term_putstr(0, row, WHOLE_TEXT, TERM_WHITE, "old");
    put_item(0, "a Torch", 30);
    // Slots 1 to 4 stay empty and still get their letters, so that a row keeps matching its slot;
    // the list ends after slot 5.
    put_item(5, "a Ration", 8);
    player_ptr->window = PW_INVEN;
    update_subwindows();
    EXPECT_EQ(player_ptr->window, 0u);
    EXPECT_EQ(list_window.row(0).substr(0, 10), "a) a Torch");
    // The nine weight cells end at the right edge of the 80 columns, hence start at 71.
    EXPECT_EQ(list_window.row(0).substr(71), "  3.0 lb");
    EXPECT_EQ(list_window.row(3), "d)");
    EXPECT_EQ(list_window.row(5).substr(0, 11), "f) a Ration");
    EXPECT_EQ(list_window.row(6), "");
}

TEST_F(Subwindows, AContainerShowsItsFillAndCarriesItsContentsWeight) {
    window_flags[1] = PW_INVEN;
    put_item(0, "a Bag", 20, TV_CONTAINER);
    inventory[0].pval = 10;
    // Three stacks of two fill three places, not six, so the bag reads 3/10. Its weight counts
    // every piece: 20 + 3 * 2 * 10 = 80, or 8.0 lb.
    for (int j = 0; j < 3; ++j) {
        subinventory[0][j].tval = 1;
        subinventory[0][j].number = 2;
        subinventory[0][j].weight = 10;
    }
    player_ptr->window = PW_INVEN;
    update_subwindows();
    EXPECT_EQ(list_window.row(0).substr(0, 15), "a) a Bag [3/10]");
    EXPECT_EQ(list_window.row(0).substr(71), "  8.0 lb");

    // Without weights the fill count goes as well, not just the weight column.
    show_weights = false;
    player_ptr->window = PW_INVEN;
    update_subwindows();
    EXPECT_EQ(list_window.row(0), "a) a Bag");
}

TEST_F(Subwindows, TheBagWindowMarksFullAndEmptyBags) {
    window_flags[1] = PW_SUBINVEN;
    put_item(0, "a Pouch", 5, TV_CONTAINER);
    inventory[0].pval = 2;
    subinventory[0][0].tval = 1;
    subinventory[0][1].tval = 1;
    subinventory_name[0][0] = "a Potion";
    put_item(1, "a Sack", 5, TV_CONTAINER);
    inventory[1].pval = 3;
    player_ptr->window = PW_SUBINVEN;
    update_subwindows();
    EXPECT_EQ(list_window.row(0), "[a] a Pouch (2/2):");
    // Cells 12 to 16 hold the (2/2), which has a colour of its own when the bag is full.
    EXPECT_EQ(list_window.colours(12, 0, 5), "ooooo");
    EXPECT_EQ(list_window.row(1), "  a) a Potion");
    // The pouch takes rows 0 to 2, one for its heading and one for each of its two items.
    EXPECT_EQ(list_window.row(3), "[b] a Sack (0/3):");
    EXPECT_EQ(list_window.row(4), "     (empty)");
    EXPECT_EQ(list_window.row(5), "");

    for (int slot = 0; slot < 2; ++slot) put_item(slot, "", 0, 0);
    player_ptr->window = PW_SUBINVEN;
    update_subwindows();
    EXPECT_EQ(list_window.row(0), "(You don't carry any special bags)");
    EXPECT_EQ(list_window.row(1), "");
}

TEST_F(Subwindows, TheEquipmentListDimsWeightsOfItsOwnKind) {
    window_flags[1] = PW_EQUIP;
    put_item(INVEN_WIELD, "a Dagger", 12);
    inventory[INVEN_WIELD].weight_dimmed = true;
    player_ptr->window = PW_EQUIP;
    update_subwindows();
    EXPECT_EQ(list_window.row(0).substr(0, 11), "a) a Dagger");
    EXPECT_EQ(list_window.colours(71, 0, 3), "sss");
    EXPECT_EQ(list_window.row(1), "");
}

TEST_F(Subwindows, EachMessageWindowShowsItsLogNewestAtTheBottom) {
    TestTerminal chat_window{80, 3, 2}, all_window{80, 3, 3};
    window_flags[1] = PW_NONCHAT;
    window_flags[2] = PW_CHAT | PW_NONCHAT; // the chat log wins
    window_flags[3] = PW_MESSAGE;
    message_add("\376The gate opens.");
    message_add_nonchat("You see a torch.");
    message_add_nonchat("You hear a door.");
    message_add_chat("[Ann] hello");
    // Only the chat bit is requested, yet all three message windows must be drawn.
    player_ptr->window = PW_CHAT;
    const ScopedValue playing(in_game, true);
    update_subwindows();
    EXPECT_EQ(player_ptr->window, 0u);
    EXPECT_EQ(list_window.row(22), "You see a torch.");
    EXPECT_EQ(list_window.row(23), "You hear a door.");
    EXPECT_EQ(chat_window.row(2), "[Ann] hello");
    EXPECT_EQ(all_window.row(2), "The gate opens.") << "the important mark is not shown";
}

TEST_F(Subwindows, EveryPlayerListWindowListsFromItsThirdRow) {
    TestTerminal other{80, 24, 2};
    window_flags[1] = PW_PLAYERLIST;
    window_flags[2] = PW_PLAYERLIST;
    players_online.count = 2;
    players_online.names[0] = "Ann";
    players_online.names[1] = "Bob";
    players_online.listed = {true, true};
    show_players_online();
    for (TestTerminal* window : {&list_window, &other}) {
        EXPECT_EQ(window->row(0), "  2 Players Online:");
        EXPECT_EQ(window->row(2), " Ann");
        EXPECT_EQ(window->row(3), " Bob");
    }
    players_online.count = 1;
    // Draws straight away, without a request bit or an update.
    show_players_online();
    EXPECT_EQ(other.row(0), "  1 Player Online:");
}

} // namespace
