/*
 * Feeds item packets laid out by hand and checks the global tables that the handlers fill: pack,
 * equipment, containers, store stock and the marked item. Slots travel as letters and land at
 * indexes counted from 'a'. Bad indexes are often sent ahead of a good packet in one read, since a
 * dropped packet must still be consumed whole for the next to be read rightly.
 */
#include "handlers/incoming.h"

#include "state/items.h"
#include "state/player.h"
#include "state/store.h"
#include "state/windows.h"
#include "support/test_terminal.h"
#include "ui/item_choice.h"

#include <gtest/gtest.h>

namespace {

/// A pack or equipment packet of the current layout.
Bytes item_packet(int type, char slot, std::string_view name, int tval = 71, int amount = 1,
                  int flags = 0) {
    return Bytes().c(type).c(slot).c(1).h(5).h(amount).c(tval).c(2).h(3).h(0).c(flags).s(name);
}

} // namespace

TEST(ItemPackets, PackSlotWithTheNameMarkerTakenOut) {
    TestTerminal t;
    Incoming in;
    // The marker is the byte 0xfb and the one after it. Both leave the name; the position is 8,
    // the length of "a Potion", and the 5 gives a length of 4. The flags 1, 6 and 8 share one byte
    // and are kept as masked, not shifted.
    in.feed(item_packet(30, 'c', std::string("a Potion\xfb\x05 of Cure"), 71, 3, 1 | 6 | 8));
    EXPECT_EQ(inventory_name[2], "a Potion of Cure");
    EXPECT_EQ(inventory_name_mark[2].position, 8);
    EXPECT_EQ(inventory_name_mark[2].length, 4);
    EXPECT_EQ(inventory[2].number, 3);
    EXPECT_EQ(inventory[2].uses_dir, 1);
    EXPECT_EQ(inventory[2].ident, 6);
    EXPECT_EQ(inventory[2].weight_dimmed, 8);
    EXPECT_NE(player_ptr->window & PW_INVEN, 0u);
}

TEST(ItemPackets, ABadSlotOrContainerIsDroppedAloneAndThePacketsBehindItCount) {
    TestTerminal t;
    Incoming in;
    Bytes all = item_packet(30, 'y', "junk");
    // A container index out of range, then a slot letter out of range, in the container layout.
    all.c(204).c(24).c('a').c(1).h(5).h(1).c(71).c(2).h(3).h(0).c(0).s("stray");
    all.c(204).c(0).c('y').c(1).h(5).h(1).c(71).c(2).h(3).h(0).c(0).s("stray");
    // Lands in slot 0 only if all three packets before it were read to the end of their names.
    all.raw(item_packet(30, 'a', "a Ration").str());
    in.feed(all);
    EXPECT_EQ(inventory_name[0], "a Ration");
    EXPECT_EQ(subinventory_name[0][0], "");
    EXPECT_EQ(in.waiting(), 0u);
}

TEST(ItemPackets, EmptyEquipmentSlotsShowTheirLabels) {
    TestTerminal t;
    Incoming in;
    in.feed(item_packet(31, 'b', "(nothing)", 0));
    EXPECT_EQ(inventory_name[INVEN_WIELD + 1], "(weapon / shield)");
    // What slot 'a' holds decides the label of 'b': with 'a' unavailable, the next empty 'b' is a
    // shield slot only.
    in.feed(item_packet(31, 'a', "(unavailable)", 0));
    in.feed(item_packet(31, 'b', "(nothing)", 0));
    EXPECT_EQ(inventory_name[INVEN_WIELD + 1], "(shield)");
    // Letter 'n' is index 13, the last equipment slot. The set index is the high half of the flag
    // byte: 0x30 gives 3.
    in.feed(item_packet(31, 'n', "(nothing)", 0, 0, 0x30));
    EXPECT_EQ(inventory_name[INVEN_TOTAL - 1], "(tool)");
    EXPECT_EQ(equip_set_index[13], 3);
}

TEST(ItemPackets, WideInventoryFromAnOlderServerWidensUnsignedExtras) {
    TestTerminal t;
    Incoming in({4, 6, 0, 0});
    Bytes b = Bytes().c(175).c('a').c(1).h(5).h(1).c(126).c(2).h(10).h(0);
    // Nine extras of one byte each. The first is 200, which would turn into -56 if it were widened
    // as a signed byte.
    for (int i = 0; i < 9; ++i) b.c(i == 0 ? 200 : 0);
    b.s("a Bag");
    in.feed(b);
    EXPECT_EQ(inventory[0].xtra1, 200);
    EXPECT_EQ(player_ptr->window & PW_SUBINVEN, 0u);
    EXPECT_EQ(inventory_name[0], "a Bag");
}

TEST(ItemPackets, ContainerSlotsAreChecked) {
    TestTerminal t;
    Incoming in;
    auto packet = [](int bag, char slot) {
        return Bytes().c(204).c(bag).c(slot).c(1).h(5).h(1).c(71).c(2).h(0).h(0).c(0).s("x");
    };
    in.feed(packet(24, 'a'));
    // Bytes::c keeps the low eight bits, so -1 travels as 0xFF and has to be refused like 24.
    in.feed(packet(-1, 'a'));
    in.feed(packet(3, 'b'));
    EXPECT_EQ(subinventory_name[3][1], "x");
    EXPECT_NE(player_ptr->window & PW_SUBINVEN, 0u);
}

TEST(ItemPackets, AnOpenContainerScreenShowsOnlyItsOwnSlots) {
    TestTerminal t;
    Incoming in;
    auto packet = [](int bag, std::string_view name) {
        return Bytes().c(204).c(bag).c('a').c(1).h(5).h(1).c(71).c(2).h(0).h(0).c(0).s(name);
    };
    // Both are set up as the same kind of container, so that only the slot index tells the open
    // one from the other.
    for (int bag : {2, 5}) {
        inventory[bag] = {};
        inventory[bag].tval = 126;
        inventory[bag].sval = 1;
        inventory[bag].pval = 4;
    }
    subinventory_open = 2;
    subinventory_size = 4;
    in.feed(packet(5, "a Potion of the other bag"));
    EXPECT_EQ(t.text().find("other bag"), std::string::npos);
    in.feed(packet(2, "a Potion of this bag"));
    EXPECT_NE(t.row(1).find("a Potion of this bag"), std::string::npos);
    // One of the four slots is filled; the other container's item is not counted.
    EXPECT_NE(t.row(0).find("Container contents (1/4)"), std::string::npos);
}

TEST(ItemPackets, StockEntriesOutsideTheStoreAreIgnored) {
    TestTerminal t;
    Incoming in;
    auto entry = [](int index) {
        return Bytes().c(51).c(index).c(1).h(10).h(2).d(150).s("a Torch").c(39).c(0).h(0).s("");
    };
    Bytes b = entry(-1);
    // The entry behind the ignored one shows that the ignored one was consumed whole.
    b.raw(entry(119).str());
    in.feed(b);
    EXPECT_EQ(store_item_name[119], "a Torch");
    EXPECT_EQ(store_prices[119], 150);
}

TEST(ItemPackets, TheMarkNamesAPackSlotOrNothing) {
    TestTerminal t;
    Incoming in;
    in.feed(Bytes().c(145).d(4));
    EXPECT_EQ(marked_item, 4);
    // An index beyond the pack clears the mark rather than leaving the earlier 4 in place.
    in.feed(Bytes().c(145).d(40));
    EXPECT_EQ(marked_item, NO_ITEM);
}
