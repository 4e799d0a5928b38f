/*
 * Runs the store screen from opening to leaving. A key loop redraws the help rows, reads a key and
 * hands it to store_process_key, which tries the server's actions before the built-in keys. Draws
 * can also come from outside the loop, so they compare screen_save_depth with the depth kept at
 * opening; under a covering screen they draw nothing, and a pending flag brings stock and gold
 * back through redraw_store_stock. Page tops are multiples of the page size, and rows, letters and
 * page numbers all follow from that.
 */
#include "screens/store.h"

#include "audio/hooks.h"
#include "common/colours.h"
#include "common/format.h"
#include "common/keys.h"
#include "common/scope.h"
#include "common/term.h"
#include "net/connection.h"
#include "net/send.h"
#include "screens/big_numbers.h"
#include "screens/chat_line.h"
#include "screens/item_screens.h"
#include "screens/subwindows.h"
#include "state/options.h"
#include "state/player.h"
#include "state/store.h"
#include "state/windows.h"
#include "ui/item_commands.h"
#include "ui/key_reader.h"
#include "ui/messages.h"
#include "ui/prompts.h"
#include "ui/screenshot.h"
#include "ui/text_output.h"

#include <algorithm>
#include <string>

namespace {

constexpr int BIG_MAP_ROWS = 44;
// The offset is the difference of the two page sizes, 26 - 12 = 14, so the rows under the list
// keep their distance from it. The small page ends at row 17 with gold at 19, the big one at row
// 31 with gold at 33.
constexpr int PAGE_ROWS = 12, BIG_PAGE_ROWS = 26, BIG_ROW_OFFSET = 14;
constexpr int FIRST_ENTRY_ROW = 6, HEADER_ROW = 5, TITLE_ROW = 3;
constexpr int GOLD_ROW = 19, BALANCE_ROW = 20, HELP_ROW = 21;
constexpr int GOLD_LABEL_COLUMN = 53, GOLD_COLUMN = 69;
constexpr int PAGE_INDICATOR_COLUMN = 20;
constexpr int BIGNUM_GOLD = 0;

struct StoreScreenState {
    /// The saved-screen depth of the store screen: deeper, an item screen or a list covers it.
    int store_screen_depth = 0;
};
StoreScreenState store_screen_state;
// Refers into the struct, so the assignment in reset_store_screen_state also resets what the code
// reads under this name.
auto& store_screen_depth = store_screen_state.store_screen_depth;

// Means something only while store_screen_open is set, as the depth of the last store is kept
// after it closes. Callers therefore test that flag first.
bool store_screen_covered() {
    return screen_save_depth != store_screen_depth;
}

int row_offset() {
    return map_view_rows == BIG_MAP_ROWS ? BIG_ROW_OFFSET : 0;
}

std::string cut(std::string_view text, std::size_t n) {
    return std::string(text.substr(0, n));
}

// A home with a stock limit shows used and allowed places, a shop only the limit. A limit of 0
// leaves the bare name.
void draw_name_line(bool no_stock) {
    std::string line = store_name;
    if (!no_stock && store_is_home(store_number)) {
        if (store_max_value != 0)
            line = format_str("%s (Stock: %d/%d)", store_name, store_item_count, store_max_value);
    } else if (!no_stock && store_max_value != 0)
        line = format_str("%s (%d)", store_name, store_max_value);
    c_prt(TERM_WHITE, line, TITLE_ROW, 50);
}

void draw_header(bool no_stock) {
    c_put_text(TERM_WHITE, store_title, TITLE_ROW, 10);
    draw_name_line(no_stock);
    if (no_stock) {
        display_store_gold();
        return;
    }
    const bool home = store_is_home(store_number);
    c_put_text(TERM_WHITE, "Item Description", HEADER_ROW, 3);
    // A home has no price column, so its weights stand further right. The columns must fit those
    // in display_store_entry.
    if (show_weights) c_put_text(TERM_WHITE, "Weight", HEADER_ROW, home ? 70 : 60);
    if (!home) {
        c_put_text(TERM_WHITE, "Price", HEADER_ROW, 72);
        display_store_gold();
    }
}

void draw_help_rows(bool no_stock) {
    const int b = row_offset();
    const TermSize size = Term_get_size();
    // Clears down to the bottom, since the number of help lines varies: the paste and page lines
    // go away when the stock shrinks.
    for (int row = HELP_ROW + b; row < size.h; ++row) Term_erase(0, row);
    if (no_stock) {
        c_put_text(TERM_WHITE, "ESC)   Exit store", HELP_ROW + b, 0);
    } else {
        c_put_text(TERM_WHITE, " ESC) Exit store", HELP_ROW + b, 0);
        const int n = store_page_size();
        if (store_item_count != 0) {
            c_put_text(TERM_WHITE, "   c) Paste to chat", HELP_ROW + 1 + b, 0);
            if (store_item_count > n) {
                // The index of the last page, so p + 1 is the page count: 30 entries at 12 a page
                // give 29 / 12 = 2 and the text "1-3".
                const int p = (store_item_count - 1) / n;
                c_put_text(TERM_WHITE, format_str("%s1-%d) Go to page", p >= 9 ? "" : " ", p + 1),
                           HELP_ROW + 2 + b, 0);
            }
        }
    }
    // Comes last because the loop above has just erased the rows that hold the labels.
    display_store_actions();
}

/// The store's key loop, common to both screens; it ends when the store is left.
void run_store(bool no_stock) {
    Term_save_screen();
    store_screen_open = true;
    // Read after the save, so that it is the store's own level; any later save then makes the two
    // depths differ.
    store_screen_depth = screen_save_depth;
    // Runs on every way out of the function. The open flag is cleared before the queued requests
    // are processed, so that drawing they cause doesn't take the store as still showing.
    const OnScopeExit closing([] {
        Send_store_leave();
        Term_clear();
        store_screen_open = false;
        store_item_count = 0;
        // The held requests are asked over the game screen, not over the store's.
        Term_restore_screen();
        Net_process_queued();
    });
    Term_clear();
    store_page_top = 0;
    draw_header(no_stock);
    if (!no_stock) display_store_inventory();
    // Leaving sets this flag and the close leaves it set, so without the reset the next store
    // would end at once.
    store_leave_requested = false;
    store_page_top = 0;
    while (!store_leave_requested) {
        Term_erase(0, 1);
        // Done on each turn because display_store_actions skips its work under an item screen, and
        // because the stock may have changed the help lines.
        draw_help_rows(no_stock);
        Term_park_cursor();
        // A key of 0 is dropped, but the loop condition is tested again, so a leave request made
        // during the wait still takes effect.
        if (const Key key = read_key(); key != 0) store_process_key(key);
    }
}

// Only stores numbered up to STORE_TRANSIENT_MAX lose their names; the others keep them after
// leaving.
void empty_transient_names() {
    if (store_number <= STORE_TRANSIENT_MAX)
        for (std::string& name : store_item_name) name.clear();
}

} // namespace

