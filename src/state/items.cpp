#include "state/items.h"

#include "common/checked.h"
#include "state/item_kinds.h"

#include <algorithm>

namespace {

/// The realms of the seven book classes, from the first class on.
constexpr std::array<int, 7> BOOK_REALMS{6, 0, 1, 2, 3, 4, 5};

// The classes of things that are wielded or worn.
/// In a custom object's third extra value, the bits that make it wearable.
constexpr int CUSTOM_WEARABLE_BITS = 0xF00;

constexpr bool wearable_tval(int tval) {
    return tval == 6 || tval == 12 || (tval >= 15 && tval <= 24) || (tval >= 30 && tval <= 40) ||
           tval == 45;
}

} // namespace

object_type* item_at(int item) {
    if (!is_in_container(item)) return element_at(inventory, item);
    if (const auto container = element_at(subinventory, container_of(item)))
        return element_at(*container, slot_of(item));
    return nullptr;
}

std::string* item_name_at(int item) {
    if (!is_in_container(item)) return element_at(inventory_name, item);
    if (const auto container = element_at(subinventory_name, container_of(item)))
        return element_at(*container, slot_of(item));
    return nullptr;
}

int tval_to_book_index(int tval) {
    return element_or(BOOK_REALMS, tval - FIRST_SPELLBOOK, -1);
}

bool object_tval_flag_test(const object_type& item) {
    if (item.tval == TV_SPECIAL)
        return item.sval == SV_CUSTOM_OBJECT && (item.xtra3 & CUSTOM_WEARABLE_BITS) != 0;
    return wearable_tval(item.tval);
}
