/*
 * Turns a key press into a command, and a command into a request to the server or a local screen.
 * read_command takes one key, sends it through the keymap unless a backslash came first, and
 * leaves the result in command_key and command_dir; process_command then finds the matching row of
 * a fixed table and runs it, or passes the key to the server raw. Most rows are small functions
 * stamped out from templates that take the Send function as a template argument. Item commands
 * keep their prompt and filter in a constant, and they share one prompt routine that sets the
 * global item filters before it asks.
 */
#include "client/commands.h"

#include "audio/hooks.h"
#include "client/admin_menu.h"
#include "common/report.h"
#include "common/term.h"
#include "menus/audio_menus.h"
#include "menus/auto_inscriptions_menu.h"
#include "menus/character_viewer.h"
#include "menus/house_menu.h"
#include "menus/knowledge.h"
#include "menus/macro_menu.h"
#include "menus/options_menu.h"
#include "menus/party_menu.h"
#include "menus/server_pager.h"
#include "net/connection.h"
#include "net/send.h"
#include "screens/activations.h"
#include "screens/chat_line.h"
#include "screens/item_screens.h"
#include "screens/lag_meter.h"
#include "screens/message_recall.h"
#include "screens/skills_screen.h"
#include "screens/spell_menus.h"
#include "state/character_status.h"
#include "state/item_kinds.h"
#include "state/message_log.h"
#include "state/options.h"
#include "state/player.h"
#include "state/server.h"
#include "state/text_pages.h"
#include "ui/auto_pickup.h"
#include "ui/item_choice.h"
#include "ui/item_commands.h"
#include "ui/key_reader.h"
#include "ui/line_editor.h"
#include "ui/macros.h"
#include "ui/messages.h"
#include "ui/pref_file.h"
#include "ui/prompts.h"
#include "ui/screenshot.h"

#include <algorithm>
#include <array>
#include <span>

