// "Which item?": choosing an item of the pack, the equipment or an open container by letter, by
// inscription tag, by name, or the one the server marked; and the filter that says which items a
// question offers.
#pragma once

#include "state/item_filter.h"
#include "state/items.h"
#include "state/spell_tables.h"

#include <cstdint>
#include <string>
#include <string_view>

// The state of the question being asked.
inline bool item_list_shown = false;
inline bool item_list_equip = false;
/// The left column of the list last drawn; the first list of a screen starts from this.
inline constexpr int ITEM_LIST_START_COL = 50;
inline int item_list_col = ITEM_LIST_START_COL;
/// The player confirmed an upper-case choice.
inline bool item_try_confirmed = false;
/// The size of the open container's screen.
inline int subinventory_size = 0;

bool c_get_item(int& item, std::string_view prompt, int mode);
bool get_item_by_name(int& item, int mode);
bool item_passes_tester(const object_type& item);
bool item_slot_selectable(int item);

/// Everything above as at start-up.
inline void reset_item_choice_state() {
    item_list_shown = false;
    item_list_equip = false;
    item_list_col = ITEM_LIST_START_COL;
    item_try_confirmed = false;
    subinventory_size = 0;
}
