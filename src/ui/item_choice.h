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

/// The left column of the list last drawn; the first list of a screen starts from this.
inline constexpr int ITEM_LIST_START_COL = 50;
struct ItemChoiceState {
    // The state of the question being asked.
    bool item_list_shown = false;
    bool item_list_equip = false;
    int item_list_col = ITEM_LIST_START_COL;
    /// The player confirmed an upper-case choice.
    bool item_try_confirmed = false;
    /// The size of the open container's screen.
    int subinventory_size = 0;
};
inline ItemChoiceState item_choice_state;
inline auto& item_list_shown = item_choice_state.item_list_shown;
inline auto& item_list_equip = item_choice_state.item_list_equip;
inline auto& item_list_col = item_choice_state.item_list_col;
inline auto& item_try_confirmed = item_choice_state.item_try_confirmed;
inline auto& subinventory_size = item_choice_state.subinventory_size;

bool c_get_item(int& item, std::string_view prompt, int mode);
bool get_item_by_name(int& item, int mode);
bool item_passes_tester(const object_type& item);
bool item_slot_selectable(int item);

/// Everything above as at start-up.
inline void reset_item_choice_state() {
    item_choice_state = {};
}
