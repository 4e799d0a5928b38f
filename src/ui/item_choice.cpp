/*
 * Asks the player for an item: c_get_item runs the prompt, and get_item_by_name finds an item by
 * part of its name. c_get_item turns the mode bits into a Question, finds the slots that pass the
 * filter, then draws, reads a key and lets act_on_key answer with a Step until the question ends.
 * Letters, tag digits, the marked slot and names have their own lookups, which share
 * item_passes_tester as their filter. The filter and subinventory_open are shared state to be set
 * beforehand; an open container changes what a slot number means. Each way out of c_get_item
 * clears the filter.
 */
#include "ui/item_choice.h"
#include "ui/item_lists.h"

#include "common/format.h"
#include "common/keys.h"
#include "common/scope.h"
#include "common/term.h"
#include "common/text.h"
#include "common/upcalls.h"
#include "net/connection.h"
#include "state/item_kinds.h"
#include "state/options.h"
#include "state/player.h"
#include "state/windows.h"
#include "ui/key_reader.h"
#include "ui/messages.h"
#include "ui/prompts.h"
#include "ui/screenshot.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr int TV_EMPTY = 0, TV_KEEP_OUT = 100;
// Containers of these kinds hold nothing of the player's.
constexpr int SV_NOT_A_BAG_FIRST = 101, SV_NOT_A_BAG_LAST = 107;
constexpr int LAST_PACK_SLOT = INVEN_PACK - 1;
constexpr int LAST_EQUIP_SLOT = INVEN_TOTAL - 1;
constexpr int SPELL_LEVEL_MAX = 99;
constexpr std::size_t ITEM_NAME_ENTRY_MAX = 79;

// Counts INVEN_PACK itself as pack, one slot beyond LAST_PACK_SLOT.
constexpr bool is_pack_slot(int slot) {
    return slot >= 0 && slot <= INVEN_PACK;
}

/// The slot's display name, empty for a number that names none.
std::string_view display_name(int item) {
    const std::string* name = item_name_at(item);
    return name ? std::string_view(*name) : std::string_view();
}

const object_type* item_or_null(int item) {
    return item_at(item);
}

/// Lower case, but the character after each '@' keeps its case: tags are told apart by case.
std::string fold_but_tags(std::string_view text) {
    std::string out(text);
    for (std::size_t i = 0; i < out.size(); ++i) {
        // "Potion @Q1" becomes "potion @Q1", which keeps it apart from a tag "@q1".
        if (i > 0 && out[i - 1] == '@') continue;
        out[i] = to_lower(out[i]);
    }
    return out;
}

bool is_charging_or_empty(std::string_view name) {
    // "(0 charges" is left open so that it matches whatever follows the word.
    for (std::string_view mark : {"(charging)", "(#)", "(0 charges", "{empty}"})
        if (name.find(mark) != std::string_view::npos) return true;
    return false;
}

/// The character after the first '@', or 0.
char first_tag(std::string_view name) {
    const std::size_t at = name.find('@');
    return at != std::string_view::npos && at + 1 < name.size() ? name[at + 1] : 0;
}

/// The name from its first " of " on, or the whole name, folded as tags are compared.
std::string kind_part(std::string_view name) {
    // "a Ring of Speed" gives " of speed", so count and article do not matter in a comparison.
    const std::size_t of = name.find(" of ");
    return fold_but_tags(of == std::string_view::npos ? name : name.substr(of));
}

/// A worn item has the same tag and the same kind of name: the pack's twin is not the one meant.
bool worn_twin(int slot) {
    const std::string_view name = display_name(slot);
    for (int e = INVEN_WIELD; e <= LAST_EQUIP_SLOT; ++e) {
        const std::string_view worn = display_name(e);
        // Two names without a tag both give 0, which must not count as the same tag.
        if (first_tag(worn) == first_tag(name) && first_tag(name) != 0 &&
            kind_part(worn) == kind_part(name))
            return true;
    }
    return false;
}

