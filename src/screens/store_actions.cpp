// What the store's own actions do: buying, examining, selling and the server's commands, and
// pasting a stock entry into the chat.

#include "common/colours.h"
#include "common/format.h"
#include "common/keys.h"
#include "net/send.h"
#include "screens/chat_line.h"
#include "screens/spell_menus.h"
#include "screens/store.h"
#include "script/script_calls.h"
#include "state/item_filter.h"
#include "state/item_kinds.h"
#include "state/options.h"
#include "state/player.h"
#include "state/store.h"
#include "ui/item_choice.h"
#include "ui/item_commands.h"
#include "ui/key_reader.h"
#include "ui/messages.h"
#include "ui/prompts.h"

#include <optional>
#include <string>

namespace {

// For books of these kinds, 255 yields no spell list, and 100 to 102 carry their spells in the
// item's own xtra fields.
constexpr int SV_NO_SPELL_LIST = 255, SV_CUSTOM_BOOK_FIRST = 100, SV_CUSTOM_BOOK_LAST = 102;
constexpr int MODE_OWN_ITEMS = USE_EQUIP | USE_INVEN;
// Prices at this level have no colour; a lower level shows green, a higher one red.
constexpr int PRICE_LEVEL_PLAIN = 10;
// Limits in bytes, so the colour codes inside the texts count too.
constexpr std::size_t PRICE_TEXT_MAX = 22, PREFIX_MAX = 16, CHAT_LINE_MAX = 254;

/// The stock entry chosen from the page shown, or none.
std::optional<int> ask_store_item(std::string_view question) {
    if (store_item_count == 0) {
        c_msg_print(store_is_home(store_number) ? "Your home is empty."
                                                : "I am currently out of stock.");
        return std::nullopt;
    }
    // The last page may be short: with 30 entries and the page top at 24, k is 6 and the letters
    // run from a to f.
    const int k = std::min(store_page_size(), store_item_count - store_page_top);
    // The stock can have shrunk below the page top, which leaves nothing to choose.
    if (k <= 0) return std::nullopt;
    const std::string prompt =
        format_str("(Items %c-%c, ESC to exit) %s", 'a', static_cast<char>('a' + k - 1), question);
    for (;;) {
        clear_topline_force();
        Key key = 0;
        if (!prompt_key(prompt, key)) return std::nullopt;
        // A key outside the offered letters rings the bell and asks again; only a valid letter or
        // a cancelled prompt ends the loop.
        const int position = key - 'a';
        if (position >= 0 && position < k) {
            clear_topline();
            return store_page_top + position;
        }
        sound_bell();
    }
}

// Checks and limits the request before sending it. The entry sent is an index into the whole
// stock, not a position on the page.
void purchase(bool quick) {
    const bool home = store_is_home(store_number);
    const std::optional<int> entry = ask_store_item(home ? "Which item do you want to take? "
                                                         : "Which item are you interested in? ");
    if (!entry) return;
    // Price and number are copied, so the prompts below work with the values from the moment of
    // choice.
    const std::int32_t price = store_prices[*entry];
    const int number = store_stock[*entry].number;
    // Tests the price of a single piece; how many the gold allows is worked out further down.
    if (price > player_ptr->au) {
        c_msg_print("You do not have enough gold.");
        return;
    }
    if (number <= 1 || quick) {
        Send_store_purchase(*entry, 1);
        return;
    }
    std::int32_t amount;
    if (home) amount = prompt_quantity(std::nullopt, number);
    else {
        c_msg_format("That costs %d gold per item.", price);
        // With 500 gold and a price of 120 this is 4, so a stock of 10 is offered as 1-4. A price
        // of 0 or less must not reach the division and counts as no limit but the stock.
        const std::int32_t affordable = price > 0 ? player_ptr->au / price : number;
        if (price <= 0 || affordable >= number) amount = prompt_quantity(std::nullopt, number);
        else if (affordable <= 1) amount = prompt_quantity("Quantity (\377y1\377w): ", 1);
        else {
            quantity_input_mode = true;
            amount = prompt_quantity(
                format_str("Quantity (1-\377y%d\377w, 'a' or spacebar for all): ", affordable),
                affordable);
        }
    }
    // An amount of 0, as when nothing is wanted, sends no request.
    if (amount > 0) Send_store_purchase(*entry, amount);
}

void examine() {
    const std::optional<int> entry = ask_store_item("Which item do you want to examine? ");
    if (!entry) return;
    const object_type& o = store_stock[*entry];
    // Spellbooks are browsed here, without asking the server.
    if (o.tval >= FIRST_SPELLBOOK && o.tval <= LAST_SPELLBOOK) {
        browse_spell_info(o);
        return;
    }
    if (o.tval == TV_BOOK) {
        // A custom book whose first spell field is empty is left to the server. For the others,
        // the entry is passed as a negative number, entry 0 as -1 and entry 4 as -5, which keeps
        // it apart from item slots counted from 0.
        if (o.sval >= SV_CUSTOM_BOOK_FIRST && o.sval <= SV_CUSTOM_BOOK_LAST && o.xtra1 == 0)
            Send_store_examine(*entry);
        else browse_book_spells(-*entry - 1, o.sval, o.pval);
        return;
    }
    Send_store_examine(*entry);
}

void sell() {
    const bool home = store_is_home(store_number);
    const bool donation = store_number == STORE_DONATION;
    // Without this, a filter left from an earlier choice could hide items here.
    clear_item_filter();
    int item = NO_ITEM;
    if (!c_get_item(item,
                    home       ? "Drop what? "
                    : donation ? "Donate what? "
                               : "Sell what? ",
                    MODE_OWN_ITEMS))
        return;
    const object_type* o = item_at(item);
    const std::string* name = item_name_at(item);
    // The slot is looked up only after the prompt, and it may hold no item by then.
    if (!o || !name) return;
    std::int32_t amount = 1;
    if (o->number > 1) {
        // Such ammunition goes as a whole stack, with no question about the number.
        if (whole_ammo_goes(*o)) amount = o->number;
        else {
            quantity_input_mode = true;
            amount = prompt_quantity("How many ('a' or spacebar for all)? ", o->number);
        }
        if (amount == 0) return;
    }
    // Only a donation asks for confirmation; the wording tells a whole stack from a part of it.
    if (donation &&
        !get_check2(amount >= o->number ? format_str("Really donate %s?", *name)
                                        : format_str("Really donate %d of your %s?", amount, *name),
                    false))
        return;
    Send_store_sell(item, amount);
}

// Collects what the action's flags call for, in a fixed order, and sends it all in one command.
// Backing out of any step sends nothing.
void server_command(const StoreAction& action) {
    int item = 0;
    std::int32_t gold = 0;
    if (action.action_flags & ACTION_STORE_ITEM) {
        const std::optional<int> entry = ask_store_item("Which item? ");
        if (!entry) return;
        item = *entry;
    }
    if (action.action_flags & ACTION_PACK_ITEM) {
        // The filter is cleared before the hooks below are set; the other way round could lose
        // them.
        clear_item_filter();
        int mode = MODE_OWN_ITEMS;
        if (action.action_flags & ACTION_BY_NAME) {
            mode |= USE_NAME;
            item_name_hook = get_item_by_name;
            item_tester_hook = item_tester_ident_clear4;
            item_name_prompt = "Which item? ";
        }
        int chosen = NO_ITEM;
        if (!c_get_item(chosen, "Which item? ", mode)) return;
        // If an action asks for both a stock entry and a carried item, the carried one replaces
        // the entry.
        item = chosen;
    }
    if (action.action_flags & ACTION_GOLD) {
        quantity_input_mode = true;
        gold = prompt_quantity("How much gold ('a' or spacebar for all)? ", -1);
        if (gold == 0) return;
    }
    // What no flag asked for goes out as 0, both for the item and for the gold.
    Send_store_command(action.action_id, item, 0, 0, gold);
}

std::string price_text(int i) {
    const std::int32_t price = store_prices[i];
    if (price == PRICE_SOLD_OUT) return "\377DSOLD OUT\377s";
    std::string open, close;
    if (store_price_level < PRICE_LEVEL_PLAIN) open = "\377g", close = "\377s";
    else if (store_price_level > PRICE_LEVEL_PLAIN) open = "\377r", close = "\377s";
    std::string text;
    // Division drops the rest, so prices are rounded down: 12345678 reads "12M", 9999999 reads
    // "9999k", and 9999 is still written in full.
    if (price > 9999999) text = format_str("%s%dM Au%s", open, price / 1000000, close);
    else if (price >= 10000) text = format_str("%s%dk Au%s", open, price / 1000, close);
    else text = format_str("%s%d Au%s", open, price, close);
    if (text.size() > PRICE_TEXT_MAX) text.resize(PRICE_TEXT_MAX);
    return text;
}

std::string spell_name(int index) {
    return string_exec_lua(format_str("return(__tmp_spells[%d].name2)", index));
}

// Joins the spell names with commas. Custom books name their spells themselves; for other books
// the Lua functions give the number and the index of each.
std::string spell_list(const object_type& o) {
    std::string list;
    auto add = [&](int index) { list += spell_name(index) + ","; };
    if (o.sval == SV_NO_SPELL_LIST) return {};
    if (o.sval >= SV_CUSTOM_BOOK_FIRST && o.sval <= SV_CUSTOM_BOOK_LAST) {
        for (int x :
             {o.xtra1, o.xtra2, o.xtra3, o.xtra4, o.xtra5, o.xtra6, o.xtra7, o.xtra8, o.xtra9})
            if (x != 0) add(x - 1);
    } else {
        const int m = exec_lua(format_str("return book_spells_num2(%d, %d)", -1, o.sval));
        for (int j = 0; j < m; ++j) {
            const int s =
                exec_lua(format_str("return spell_x2(%d, %d, %d, %d)", -1, o.sval, -1, j));
            // A position without a spell comes back as -1 and is left out.
            if (s != -1) add(s);
        }
    }
    // Drops the comma after the last name; pop_back on an empty string would be undefined.
    if (!list.empty()) list.pop_back();
    return list;
}

} // namespace

