// The store screen: a shop or home that the server opened, with one page of its stock, the
// player's gold, and the actions that the server defined for it.
#pragma once

#include "common/scope.h"

#include <string>

/// The screen with its stock list; returns when the store is left.
void display_store();
/// The same screen for a store without a stock list.
void display_store_no_stock();
void display_store_entry(int index, int page_size);
void display_store_inventory();
void display_store_actions();
void display_store_gold();
/// The redraw that stock packets asked for while the screen was open.
void redraw_store_stock();
void store_process_key(int key);
void clear_store_names();

// What the store's keys do.
void store_do_action(int slot, bool quick);
void store_chat_paste();
/// The chat text of a stock entry, and the prefix that names the store's place.
std::string format_store_item_for_chat(int index);
std::string format_store_chat_prefix();

/// Entries on one page.
int store_page_size();

/// What the server draws on the store screen lands on it even while an item screen or a list
/// covers it, so that it is there when the store shows again.
class [[nodiscard]] DrawOnStoreScreen : Pinned {
public:
    DrawOnStoreScreen();
    ~DrawOnStoreScreen();

private:
    bool swapped_;
};

/// The store screen's depth as at start-up.
void reset_store_screen_state();
