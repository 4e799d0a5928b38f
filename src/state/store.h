// The open store as the server describes it: its name, its stock with prices, and the up to six
// actions that label its commands.
#pragma once

#include "state/items.h"

#include <array>
#include <cstdint>
#include <string>

inline constexpr int STORE_STOCK_MAX = 120;
inline constexpr int STORE_ACTIONS = 6;
inline constexpr std::size_t STORE_TEXT_MAX = 39;

// Store numbers with a meaning of their own.
inline constexpr int STORE_HOME = 7, STORE_GUILD_HOME = 77, STORE_BANK = 56, STORE_DONATION = 57;
/// From this number down, a store's names are forgotten when it closes.
inline constexpr int STORE_TRANSIENT_MAX = -2;
/// A price that reads as sold out.
inline constexpr int PRICE_SOLD_OUT = -3;

struct StoreAction {
    std::uint16_t action_flow =
        0;                       ///< ',' buy, '-' examine, '+' sell; anything else is the server's.
    std::uint16_t action_id = 0; ///< 0: an empty slot.
    std::string action_label;
    std::uint8_t action_attr = 0;
    std::uint8_t action_key = 0;
    std::uint16_t action_spare = 0;
    std::uint8_t action_flags = 0;
};

// What a server command asks for before it is sent.
inline constexpr std::uint8_t ACTION_STORE_ITEM = 1, ACTION_PACK_ITEM = 2, ACTION_GOLD = 4,
                              ACTION_BY_NAME = 8;

struct StoreState {
    std::int16_t store_number = 0;
    std::string store_name, store_title;
    int store_item_count = 0;
    std::int32_t store_max_value = 0;
    std::uint8_t store_attr = 2;
    std::int32_t store_symbol = '?';
    std::uint8_t store_price_level = 0;
    std::array<object_type, STORE_STOCK_MAX> store_stock{};
    std::array<std::string, STORE_STOCK_MAX> store_item_name{};
    std::array<std::int32_t, STORE_STOCK_MAX> store_prices{};
    std::array<std::string, STORE_STOCK_MAX> store_item_text{};
    std::array<StoreAction, STORE_ACTIONS> store_actions{};
    /// The index of the first entry of the page shown.
    int store_page_top = 0;
};
inline StoreState store_state;

inline std::int16_t& store_number = store_state.store_number;
inline std::string& store_name = store_state.store_name;
inline std::string& store_title = store_state.store_title;
inline int& store_item_count = store_state.store_item_count;
inline std::int32_t& store_max_value = store_state.store_max_value;
inline std::uint8_t& store_attr = store_state.store_attr;
inline std::int32_t& store_symbol = store_state.store_symbol;
inline std::uint8_t& store_price_level = store_state.store_price_level;
inline std::array<object_type, STORE_STOCK_MAX>& store_stock = store_state.store_stock;
inline std::array<std::string, STORE_STOCK_MAX>& store_item_name = store_state.store_item_name;
inline std::array<std::int32_t, STORE_STOCK_MAX>& store_prices = store_state.store_prices;
inline std::array<std::string, STORE_STOCK_MAX>& store_item_text = store_state.store_item_text;
inline std::array<StoreAction, STORE_ACTIONS>& store_actions = store_state.store_actions;
inline int& store_page_top = store_state.store_page_top;

constexpr bool store_is_home(int number) {
    return number == STORE_HOME || number == STORE_GUILD_HOME;
}

/// Everything above as at start-up.
inline void reset_store_state() {
    store_state = {};
}
