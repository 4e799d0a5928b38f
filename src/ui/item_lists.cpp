/*
 * Draws the pack, a container or the worn equipment as a lettered box at the right of the screen.
 * Each list gathers the slots that pass the item filter into rows, place_box finds the column from
 * the longest name, draw_rows prints them from row 1, and finish_box stores the column for the
 * next list. Row 0 is left to the heading and the weight total. The steps share item_list_col and
 * the save_mirror pair, so finish_box has to come after place_box. Weights are held in tenths of a
 * pound.
 */
#include "ui/item_lists.h"

#include "common/colours.h"
#include "common/format.h"
#include "common/term.h"
#include "state/item_kinds.h"
#include "state/items.h"
#include "state/options.h"
#include "ui/item_choice.h"
#include "ui/prompts.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

constexpr int NAME_MAX = 67;
constexpr int LAST_COLUMN = 79, WEIGHT_COLUMN = 71, TOTAL_COLUMN = 64;
constexpr int WIDEST_BOX = 76, NAME_MARGIN = 14;
constexpr int FULL_LIST = 23;
constexpr int EMPTY_NOTE_COLUMN = 13;
// In tenths of a pound, like the weights they are compared with.
constexpr std::int64_t THOUSAND_POUNDS = 10000, MILLION_POUNDS = 10000000;

// At 61 characters it ends before TOTAL_COLUMN. It is drawn after the total, so a text longer than
// 64 would overwrite it.
const char* const INVENTORY_HEADING =
    "Inventory - 's': stow items, 'b': browse books or containers.";

// 125 gives "12.5 lb". From 10000 the unit is a thousand pounds: 12345 gives "1k2 lb", with the
// rest cut off, not rounded.
std::string item_weight_text(std::int64_t w) {
    if (w <= 9999) return format_str("%3lld.%1lld lb", w / 10, w % 10);
    return format_str("%3lldk%1lld lb", w / 10000, (w % 10000) / 1000);
}

struct Row {
    // Kept because the filter can leave slots out: the letter must come from the slot, not from
    // the row's place in the list.
    int slot;
    std::string name;
    Attr attr;
    std::int64_t weight; ///< As drawn; 0 draws none.
    Attr weight_attr = TERM_WHITE;
    Attr letter_attr = TERM_WHITE;
};

/// The box's column for these rows, with the mirror region it leaves.
int place_box(const std::vector<Row>& rows) {
    // Starts from the width of the last list, so a box is never narrower than the one before: at
    // column 50 that is 29. A name of 40 characters needs 54 and moves the box to column 25. Above
    // 76, as with a name of 63, the box takes the whole line from column 0.
    int width = LAST_COLUMN - item_list_col;
    for (const Row& r : rows)
        width = std::max<int>(width, static_cast<int>(r.name.size()) + NAME_MARGIN);
    save_mirror_col = WIDEST_BOX - width;
    save_mirror_row = static_cast<int>(rows.size()) + 2;
    return width > WIDEST_BOX ? 0 : LAST_COLUMN - width;
}

void erase_row(int row, int col) {
    // Clears two columns of margin left of the box, except at column 0, where there is no room.
    prt("", row, col == 0 ? 0 : col - 2);
}

/// Draws the rows from row 1; the total of the weights drawn.
std::int64_t draw_rows(const std::vector<Row>& rows, int col, bool erase_after = true) {
    // Only weights really drawn are added, so the total is 0 with show_weights off, and callers
    // then draw no total.
    std::int64_t total = 0;
    int y = 1;
    for (const Row& r : rows) {
        erase_row(y, col);
        Term_putstr(col, y, -1, r.letter_attr, format_str("%c)", inven_slot_letter(r.slot)));
        Term_putstr(col + 3, y, -1, r.attr, r.name);
        if (show_weights && r.weight != 0) {
            Term_putstr(WEIGHT_COLUMN, y, -1, r.weight_attr, item_weight_text(r.weight));
            total += r.weight;
        }
        ++y;
    }
    // Clears the line below the box, except after 23 rows, which already reach row 23. An empty
    // container passes false, since y is still 1 and its note there would be wiped.
    if (erase_after && rows.size() != FULL_LIST) erase_row(y, col);
    return total;
}

void finish_box(int col) {
    item_list_col = col;
    // The mirror region set by place_box is kept only at a screen save depth of 1.
    if (screen_save_depth != 1) {
        save_mirror_col = NO_MIRROR;
        save_mirror_row = NO_MIRROR;
    }
}

