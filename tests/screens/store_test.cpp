#include "handlers/incoming.h"

#include "common/report.h"
#include "common/term.h"
#include "net/connection.h"
#include "screens/store.h"
#include "screens/subwindows.h"
#include "state/items.h"
#include "state/store.h"
#include "support/test_terminal.h"
#include "ui/key_reader.h"
#include "ui/macros.h"

#include <gtest/gtest.h>

namespace {

constexpr int PKT_STORE_INFO = 52, PKT_DIRECTION_REQUEST = 60, PKT_STORE_LEAVE = 108;

Bytes store_info(int count) {
    return Bytes()
        .c(PKT_STORE_INFO)
        .h(1)
        .s("Bilbo")
        .s("General Store")
        .h(count)
        .d(5000)
        .c(7)
        .c('1')
        .c(0);
}

} // namespace

TEST(StoreScreen, ARequestHeldWhileTheStoreIsOpenIsAskedOverTheGameScreenAfterIt) {
    TestTerminal t;
    Incoming in;
    net_connected = true;
    client_state = ClientState::playing;
    keymap_dir['6'] = 6;
    Term_putstr(0, 5, -1, TERM_WHITE, "the game screen");

    t.then([] {
        Sockbuf_advance(rbuf, rbuf.ptr);
        const std::uint8_t request[] = {PKT_DIRECTION_REQUEST};
        Sockbuf_write(rbuf, std::span(request));
        Net_dispatch_packets();
    });
    t.type("\x1b");
    std::string seen_when_asked;
    t.then([&] { seen_when_asked = t.row(5); });
    t.type("6");
    in.feed(store_info(0));

    EXPECT_FALSE(store_screen_open);
    EXPECT_EQ(screen_save_depth, 0);
    EXPECT_EQ(seen_when_asked, "the game screen");
    const std::string expected{char(PKT_STORE_LEAVE), char(PKT_DIRECTION_REQUEST), '\x06'};
    EXPECT_EQ(in.sent(), expected);
}

TEST(StoreScreen, TheCountIsHeldToTheStock) {
    TestTerminal t;
    Incoming in;
    net_connected = true;
    client_state = ClientState::playing;
    int count_while_open = -1;
    t.then([&] { count_while_open = store_item_count; });
    t.type("\x1b");
    in.feed(store_info(200));
    EXPECT_EQ(count_while_open, STORE_STOCK_MAX);
}

TEST(StoreScreen, AStockChangeUnderAnItemScreenIsDrawnWhenTheStoreShowsAgain) {
    TestTerminal t;
    Incoming in;
    net_connected = true;
    client_state = ClientState::playing;
    inventory[0] = {};
    inventory[0].tval = 71;
    inventory[0].number = 1;
    inventory_name[0] = "a Potion";
    store_stock[0] = {};
    store_stock[0].number = 1;
    store_item_name[0] = "a Ration";
    store_prices[0] = 3;
    std::string under_item_screen, after_it;
    t.type("i");
    t.then([&] {
        store_item_name[0] = "a Flask of Oil";
        store_redraw_pending = true;
        update_subwindows();
        under_item_screen = t.row(1);
    });
    t.type("\x1b");
    t.then([&] {
        update_subwindows();
        after_it = t.row(6);
    });
    t.type("\x1b");
    in.feed(store_info(1));
    EXPECT_NE(under_item_screen.find("a Potion"), std::string::npos);
    EXPECT_NE(after_it.find("a Flask of Oil"), std::string::npos) << after_it;
    inventory[0] = {};
    inventory_name[0].clear();
}

TEST(StoreScreen, AnActionLabelWaitsWhileAFullPackCoversTheStore) {
    TestTerminal t;
    Incoming in;
    net_connected = true;
    client_state = ClientState::playing;
    for (int slot = 0; slot < 21; ++slot) {
        inventory[slot] = {};
        inventory[slot].tval = 71;
        inventory[slot].number = 1;
        inventory_name[slot] = "a Potion of Cure Light Wounds";
    }
    std::string under_item_screen, after_it;
    t.type("i");
    t.then([&] {
        store_actions[0] = {',', 1, "p) Purchase an item.", TERM_WHITE, 'p', 0, 0};
        display_store_actions();
        under_item_screen = t.row(21);
    });
    t.type("\x1b");
    t.then([&] { after_it = t.row(21); });
    t.type("\x1b");
    in.feed(store_info(1));
    EXPECT_EQ(under_item_screen.find("Purchase"), std::string::npos) << under_item_screen;
    EXPECT_NE(after_it.find("Purchase"), std::string::npos) << after_it;
    for (int slot = 0; slot < 21; ++slot) {
        inventory[slot] = {};
        inventory_name[slot].clear();
    }
    store_actions = {};
}

TEST(StoreScreen, WhatTheServerDrawsUnderAnItemScreenIsThereWhenTheStoreShows) {
    TestTerminal t;
    Incoming in;
    net_connected = true;
    client_state = ClientState::playing;
    inventory[0] = {};
    inventory[0].tval = 71;
    inventory[0].number = 1;
    inventory_name[0] = "a Potion";
    std::string under_item_screen, after_it;
    t.type("i");
    t.then([&] {
        Sockbuf_advance(rbuf, rbuf.ptr);
        const std::string text =
            Bytes().c(189).c(10).c(5).c(TERM_WHITE).s("Bids close at dusk").str();
        Sockbuf_write(rbuf,
                      std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
        Net_dispatch_packets();
        under_item_screen = t.row(10);
    });
    t.type("\x1b");
    t.then([&] { after_it = t.row(10); });
    t.type("\x1b");
    in.feed(store_info(0));
    EXPECT_EQ(under_item_screen.find("Bids"), std::string::npos) << under_item_screen;
    EXPECT_EQ(after_it, "     Bids close at dusk");
    inventory[0] = {};
    inventory_name[0].clear();
}