int store_page_size() {
    return map_view_rows == BIG_MAP_ROWS ? BIG_PAGE_ROWS : PAGE_ROWS;
}

void display_store() {
    run_store(false);
}

void display_store_no_stock() {
    run_store(true);
}

// The index counts through the whole stock and n is the page size. Entry 14 at 12 a page gives k =
// 2: letter c on row 8.
void display_store_entry(int i, int n) {
    if (i < 0 || i >= STORE_STOCK_MAX) return;
    const int k = i % n;
    const int r = k + FIRST_ENTRY_ROW;
    const object_type& o = store_stock[i];
    const std::string& name = store_item_name[i];
    const std::string letter = format_str("%c) ", static_cast<char>('a' + k));
    if (store_is_home(store_number)) {
        prt(letter, r, 0);
        c_put_text(o.attr, cut(name, show_weights ? 65 : 75), r, 3);
        if (show_weights) {
            const int w = std::abs(o.weight);
            c_put_text(TERM_WHITE, format_str("%3d.%d lb", w / 10, w % 10), r, 68);
        }
        return;
    }
    // In a shop, a negative weight marks a line that is text only: it gets no letter, weight or
    // price and starts at column 0.
    if (o.weight < 0) {
        prt("", r, 0);
        c_put_text(o.attr, cut(name, 70), r, 0);
        return;
    }
    prt(letter, r, 0);
    // The limits end the name where the next column begins: 3 + 58 = 61 for the weight, 3 + 65 =
    // 68 for the price.
    c_put_text(o.attr, cut(name, show_weights ? 58 : 65), r, 3);
    if (show_weights)
        c_put_text(TERM_WHITE, format_str("%3d.%d", o.weight / 10, o.weight % 10), r, 61);
    // The sold-out value is tested before the sign. Any other negative price leaves the column
    // empty.
    const std::int32_t p = store_prices[i];
    if (p == PRICE_SOLD_OUT) c_put_text(TERM_L_DARK, "\377D SOLD OUT  ", r, 68);
    else if (p >= 0) {
        const bool affordable = player_ptr->au >= p;
        const std::string text = colourize_bignum ? format_bignum(p, 0, BIGNUM_GOLD, affordable)
                                                  : format_str("%9d  ", p);
        c_put_text(affordable ? TERM_WHITE : TERM_L_DARK, text, r, 68);
    }
}