/// With USE_CHARGED: a usable pack twin of a charging or empty item.
int charged_twin(int slot) {
    const object_type* o = item_or_null(slot);
    if (!o || !is_charging_or_empty(display_name(slot))) return slot;
    for (int other = 0; other <= INVEN_PACK; ++other) {
        const std::string_view name = display_name(other);
        if (other == slot || is_charging_or_empty(name)) continue;
        // Compares one character after the '@' only: a wand tagged "@a2" can stand in for an empty
        // one tagged "@a1". Without a usable twin the spent item itself is the answer.
        if (inventory[other].tval == o->tval && first_tag(name) == first_tag(display_name(slot)))
            return other;
    }
    return slot;
}

// What one question allows and what it has found. Each range holds the first and last selectable
// slot, or -1 when there is none; slots between them may still fail the filter. Within an open
// container the pack fields stand for the container's slots.
struct Question {
    int mode = 0;
    bool equip_allowed = false, pack_allowed = false, name_allowed = false;
    bool in_container = false;
    int pack_first = -1, pack_last = -1, equip_first = -1, equip_last = -1;
    bool containers_count = false;
    bool limit_used = false;
    bool macro_safety = false;
};

bool has(int mode, int bit) {
    return (mode & bit) != 0;
}

void refresh_item_windows(std::uint32_t bits) {
    player_ptr->window |= bits;
    upcalls.refresh_subwindows();
}

bool container_contributes(int pack_slot) {
    const object_type& bag = inventory[pack_slot];
    if (bag.tval != TV_CONTAINER ||
        (bag.sval >= SV_NOT_A_BAG_FIRST && bag.sval <= SV_NOT_A_BAG_LAST))
        return false;
    // The container's pval is its number of slots, capped at what the array holds.
    const int slots = std::min<int>(bag.pval, CONTAINER_SLOTS);
    for (int s = 0; s < slots; ++s)
        if (item_slot_selectable(container_item(pack_slot, s))) return true;
    return false;
}

void find_ranges(Question& q) {
    auto range = [](int from, int to, int& first, int& last) {
        for (int s = from; s <= to; ++s)
            if (item_slot_selectable(s)) {
                if (first < 0) first = s;
                last = s;
            }
    };
    if (q.in_container) {
        range(0, subinventory_size - 1, q.pack_first, q.pack_last);
        return;
    }
    if (q.pack_allowed) range(0, LAST_PACK_SLOT, q.pack_first, q.pack_last);
    range(INVEN_WIELD, LAST_EQUIP_SLOT, q.equip_first, q.equip_last);
    // An item inside a container has no letter on the main list, but '@' can find it by name. It
    // must keep the question open even when no pack or worn item passes.
    if (has(q.mode, USE_INVEN) || has(q.mode, USE_SUBINVEN))
        for (int s = 0; s <= LAST_PACK_SLOT; ++s)
            if (container_contributes(s)) q.containers_count = true;
}

// Builds the part of the prompt in brackets from the current list and the keys that work now. With
// pack letters a to f, both parts allowed and the list hidden, it reads "Inven: a-f, * to see, /
// for Equip, @ to name, ESC". The brief wording is used when switching is offered and an item is
// marked.
std::string prompt_pieces(const Question& q) {
    const bool brief = has(q.mode, USE_SWITCH) && marked_item != NO_ITEM;
    std::string out;
    if (!item_list_equip) {
        out = "Inven:";
        if (q.pack_first >= 0)
            out += format_str(" %c-%c,", inven_slot_letter(q.pack_first),
                              inven_slot_letter(q.pack_last));
    } else {
        out = "Equip:";
        if (q.equip_first >= 0)
            out += format_str(" %c-%c", inven_slot_letter(q.equip_first),
                              inven_slot_letter(q.equip_last));
    }
    if (!item_list_shown) out += " * to see,";
    if (!item_list_equip && q.equip_allowed) out += brief ? " / Equip," : " / for Equip,";
    if (item_list_equip && q.pack_allowed) out += brief ? " / Inven," : " / for Inven,";
    if (q.name_allowed) out += brief ? " @ name," : " @ to name,";
    if (has(q.mode, USE_LIMIT) && !q.limit_used) out += brief ? " # limit," : " # to limit,";
    if (brief) out += " - switch, + new,";
    else if (has(q.mode, USE_SWITCH)) out += " - to switch,";
    else if (marked_item != NO_ITEM) out += " + for newest,";
    out += " ESC";
    return out;
}

