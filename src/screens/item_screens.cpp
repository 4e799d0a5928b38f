/*
 * Runs the lists of the pack, the worn items and a container's contents over the saved map. A loop
 * draws its list, reads one key, then pastes a name to chat, runs an item command or leaves. The
 * shared inven_screen_depth says whether an inventory or container screen is open: cmd_browse()
 * closes the screen and zeroes it before opening a book or container, then builds the inventory
 * anew, and inventory_key() reads it to learn what happened. On leaving, the map is restored
 * before queued network data is processed.
 */
#include "screens/item_screens.h"

#include "common/format.h"
#include "common/keys.h"
#include "common/term.h"
#include "net/connection.h"
#include "net/send.h"
#include "screens/chat_line.h"
#include "screens/spell_menus.h"
#include "state/audio.h"
#include "state/item_filter.h"
#include "state/item_kinds.h"
#include "state/items.h"
#include "state/message_log.h"
#include "ui/item_choice.h"
#include "ui/item_commands.h"
#include "ui/item_lists.h"
#include "ui/key_reader.h"
#include "ui/messages.h"
#include "ui/prompts.h"
#include "ui/screenshot.h"

#include <algorithm>
#include <optional>
#include <string>

namespace {

constexpr std::size_t CHAT_PASTE_MAX = 255;

/// Sends the slot's name as chat; a first ':' is doubled so that it names no one.
void paste_to_chat(const std::string& name) {
    // The prefix holds no ':', so the search can only hit the name; "Ring: old" goes out as
    // "Ring:: old".
    std::string text = "\377s" + name;
    if (const std::size_t colon = text.find(':'); colon != std::string::npos)
        text.insert(colon, 1, ':');
    // Cut last, since the prefix and the extra ':' count towards the limit too: a name of 254
    // bytes grows to 256 with the prefix alone and loses its last byte.
    if (text.size() > CHAT_PASTE_MAX) text.resize(CHAT_PASTE_MAX);
    send_chat_message(text);
}

// The filter and the name hook are shared with other questions, so they are set up anew each time;
// a filter left by an earlier question must not narrow this one. A failed choice comes back as
// nullopt, and the callers then send nothing.
std::optional<int> ask(std::string_view prompt, int mode) {
    clear_item_filter();
    item_name_hook = get_item_by_name;
    item_name_prompt = "Item name? ";
    int item = NO_ITEM;
    if (c_get_item(item, prompt, mode)) return item;
    return std::nullopt;
}

void screenshot() {
    save_screenshot_xhtml("screenshot????", 0);
}

// Serves the exits of cmd_inven() where the list is still up. The depth is zeroed and the screen
// restored before Net_process_queued(), so queued packets meet a closed screen.
void close_inventory_screen() {
    prompt_active = false;
    save_mirror_col = NO_MIRROR;
    save_mirror_row = NO_MIRROR;
    inven_screen_depth = 0;
    Term_restore_screen();
    clear_topline();
    Net_process_queued();
}

void play_inventory_sound() {
    constexpr int SOUND_TYPE_CLIENT = 1, FULL_VOLUME = 100;
    audio_play_sound(special_sound_ids[SOUND_INVENTORY], SOUND_TYPE_CLIENT, FULL_VOLUME, 0, 0, 0);
}

bool carries_container() {
    for (int s = 0; s < INVEN_PACK; ++s)
        if (inventory[s].tval == TV_CONTAINER) return true;
    return false;
}

/// Whether the key keeps the inventory screen open.
bool inventory_key(Key key) {
    switch (key) {
    // cmd_browse() takes the inventory down first and puts it back only after it has dealt with a
    // book or container. A cancelled choice or an unsuitable item leaves the depth at 0, and the
    // answer is false.
    case 'b': cmd_browse(-1); return inven_screen_depth != 0;
    case 'd': cmd_drop(USE_INVEN); return true;
    case 'k':
    case ctrl('D'): cmd_destroy(USE_INVEN); return true;
    case 's':
        if (!carries_container()) message_add("You don't carry any containers.");
        else if (const auto item = ask("Stow what? ", USE_INVEN | USE_NAME)) Send_stow(*item);
        return true;
    case 'x':
        if (const auto item = ask("Examine which item? ", USE_INVEN | USE_NAME))
            Send_observe(*item);
        return true;
    case '{': cmd_inscribe(USE_INVEN); return true;
    case '}':
        if (const auto item = ask("Uninscribe what? ", USE_INVEN | USE_NAME))
            Send_uninscribe(*item);
        return true;
    case ':': cmd_message(); return true;
    default: return false;
    }
}

} // namespace

