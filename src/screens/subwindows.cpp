/*
 * Fills the extra windows with the pack, bags, equipment, character sheet, messages and lag meter,
 * and on a direct call with the players online. Requests arrive as bits in player_ptr->window;
 * update_subwindows takes them one kind at a time and draws into each existing window whose flags
 * show that content. The same pass carries out redraws that the skills and store screens had put
 * off, and refreshes an inventory or equipment list open on the main screen.
 */
#include "screens/subwindows.h"

#include "common/checked.h"
#include "common/format.h"
#include "common/term.h"
#include "frontend/win/term_window.h"
#include "net/connection.h"
#include "net/send.h"
#include "screens/character_sheet.h"
#include "screens/lag_meter.h"
#include "screens/skills_screen.h"
#include "screens/store.h"
#include "state/character_sheet.h"
#include "state/info_lists.h"
#include "state/item_kinds.h"
#include "state/items.h"
#include "state/message_log.h"
#include "state/options.h"
#include "state/player.h"
#include "state/windows.h"
#include "ui/item_choice.h"
#include "ui/item_lists.h"
#include "ui/key_reader.h"
#include "ui/line_editor.h"
#include "ui/macros.h"
#include "ui/messages.h"
#include "ui/pref_file.h"
#include "ui/prompts.h"
#include "ui/screenshot.h"

#include <algorithm>
#include <span>

