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

inline std::int16_t store_number = 0;
inline std::string store_name, store_title;
inline int store_item_count = 0;
inline std::int32_t store_max_value = 0;
inline std::uint8_t store_attr = 2;
inline std::int32_t store_symbol = '?';
inline std::uint8_t store_price_level = 0;

inline std::array<object_type, STORE_STOCK_MAX> store_stock{};
inline std::array<std::string, STORE_STOCK_MAX> store_item_name;
inline std::array<std::int32_t, STORE_STOCK_MAX> store_prices{};
inline std::array<std::string, STORE_STOCK_MAX> store_item_text;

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
inline std::array<StoreAction, STORE_ACTIONS> store_actions{};

/// The index of the first entry of the page shown.
inline int store_page_top = 0;

constexpr bool store_is_home(int number) {
    return number == STORE_HOME || number == STORE_GUILD_HOME;
}

/// Everything above as at start-up.
inline void reset_store_state() {
    store_number = 0;
    store_name = std::string{};
    store_title = std::string{};
    store_item_count = 0;
    store_max_value = 0;
    store_attr = 2;
    store_symbol = '?';
    store_price_level = 0;
    store_stock = {};
    store_item_name = std::array<std::string, STORE_STOCK_MAX>{};
    store_prices = {};
    store_item_text = std::array<std::string, STORE_STOCK_MAX>{};
    store_actions = {};
    store_page_top = 0;
}