// The character in action_flow picks the handler, and whatever has no handler here goes to the
// server as a command. The quick flag matters to purchases only.
void store_do_action(int slot, bool quick) {
    if (slot < 0 || slot >= STORE_ACTIONS) return;
    const StoreAction& action = store_actions[slot];
    switch (action.action_flow) {
    case ',': purchase(quick); return;
    case '-': examine(); return;
    case '+': sell(); return;
    default: server_command(action); return;
    }
}

std::string format_store_chat_prefix() {
    std::string prefix =
        format_str("\377s(%d,%d) \377%c%c\377s:", player_ptr->wpos.wx, player_ptr->wpos.wy,
                   colour_attr_to_letter(store_attr), static_cast<char>(store_symbol));
    // Two-digit coordinates, as in (32,32), fill the 16 bytes exactly with the colour codes;
    // anything longer loses its end.
    if (prefix.size() > PREFIX_MAX) prefix.resize(PREFIX_MAX);
    return prefix;
}

// A home entry gives only its name, and one with a negative price other than the sold-out value
// gives no price. Books show their spell list in place of the extra text.
std::string format_store_item_for_chat(int i) {
    if (i < 0 || i >= STORE_STOCK_MAX) return {};
    const std::string& name = store_item_name[i];
    const std::string& extra = store_item_text[i];
    const std::int32_t price = store_prices[i];
    std::string out;
    if (store_is_home(store_number)) out = format_str(" %s", name);
    else if (price < 0 && price != PRICE_SOLD_OUT)
        out = extra.empty() ? format_str(" %s", name) : format_str(" %s (%s)", name, extra);
    else {
        const std::string p = price_text(i);
        const object_type& o = store_stock[i];
        const std::string tail = o.tval == TV_BOOK ? spell_list(o) : extra;
        out = tail.empty() ? format_str("%s (%s)", name, p)
                           : format_str("%s (%s) (%s)", name, p, tail);
    }
    if (out.size() > CHAT_LINE_MAX) out.resize(CHAT_LINE_MAX);
    return out;
}

void store_chat_paste() {
    const std::optional<int> entry = ask_store_item("Which item? ");
    if (!entry) return;
    std::string line =
        format_str("%s %s", format_store_chat_prefix(), format_store_item_for_chat(*entry));
    // Cut again, because the parts together can reach 16 + 1 + 254 = 271 bytes.
    if (line.size() > CHAT_LINE_MAX) line.resize(CHAT_LINE_MAX);
    send_chat_message(line);
}
