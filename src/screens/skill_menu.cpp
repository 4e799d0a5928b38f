// The activable-skill menu and the roads of an activation: a client-side menu, casting from a
// book, a line of a book, or a direct activation with its item and direction.

#include "common/format.h"
#include "common/term.h"
#include "common/text.h"
#include "net/send.h"
#include "screens/activations.h"
#include "screens/list_prompt.h"
#include "screens/spell_menus.h"
#include "script/script_calls.h"
#include "state/item_filter.h"
#include "state/item_kinds.h"
#include "state/options.h"
#include "state/player.h"
#include "state/skills.h"
#include "ui/item_choice.h"
#include "ui/key_reader.h"
#include "ui/messages.h"
#include "ui/prompts.h"
#include "ui/screenshot.h"

#include <memory>
#include <string>
#include <vector>

namespace {

// Activation codes that the client itself acts on. ACTION_CAST has its own test in
// do_activate_skill, while the menu codes go through run_client_menu. ACTION_CAST and
// MENU_TRAP_KIT are also sent to the server as the action.
enum ClientMenu {
    MENU_MIMIC = 3,
    MENU_MELEE = 5,
    MENU_RANGED = 6,
    MENU_TRAP_KIT = 10,
    ACTION_CAST = 11,
    MENU_RUNECRAFT = 12,
    MENU_STANCE = 13,
    MENU_AIMED = 18,
    MENU_BREATH = 19
};
// A page must stay within 26 rows, because each row is picked by one letter; 20 rows use a to t.
constexpr int PAGE = 20;
constexpr int FIRST_SKILL = 1, LAST_SKILL = MAX_SKILLS - 1;
constexpr int LIST_COLUMN = 20;

// The index is not checked here, so callers must keep the skill between FIRST_SKILL and
// LAST_SKILL.
bool activable(int skill) {
    return skill_table[static_cast<std::size_t>(skill)].activation_code != 0 &&
           player_ptr->s_info[static_cast<std::size_t>(skill)].value >= SKILL_STEP;
}

// The view points into skill_table and lasts as long as that text does; a skill without text gives
// an empty view.
std::string_view text_of(int skill) {
    const auto& text = skill_table[static_cast<std::size_t>(skill)].activation_text;
    return text ? std::string_view(*text) : std::string_view();
}

/// The menu's skills, the lowest number of each activation code.
std::vector<int> menu_skills() {
    std::vector<int> list;
    for (int s = FIRST_SKILL; s <= LAST_SKILL; ++s) {
        if (!activable(s)) continue;
        // Skills that share a code would start the same action, so the later ones are left out: if
        // skills 4 and 9 both have code 11, the list holds 4 alone.
        bool taken = false;
        for (int other : list)
            taken |= skill_table[static_cast<std::size_t>(other)].activation_code ==
                     skill_table[static_cast<std::size_t>(s)].activation_code;
        if (!taken) list.push_back(s);
    }
    return list;
}

// The top is the index of the first skill shown. It moves by whole pages and stays a multiple of
// PAGE.
struct MenuPage {
    std::vector<int> skills;
    int top = 0;
};
struct SkillMenuState {
    MenuPage page;
};
// Kept at file scope because print_skill_page is handed to ListPrompt as a function without
// arguments and has to find its rows here.
SkillMenuState skill_menu_state;
auto& page = skill_menu_state.page;

void print_skill_page() {
    Term_putstr(LIST_COLUMN, 1, WHOLE_TEXT, TERM_WHITE, format_str("         %-31s", "Name"));
    int rows = 0;
    for (int k = 0; k < PAGE && page.top + k < std::ssize(page.skills); ++k, ++rows) {
        const int at = page.top + k;
        const int s = page.skills[static_cast<std::size_t>(at)];
        prt(format_str("  %c-%3d) %-30s", static_cast<char>('a' + k),
                       skill_table[static_cast<std::size_t>(s)].activation_code, text_of(s)),
            2 + k, LIST_COLUMN);
    }
    // The row after the last skill is blanked: 5 skills fill rows 2 to 6, row 7 is cleared and the
    // mirror row becomes 8.
    Term_erase(LIST_COLUMN, 2 + rows);
    save_mirror_row = rows + 3;
    save_mirror_col = LIST_COLUMN - 1;
}

/// The skill that the name entry names, by its text or its code; -1 for none.
int skill_by_answer(std::string_view answer) {
    // A code of 0 marks a skill without an activation, so an answer that yields 0 can match by
    // text alone. The text must match exactly, including case.
    const int code = leading_int(answer);
    for (int s = FIRST_SKILL; s <= LAST_SKILL; ++s) {
        if (player_ptr->s_info[static_cast<std::size_t>(s)].value < SKILL_STEP) continue;
        const skill_type& t = skill_table[static_cast<std::size_t>(s)];
        if ((t.activation_text && *t.activation_text == answer) ||
            (code != 0 && t.activation_code == code))
            return s;
    }
    return -1;
}

// For the paths where an action ends in an error; input is flushed only if safe_macros_stop says
// so.
void stop_macro_after_error() {
    if (safe_macros_stop()) flush_now();
}

void cast_spell(int item) {
    int spell = get_spell_from_book("cast", item);
    if (spell == -1) {
        stop_macro_after_error();
        return;
    }
    int level = 0;
    // A large value packs a level above the spell number: 5123 is split into level 5 and spell
    // 123. This must come before the script calls below, which take the bare number.
    if (spell > 999) {
        level = spell / 1000;
        spell %= 1000;
    }
    // A direction of -1 is sent when the script asks for none. If the player cancels the prompt,
    // nothing is sent.
    int dir = -1;
    if (exec_lua(format_str("return pre_exec_spell_dir(%d)", spell)) && !prompt_direction(dir))
        return;
    // The last argument is the level unless the script supplies an extra value. That value is read
    // from a global, so the pre_exec call has to run first.
    int last = level;
    if (exec_lua(format_str("return pre_exec_spell_extra(%d)", spell)))
        last = exec_lua("return __pre_exec_extra");
    int item2 = -1;
    if (exec_lua(format_str("return pre_exec_spell_item(%d)", spell)))
        item2 = exec_lua("return __pre_exec_item");
    Send_activate_skill(ACTION_CAST, item, spell, dir, item2, last);
}

// False means that no menu belongs to the code, which lets the caller tell the player. The item
// matters to the trap kit alone.
bool run_client_menu(int code, int item) {
    switch (code) {
    case MENU_MIMIC: do_mimic_powers(); return true;
    case MENU_MELEE: do_melee_technique(); return true;
    case MENU_RANGED: do_ranged_technique(); return true;
    case MENU_TRAP_KIT: do_use_trap_kit(item); return true;
    case MENU_RUNECRAFT: do_runecraft(); return true;
    case MENU_STANCE: do_stance_menu(); return true;
    case MENU_AIMED: do_aimed_skill_action(); return true;
    case MENU_BREATH: do_breath_element_switch(); return true;
    default: return false;
    }
}

} // namespace

