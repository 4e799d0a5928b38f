/*
 * Searches the object kinds from the front, so the first row wins a duplicate.
 */
#include "state/info_lists.h"

#include "common/colours.h"

#include <algorithm>

const object_kind_entry* find_object_kind(int tval, int sval) {
    const auto kind = std::ranges::find_if(object_kind_list, [&](const object_kind_entry& k) {
        return k.tval == tval && k.sval == sval;
    });
    // Points into the vector; a reload or reset leaves it dangling.
    return kind == object_kind_list.end() ? nullptr : &*kind;
}

int object_kind_attr(int tval, int sval) {
    const object_kind_entry* kind = find_object_kind(tval, sval);
    return kind ? colour_letter_to_attr(kind->colour) : -1;
}