namespace {

// Both ends belong to the table: 3 is Ctrl-C and 126 is '~'. A command outside them, such as 2 or
// 127, goes to the server without a search.
constexpr int LOWEST_COMMAND = 3, HIGHEST_COMMAND = 126;
constexpr version_type SERVER_PAGE_PACKET_FROM{4, 8, 1};
// What `item` holds after a failed c_get_item when nothing fitted. It differs from a cancelled
// prompt, so choose_item can explain the first and stay silent on the second.
constexpr int NOTHING_ELIGIBLE = -2;

// Item classes that decide how an item is used.
constexpr int TV_ARTIFACT_ACTIVATOR = 107, TV_UNUSABLE = TV_SPECIAL;
// The slot of the worn light. A tval of zero there means that no light is worn.
constexpr int INVEN_LIGHT = INVEN_WIELD + 6;
// Both ends are searched. Skills start at 1, so skill_for_tool can return 0 for none.
constexpr int FIRST_SKILL = 1, LAST_SKILL = 127;

/// The key's own direction, else one asked for. False when the player cancels.
bool command_direction(int& dir) {
    // command_dir is what read_command took from the keymap for this key. Zero means that the key
    // brought no direction, so the prompt is needed.
    if (command_dir != 0) {
        dir = command_dir;
        return true;
    }
    return prompt_direction(dir);
}

// Taking Send as a template argument makes each use a function of its own with no parameters,
// which is the shape that CommandRow::act can hold. A cancelled prompt sends nothing.
template <int (*Send)(int)>
void with_direction() {
    int dir = 0;
    if (command_direction(dir)) Send(dir);
}

// Unlike with_direction, this ignores command_dir and asks even when the key brought a direction.
// Firing and stealing use it.
template <int (*Send)(int)>
void asking_direction() {
    int dir = 0;
    if (prompt_direction(dir)) Send(dir);
}

// Drops the int that the Send function returns, so that it fits the void pointer in the command
// table.
template <int (*Send)()>
void plain() {
    Send();
}

// The page travels in the global special_file_number, because browse_special_file takes no
// argument; it has to be set before the call.
template <int Page>
void server_page() {
    special_file_number = Page;
    browse_special_file();
}

// ---- Item prompts

struct ItemCommand {
    const char* prompt;
    int mode;
    // The constants below filter by a tester or by a tval, not by both; those with neither put no
    // filter of their own on the choice.
    ItemTester tester = nullptr;
    int tval = 0;
    const char* name_prompt = "Item name? ";
    const char* nothing = nullptr; ///< Printed when nothing fits.
};

/// The item chosen, or none.
std::optional<int> choose_item(const ItemCommand& command) {
    // These globals are shared by the item prompts. All four are written every time, null and 0
    // included, so that a filter left by an earlier command cannot narrow this one.
    item_tester_hook = command.tester;
    item_tester_tval = command.tval;
    item_name_hook = get_item_by_name;
    item_name_prompt = command.name_prompt;
    // Given a value first, so that the comparison after a failed call never reads an unset number.
    int item = NO_ITEM;
    if (c_get_item(item, command.prompt, command.mode)) return item;
    // Commands without a text of their own, such as throwing or wielding, add no message here.
    if (item == NOTHING_ELIGIBLE && command.nothing) c_msg_print(command.nothing);
    return std::nullopt;
}

// Command is a reference parameter, so its argument must be an object with static storage; the
// constants below qualify because they stand at namespace scope.
template <const ItemCommand& Command, int (*Send)(int)>
void on_item() {
    if (const std::optional<int> item = choose_item(Command)) Send(*item);
}

// The item is asked for first. If that is cancelled, the && keeps the direction prompt from
// appearing, and cancelling either one sends nothing.
template <const ItemCommand& Command, int (*Send)(int, int)>
void on_item_towards() {
    const std::optional<int> item = choose_item(Command);
    int dir = 0;
    if (item && prompt_direction(dir)) Send(*item, dir);
}

constexpr int MODE_ALL_LOCATIONS = USE_EQUIP | USE_INVEN | USE_NAME;
constexpr int MODE_PACK = USE_INVEN | USE_NAME;

constexpr ItemCommand EAT{"Eat what? ",  USE_INVEN | USE_NAME | USE_QUIET,  item_tester_edible, 0,
                          "Food name? ", "You do not have anything edible."};
constexpr ItemCommand REFILL{"Refill with which light? ", USE_INVEN, item_tester_refill};
constexpr ItemCommand AUTOINSCRIBE{"Inscribe which item? ", MODE_ALL_LOCATIONS};
constexpr ItemCommand EXAMINE{"Examine which item? ", MODE_ALL_LOCATIONS};
constexpr ItemCommand FORCE_STACK{"Forcibly stack what? ", MODE_PACK};
constexpr ItemCommand WIELD{"Wear/Wield which item? ", MODE_PACK};
constexpr ItemCommand AIM{"Aim which wand? ",
                          MODE_ALL_LOCATIONS | USE_CHARGED | USE_QUIET,
                          nullptr,
                          TV_WAND,
                          "Wand name? ",
                          "You don't have any wands."};
constexpr ItemCommand QUAFF{"Quaff which potion? ", USE_INVEN | USE_NAME | USE_QUIET | USE_SUBINVEN,
                            item_tester_quaffable,  0,
                            "Potion name? ",        "You don't have any potions."};
constexpr ItemCommand READ{"Read which scroll? ", USE_INVEN | USE_NAME | USE_QUIET,
                           item_tester_readable,  0,
                           "Scroll name? ",       "You don't have any scrolls."};
constexpr ItemCommand USE_STAFF{"Use which staff? ",
                                MODE_ALL_LOCATIONS | USE_CHARGED | USE_QUIET | USE_SUBINVEN,
                                nullptr,
                                TV_STAFF,
                                "Staff name? ",
                                "You don't have any staves."};
constexpr ItemCommand THROW{"Throw what? ", MODE_ALL_LOCATIONS};
constexpr ItemCommand UNINSCRIBE{"Uninscribe what? ", MODE_ALL_LOCATIONS};
constexpr ItemCommand USE_ANY{"Use which item? ", MODE_ALL_LOCATIONS | USE_SUBINVEN, nullptr, 0,
                              "Item name? ",      "You don't have any items."};

void refill_light() {
    // Tested before the item prompt, so that the player is not asked for a fuel that no worn light
    // could take.
    if (!inventory[INVEN_LIGHT].tval) {
        c_msg_print("You are not wielding a light source.");
        return;
    }
    on_item<REFILL, Send_fill>();
}

/// Applies the auto-inscription rules to one item; with `auto_inscribe` on the server does too.
void cmd_autoinscribe() {
    const std::optional<int> item = choose_item(AUTOINSCRIBE);
    if (!item) return;
    // The local rules run first, whatever the option says; the setting decides only about the
    // request to the server.
    apply_auto_inscription(*item, true);
    if (auto_inscribe) Send_autoinscribe(*item);
}

void drop_gold() {
    quantity_input_mode = true;
    // An amount of 0 is false in this condition and sends nothing. Any other value goes to the
    // server.
    if (const std::int32_t amount =
            prompt_quantity("How much gold ('a' or spacebar for all)? ", -1))
        Send_drop_gold(amount);
}

void load_pref() {
    cmd_load_pref();
    // Sent after the load, because a preference file can change options and the server has to be
    // given the values that result.
    Send_options();
}

void ghost_power() {
    if (player_ptr->ghost == 0) c_msg_print("You are not undead.");
    else do_ghost_power();
}

// For players who are not admins the key is passed on raw, just as if no row claimed it.
void admin_or_raw() {
    if (player_ptr->is_admin()) admin_menu();
    else Send_raw_key(']');
}

void server_text_or_page() {
    // A 4.8.0 server gets the page through the file browser, while 4.8.1 and later ones are asked
    // with a special-line request.
    if (server_older_than(SERVER_PAGE_PACKET_FROM)) server_page<PAGE_UNIQUES>();
    else Send_special_line(1, 0, "");
}

void screenshot() {
    save_screenshot_xhtml("screenshot????", 0);
}

// `act` takes no arguments, so a command that needs a value, such as cmd_drop(3), sits in a lambda
// without captures, which converts to this pointer type.
struct CommandRow {
    Key key;
    void (*act)();
};

// clang-format off
constexpr std::array COMMANDS{
    CommandRow{ctrl('C'), [] { toggle_music(0); }},
    CommandRow{ctrl('G'), plain<Send_cmd_ctrl_g>},
    CommandRow{KEY_TAB, lagometer_screen},
    CommandRow{KEY_ENTER, [] {}},
    CommandRow{ESCAPE, [] {}},
    CommandRow{'-', [] {}},
    CommandRow{ctrl('N'), [] { toggle_audio(0); }},
    CommandRow{ctrl('O'), show_important_message_recall},
    CommandRow{ctrl('P'), show_message_recall},
    CommandRow{ctrl('Q'), cmd_quit_to_login},
    CommandRow{ctrl('R'), cmd_redraw},
    CommandRow{ctrl('S'), with_direction<Send_spike>},
    CommandRow{ctrl('T'), screenshot},
    CommandRow{ctrl('U'), audio_mixer_menu},
    CommandRow{' ', plain<Send_clear_actions>},
    CommandRow{'!', plain<Send_cmd_bang>},
    CommandRow{'"', load_pref},
    CommandRow{'#', server_page<PAGE_SCORES>},
    CommandRow{'$', drop_gold},
    CommandRow{'%', interact_macros},
    CommandRow{'&', interact_auto_inscriptions},
    CommandRow{'\'', server_page<PAGE_EQUIPMENT>},
    CommandRow{'(', [] { Send_target_friendly(0); }},
    CommandRow{')', plain<Send_clear_buffer>},
    CommandRow{'*', cmd_target},
    CommandRow{'+', with_direction<Send_tunnel>},
    CommandRow{',', plain<Send_stay>},
    CommandRow{'g', plain<Send_stay>},
    CommandRow{'.', with_direction<Send_run>},
    CommandRow{'/', cmd_use_any_item},
    CommandRow{':', cmd_message},
    CommandRow{';', with_direction<Send_walk>},
    CommandRow{'<', plain<Send_go_up>},
    CommandRow{'=', options_menu},
    CommandRow{'>', plain<Send_go_down>},
    CommandRow{'?', server_page<PAGE_HELP>},
    CommandRow{'@', server_page<PAGE_PLAYERS>},
    CommandRow{'A', cmd_activate},
    CommandRow{'B', with_direction<Send_bash>},
    CommandRow{'C', browse_character_sheet},
    CommandRow{'D', with_direction<Send_disarm>},
    CommandRow{'E', on_item<EAT, Send_eat>},
    CommandRow{'F', refill_light},
    CommandRow{'G', do_skills_screen},
    CommandRow{'H', cmd_autoinscribe},
    CommandRow{'I', on_item<EXAMINE, Send_observe>},
    CommandRow{'K', on_item<FORCE_STACK, Send_force_stack>},
    CommandRow{'L', cmd_locate},
    CommandRow{'M', [] { cmd_view_map(0); }},
    CommandRow{'P', party_guild_menu},
    CommandRow{'Q', cmd_suicide},
    CommandRow{'R', plain<Send_rest>},
    CommandRow{'S', plain<Send_toggle_search>},
    CommandRow{'U', ghost_power},
    CommandRow{'V', plain<Send_cmd_V>},
    CommandRow{'W', on_item<WIELD, Send_wield2>},
    CommandRow{']', admin_or_raw},
    CommandRow{'_', plain<Send_cmd_underscore>},
    CommandRow{'a', on_item_towards<AIM, Send_aim>},
    CommandRow{'b', [] { cmd_browse(-1); }},
    CommandRow{'c', with_direction<Send_close>},
    CommandRow{'d', [] { cmd_drop(3); }},
    CommandRow{'e', cmd_equip},
    CommandRow{'f', asking_direction<Send_fire>},
    CommandRow{'h', house_menu},
    CommandRow{'i', cmd_inven},
    CommandRow{'j', asking_direction<Send_steal>},
    CommandRow{'k', [] { cmd_destroy(3); }},
    CommandRow{'l', cmd_look},
    CommandRow{'m', do_skill_menu},
    CommandRow{'o', with_direction<Send_open>},
    CommandRow{'p', plain<Send_telekinesis>},
    CommandRow{'q', on_item<QUAFF, Send_quaff>},
    CommandRow{'r', on_item<READ, Send_read>},
    CommandRow{'s', plain<Send_search>},
    CommandRow{'t', cmd_take_off},
    CommandRow{'u', on_item<USE_STAFF, Send_use>},
    CommandRow{'v', on_item_towards<THROW, Send_throw>},
    CommandRow{'w', on_item<WIELD, Send_wield>},
    CommandRow{'x', cmd_swap_item},
    CommandRow{'z', cmd_zap_rod},
    CommandRow{'{', cmd_inscribe_any},
    CommandRow{'|', server_text_or_page},
    CommandRow{'}', on_item<UNINSCRIBE, Send_uninscribe>},
    CommandRow{'~', knowledge_menu},
};
// clang-format on

// ---- Using any item

void activate_equipment(int item, const object_type& object) {
    int dir = 0;
    // uses_dir picks one of two different requests. An item that needs a direction is not
    // activated at all when the player cancels the prompt.
    if (!object.uses_dir) Send_activate(item);
    else if (prompt_direction(dir)) Send_activate_dir(item, dir);
}

// The run-time counterpart of on_item_towards, for callers that already hold the item number.
void with_asked_direction(int item, int (*send)(int, int)) {
    int dir = 0;
    if (prompt_direction(dir)) send(item, dir);
}

/// The first skill that works with items of this class, or 0.
int skill_for_tool(int tval) {
    for (int skill = FIRST_SKILL; skill <= LAST_SKILL; ++skill) {
        const skill_activation* s = skill_activation_of(skill);
        // A skill counts only if it has an activation entry for this class of tool, a non-zero
        // activation code, and a value above or below zero for this character. When several fit,
        // the lowest number wins.
        if (s && s->tool_tval == tval && s->activation_code != 0 &&
            player_ptr->s_info[skill].value != 0)
            return skill;
    }
    return 0;
}

void use_by_class(int item, const object_type& object) {
    // False for an item inside a container. Rods, flasks and everything past the wieldable classes
    // are treated differently in that case.
    const bool in_pack = !is_in_container(item);
    switch (object.tval) {
    case TV_FOOD_RATION:
    case TV_FOOD: Send_eat(item); return;
    // Only the direction is sent for a spike; the chosen item number is not part of the request.
    case TV_SPIKE: {
        int dir = 0;
        if (prompt_direction(dir)) Send_spike(dir);
        return;
    }
    case TV_PARCHMENT:
    case TV_SCROLL: Send_read(item); return;
    case TV_LIGHT_FUEL:
        // With a light worn, the item refills it; with the slot empty, the same item is wielded
        // instead.
        if (inventory[INVEN_LIGHT].tval) Send_fill(item);
        else Send_wield(item);
        return;
    case TV_TRAP_KIT: do_use_trap_kit(item); return;
    case TV_STAFF: Send_use(item); return;
    case TV_WAND: with_asked_direction(item, Send_aim); return;
    case TV_ROD:
        // Only a rod in the pack leads to the direction prompt. One in a container is zapped
        // without a direction, even if uses_dir is set.
        if (in_pack && object.uses_dir) with_asked_direction(item, Send_zap_dir);
        else Send_zap(item);
        return;
    case TV_POTION:
    case TV_POTION2: Send_quaff(item); return;
    case TV_FLASK:
        // Other flasks do nothing. The return on the next line keeps them from reaching the wield
        // and skill tests below.
        if (in_pack && object.sval == 0) Send_fill(item);
        return;
    case TV_ARTIFACT_ACTIVATOR: Send_activate(item); return;
    case TV_CONTAINER: cmd_browse(item); return;
    // Listed so that this class does not fall through to the generic rules after the switch.
    case TV_UNUSABLE: return;
    default: break;
    }
    // Decides by class number for what the switch left over. The 14 to 24 range includes both
    // ends, so a class 20 item is wielded, and 40 and 45 match on their own.
    const bool wieldable = object.tval == 6 || object.tval == 12 ||
                           (object.tval >= 14 && object.tval <= 24) ||
                           (object.tval >= TV_ARMOUR_FIRST && object.tval <= TV_ARMOUR_LAST) ||
                           object.tval == 40 || object.tval == 45;
    if (wieldable) {
        // Comes before the pack test, so wieldable items can be sent from inside a container too.
        Send_wield(item);
        return;
    }
    if (!in_pack) return;
    // A tool of a skill that the character has starts that skill; anything else is treated like
    // worn equipment that is being activated.
    if (const int skill = skill_for_tool(object.tval)) do_activate_skill(skill, item);
    else activate_equipment(item, object);
}

} // namespace