// The result points to one static record that the next successful call overwrites, so copy it
// before asking about another skill. An unknown skill gives null.
const skill_activation* skill_activation_of(int skill) {
    static skill_activation shown{};
    const skill_type* s = skill_at(skill);
    if (!s) return nullptr;
    shown = {s->activation_tval, s->activation_code};
    return &shown;
}

// A negative item means that none was chosen yet, and the roads that need one ask for it. The
// order of the tests matters: a client menu wins over the code, and the code over the book and
// item flags.
void do_activate_skill(int skill, int item) {
    const skill_type* s = skill_at(skill);
    if (!s) return;
    const int code = s->activation_code;
    const std::int32_t flags = s->activation_flags;
    if (flags & ACTIVATE_CLIENT_MENU) {
        if (!run_client_menu(code, item)) c_msg_print("Very sorry, you need more recent client.");
        return;
    }
    if (code == ACTION_CAST) {
        cast_spell(item);
        return;
    }
    if (flags & ACTIVATE_BOOK_LINE) {
        if (item < 0) {
            item_tester_tval = s->activation_tval;
            if (!c_get_item(item, "Cast from which book? ", 0x403)) {
                // After a failed choice, -2 means that nothing suitable was there, which deserves
                // a message; other failures end quietly.
                if (item == -2) c_msg_print("You have no books that you can cast from.");
                return;
            }
        }
        int line = 0;
        if (!get_power_choice(line, "cast", item)) return;
        Send_activate_skill(code, item, line, 0, 0, 0);
        return;
    }
    // An item passed in by the caller skips the question. Without the item flag, a negative item
    // is sent as it is.
    if (item < 0 && (flags & ACTIVATE_ITEM)) {
        item_tester_tval = s->activation_tval;
        if (!c_get_item(item, "Which item? ", 3)) return;
    }
    int dir = 0;
    // The sign bit of the 32-bit flags is the one that asks for a direction, hence the test for a
    // negative value.
    if (flags < 0 && !prompt_direction(dir)) return;
    Send_activate_skill(code, item, 0, dir, 0, 0);
}