void draw_list() {
    if (subinventory_open != MAIN_PACK) show_container(subinventory_open);
    else if (item_list_equip) show_equip();
    else show_inven();
}

// Restores first: what the queued network data draws would otherwise be overwritten by the saved
// screen.
void hide_list() {
    Term_restore_screen();
    Net_process_queued();
}

/// Whether the item with this tag digit is the one meant; the scan goes on past passed-over ones.
bool tag_matches(std::string_view name, char digit) {
    const char command = static_cast<char>(upcalls.command_key());
    for (std::size_t at = name.find('@'); at != std::string_view::npos;
         at = name.find('@', at + 1)) {
        if (at + 1 >= name.size()) break;
        // "@1" answers to the digit under every command, "@q1" only while the command key is 'q'.
        if (name[at + 1] == digit) return true;
        if (name[at + 1] == command && at + 2 < name.size() && name[at + 2] == digit) return true;
    }
    return false;
}

// The first match wins, so this order decides between items with the same tag: worn items come
// first unless USE_PACK_FIRST is set.
std::vector<int> tag_scan_order(const Question& q) {
    std::vector<int> order;
    auto add = [&](int from, int to) {
        for (int s = from; s <= to; ++s) order.push_back(s);
    };
    if (has(q.mode, USE_PACK_FIRST)) {
        // One run covers both parts, since the worn slots are numbered after the pack.
        if (q.pack_allowed && q.equip_allowed) add(0, LAST_EQUIP_SLOT);
        else if (!q.pack_allowed) add(INVEN_WIELD, LAST_EQUIP_SLOT);
        else add(0, LAST_PACK_SLOT);
    } else if (q.equip_allowed) {
        add(INVEN_WIELD, LAST_EQUIP_SLOT);
        if (q.pack_allowed) add(0, INVEN_PACK);
    } else {
        add(0, LAST_PACK_SLOT);
    }
    return order;
}

// Finds the item that a tag digit means. With USE_NOT_WORN, a pack item whose twin is worn is
// remembered and the scan goes on; the last one remembered is used if nothing else matches. The
// first other match settles the question, even when that means no item because its part is not
// allowed.
std::optional<int> choose_by_tag(const Question& q, char digit) {
    std::optional<int> passed_over;
    for (int slot : tag_scan_order(q)) {
        const std::string_view name = display_name(slot);
        if (name.empty() || !item_passes_tester(inventory[slot]) || !tag_matches(name, digit))
            continue;
        int chosen = slot;
        if (has(q.mode, USE_CHARGED)) chosen = charged_twin(slot);
        if (has(q.mode, USE_NOT_WORN) && is_pack_slot(chosen) && worn_twin(chosen)) {
            passed_over = chosen;
            continue;
        }
        passed_over.reset();
        const bool allowed = is_pack_slot(chosen) ? q.pack_allowed : q.equip_allowed;
        if (allowed && item_slot_selectable(chosen)) return chosen;
        return std::nullopt;
    }
    if (passed_over && q.pack_allowed && item_slot_selectable(*passed_over)) return passed_over;
    return std::nullopt;
}

