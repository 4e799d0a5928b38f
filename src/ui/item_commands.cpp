/*
 * Turns a key command on an item into one question, perhaps a count, direction or confirmation,
 * and then a packet to the server. Most commands clear the shared item filter, let choose() run
 * the question, look the item up by its number and call one Send_ function; an escape at a
 * question ends the command with nothing sent. The filter, the name hook and item_try_confirmed
 * are globals, so they must be set before, or read soon after, the question they belong to.
 * Targeting is a key loop that sends a packet at each step, and preference loading feeds a file's
 * lines to process_prf_line.
 */
#include "ui/item_commands.h"

#include "common/format.h"
#include "common/keys.h"
#include "common/text.h"
#include "net/send.h"
#include "platform/files.h"
#include "platform/system.h"
#include "state/item_filter.h"
#include "state/item_kinds.h"
#include "state/items.h"
#include "state/message_log.h"
#include "state/options.h"
#include "state/server.h"
#include "ui/auto_pickup.h"
#include "ui/item_choice.h"
#include "ui/key_reader.h"
#include "ui/macros.h"
#include "ui/messages.h"
#include "ui/pref_file.h"
#include "ui/prompts.h"

#include <cstdint>
#include <cstdio>
#include <new>
#include <optional>
#include <string>

namespace {

// A server must be newer than this before cmd_take_off offers to take off part of a stack.
constexpr version_type TAKE_OFF_AMOUNT_AFTER{4, 4, 7, 0};
constexpr int SLOT_WEAPON = INVEN_WIELD, SLOT_SECONDARY = INVEN_WIELD + 1;
constexpr int SLOT_QUIVER_A = INVEN_WIELD + 3, SLOT_QUIVER_B = INVEN_WIELD + 4;
constexpr int TV_DUAL_WIELDED = 45;
constexpr std::size_t INSCRIPTION_MAX = 59, PREF_PATH_MAX = 1023;
constexpr const char* HOW_MANY = "How many ('a' or spacebar for all)? ";

bool is_weapon_tval(int tval) {
    for (int t : {15, 19, 21, 22, 23, 24})
        if (t == tval) return true;
    return false;
}

/// The item chosen, or none; the name hook asks for a name with this prompt.
std::optional<int> choose(std::string_view prompt, int mode,
                          const char* name_prompt = "Item name? ", const char* none = nullptr) {
    // The hook and its prompt are globals, so they are set afresh for each question; otherwise
    // "Rod name? " from cmd_zap_rod would still stand in the next command.
    item_name_hook = get_item_by_name;
    item_name_prompt = name_prompt;
    int item = NO_ITEM;
    if (c_get_item(item, prompt, mode)) return item;
    // The text is printed only when nothing could be offered, not when the player backs out.
    if (item == ITEM_NOTHING_ELIGIBLE && none) c_msg_print(none);
    // A switch comes back from c_get_item as a failure, but is passed on as a value so that
    // inscribe_with_switch can tell it from a cancel.
    if (item == ITEM_SWITCHED) return ITEM_SWITCHED;
    return std::nullopt;
}

// A number with no item behind it gives a shared default object, so callers need no null test. The
// result is a reference into the item state, not a copy.
const object_type& object_of(int item) {
    static const object_type nothing{};
    const object_type* o = item_at(item);
    return o ? *o : nothing;
}

std::string name_of(int item) {
    const std::string* n = item_name_at(item);
    return n ? *n : std::string();
}

std::int32_t ask_how_many(int max) {
    quantity_input_mode = true;
    return prompt_quantity(HOW_MANY, max);
}

/// Uses the direction the item needs: asks for one when it takes one.
void with_item_direction(int item, bool from_container, int (*plain)(int), int (*aimed)(int, int)) {
    // A container item's number is not an index into inventory, so it has to be looked up through
    // object_of.
    const object_type& o =
        from_container || is_in_container(item) ? object_of(item) : inventory[item];
    if (!o.uses_dir) {
        plain(item);
        return;
    }
    int dir = 0;
    // Cancelling the direction sends nothing, so the item is not used.
    if (prompt_direction(dir)) aimed(item, dir);
}

} // namespace

