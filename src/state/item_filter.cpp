#include "state/item_filter.h"

namespace {

constexpr int TV_PARCHMENT = 8, TV_FOOD_RATION = 3, TV_JUNK = 13, SV_JUNK_EDIBLE = 16,
              TV_FLASK = 77, TV_LIGHT_FUEL = 39, TV_SCROLL = 70, TV_POTION = 71, TV_POTION2 = 72,
              TV_FOOD = 80, TV_SPECIAL = 127, SV_CUSTOM_OBJECT = 1, SV_FOOD_DRINK_FIRST = 208,
              SV_FOOD_DRINK_LAST = 209, TV_BOOK = 111, TV_CONTAINER = 126, FIRST_SPELLBOOK = 89,
              LAST_SPELLBOOK = 95;

// The bits of a custom object's third extra value that say how it is used.
constexpr int CUSTOM_EDIBLE = 1, CUSTOM_QUAFFABLE = 2, CUSTOM_READABLE = 4;

bool custom_object_can(const object_type& o, int bit) {
    return o.tval == TV_SPECIAL && o.sval == SV_CUSTOM_OBJECT && (o.xtra3 & bit) != 0;
}

} // namespace

void clear_item_filter() {
    item_tester_hook = nullptr;
    item_tester_tval = 0;
    item_tester_weight = 0;
}

bool item_tester_refill(const object_type& o) {
    return o.tval == TV_LIGHT_FUEL || (o.tval == TV_FLASK && o.sval == 0);
}

bool item_tester_browsable(const object_type& o) {
    return (o.tval >= FIRST_SPELLBOOK && o.tval <= LAST_SPELLBOOK) || o.tval == TV_BOOK ||
           o.tval == TV_CONTAINER;
}

bool item_tester_readable(const object_type& o) {
    return o.tval == TV_SCROLL || o.tval == TV_PARCHMENT || custom_object_can(o, CUSTOM_READABLE);
}

bool item_tester_quaffable(const object_type& o) {
    return o.tval == TV_POTION || o.tval == TV_POTION2 ||
           (o.tval == TV_FOOD && o.sval >= SV_FOOD_DRINK_FIRST && o.sval <= SV_FOOD_DRINK_LAST) ||
           custom_object_can(o, CUSTOM_QUAFFABLE);
}

bool item_tester_edible(const object_type& o) {
    return o.tval == TV_FOOD || o.tval == TV_FOOD_RATION ||
           (o.tval == TV_JUNK && o.sval == SV_JUNK_EDIBLE) || custom_object_can(o, CUSTOM_EDIBLE);
}