std::string cut(std::string name) {
    if (name.size() > NAME_MAX) name.resize(NAME_MAX);
    return name;
}

/// A container's own weight and that of what it holds, and how many of its slots are filled.
std::int64_t container_weight(int slot, int& filled) {
    const object_type& bag = inventory[slot];
    std::int64_t w = std::int64_t{bag.weight} * bag.number;
    filled = 0;
    const int slots = std::clamp<int>(bag.pval, 0, CONTAINER_SLOTS);
    // Stops at the first empty slot, so the contents must lie without gaps. A bag of weight 50
    // holding one stack of 3 items of weight 4 gives 62, with filled at 1.
    for (int s = 0; s < slots && subinventory[slot][s].tval != 0; ++s, ++filled)
        w += std::int64_t{subinventory[slot][s].weight} * subinventory[slot][s].number;
    return w;
}

std::vector<Row> pack_rows() {
    // The overflow slot is not listed: the box holds the 23 pack slots below the heading.
    int last = -1;
    for (int s = 0; s < INVEN_PACK; ++s)
        if (inventory[s].tval != 0) last = s;
    std::vector<Row> rows;
    for (int s = 0; s <= last; ++s) {
        const object_type& o = inventory[s];
        if (!item_passes_tester(o)) continue;
        std::string name = inventory_name[s];
        std::int64_t w = std::int64_t{o.weight} * o.number;
        // Must come before cut(), which limits the name with its count to 67 characters; a very
        // long name can lose the count.
        if (o.tval == TV_CONTAINER && show_weights) {
            int filled = 0;
            w = container_weight(s, filled);
            name += format_str(" [%d/%d]", filled, o.pval);
        }
        // A container that itself weighs 0 shows no weight, whatever it holds.
        if (o.weight == 0) w = 0;
        rows.push_back({s, cut(name), o.attr, w, o.weight_dimmed ? TERM_SLATE : TERM_WHITE});
    }
    return rows;
}

} // namespace

std::string total_weight_text(std::int64_t t) {
    if (t < THOUSAND_POUNDS) return format_str("Total: %3lld.%1lld lb", t / 10, t % 10);
    // 12345 gives "1k2 lb" and 25300000 gives "2M5 lb"; the digit after the letter is a tenth of
    // that unit.
    if (t <= 9999999) return format_str("Total: %3lldk%1lld lb", t / 10000, (t % 10000) / 1000);
    return format_str("Total: %3lldM%1lld lb", t / MILLION_POUNDS, (t % MILLION_POUNDS) / 1000000);
}

void show_inven() {
    const std::vector<Row> rows = pack_rows();
    if (rows.empty()) {
        Term_putstr_unmirrored(0, 0, -1, TERM_L_BLUE, INVENTORY_HEADING);
        prt("(Your inventory is empty)", 1, EMPTY_NOTE_COLUMN);
        // No box is placed for an empty pack, so the mirror region is set by hand around the
        // one-line note, and item_list_col keeps its value.
        save_mirror_row = 2;
        save_mirror_col = EMPTY_NOTE_COLUMN - 1;
        if (screen_save_depth != 1) save_mirror_row = save_mirror_col = NO_MIRROR;
        return;
    }
    const int col = place_box(rows);
    const std::int64_t total = draw_rows(rows, col);
    if (total != 0 && show_weights && !prompt_active)
        Term_putstr_unmirrored(TOTAL_COLUMN, 0, -1, TERM_L_BLUE, total_weight_text(total));
    Term_putstr_unmirrored(0, 0, -1, TERM_L_BLUE, INVENTORY_HEADING);
    finish_box(col);
}

void show_inven_header() {
    std::int64_t total = 0;
    // Builds the rows only for their weights; neither the box column nor the mirror region
    // changes.
    for (const Row& r : pack_rows()) total += r.weight;
    if (show_weights && total != 0)
        Term_putstr_unmirrored(TOTAL_COLUMN, 0, -1, TERM_L_BLUE, total_weight_text(total));
    Term_putstr_unmirrored(0, 0, -1, TERM_L_BLUE, INVENTORY_HEADING);
    Term_park_cursor();
}