namespace {

// Weight texts are 9 characters wide, so they fill columns 71 to 79.
constexpr int WEIGHT_COL = 71;
constexpr int LAST_COL = 79;
constexpr std::uint32_t PW_ANY_MESSAGES = PW_NONCHAT | PW_MESSAGE | PW_CHAT;

/// Draws into every existing window that shows any of the content bits.
template <class Draw>
void for_each_window_showing(std::uint32_t bits, Draw draw) {
    for (int w = 0; w < MAX_WINDOWS; ++w) {
        if (!window_terms[w] || !(window_flags[w] & bits)) continue;
        // Makes this window the target for the loop body, so the draw call and Term_fresh both act
        // on it.
        const ActiveTerm active(window_terms[w]);
        draw(w);
        Term_fresh();
    }
}

void erase_rows_from(int row) {
    for (int y = row; y < Term_get_size().h; ++y) Term_erase(0, y);
}

/// The contents of a container that count: from the first slot while not empty, within its
/// capacity and the container's slots.
int container_capacity(const object_type& container) {
    // The clamp keeps loops over the contents inside the array, whatever pval holds; a negative
    // value counts as no places.
    return std::clamp(container.pval, 0, CONTAINER_SLOTS);
}

void put_weight(int row, std::int32_t tenths, Attr attr) {
    Term_putstr(WEIGHT_COL, row, WHOLE_TEXT, attr, list_weight_text(tenths));
}

// ---- Inventory

void draw_inventory(int) {
    // One past the last used slot, so a gap between items still takes a row and each letter stays
    // with its slot: slots 0 and 3 in use give 4 rows.
    int n = 0;
    for (int k = 0; k < INVEN_PACK; ++k)
        if (inventory[k].tval) n = k + 1;
    for (int k = 0; k < n; ++k) {
        const object_type& item = inventory[k];
        const bool passes = item_passes_tester(item);
        Term_erase(0, k);
        Term_putstr(0, k, 3, passes ? TERM_WHITE : TERM_L_DARK,
                    format_str("%c) ", inven_slot_letter(k)));
        std::string name = inventory_name[k];
        std::int32_t weight = item.weight * item.number;
        // A container's weight here includes its contents, counted up to the first empty place.
        // The test on k keeps the index inside the container arrays.
        if (show_weights && item.weight && item.tval == TV_CONTAINER && k < MAX_CONTAINERS) {
            const int capacity = container_capacity(item);
            int filled = 0;
            while (filled < capacity && subinventory[k][filled].tval) {
                const object_type& content = subinventory[k][filled];
                weight += content.weight * content.number;
                ++filled;
            }
            name += format_str(" [%d/%d]", filled, capacity);
        }
        Term_putstr(3, k, WHOLE_TEXT, passes ? item.attr : TERM_L_DARK, name);
        if (show_weights && item.weight)
            put_weight(k, weight, item.weight_dimmed ? TERM_SLATE : TERM_WHITE);
    }
    erase_rows_from(n);
}

void after_inventory() {
    // Redraws the list on the main screen only if it is open and on top; a list under another
    // screen is left alone.
    if (inven_screen_depth != 0 && inven_screen_depth == screen_save_depth) {
        if (subinventory_open == MAIN_PACK) show_inven();
        else show_container(subinventory_open);
    }
    reply_code = 0;
}

// ---- Bags

Attr container_colour(const object_type& bag) {
    // A negative result means no colour for the kind, and the item's own is used.
    const int attr = object_kind_attr(bag.tval, bag.sval);
    return attr < 0 ? bag.attr : static_cast<Attr>(attr);
}

void draw_bags(int) {
    int row = 0;
    bool found = false;
    for (int s = 0; s < INVEN_PACK && s < MAX_CONTAINERS; ++s) {
        const object_type& bag = inventory[s];
        if (bag.tval != TV_CONTAINER) continue;
        found = true;
        Term_putstr(0, row, WHOLE_TEXT, container_colour(bag),
                    format_str("[%c]", inven_slot_letter(s)));
        Term_erase(3, row);
        const std::string_view name = std::string_view(inventory_name[s]).substr(0, 157);
        Term_putstr(4, row, 75, bag.attr, name);
        // The count follows the name directly: a name of 20 characters puts it at column 24. A
        // name cut at 75 puts it at column 79.
        const int end = name.size() > 75 ? LAST_COL : static_cast<int>(name.size()) + 4;
        const int capacity = container_capacity(bag);
        // Runs to the last used place, so unlike the pack list it also covers gaps.
        int used = 0;
        for (int j = 0; j < capacity; ++j)
            if (subinventory[s][j].tval) used = j + 1;
        Term_putstr(end, row, WHOLE_TEXT, used == capacity ? TERM_ORANGE : bag.attr,
                    format_str(" (%d/%d):", used, capacity));
        if (used == 0) {
            std::string line =
                bag.attr == TERM_L_DARK
                    ? "     (This container is of duplicate type and therefore unusable)"
                    : "     (empty)";
            // Padded to the full width to overwrite what the row showed before.
            line.resize(SCREEN_COLS, ' ');
            Term_putstr(0, row + 1, WHOLE_TEXT, TERM_L_DARK, line);
            // One row for the bag and one for the note under it.
            row += 2;
            continue;
        }
        for (int j = 0; j < used; ++j) {
            const object_type& item = subinventory[s][j];
            const int y = row + 1 + j;
            Term_putstr(0, y, 5, TERM_WHITE, format_str("  %c) ", inven_slot_letter(j)));
            const std::string_view item_name = subinventory_name[s][j];
            Term_putstr(5, y, 74, item.attr, item_name);
            // Clears only behind the name, and before the weight is drawn, which would otherwise
            // be erased.
            Term_erase(item_name.size() > 74 ? LAST_COL : 5 + static_cast<int>(item_name.size()),
                       y);
            if (show_weights && item.weight)
                put_weight(y, item.weight * item.number,
                           item.weight_dimmed ? TERM_SLATE : TERM_WHITE);
        }
        // The bag's own row plus one per place: three places move the next bag down by 4.
        row += 1 + used;
    }
    if (!found) {
        Term_putstr(0, 0, WHOLE_TEXT, TERM_L_DARK, "(You don't carry any special bags)");
        row = 1;
    }
    erase_rows_from(row);
    Term_park_cursor();
}

// ---- Equipment

Attr equip_set_attr(std::uint8_t bonus, Attr fallback) {
    static constexpr std::array<Attr, 5> by_bonus{TERM_GREEN, TERM_L_BLUE, TERM_VIOLET, TERM_RED,
                                                  TERM_ORANGE};
    // Colours start at a bonus of 2, which gives green; 3 gives light blue, 6 orange, and 7 or
    // more falls off the table to light umber.
    if (bonus <= 1) return fallback;
    return element_or(by_bonus, bonus - 2, TERM_L_UMBER);
}

// Each slot keeps its own row, even when it is empty, so the rows stay fixed.
void draw_equipment(int) {
    for (int j = INVEN_WIELD; j < INVEN_TOTAL; ++j) {
        const object_type& item = inventory[j];
        const int row = j - INVEN_WIELD;
        Attr label_attr = equip_text_colour ? TERM_YELLOW : TERM_WHITE;
        // The set colour replaces the plain label colour only where the bonus is above 1.
        if (equip_set_colour)
            label_attr = equip_set_attr(element_or(equip_set_index, row), label_attr);
        const std::string label =
            item_passes_tester(item) ? format_str("%c) ", inven_slot_letter(j)) : "   ";
        Term_putstr(0, row, 3, label_attr, label);
        Term_putstr(3, row, WHOLE_TEXT, item.attr, inventory_name[j]);
        Term_erase(3 + static_cast<int>(inventory_name[j].size()), row);
        if (show_weights && item.weight) {
            // Later tests win: a dimmed weight is slate even if the item itself is dark.
            Attr attr = equip_text_colour ? TERM_YELLOW : TERM_WHITE;
            if (item.attr == TERM_L_DARK) attr = TERM_L_DARK;
            if (item.weight_dimmed) attr = TERM_SLATE;
            put_weight(row, item.weight * item.number, attr);
        }
    }
    erase_rows_from(INVEN_TOTAL - INVEN_WIELD);
}

// ---- Messages

void draw_messages(int w) {
    const int h = Term_get_size().h;
    const std::uint32_t flags = window_flags[w];
    // Age 0 is the newest message and goes on the bottom row: in a window of 10 rows it lands on
    // row 9, and age 9 on row 0.
    for (int age = 0; age < h; ++age) {
        std::string_view text;
        // With both flags set, the window shows chat.
        if (flags & PW_CHAT) {
            text = message_get_chat(age);
        } else if (flags & PW_NONCHAT) {
            text = message_get_nonchat(age);
        } else {
            text = message_get(age);
            // The leading marker byte is not part of the text to show, so it is removed.
            if (text.starts_with('\376')) text.remove_prefix(1);
        }
        const int row = h - 1 - age;
        Term_erase(0, row);
        Term_putstr(0, row, WHOLE_TEXT, TERM_WHITE, text);
    }
}

} // namespace

