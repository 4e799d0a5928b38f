// Which items an item question offers, and how it may be answered. Callers set the filter before
// they ask; every question clears it again.
#pragma once

#include "state/items.h"

#include <string>

// What a question offers and how it may be answered; they combine.
inline constexpr int USE_EQUIP = 1, USE_INVEN = 2, USE_NAME = 8, USE_PACK_FIRST = 16,
                     USE_SWITCH = 32, USE_LIMIT = 64, USE_NOT_WORN = 128, USE_CHARGED = 512,
                     USE_QUIET = 1024, USE_START_EQUIP = 2048, USE_SUBINVEN = 4096;

// What a question answers besides an item.
inline constexpr int ITEM_NOTHING_ELIGIBLE = -2;
inline constexpr int ITEM_SWITCHED = -3;

/// The filter: set before a question, cleared by every question on every way out.
using ItemTester = bool (*)(const object_type&);
void clear_item_filter();

using ItemNameHook = bool (*)(int& item, int mode);

struct ItemFilterState {
    /// Asks for a name and finds the item; the default name hook.
    ItemNameHook item_name_hook = nullptr;
    ItemTester item_tester_hook = nullptr;
    int item_tester_tval = 0;
    /// The largest weight times number allowed; 0 for no limit.
    int item_tester_weight = 0;
    std::string item_name_prompt{};
};
inline ItemFilterState item_filter_state;

inline ItemNameHook& item_name_hook = item_filter_state.item_name_hook;
inline ItemTester& item_tester_hook = item_filter_state.item_tester_hook;
inline int& item_tester_tval = item_filter_state.item_tester_tval;
inline int& item_tester_weight = item_filter_state.item_tester_weight;
inline std::string& item_name_prompt = item_filter_state.item_name_prompt;

// The usual filters of the item commands.
bool item_tester_refill(const object_type& item);
bool item_tester_browsable(const object_type& item);
bool item_tester_readable(const object_type& item);
bool item_tester_quaffable(const object_type& item);
bool item_tester_edible(const object_type& item);

// The filters that the server's item requests, the store's commands and the trap kits install.
bool item_tester_ident_clear6(const object_type& item);      ///< Unidentified, with `id_selection`.
bool item_tester_ident_clear4(const object_type& item);      ///< Unsensed, with `id_selection`.
bool item_tester_tval_a(const object_type& item);            ///< Wearable.
bool item_tester_trapkit_4(const object_type& item);         ///< Potions and flasks.
bool item_tester_trapkit_5(const object_type& item);         ///< Scrolls and rune stones.
bool item_tester_trapkit_6(const object_type& item);         ///< Devices.
bool item_tester_tval_30_38(const object_type& item);        ///< Armour.
bool item_tester_tval_30_38_not_34(const object_type& item); ///< Armour but shields.
bool item_tester_tval_range_b(const object_type& item);      ///< Weapons.
bool item_tester_tval111_sval255(const object_type& item);   ///< Books of one's own spells.
bool item_tester_tval_set(const object_type& item);          ///< Ingredients.

/// Everything above as at start-up.
inline void reset_item_filter_state() {
    item_filter_state = {};
}
