/*
 * Drives the store screen through whole visits: a packet is fed in, the store opens inside that
 * call and waits for keys, and the call returns once the store is left. Keys and callbacks are
 * therefore queued on the test terminal beforehand, and the callbacks run between the keys, while
 * the screen is up. That is how the tests change state or read rows in the middle of a visit.
 */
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

#include <functional>
#include <gtest/gtest.h>

namespace {

constexpr int PKT_STORE_INFO = 52, PKT_DIRECTION_REQUEST = 60, PKT_STORE_LEAVE = 108;

// Only the stock count varies. No items follow it, so a test that needs stock writes it straight
// into the store's arrays.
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

    // Runs while the store waits for a key, with the handler of the store packet still active.
    // What was already read is dropped from the buffer first, so that dispatching starts at the
    // new request.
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
    // The store's leave packet must go out before the answer to the direction request, whose last
    // byte is the 6 that keymap_dir gives for the key.
    const std::string expected{char(PKT_STORE_LEAVE), char(PKT_DIRECTION_REQUEST), '\x06'};
    EXPECT_EQ(in.sent(), expected);
}

TEST(StoreScreen, TheCountIsHeldToTheStock) {
    TestTerminal t;
    Incoming in;
    net_connected = true;
    client_state = ClientState::playing;
    // Stays -1 if the callback never runs, so a store that failed to open cannot pass.
    int count_while_open = -1;
    t.then([&] { count_while_open = store_item_count; });
    t.type("\x1b");
    in.feed(store_info(200));
    EXPECT_EQ(count_while_open, STORE_STOCK_MAX);
}

namespace {

/// The store open, the inventory screen over it: what the store shows under it and after it.
class StoreUnderItemScreen : public InPlay {
protected:
    // Pack, names and actions are globals that outlive the fixture and would show up in later
    // tests.
    void TearDown() override {
        for (int slot = 0; slot < INVEN_PACK; ++slot) {
            inventory[slot] = {};
            inventory_name[slot].clear();
        }
        store_actions = {};
    }
    void carry(int count, std::string_view name) {
        for (int slot = 0; slot < count; ++slot) {
            inventory[slot] = {};
            inventory[slot].tval = 71;
            inventory[slot].number = 1;
            inventory_name[slot] = std::string(name);
        }
    }
    struct Rows {
        std::string under, after;
    };
    /// Row y while the inventory screen covers the store, after `meanwhile`, and once it is gone.
    Rows visit(int y, int stock, const std::function<void()>& meanwhile) {
        // The queue reads: open the inventory, run `meanwhile` and read the row, close it, let
        // pending redraws happen and read again, leave the store. None of it runs before the feed
        // at the end, which also uses it up before `rows` goes out of scope.
        Rows rows;
        t.type("i");
        t.then([&] {
            meanwhile();
            rows.under = t.row(y);
        });
        t.type("\x1b");
        t.then([&] {
            update_subwindows();
            rows.after = t.row(y);
        });
        t.type("\x1b");
        in.feed(store_info(stock));
        return rows;
    }
};

} // namespace

TEST_F(StoreUnderItemScreen, AStockChangeIsDrawnWhenTheStoreShowsAgain) {
    carry(1, "a Potion");
    store_stock[0] = {};
    store_stock[0].number = 1;
    store_item_name[0] = "a Ration";
    store_prices[0] = 3;
    // The update runs while the store is covered, so it must neither draw over the inventory nor
    // lose the pending redraw.
    const Rows rows = visit(6, 1, [] {
        store_item_name[0] = "a Flask of Oil";
        store_redraw_pending = true;
        update_subwindows();
    });
    EXPECT_EQ(rows.under.find("a Flask of Oil"), std::string::npos) << rows.under;
    EXPECT_NE(rows.after.find("a Flask of Oil"), std::string::npos) << rows.after;
}

TEST_F(StoreUnderItemScreen, AnActionLabelWaitsWhileAFullPackCoversTheStore) {
    // A list of 21 items reaches down to row 21, where the label belongs.
    carry(21, "a Potion of Cure Light Wounds");
    const Rows rows = visit(21, 1, [] {
        store_actions[0] = {',', 1, "p) Purchase an item.", TERM_WHITE, 'p', 0, 0};
        display_store_actions();
    });
    EXPECT_EQ(rows.under.find("Purchase"), std::string::npos) << rows.under;
    EXPECT_NE(rows.after.find("Purchase"), std::string::npos) << rows.after;
}

TEST_F(StoreUnderItemScreen, WhatTheServerDrawsIsThereWhenTheStoreShows) {
    carry(1, "a Potion");
    const Rows rows = visit(10, 0, [this] {
        in.feed(Bytes().c(189).c(10).c(5).c(TERM_WHITE).s("Bids close at dusk"));
    });
    EXPECT_EQ(rows.under.find("Bids"), std::string::npos) << rows.under;
    EXPECT_EQ(rows.after, "     Bids close at dusk");
}