/// Whether the question offers the item that a name found, by the test that a letter or a digit
/// gets: the part it lies in must be allowed, and the slot must pass.
bool offered(const Question& q, int item) {
    // Numbers above the worn slots belong to items inside containers, which need one of the two
    // pack bits.
    if (q.in_container) return item >= 0 && item < subinventory_size && item_slot_selectable(item);
    const bool allowed = is_pack_slot(item)        ? q.pack_allowed
                         : item <= LAST_EQUIP_SLOT ? item >= INVEN_WIELD && q.equip_allowed
                                                   : has(q.mode, USE_INVEN | USE_SUBINVEN);
    return allowed && item_slot_selectable(item);
}

/// The number a letter chooses on the current list, or none.
std::optional<int> slot_of_letter(const Question& q, char letter) {
    const int index = letter - 'a';
    if (index < 0) return std::nullopt;
    int slot;
    if (q.in_container) {
        if (index >= subinventory_size) return std::nullopt;
        // Emptiness is tested apart from the filter, because the filter lets empty slots pass
        // while equip_screen_depth is not 0.
        if (subinventory[subinventory_open][index].tval == TV_EMPTY) return std::nullopt;
        slot = index;
    } else if (item_list_equip) {
        slot = INVEN_WIELD + index;
        if (slot > LAST_EQUIP_SLOT) return std::nullopt;
    } else {
        slot = index;
        if (slot > INVEN_PACK) return std::nullopt;
    }
    if (!q.in_container && inventory[slot].tval == TV_EMPTY) return std::nullopt;
    if (!item_slot_selectable(slot)) return std::nullopt;
    return slot;
}

// Turns a slot of the open container into the number that names it from anywhere; outside a
// container the slot is the number.
int chosen_number(const Question& q, int slot) {
    return q.in_container ? container_item(subinventory_open, slot) : slot;
}

// go_on and failed both keep the question open, but failed also beeps or flushes. The other three
// end it, and only chosen counts as success.
enum class Step { go_on, chosen, cancelled, switched, failed };

Step letter_key(const Question& q, Key key, int& item) {
    const bool upper = key >= 'A' && key <= 'Z';
    const char letter = static_cast<char>(upper ? key - 'A' + 'a' : key);
    const std::optional<int> slot = slot_of_letter(q, letter);
    if (!slot) return Step::failed;
    const int number = chosen_number(q, *slot);
    // A capital letter asks for confirmation first. Refusing cancels the whole question and does
    // not go back to the list.
    if (upper) {
        if (!get_check2(format_str("%s %s?", "Try", std::string(display_name(number))), false))
            return Step::cancelled;
        item_try_confirmed = true;
    }
    item = number;
    return Step::chosen;
}