// Takes tenths of a pound and gives 9 characters either way. 9999 becomes "999.9 lb "; 12345
// becomes "  1k2 lb ", with the digits below a hundred pounds dropped.
std::string list_weight_text(std::int32_t tenths) {
    constexpr std::int32_t THOUSAND_POUNDS = 10000;
    if (tenths <= 9999) return format_str("%3li.%1li lb ", long{tenths / 10}, long{tenths % 10});
    return format_str("%3lik%1li lb ", long{tenths / THOUSAND_POUNDS},
                      long{tenths % THOUSAND_POUNDS / 1000});
}

void update_subwindows() {
    // These two flags are separate from the window bits, so they are handled before the early
    // return.
    if (skills_redraw_pending) refresh_skills_screen();
    if (store_redraw_pending) redraw_store_stock();

    std::uint32_t& requests = player_ptr->window;
    if (requests == 0) return;
    // Clears the bits before the drawing starts, so a request made while drawing stays for the
    // next call.
    const auto take = [&requests](std::uint32_t bits) {
        const bool asked = (requests & bits) != 0;
        requests &= ~bits;
        return asked;
    };

    if (take(PW_INVEN)) {
        for_each_window_showing(PW_INVEN, draw_inventory);
        // Runs even if no window shows the pack, since the list on the main screen needs the
        // refresh too.
        after_inventory();
    }
    if (take(PW_SUBINVEN)) for_each_window_showing(PW_SUBINVEN, draw_bags);
    if (take(PW_EQUIP)) {
        for_each_window_showing(PW_EQUIP, draw_equipment);
        if (equip_screen_depth != 0 && equip_screen_depth == screen_save_depth) show_equip();
    }
    // One request serves two kinds of window: the sheet in its current mode, and the PW_BONI
    // windows, which stay on mode 2.
    if (take(PW_PLAYER)) {
        for_each_window_showing(PW_PLAYER, [](int) { display_character_sheet(char_sheet_mode); });
        for_each_window_showing(PW_BONI, [](int) { display_character_sheet(2); });
    }
    // The three message kinds are taken together, so a window that shows several of them is drawn
    // once.
    if (take(PW_ANY_MESSAGES)) for_each_window_showing(PW_ANY_MESSAGES, draw_messages);
    if (take(PW_LAGOMETER))
        for_each_window_showing(PW_LAGOMETER, [](int) { show_lag_meter(false); });
}

void show_players_online() {
    for_each_window_showing(PW_PLAYERLIST, [](int) {
        Term_clear();
        const int count = players_online.count;
        const std::string heading =
            count == 1 ? std::string(" 1 Player Online:")
                       : format_str(" %d Players Online%c", count, count ? ':' : '.');
        Term_putstr(1, 0, WHOLE_TEXT, TERM_L_WHITE, heading);
        int row = 2;
        // The count may be larger than the array of names, so the loop stops at the array's end
        // while the heading gives the full number.
        for (int i = 0; i < std::min(count, MAX_PLAYERS_ONLINE); ++i) {
            if (!players_online.listed[i]) continue;
            // The row moves on only for listed names, so skipped ones leave no gap.
            Term_putstr(1, row++, WHOLE_TEXT, TERM_WHITE, players_online.names[i]);
        }
    });
}

// Sends one notice per call: 1 as soon as a visible window shows the list, 0 if none does.
void check_playerlist_window() {
    for (int w = 0; w < MAX_WINDOWS; ++w) {
        if (window_terms[w] && (window_flags[w] & PW_PLAYERLIST) && is_window_visible(w)) {
            Send_playerlist_window(1);
            return;
        }
    }
    Send_playerlist_window(0);
}