// Two choices in a row: the kit, unless the caller gave it, and then its load. The kit's sval
// decides which items the second prompt offers, by a tval for 1 to 3 and by a test function for 4
// to 6.
void do_use_trap_kit(int item) {
    if (item < 0) {
        item_tester_tval = TV_TRAP_KIT;
        item_name_hook = get_item_by_name;
        item_name_prompt = "Trap kit name? ";
        if (!c_get_item(item, "Use which trapping kit? ", 0x140A)) {
            if (item == -2) c_msg_print("You have no trapping kits.");
            return;
        }
    }
    const object_type* kit = item_at(item);
    if (!kit) return;
    switch (kit->sval) {
    case 1: item_tester_tval = 16; break;
    case 2: item_tester_tval = 17; break;
    case 3: item_tester_tval = 18; break;
    case 4: item_tester_hook = item_tester_trapkit_4; break;
    case 5: item_tester_hook = item_tester_trapkit_5; break;
    case 6: item_tester_hook = item_tester_trapkit_6; break;
    default:
        c_msg_print("Unknown trapping kit type!");
        stop_macro_after_error();
        break;
    }
    item_name_hook = get_item_by_name;
    item_name_prompt = "Item name? ";
    int load = -1;
    if (!c_get_item(load, "Load with what? ", 0x140B)) {
        if (load == -2) c_msg_print("You have nothing to load that trap with.");
        stop_macro_after_error();
        return;
    }
    Send_activate_skill(MENU_TRAP_KIT, item, load, 0, 0, 0);
}

void do_skill_menu() {
    page = {menu_skills(), 0};
    if (page.skills.empty()) {
        c_msg_print("You don't have any activable skills.");
        stop_macro_after_error();
        return;
    }
    const int count = static_cast<int>(page.skills.size());
    int chosen = -1;
    {
        // The inner block ends the list's life before the chosen skill runs, since that skill may
        // open prompts of its own.
        ListPrompt list(print_skill_page, false);
        for (bool done = false; !done;) {
            // The last letter offered follows the rows on this page: with 45 skills and top at 40,
            // min(20, 5) - 1 is 4, so the question says a-e.
            const int last = std::min(PAGE, count - page.top) - 1;
            const std::string question = format_str(
                "Select an ability (a-%c), * to list, @ to select by name/No., +/- to scroll:",
                static_cast<char>('a' + last));
            const Key key = list.ask(question);
            const Key lower = key >= 'A' && key <= 'Z' ? static_cast<Key>(key - 'A' + 'a') : key;
            if (lower >= 'a' && lower <= 'z') {
                // Letters count from the top of the page: with top at 20, c picks index 22. A
                // letter past the end of the list falls through to the bell.
                if (page.top + (lower - 'a') < count) {
                    chosen = page.skills[static_cast<std::size_t>(page.top + lower - 'a')];
                    done = true;
                    continue;
                }
            }
            // Each continue here goes on with the loop and so skips the bell; only the default
            // case reaches the tests below.
            switch (key) {
            case ESCAPE: done = true; continue;
            case '+':
                if (page.top + PAGE < count) page.top += PAGE, list.redraw();
                continue;
            case '-':
                if (page.top - PAGE >= 0) page.top -= PAGE, list.redraw();
                continue;
            case '@': {
                std::string answer = "Cast a spell";
                // Cancelling the name entry closes the whole menu, whereas an unknown name leaves
                // it open unless safe_macros_stop returns true.
                if (!prompt_string("Skill action? ", answer, 79)) {
                    done = true;
                    continue;
                }
                if (const int s = skill_by_answer(answer); s >= 0) {
                    chosen = s;
                    done = true;
                } else if (safe_macros_stop()) {
                    flush_now();
                    done = true;
                }
                continue;
            }
            default: break;
            }
            if (key == ctrl('T')) {
                save_screenshot_xhtml("screenshot????", 0);
                continue;
            }
            if (bell_and_maybe_stop()) done = true;
        }
    }
    clear_topline();
    // Clearing the page is harmless to the choice, because chosen holds a skill number and not a
    // row.
    page = {};
    if (chosen >= 0) do_activate_skill(chosen, -1);
}

void reset_skill_menu_state() {
    skill_menu_state = {};
}