Step act_on_key(Question& q, Key key, int& item) {
    switch (key) {
    case ESCAPE: return Step::cancelled;
    case '\n':
    case '\r': {
        const int first = item_list_equip ? q.equip_first : q.pack_first;
        const int last = item_list_equip ? q.equip_last : q.pack_last;
        // Enter chooses only when the current list has exactly one selectable slot, which shows as
        // first and last being equal.
        if (first < 0 || first != last || !item_slot_selectable(first)) return Step::failed;
        item = chosen_number(q, first);
        return Step::chosen;
    }
    case ' ':
    case '*':
    case '?':
        // item_list_shown is true exactly while one saved screen is waiting to be restored; the
        // keys here and the end of c_get_item depend on that.
        if (item_list_shown) {
            hide_list();
            item_list_shown = false;
        } else {
            Term_save_screen();
            item_list_shown = true;
        }
        return Step::go_on;
    case '/':
        if (q.in_container || !q.pack_allowed || !q.equip_allowed) return Step::failed;
        // Wipes the old list and saves the clean screen again, so the other list is not drawn over
        // leftovers.
        if (item_list_shown) {
            hide_list();
            Term_save_screen();
        }
        item_list_equip = !item_list_equip;
        return Step::go_on;
    case '-': return has(q.mode, USE_SWITCH) ? Step::switched : Step::failed;
    case '+': {
        // The marked slot is a pack slot: it is offered only where the pack is.
        if (marked_item == NO_ITEM || q.in_container || !q.pack_allowed || item_list_equip)
            return Step::failed;
        // Goes through the letter lookup, slot 2 as 'c', so that a marked slot that is now empty
        // or filtered out is refused.
        const std::optional<int> slot = slot_of_letter(q, static_cast<char>('a' + marked_item));
        if (!slot) return Step::failed;
        item = *slot;
        return Step::chosen;
    }
    case '#': {
        if (!has(q.mode, USE_LIMIT) || q.limit_used) return Step::failed;
        const int limit = prompt_quantity("Limit spell level (0 for unlimited)? ", -1);
        // A negative answer becomes 0, which means no limit.
        hack_force_spell_level = std::clamp(limit, 0, SPELL_LEVEL_MAX);
        q.limit_used = true;
        return Step::go_on;
    }
    case ctrl('T'): save_screenshot_xhtml("screenshot????", 0); return Step::go_on;
    case '@': {
        if (!q.name_allowed || !item_name_hook) return Step::failed;
        // Where the pack is asked for, a name may also find an item inside a container.
        const int mode = has(q.mode, USE_INVEN) ? q.mode | USE_SUBINVEN : q.mode;
        int found = NO_ITEM;
        // The hook fills a local variable, so an item that is not offered leaves the caller's
        // number alone.
        if (!item_name_hook(found, mode) || !offered(q, found)) return Step::failed;
        // In a container screen the name hook answers with the container's own slot.
        item = q.in_container ? chosen_number(q, found) : found;
        return Step::chosen;
    }
    default: break;
    }
    if (key >= '0' && key <= '9') {
        if (q.in_container || (!q.pack_allowed && !q.equip_allowed)) return Step::failed;
        const std::optional<int> slot = choose_by_tag(q, static_cast<char>(key));
        if (!slot) return Step::failed;
        item = *slot;
        return Step::chosen;
    }
    if ((key >= 'a' && key <= 'z') || (key >= 'A' && key <= 'Z')) return letter_key(q, key, item);
    return Step::failed;
}

// Ends a question that has nothing to offer, with a number of its own so that callers can tell it
// from a cancel. A running macro still holds the answer it meant to give; macro_skip_state says
// whether that can be a digit only or also a name.
bool nothing_eligible(const Question& q, int& item) {
    item = ITEM_NOTHING_ELIGIBLE;
    item_list_shown = false;
    prompt_active = false;
    if (macro_running) macro_skip_state = q.name_allowed ? SKIP_DIGIT_OR_NAME : SKIP_DIGIT;
    if (!has(q.mode, USE_QUIET)) c_msg_print("You do not have an eligible item.");
    if (macro_running && safe_macros) flush_now();
    Net_process_queued();
    clear_item_filter();
    refresh_item_windows(PW_INVEN);
    return false;
}

} // namespace

// The filter behind every choice. A type or weight limit of 0 is no limit, and the weight counts
// the whole stack: 3 items of weight 50 make 150 and fail a limit of 100. The hook runs last and
// does not see empty slots.
bool item_passes_tester(const object_type& o) {
    // While this is not 0 everything passes, even an empty slot.
    if (equip_screen_depth != 0) return true;
    if (o.tval == TV_EMPTY || o.tval == TV_KEEP_OUT) return false;
    if (item_tester_tval != 0 && item_tester_tval != o.tval) return false;
    if (item_tester_weight != 0 && o.weight * o.number > item_tester_weight) return false;
    return item_tester_hook ? item_tester_hook(o) : true;
}

// Reads the number by context. With a container open it is a slot of that container; otherwise it
// is a pack or worn slot, or a number that holds both container and slot.
bool item_slot_selectable(int item) {
    if (subinventory_open != MAIN_PACK) {
        if (item < 0 || item >= subinventory_size || item >= CONTAINER_SLOTS) return false;
        return item_passes_tester(subinventory[subinventory_open][item]);
    }
    if (item >= 0 && item < INVEN_TOTAL) return item_passes_tester(inventory[item]);
    if (!is_in_container(item)) return false;
    const int bag = container_of(item);
    if (bag < 0 || bag > LAST_PACK_SLOT) return false;
    // A slot beyond the container's own size is refused even though the array has room for it.
    if (slot_of(item) >= std::min<int>(inventory[bag].pval, CONTAINER_SLOTS)) return false;
    const object_type* o = item_at(item);
    return o && item_passes_tester(*o);
}