// Reads item_try_confirmed, which the item question sets, so call it after choose() and before
// another question is asked.
bool whole_ammo_goes(const object_type& o) {
    bool ammo = false;
    for (int t : {3, 5, 11, 16, 17, 18, 48}) ammo = ammo || o.tval == t;
    return ammo && whole_ammo_stack && !item_try_confirmed;
}

void cmd_drop(int mode) {
    // The filter is shared state: cmd_zap_rod narrows it to rods and does not reset it itself, so
    // each item question starts by clearing it.
    clear_item_filter();
    const std::optional<int> item = choose("Drop what? ", mode | USE_NAME);
    if (!item || *item < 0) return;
    const object_type& o = object_of(*item);
    int amount = 1;
    if (o.number > 1) {
        // Ammunition skips the count only from the pack, its overflow slot or a container. For a
        // worn stack the count is still asked, unlike in cmd_destroy.
        const bool pack_or_bag = *item <= INVEN_PACK || is_in_container(*item);
        if (whole_ammo_goes(o) && pack_or_bag) amount = o.number;
        else amount = ask_how_many(o.number);
    }
    Send_drop(*item, amount);
}

void cmd_destroy(int mode) {
    clear_item_filter();
    const std::optional<int> item = choose("Destroy what? ", mode | USE_NAME);
    if (!item || *item < 0) return;
    const object_type& o = object_of(*item);
    int amount = 1;
    if (o.number > 1) {
        amount = whole_ammo_goes(o) ? o.number : ask_how_many(o.number);
        // A count of 0 ends the command before the confirmation.
        if (amount == 0) return;
    }
    if (!no_verify_destroy) {
        const std::string name = name_of(*item);
        // The count is named only for part of a stack: 5 of 20 asks "Really destroy 5 of your
        // ...", while all 20 asks "Really destroy ...".
        const std::string question =
            amount >= o.number ? format_str("Really destroy %s?", name)
                               : format_str("Really destroy %d of your %s?", amount, name);
        if (!get_check2(question, false)) return;
    }
    Send_destroy(*item, amount);
}

void cmd_observe(int mode) {
    clear_item_filter();
    if (const std::optional<int> item = choose("Examine which item? ", mode | USE_NAME);
        item && *item >= 0)
        Send_observe(*item);
}

void cmd_uninscribe(int mode) {
    clear_item_filter();
    if (const std::optional<int> item = choose("Uninscribe what? ", mode | USE_NAME);
        item && *item >= 0)
        Send_uninscribe(*item);
}

namespace {

void inscribe_with_switch(int mode) {
    clear_item_filter();
    std::optional<int> item = choose("Inscribe what? ", mode | USE_NAME | USE_SWITCH);
    if (!item) return;
    std::string text;
    if (*item == ITEM_SWITCHED) {
        // The inscription first, then the item.
        if (!prompt_string("Inscription: ", text, INSCRIPTION_MAX)) return;
        // The second question covers both pack and equipment whatever mode the caller gave, and
        // omits USE_SWITCH so that the order cannot be switched again.
        clear_item_filter();
        item = choose("Inscribe what? ", USE_EQUIP | USE_INVEN | USE_NAME);
        if (!item || *item < 0) return;
    } else if (!prompt_string("Inscription: ", text, INSCRIPTION_MAX)) return;
    Send_inscribe(*item, text);
}

} // namespace

void cmd_inscribe(int mode) {
    inscribe_with_switch(mode);
}

void cmd_inscribe_any() {
    inscribe_with_switch(USE_EQUIP | USE_INVEN);
}

void cmd_wield() {
    clear_item_filter();
    if (const std::optional<int> item = choose("Wear/Wield which item? ", USE_INVEN | USE_NAME);
        item && *item >= 0)
        Send_wield(*item);
}

