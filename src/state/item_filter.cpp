/*
 * Tests an item's class, sub-kind and identification bits to decide whether a question offers it.
 * Each test has the `ItemTester` signature, so a caller can put it in `item_tester_hook`. The
 * tests keep no state and change nothing; only the two identification tests read anything outside
 * the item, `id_selection`.
 */
#include "state/item_filter.h"

#include "state/item_kinds.h"
#include "state/options.h"

namespace {

constexpr int TV_JUNK = 13, SV_JUNK_EDIBLE = 16, SV_FOOD_DRINK_FIRST = 208,
              SV_FOOD_DRINK_LAST = 209;

// The bits of a custom object's third extra value that say how it is used.
constexpr int CUSTOM_EDIBLE = 1, CUSTOM_QUAFFABLE = 2, CUSTOM_READABLE = 4;

// On other objects the third extra value is not consulted. The bits combine: a value of 5 is
// edible and readable (1 + 4) but not quaffable.
bool custom_object_can(const object_type& o, int bit) {
    return o.tval == TV_SPECIAL && o.sval == SV_CUSTOM_OBJECT && (o.xtra3 & bit) != 0;
}

} // namespace

// Leaves `item_name_hook` and `item_name_prompt` as they are.
void clear_item_filter() {
    item_tester_hook = nullptr;
    item_tester_tval = 0;
    item_tester_weight = 0;
}

// A flask must have sval 0; light fuel passes with any sval.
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

// Takes every sval of `TV_FOOD`, so the drinks 208 and 209 pass here and as quaffable.
bool item_tester_edible(const object_type& o) {
    return o.tval == TV_FOOD || o.tval == TV_FOOD_RATION ||
           (o.tval == TV_JUNK && o.sval == SV_JUNK_EDIBLE) || custom_object_can(o, CUSTOM_EDIBLE);
}

namespace {

bool between(int v, int low, int high) {
    return v >= low && v <= high;
}

constexpr int IDENT_SENSED = 2, IDENT_KNOWN = 4;

} // namespace

// With `id_selection` off, each item passes. With it on, either bit rejects: an ident of 2 fails
// here but passes `item_tester_ident_clear4`.
bool item_tester_ident_clear6(const object_type& o) {
    return !id_selection || (o.ident & (IDENT_SENSED | IDENT_KNOWN)) == 0;
}

bool item_tester_ident_clear4(const object_type& o) {
    return !id_selection || (o.ident & IDENT_KNOWN) == 0;
}

bool item_tester_tval_a(const object_type& o) {
    return between(o.tval, 21, 24) || o.tval == 6 ||
           between(o.tval, TV_ARMOUR_FIRST, TV_ARMOUR_LAST);
}

bool item_tester_trapkit_4(const object_type& o) {
    return o.tval == TV_POTION || o.tval == TV_POTION2 || o.tval == TV_FLASK;
}

bool item_tester_trapkit_5(const object_type& o) {
    return o.tval == TV_SCROLL || o.tval == 107;
}

bool item_tester_trapkit_6(const object_type& o) {
    return o.tval == TV_WAND || o.tval == TV_ROD || o.tval == TV_STAFF;
}

bool item_tester_tval_30_38(const object_type& o) {
    return between(o.tval, TV_ARMOUR_FIRST, TV_ARMOUR_LAST);
}

bool item_tester_tval_30_38_not_34(const object_type& o) {
    return item_tester_tval_30_38(o) && o.tval != TV_SHIELD;
}

// Only a trap kit's sval is looked at: 1 to 3 pass, 0 and 4 do not.
bool item_tester_tval_range_b(const object_type& o) {
    return between(o.tval, 15, 24) || o.tval == 6 ||
           (o.tval == TV_TRAP_KIT && between(o.sval, 1, 3));
}

bool item_tester_tval111_sval255(const object_type& o) {
    return o.tval == TV_BOOK && o.sval == 255;
}

bool item_tester_tval_set(const object_type& o) {
    for (int t : {2, 48, TV_SCROLL, TV_POTION, TV_POTION2, TV_FLASK})
        if (o.tval == t) return true;
    return false;
}