// Answers true only when an item was chosen. Otherwise item is ITEM_SWITCHED after '-',
// ITEM_NOTHING_ELIGIBLE when nothing passed the filter, and NO_ITEM after a cancel or when the
// mode names no part to choose from.
bool c_get_item(int& item, std::string_view prompt, int mode) {
    prompt_active = true;
    item_try_confirmed = false;
    item = NO_ITEM;

    Question q;
    q.mode = mode;
    q.in_container = subinventory_open != MAIN_PACK;
    q.name_allowed = has(mode, USE_INVEN) || has(mode, USE_SUBINVEN) || has(mode, USE_NAME);
    if (!q.in_container && !has(mode, USE_EQUIP) && !has(mode, USE_INVEN) &&
        !has(mode, USE_SUBINVEN)) {
        prompt_active = false;
        clear_item_filter();
        if (macro_running && safe_macros) flush_now();
        return false;
    }
    q.pack_allowed = q.in_container || has(mode, USE_INVEN);
    q.equip_allowed = !q.in_container && has(mode, USE_EQUIP);
    find_ranges(q);
    if (q.pack_first < 0 && q.equip_first < 0 && !q.containers_count)
        return nothing_eligible(q, item);

    // Taken once at the start, so the question still counts as a macro's if the macro ends while
    // it is open.
    q.macro_safety = macro_running && safe_macros;
    item_list_shown = always_show_lists;
    if (!always_show_lists) item_list_col = ITEM_LIST_START_COL;
    // Starts on the worn items when they are the only part allowed or when the caller asks for it.
    item_list_equip = !q.in_container && ((!q.pack_allowed && q.equip_allowed) ||
                                          (q.equip_allowed && has(mode, USE_START_EQUIP)));
    refresh_item_windows(PW_INVEN);
    if (item_list_shown) Term_save_screen();

    Step step = Step::go_on;
    while (step != Step::chosen && step != Step::cancelled && step != Step::switched) {
        // A bell during a macro cancels the question, so that the rest of the macro does not
        // choose some other item.
        if (q.macro_safety && macro_bell_rung) {
            step = Step::cancelled;
            break;
        }
        if (item_list_shown) draw_list();
        prompt_topline(format_str("(%s) %s", prompt_pieces(q), prompt));
        step = act_on_key(q, read_key(), item);
        if (step == Step::failed) {
            if (item_error_beep) sound_bell();
            else refresh_and_flush_later();
        }
    }
    if (step == Step::switched) item = ITEM_SWITCHED;
    if (step != Step::chosen) item_list_col = ITEM_LIST_START_COL;

    save_mirror_row = NO_MIRROR;
    save_mirror_col = NO_MIRROR;
    // The saved screen must come back before the queued network data is handled, or it would cover
    // what that draws.
    if (item_list_shown) Term_restore_screen();
    prompt_active = false;
    Net_process_queued();
    clear_item_filter();
    item_list_shown = false;
    // Runs after the filter is cleared, so the windows are redrawn without it.
    refresh_item_windows(PW_INVEN | PW_EQUIP);
    if (step == Step::chosen) clear_topline();
    else clear_topline_force();
    macro_bell_rung = false;
    return step == Step::chosen;
}