// Asks the same question as cmd_wield; only the packet differs, and with it the slot the server is
// asked to fill.
void cmd_wield_secondary() {
    clear_item_filter();
    if (const std::optional<int> item = choose("Wear/Wield which item? ", USE_INVEN | USE_NAME);
        item && *item >= 0)
        Send_wield2(*item);
}

void cmd_take_off() {
    clear_item_filter();
    const std::optional<int> item = choose("Takeoff which item? ", USE_EQUIP | USE_NAME);
    if (!item || *item < 0) return;
    const object_type& o = object_of(*item);
    // The count is asked only for a stack chosen by its upper-case letter on a new enough server.
    // In other cases the packet carries no amount.
    if (o.number > 1 && item_try_confirmed && server_newer_than(TAKE_OFF_AMOUNT_AFTER)) {
        if (const std::int32_t amount = ask_how_many(o.number)) Send_take_off_amount(*item, amount);
        return;
    }
    Send_take_off(*item);
}

namespace {

/// The "@x" tag of a name: "@x" and the character after it, else '@' and a digit, else empty.
std::string swap_tag(std::string_view name, bool digit_too) {
    // "@x" wins even if "@" and a digit come earlier: "{@1 @x5}" gives "@x5". A name that ends in
    // "@x" gives just those two characters.
    if (const std::size_t at = name.find("@x"); at != std::string_view::npos)
        return std::string(name.substr(at, 3));
    if (!digit_too) return {};
    // Only the first '@' is looked at: "{@3}" gives "@3", but "{@w @3}" gives nothing.
    const std::size_t at = name.find('@');
    if (at != std::string_view::npos && at + 1 < name.size() && name[at + 1] >= '0' &&
        name[at + 1] <= '9')
        return std::string(name.substr(at, 2));
    return {};
}

// The empty test matters, because find() with an empty string succeeds at position 0 and an
// untagged item would match every slot.
bool holds(int slot, std::string_view tag) {
    return !tag.empty() && inventory_name[slot].find(tag) != std::string::npos;
}

} // namespace

void cmd_swap_item() {
    clear_item_filter();
    const std::optional<int> item = choose("Swap which item? ", USE_EQUIP | USE_INVEN | USE_NAME |
                                                                    USE_PACK_FIRST | USE_NOT_WORN);
    if (!item || *item < 0) return;
    const int i = *item;
    // A pack item is to be worn. The rest of this branch decides between the first and the second
    // slot of a pair.
    if (i < INVEN_PACK) {
        const int tval = inventory[i].tval;
        int first = -1, second = -1;
        // A pair counts only when its second slot is already filled with a fitting kind; otherwise
        // there is nothing to match tags with, and a plain wield is sent.
        if (is_weapon_tval(tval) && is_weapon_tval(inventory[SLOT_SECONDARY].tval)) {
            first = SLOT_WEAPON;
            second = SLOT_SECONDARY;
        } else if (tval == TV_DUAL_WIELDED && inventory[SLOT_QUIVER_B].tval == TV_DUAL_WIELDED) {
            first = SLOT_QUIVER_A;
            second = SLOT_QUIVER_B;
        }
        if (first < 0) {
            Send_wield(i);
            return;
        }
        const std::string tag = swap_tag(inventory_name[i], true);
        // The item goes to the second slot only if its tag is found there and not in the first.
        // With "@x1" in both slots, or in neither, it is wielded normally.
        if (!tag.empty() && holds(second, tag) && !holds(first, tag)) Send_wield2(i);
        else Send_wield(i);
        return;
    }
    // For the worn main weapon only an "@x" tag counts, not "@" and a digit. If the secondary
    // weapon bears the same tag the two change places; otherwise the main weapon comes off.
    if (i == SLOT_WEAPON && inventory[SLOT_SECONDARY].tval != 0) {
        const std::string tag = swap_tag(inventory_name[SLOT_WEAPON], false);
        if (!tag.empty()) {
            if (holds(SLOT_SECONDARY, tag)) Send_swap_alt();
            else Send_take_off(SLOT_WEAPON);
            return;
        }
    }
    Send_take_off(i);
}