void display_store_inventory() {
    const int n = store_page_size();
    int k = 0;
    for (; k < n && store_page_top + k < store_item_count; ++k)
        display_store_entry(store_page_top + k, n);
    // Goes one row past the page, because on a full page the "-more" line stands there.
    for (int row = k + FIRST_ENTRY_ROW; row <= n + FIRST_ENTRY_ROW; ++row) Term_erase(0, row);
    c_put_text(TERM_WHITE, std::string(13, ' '), HEADER_ROW, PAGE_INDICATOR_COLUMN);
    if (store_item_count > n) {
        prt("-more (SPACE to flip page)-", k + FIRST_ENTRY_ROW, 3);
        // Rounds up: 25 entries at 12 a page give 36 / 12 = 3 pages.
        const int pages = (n + store_item_count - 1) / n;
        const int page = store_page_top / n;
        // The padding keeps the text 15 characters wide, so that going from "(Page 10 of 12)" to
        // "(Page 1 of 12)" leaves no stray bracket.
        c_put_text(TERM_WHITE,
                   format_str("(Page %d of %d)%s%s", page + 1, pages, page >= 9 ? "" : " ",
                              pages < 10 ? " " : ""),
                   HEADER_ROW, PAGE_INDICATOR_COLUMN);
    }
    Term_park_cursor();
}

void display_store_actions() {
    // Under an item screen the labels wait: the store's loop draws them when it shows again.
    if (store_screen_open && store_screen_covered()) return;
    // The action and gold packets draw these at once, over the store's key wait or a prompt.
    const KeepCursor cursor;
    const int b = row_offset();
    for (int s = 0; s < STORE_ACTIONS; ++s) {
        const StoreAction& a = store_actions[s];
        if (a.action_id == 0) continue;
        // Slots fill two columns, left then right: slot 3 lands one row below HELP_ROW at column
        // 50. An empty slot leaves its place blank, so labels don't shift.
        c_put_text(a.action_attr, a.action_label, HELP_ROW + s / 2 + b, s % 2 == 0 ? 20 : 50);
    }
}

void display_store_gold() {
    if (store_screen_open && store_screen_covered()) {
        // A gold change under a covering screen is remembered here; update_subwindows sees the
        // flag and calls redraw_store_stock.
        store_redraw_pending = true;
        return;
    }
    const KeepCursor cursor;
    const int b = row_offset();
    auto amount = [](std::int32_t value) {
        return colourize_bignum ? format_bignum(value, 0, BIGNUM_GOLD, true)
                                : format_str("%10d", value);
    };
    prt("Gold Remaining: ", GOLD_ROW + b, GOLD_LABEL_COLUMN);
    c_put_text(TERM_WHITE, amount(player_ptr->au), GOLD_ROW + b, GOLD_COLUMN);
    if (store_number == STORE_BANK && player_ptr->balance != 0) {
        prt("Your balance  : ", BALANCE_ROW + b, GOLD_LABEL_COLUMN);
        c_put_text(TERM_WHITE, amount(player_ptr->balance), BALANCE_ROW + b, GOLD_COLUMN);
    } else Term_erase(0, BALANCE_ROW + b);
}

void redraw_store_stock() {
    if (special_file_open) return;
    // What covers the store keeps its cells; the page is drawn once the store shows again.
    if (store_screen_open && store_screen_covered()) return;
    // Cleared only after both returns above, so a redraw that had to wait stays pending and is
    // tried again. With the store closed, the request is dropped.
    store_redraw_pending = false;
    if (!store_screen_open) return;
    if (store_is_home(store_number) && store_max_value != 0)
        c_prt(TERM_WHITE,
              format_str("%s (Stock: %d/%d)", store_name, store_item_count, store_max_value),
              TITLE_ROW, 50);
    display_store_inventory();
    if (!store_is_home(store_number)) display_store_gold();
}

DrawOnStoreScreen::DrawOnStoreScreen()
    : swapped_(store_screen_open && store_screen_covered() &&
               store_screen_depth < screen_save_depth) {
    // Brings the store's saved cells to the front and puts the covering screen in their place, so
    // ordinary drawing calls reach the store.
    if (swapped_) Term_swap_saved_screen(store_screen_depth);
}

DrawOnStoreScreen::~DrawOnStoreScreen() {
    // The same swap again undoes the first. It relies on store_screen_depth being the same as in
    // the constructor.
    if (swapped_) Term_swap_saved_screen(store_screen_depth);
}

void clear_store_names() {
    empty_transient_names();
}