void cmd_redraw() {
    Send_redraw(0);
    forget_side_bars();
}

void cmd_quit_to_login() {
    // The flag and the state are set before anything is closed, so that whatever runs while the
    // connection ends and the program quits already finds them.
    quit_deferred = true;
    client_state = ClientState::leaving_for_login;
    Net_close();
    quit_with_message();
}

void cmd_suicide() {
    // Two confirmations stand before the request: this question and then a typed '@'. Any other
    // key only clears the prompt line.
    if (!get_check2("Do you really want to commit suicide?", false)) return;
    prt("Please verify SUICIDE by typing the '@' sign: ", 0, 0);
    flush_later();
    const Key key = read_key();
    clear_topline();
    if (key == '@') Send_suicide();
}

void cmd_king() {
    if (get_check2("Do you really want to own this land?", false)) Send_King(0);
}

void cmd_use_any_item() {
    const std::optional<int> item = choose_item(USE_ANY);
    if (!item) return;
    const object_type* object = item_at(*item);
    if (!object) return;
    // Numbers from INVEN_WIELD up are worn items, but container items can have numbers that high
    // as well, hence the second test. Worn items are activated and never go through the class
    // rules, which could wield them again.
    if (*item >= INVEN_WIELD && !is_in_container(*item)) activate_equipment(*item, *object);
    else use_by_class(*item, *object);
}