void cmd_inven() {
    Term_save_screen();
    // Read after Term_save_screen(), so that this screen's own save is included; the rest of the
    // code takes a nonzero value to mean an open screen.
    inven_screen_depth = screen_save_depth;
    play_inventory_sound();
    item_list_col = ITEM_LIST_START_COL;
    show_inven();
    for (;;) {
        prompt_active = true;
        show_inven_header();
        const Key key = read_key();
        // Capitals name slots: 'A' is slot 0, 'C' slot 2 and 'W' slot 22. The key closes the
        // screen even when the slot is empty and nothing is pasted.
        if (key >= 'A' && key <= 'W') {
            const int slot = key - 'A';
            if (inventory[slot].tval != 0) paste_to_chat(inventory_name[slot]);
            break;
        }
        if (key == ctrl('T')) {
            screenshot();
            break;
        }
        // Browsing a book leaves the screen itself; it is not closed a second time.
        if (!inventory_key(key)) {
            if (inven_screen_depth == 0) {
                prompt_active = false;
                return;
            }
            break;
        }
        // The key asked to keep the screen, but the depth was zeroed while it was handled, so
        // there is no list left to draw again and nothing to restore.
        if (inven_screen_depth == 0) {
            prompt_active = false;
            return;
        }
    }
    close_inventory_screen();
}

void cmd_equip() {
    Term_save_screen();
    item_list_col = ITEM_LIST_START_COL;
    equip_screen_depth = screen_save_depth;
    show_equip();
    for (bool open = true; open;) {
        const Key key = read_key();
        if (key >= 'A' && key <= 'N') {
            // Worn items start at INVEN_WIELD, so 'A' is that slot and 'C' is INVEN_WIELD + 2.
            const int slot = INVEN_WIELD + key - 'A';
            if (inventory[slot].tval != 0) paste_to_chat(inventory_name[slot]);
            break;
        }
        switch (key) {
        case 'x':
            if (const auto item = ask("Examine which item? ", USE_EQUIP | USE_NAME))
                Send_observe(*item);
            break;
        case '}':
            if (const auto item = ask("Uninscribe what? ", USE_EQUIP | USE_NAME))
                Send_uninscribe(*item);
            break;
        case 't': cmd_take_off(); break;
        case '{': cmd_inscribe(USE_EQUIP); break;
        case ':': cmd_message(); break;
        case ctrl('T'):
            screenshot();
            open = false;
            break;
        default: open = false; break;
        }
        // A command can leave its prompt over the list or change what is worn, so the list is
        // drawn again before the next key.
        if (open) show_equip();
    }
    equip_screen_depth = 0;
    save_mirror_row = NO_MIRROR;
    save_mirror_col = NO_MIRROR;
    Term_restore_screen();
    Net_process_queued();
}