void cmd_zap_rod() {
    clear_item_filter();
    // Must follow clear_item_filter, which would undo it.
    item_tester_tval = TV_ROD;
    const std::optional<int> item =
        choose("Zap which rod? ",
               USE_EQUIP | USE_INVEN | USE_NAME | USE_CHARGED | USE_QUIET | USE_SUBINVEN,
               "Rod name? ", "You don't have any rods.");
    if (!item || *item < 0) return;
    with_item_direction(*item, subinventory_open != MAIN_PACK, Send_zap, Send_zap_dir);
}

void cmd_activate() {
    clear_item_filter();
    const bool container_open = subinventory_open != MAIN_PACK;
    // Containers are added to the search only while none is open.
    const int mode = container_open ? USE_EQUIP | USE_INVEN | USE_NAME
                                    : USE_EQUIP | USE_INVEN | USE_NAME | USE_SUBINVEN;
    const std::optional<int> item = choose("Activate what? ", mode, "Activatable item name? ");
    if (!item || *item < 0) return;
    const int i = *item;
    const object_type& o = container_open || is_in_container(i) ? object_of(i) : inventory[i];
    if (!o.uses_dir) {
        Send_activate(i);
        if (container_open || is_in_container(i)) container_activation_item = i;
        return;
    }
    int dir = 0;
    if (prompt_direction(dir)) Send_activate_dir(i, dir);
}

void cmd_target() {
    choose_target();
}

void cmd_raw_key(int key) {
    Send_raw_key(key);
}

bool choose_target() {
    constexpr int TARGET_FRIEND = 128, TARGET_SELECT = 5, TARGET_FRIEND_SELECT = 133;
    // Opens targeting on the server; the loop below then sends one packet for each step the player
    // takes.
    Send_target(0);
    bool friends = false;
    for (;;) {
        const Key key = read_key();
        // A zero is no key, so it must not reach the default case, which would end targeting.
        if (key == 0) continue;
        switch (key) {
        case 'p':
            Send_target(TARGET_FRIEND);
            // Each 'p' flips the mode for later steps: direction 4 is sent as 132 (4 + 128) when
            // friends is set and as 4 when not.
            friends = !friends;
            continue;
        case ESCAPE:
        case 'q': clear_topline(); return false;
        case '5':
        case 't':
            Send_target(friends ? TARGET_FRIEND_SELECT : TARGET_SELECT);
            if (!taciturn_messages) prt("Target selected.", 0, 0);
            return true;
        default: break;
        }
        // The mask keeps the index within 0 to 127. A key without a direction ends targeting just
        // as Escape does.
        const int dir = keymap_dir[key & 0x7F];
        if (dir == 0) {
            clear_topline();
            return false;
        }
        Send_target(dir + (friends ? TARGET_FRIEND : 0));
    }
}

void cmd_load_pref() {
    std::string path;
    if (!prompt_string("Load pref: ", path, PREF_PATH_MAX)) return;
    std::optional<std::vector<std::string>> lines;
    // Running out of memory while reading is reported and ends only this command, not the program.
    try {
        lines = platform::read_lines(path);
    } catch (const std::bad_alloc&) {
        platform::write_printable(
            stdout, format_str("Grave error: Couldn't allocate memory when parsing '%s'.\n", path));
        message_add(format_str(
            "\377y!!! GRAVE ERROR: Couldn't allocate memory when parsing file '%s' !!!\n", path));
        return;
    }
    if (!lines) {
        message_add(format_str("\377yCould not open file %s", path));
        return;
    }
    // A line that fails is reported and the remaining lines are still processed.
    for (const std::string& line : *lines)
        if (process_prf_line(line) != 0)
            message_add(format_str("\377yError in '%s' parsing '%s'.\n", line, path));
    message_add(format_str("Loaded file %s", path));
}