namespace {

// folded must have been through fold_but_tags already. An empty text is found in every name.
bool name_contains(int item, std::string_view folded) {
    return fold_but_tags(display_name(item)).find(folded) != std::string::npos;
}

/// The first slot of a container that matches, preferring a usable one with USE_CHARGED.
std::optional<int> match_in_container(int bag, int slots, std::string_view folded, int mode) {
    auto matches = [&](int s) {
        return item_passes_tester(subinventory[bag][s]) &&
               name_contains(container_item(bag, s), folded);
    };
    // The slot count comes from an item's pval, so it is forced into the array's range.
    const int count = std::clamp(slots, 0, CONTAINER_SLOTS);
    for (int s = 0; s < count; ++s) {
        if (!matches(s)) continue;
        if (!has(mode, USE_CHARGED) || !is_charging_or_empty(display_name(container_item(bag, s))))
            return s;
        // A spent item gives way to a usable one of the same type that matches the text too;
        // without one it is the answer itself.
        for (int other = 0; other < count; ++other)
            if (other != s && matches(other) &&
                subinventory[bag][other].tval == subinventory[bag][s].tval &&
                !is_charging_or_empty(display_name(container_item(bag, other))))
                return other;
        return s;
    }
    return std::nullopt;
}

} // namespace

// Asks for part of a name and gives the first match: in the open container, or else in the pack's
// containers if wanted, and then in pack and worn slots. item changes only on success.
bool get_item_by_name(int& item, int mode) {
    std::string text;
    if (!prompt_string(item_name_prompt, text, ITEM_NAME_ENTRY_MAX)) return false;
    const std::string folded = fold_but_tags(text);

    if (subinventory_open != MAIN_PACK) {
        const std::optional<int> s =
            match_in_container(subinventory_open, subinventory_size, folded, mode);
        if (!s) return false;
        // The container's own slot, which the '@' key turns into a full number.
        item = *s;
        return true;
    }
    if (has(mode, USE_SUBINVEN))
        for (int bag = 0; bag <= LAST_PACK_SLOT && inventory[bag].tval == TV_CONTAINER; ++bag)
            if (const std::optional<int> s =
                    match_in_container(bag, inventory[bag].pval, folded, mode)) {
                item = container_item(bag, *s);
                return true;
            }

    std::vector<int> order;
    if (has(mode, USE_PACK_FIRST))
        for (int s = 0; s <= LAST_EQUIP_SLOT; ++s) order.push_back(s);
    else {
        for (int s = INVEN_WIELD; s <= LAST_EQUIP_SLOT; ++s) order.push_back(s);
        for (int s = 0; s <= INVEN_PACK; ++s) order.push_back(s);
    }
    // Only where the question looks: a name never finds a worn item when the pack is asked for.
    const auto searched = [mode](int slot) {
        return is_pack_slot(slot) ? has(mode, USE_INVEN) : has(mode, USE_EQUIP);
    };
    std::optional<int> passed_over;
    for (int slot : order) {
        if (!searched(slot) || !item_passes_tester(inventory[slot]) || !name_contains(slot, folded))
            continue;
        int chosen = slot;
        if (has(mode, USE_CHARGED) && is_charging_or_empty(display_name(slot)))
            for (int other = 0; other <= INVEN_PACK && searched(other); ++other)
                if (other != slot && inventory[other].tval == inventory[slot].tval &&
                    !is_charging_or_empty(display_name(other)) && name_contains(other, folded)) {
                    chosen = other;
                    break;
                }
        // Unlike worn_twin, this compares no tags: the worn item must contain the typed text and
        // be of the same kind.
        if (has(mode, USE_NOT_WORN) && is_pack_slot(chosen)) {
            bool twin = false;
            for (int e = INVEN_WIELD; e <= LAST_EQUIP_SLOT; ++e)
                if (name_contains(e, folded) &&
                    kind_part(display_name(e)) == kind_part(display_name(chosen)))
                    twin = true;
            if (twin) {
                passed_over = chosen;
                continue;
            }
        }
        item = chosen;
        return true;
    }
    // Every match had a worn twin, so the last one passed over is better than no answer.
    if (passed_over) {
        item = *passed_over;
        return true;
    }
    return false;
}