void container_screen(int bag) {
    if (bag < 0 || bag >= MAX_CONTAINERS) return;
    // pval serves as the number of slots, and the clamp keeps it a valid bound for
    // subinventory[bag]. With 8 slots the pasting keys are 'A' to 'H'; with 0 there are none.
    const int size = std::clamp<int>(inventory[bag].pval, 0, CONTAINER_SLOTS);
    Term_save_screen();
    inven_screen_depth = screen_save_depth;
    play_inventory_sound();
    item_list_col = ITEM_LIST_START_COL;
    // Shared state that holds only while this screen is open. The code after the loop sets it
    // back, which is why the loop leaves by break and not by return.
    subinventory_open = bag;
    subinventory_size = size;
    container_activation_item = NO_ITEM;
    for (;;) {
        prompt_active = true;
        show_container(bag);
        const Key key = read_key();
        // Only ESC and the pasting capitals close this screen. Other keys, the screenshot
        // included, lead to another draw, whereas an unknown key closes the inventory.
        if (key == ESCAPE) break;
        if (key >= 'A' && key < 'A' + size) {
            const int slot = key - 'A';
            if (subinventory[bag][slot].tval != 0) paste_to_chat(subinventory_name[bag][slot]);
            break;
        }
        switch (key) {
        case 'a':
            if (inventory[bag].sval == 0) cmd_activate();
            break;
        case 'd': cmd_drop(USE_INVEN); break;
        case 'k':
        case ctrl('D'): cmd_destroy(USE_INVEN); break;
        case 's':
            if (const auto item = ask("Unstow what? ", USE_SUBINVEN | USE_NAME)) Send_unstow(*item);
            break;
        case 'x':
            if (const auto item = ask("Examine which item? ", USE_INVEN | USE_NAME))
                Send_observe(*item);
            break;
        case '{': cmd_inscribe(USE_INVEN); break;
        case '}':
            if (const auto item = ask("Uninscribe what? ", USE_INVEN | USE_NAME))
                Send_uninscribe(*item);
            break;
        case ':': cmd_message(); break;
        case ctrl('T'): screenshot(); break;
        default: break;
        }
    }
    subinventory_open = MAIN_PACK;
    save_mirror_row = NO_MIRROR;
    save_mirror_col = NO_MIRROR;
    container_activation_item = NO_ITEM;
    inven_screen_depth = 0;
    Term_restore_screen();
    prompt_active = false;
    clear_topline_force();
    Net_process_queued();
}

void cmd_browse(int item) {
    // Remembered before the depth is zeroed, since it decides at the end whether the inventory has
    // to be put back.
    const bool closed_screen = inven_screen_depth != 0;
    if (closed_screen) {
        save_mirror_row = NO_MIRROR;
        save_mirror_col = NO_MIRROR;
        inven_screen_depth = 0;
        Term_restore_screen();
        Net_process_queued();
    }
    if (item == -1) {
        clear_item_filter();
        // Set after clear_item_filter(). ask() does not serve here, because it would put the
        // question without this filter.
        item_tester_hook = item_tester_browsable;
        item_name_hook = get_item_by_name;
        item_name_prompt = "Book/container name? ";
        if (!c_get_item(item, "Browse which book/container? ",
                        USE_EQUIP | USE_INVEN | USE_NAME | USE_QUIET)) {
            // After a failure item still carries the reason: ITEM_NOTHING_ELIGIBLE gets a message,
            // a plain cancel returns silently.
            if (item == ITEM_NOTHING_ELIGIBLE)
                c_msg_print("You have no books that you can read, nor containers to peruse.");
            return;
        }
    }
    const object_type* o = item_at(item);
    if (!o) return;
    // A container that itself lies in a container is not opened and ends in the message below.
    if (o->tval == TV_CONTAINER && !is_in_container(item)) container_screen(item);
    else if (o->tval == TV_BOOK) browse_book_spells(item, o->sval, o->pval);
    else {
        c_msg_print("That is not a book to browse, nor a container to peruse.");
        return;
    }
    // The depth is 0 by now, so the inventory is saved and drawn as if freshly opened, and a
    // waiting cmd_inven() loop goes on with the new depth.
    if (closed_screen) {
        clear_topline();
        Term_save_screen();
        inven_screen_depth = screen_save_depth;
        item_list_col = ITEM_LIST_START_COL;
        show_inven();
    }
}