void show_container(int bag) {
    // The number indexes both inventory and subinventory, so one out of range draws nothing.
    if (bag < 0 || bag >= MAX_CONTAINERS) return;
    const object_type& holder = inventory[bag];
    prt(std::string(70, ' '), 1, 0);
    save_mirror_col = 0;
    const int capacity = std::clamp<int>(holder.pval, 0, CONTAINER_SLOTS);
    int last = -1;
    for (int s = 0; s < capacity; ++s)
        if (subinventory[bag][s].tval != 0) last = s;
    std::vector<Row> rows;
    for (int s = 0; s <= last; ++s) {
        const object_type& o = subinventory[bag][s];
        if (!item_passes_tester(o)) continue;
        rows.push_back({s, cut(subinventory_name[bag][s]), o.attr,
                        std::int64_t{o.weight} * o.number,
                        o.weight_dimmed ? TERM_SLATE : TERM_WHITE});
    }
    const int col = place_box(rows);
    if (rows.empty()) {
        // A holder drawn in this colour gets the duplicate note in place of the empty one.
        if (holder.attr == TERM_L_DARK)
            c_prt(TERM_L_DARK, "(This container is of duplicate type and therefore unusable)", 1,
                  EMPTY_NOTE_COLUMN);
        else c_prt(TERM_L_WHITE, "(This container is empty)", 1, EMPTY_NOTE_COLUMN);
        // place_box gave 2 for no rows; the note takes one row more.
        save_mirror_row = 3;
    }
    const std::int64_t total = draw_rows(rows, col, !rows.empty());
    if (total != 0 && show_weights && !prompt_active)
        Term_putstr_unmirrored(TOTAL_COLUMN, 0, -1, TERM_L_BLUE, total_weight_text(total));
    // Counts the rows that passed the filter, so a filtered view can show fewer than the container
    // holds.
    const int count = static_cast<int>(rows.size());
    Term_putstr_unmirrored(
        0, 0, -1, TERM_L_BLUE,
        holder.sval != 0
            ? format_str("Container contents (%d/%d) - ESC: exit, s: unstow, x/d/k/{/}.", count,
                         holder.pval)
            : format_str("Container contents (%d/%d) - ESC: exit, s: unstow, a: mix "
                         "chemicals, x/d/k/{/}.",
                         count, holder.pval));
    finish_box(col);
    Term_park_cursor();
}

void show_equip() {
    static constexpr Attr BY_SET[] = {TERM_GREEN, TERM_L_BLUE, TERM_VIOLET, TERM_L_RED,
                                      TERM_ORANGE};
    std::vector<Row> rows;
    std::int64_t armour = 0, shields = 0;
    for (int s = INVEN_WIELD; s < INVEN_TOTAL; ++s) {
        const object_type& o = inventory[s];
        if (!item_passes_tester(o)) continue;
        Attr letter = equip_text_colour ? TERM_YELLOW : TERM_WHITE;
        if (equip_set_colour) {
            const int set = equip_set_index[s - INVEN_WIELD];
            // Sets 2 to 6 take BY_SET[0] to BY_SET[4], so 3 is light blue. Higher ones share one
            // colour, and below 2 the letter keeps its plain colour.
            if (set > 6) letter = TERM_L_UMBER;
            else if (set >= 2) letter = BY_SET[set - 2];
        }
        const Attr weight_attr = o.weight_dimmed         ? TERM_SLATE
                                 : o.attr == TERM_L_DARK ? TERM_L_DARK
                                                         : TERM_WHITE;
        const std::int64_t w = std::int64_t{o.weight} * o.number;
        if (show_weights && w != 0 && o.tval >= TV_ARMOUR_FIRST && o.tval <= TV_ARMOUR_LAST) {
            // Shields are counted in both sums, so that the heading can show the armour with and
            // without them: 450 with 100 of shields gives "45.0 lb (35.0 lb)".
            armour += w;
            if (o.tval == TV_SHIELD) shields += w;
        }
        rows.push_back({s, cut(inventory_name[s]), o.attr, w, weight_attr, letter});
    }
    const int col = place_box(rows);
    if (rows.empty()) {
        finish_box(col);
        return;
    }
    const std::int64_t total = draw_rows(rows, col);
    if (total != 0 && show_weights && !prompt_active) {
        Term_putstr_unmirrored(TOTAL_COLUMN, 0, -1, TERM_L_BLUE, total_weight_text(total));
        Term_putstr_unmirrored(
            col, 0, -1, TERM_L_BLUE,
            shields != 0 ? format_str("Armour: %3lld.%1lld lb (%lld.%1lld lb)", armour / 10,
                                      armour % 10, (armour - shields) / 10, (armour - shields) % 10)
                         : format_str("Armour: %3lld.%1lld lb", armour / 10, armour % 10));
    }
    finish_box(col);
}