namespace {

/// The first non-empty slot whose letter is one of these, or -1.
int slot_with_letter(std::initializer_list<int> letters) {
    // The order of the slots decides, not that of the letters.
    for (int s = 0; s < STORE_ACTIONS; ++s) {
        if (store_actions[s].action_id == 0) continue;
        for (int l : letters)
            if (store_actions[s].action_key == l) return s;
    }
    return -1;
}

void next_page(int n) {
    if (store_item_count > n) {
        store_page_top += n;
        // Past the last page it wraps round to the first.
        if (store_page_top >= store_item_count) store_page_top = 0;
        display_store_inventory();
    } else if (store_page_top == 0) c_msg_print("Entire inventory is shown.");
    else {
        // Reached when the stock has shrunk to one page while a later page was showing.
        store_page_top = 0;
        display_store_inventory();
    }
}

void previous_page(int n) {
    if (store_item_count > n) {
        store_page_top -= n;
        // Before the first page it wraps to the last: with 30 entries at 12 a page, 30 - (29 % 12)
        // - 1 = 24.
        if (store_page_top < 0)
            store_page_top = store_item_count - ((store_item_count - 1) % n) - 1;
        display_store_inventory();
    } else if (store_page_top == 0) c_msg_print("Entire inventory is shown.");
    else {
        store_page_top = 0;
        display_store_inventory();
    }
}

} // namespace

void store_process_key(int key) {
    const bool rogue = rogue_like_commands;
    bool wear_taken = false, destroy_taken = false;
    for (int s = 0; s < STORE_ACTIONS; ++s) {
        const StoreAction& a = store_actions[s];
        if (a.action_id == 0) continue;
        if (key == a.action_key) {
            store_do_action(s, false);
            return;
        }
        // One action on a wear key blocks the whole group: with an action on 'w', 't' no longer
        // takes equipment off but goes on to cmd_raw_key.
        if (rogue) wear_taken |= a.action_key == 'w' || a.action_key == 'T';
        else {
            wear_taken |= a.action_key == 'w' || a.action_key == 'W' || a.action_key == 't';
            destroy_taken |= a.action_key == 'k';
        }
    }
    // No action owns the letter itself at this point, so 'g' tries an action on 'p' and 'd' one on
    // 's'. Without one, the key goes to cmd_raw_key and never reaches the code below.
    if (key == 'g' || key == 'd') {
        const int s = slot_with_letter({key == 'g' ? 'p' : 's'});
        if (s >= 0) store_do_action(s, false);
        else cmd_raw_key(key);
        return;
    }
    for (int s = 0; s < STORE_ACTIONS; ++s) {
        const StoreAction& a = store_actions[s];
        if (a.action_id == 0) continue;
        const bool buy_one_key = key == (rogue ? ctrl('Z') : ctrl('G'));
        // The opposite direction: 's' reaches an action on 'd', 'p' one on 'g', and 'l' one on
        // 'x'.
        if ((a.action_key == 'd' && key == 's') || (a.action_key == 'g' && key == 'p') ||
            (a.action_key == 'x' && key == 'l')) {
            store_do_action(s, false);
            return;
        }
        if ((a.action_key == 'p' || a.action_key == 'g') && buy_one_key) {
            // The quick flag makes a purchase take one piece without asking for a quantity.
            store_do_action(s, true);
            return;
        }
    }
    const int n = store_page_size();
    switch (key) {
    case ESCAPE:
    case ctrl('Q'):
        // Only asks for the end; run_store notices it when this call returns, and its scope exit
        // does the closing.
        store_leave_requested = true;
        empty_transient_names();
        return;
    case KEY_ENTER:
    case '\n': return;
    case ' ': next_page(n); return;
    case KEY_BACKSPACE: previous_page(n); return;
    case 'c': store_chat_paste(); return;
    case ':': cmd_message(); return;
    case 'I': cmd_observe(3); return;
    case 'e': cmd_equip(); return;
    case 'i': cmd_inven(); return;
    case '{': cmd_inscribe(3); return;
    case '}': cmd_uninscribe(3); return;
    case ctrl('C'):
    case ctrl('X'): toggle_music(0); return;
    case ctrl('N'):
    case ctrl('V'): toggle_audio(0); return;
    case ctrl('T'): save_screenshot_xhtml("screenshot????", 0); return;
    default: break;
    }
    if (key >= '0' && key <= '9') {
        // The digit 0 means page 10. At 12 a page, '3' gives entry 24; a page beyond the stock is
        // ignored.
        const int page = key == '0' ? 10 : key - '0';
        const int v = n * (page - 1);
        if (v < store_item_count) {
            store_page_top = v;
            display_store_inventory();
        }
        return;
    }
    if (!wear_taken) {
        if (key == 'w') return cmd_wield();
        if (!rogue && key == 'W') return cmd_wield_secondary();
        if (!rogue && key == 't') return cmd_take_off();
        if (rogue && key == 'T') return cmd_take_off();
        if (rogue && key == ctrl('W')) return cmd_wield_secondary();
    }
    if (!rogue && !destroy_taken && key == 'k') return cmd_destroy(3);
    if (rogue && key == ctrl('D')) return cmd_destroy(3);
    cmd_raw_key(key);
}

void reset_store_screen_state() {
    store_screen_state = {};
}