void read_command() {
    // Both flags are set anew for each read. Scan mode is what lets read_key come back with 0 at
    // once when no key is waiting.
    inkey_mode_bytes.command = true;
    inkey_mode_bytes.scan = true;
    Key key = read_key();
    // Cleared before the early return, so that a poll without a key does not leave the previous
    // command to be run again. The caller must check for 0, since process_command would send it as
    // a raw key.
    command_key = 0;
    if (key == 0) return;
    clear_topline();

    // The prompt holds the top line and the key queue while it waits, as every prompt does.
    const auto read_after_prompt = [](std::string_view prompt) {
        // The success flag of the prompt is dropped because 0 already stands for no key; the
        // backslash branch below turns it into ESCAPE.
        Key next = 0;
        (void)prompt_key(prompt, next);
        return next;
    };
    // The mask keeps the index within 0 to 127, so a key of 0xE1 uses the entry of 0x61, 'a'. An
    // empty entry becomes ESCAPE, whose row does nothing, so an unmapped key is ignored and not
    // sent to the server.
    const auto through_keymap = [](Key k) {
        const auto index = static_cast<unsigned char>(k) & 0x7F;
        command_key = keymap_cmd[index];
        command_dir = keymap_dir[index];
        if (command_key == 0) command_key = ESCAPE;
    };

    if (key == '\\') {
        key = read_after_prompt("Command: ");
        if (key == '^') {
            Key control = 0;
            // Keeping the low five bits makes the control key: 'S' is 0x53 and 's' is 0x73, and
            // both give 0x13, Ctrl-S.
            if (prompt_key("Command: Control: ", control)) key = static_cast<Key>(control & 0x1F);
            else key = 0;
        }
        // A cancelled prompt ends as ESCAPE, so nothing happens. The cast keeps the command within
        // 0 to 255.
        command_key =
            key == 0 ? static_cast<std::uint16_t>(ESCAPE) : static_cast<unsigned char>(key);
        // No keymap entry was used, so there is no direction either, and a command that wants one
        // will ask.
        command_dir = 0;
    } else if (key == '^') {
        // Unlike the backslash form, a control key made this way still goes through the keymap and
        // can be remapped.
        through_keymap(static_cast<Key>(read_after_prompt("Control: ") & 0x1F));
    } else {
        through_keymap(key);
    }
    if (!keep_topline) clear_topline();
}

void process_command() {
    const int key = command_key;
    if (key < LOWEST_COMMAND || key > HIGHEST_COMMAND) {
        Send_raw_key(key);
        return;
    }
    const auto row = std::ranges::find(COMMANDS, static_cast<Key>(key), &CommandRow::key);
    // Keys within the range but without a row, such as 'J' or 'n', are left for the server to
    // interpret.
    if (row == COMMANDS.end()) Send_raw_key(key);
    else row->act();
}
