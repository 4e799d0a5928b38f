#include "menus/macro_wizard.h"

#include "common/format.h"
#include "common/scope.h"
#include "common/term.h"
#include "menus/macro_menu.h"
#include "net/timing.h"
#include "script/script_calls.h"
#include "state/options.h"
#include "state/player.h"
#include "state/session.h"
#include "ui/key_reader.h"
#include "ui/line_editor.h"
#include "ui/macros.h"
#include "ui/menu.h"
#include "ui/messages.h"
#include "ui/pref_file.h"
#include "ui/prompts.h"

#include <algorithm>
#include <cstdlib>
#include <initializer_list>
#include <optional>

namespace {

constexpr int INPUT_MAX = 159;
constexpr std::size_t CHAIN_MAX = 2047;
/// Beyond this the chain takes no further action.
constexpr std::size_t CHAIN_LIMIT = 486;
constexpr std::size_t RUNE_LETTERS_MAX = 16;
constexpr int FIRST_FREE_ROW = 8;
/// The lead-in of most actions: leave any prompt, then the key that clears the command line.
constexpr std::string_view LEAD_IN = "\\e)";
constexpr std::string_view ENTER = "\\r";

/// An action of step 2 in the escaped notation, and what step 3 and the targeting need to know.
struct Action {
    std::string text;
    bool target = false;
    bool delay = false;
};

/// Back to step 1 with an empty chain (or, from step 1, out of the wizard).
struct Restart {};

void erase_from(int row) {
    for (int y = row; y < Term_get_size().h; ++y) Term_erase(0, y, REST_OF_ROW);
}

void put(int column, int row, Attr attr, std::string_view text) {
    Term_putstr(column, row, WHOLE_TEXT, attr, text);
}

void put_lines(int column, int row, Attr attr, std::initializer_list<std::string_view> lines) {
    for (const std::string_view line : lines) put(column, row++, attr, line);
}

constexpr std::string_view step_lines[] = {
    "Step 1:  Choose an action for the macro to perform.",
    "Step 2:  If required, choose item, spell, and targetting method.",
    "Step 3:  Choose the key you want to bind the macro to.",
};

/// The current step stands out; the screen below the frame is erased for it.
void step_header(int step) {
    for (int i = 0; i < std::ssize(step_lines); ++i)
        put(12, 2 + i, i + 1 == step ? TERM_L_GREEN : TERM_SLATE, step_lines[i]);
    erase_from(FIRST_FREE_ROW);
}

void draw_frame() {
    Term_clear();
    put(29, 0, TERM_L_UMBER, "*** Macro Wizard ***");
    put(1, 6, TERM_L_DARK,
        "Don't forget to save your macros with 's' when you are back in the macro menu!");
    put(19, 7, TERM_L_UMBER, std::string(40, '-'));
}

/// A key among those offered. ESC and Backspace give up, and so does 'p' where it is not offered
/// and `p_gives_up` holds; Ctrl-T and ':' do their own work; other keys are ignored.
std::optional<Key> choose(std::string_view offered, bool p_gives_up = true) {
    for (;;) {
        const Key key = read_menu_key();
        if (handle_common_menu_key(key, 2)) continue;
        if (key != 0 && offered.find(key) != std::string_view::npos) return key;
        if (key == ESCAPE || key == KEY_BACKSPACE || (p_gives_up && key == 'p'))
            return std::nullopt;
    }
}

Key choose_or_restart(std::string_view offered) {
    const std::optional<Key> key = choose(offered);
    if (!key) throw Restart{};
    return *key;
}

/// The text typed at the place, exactly as typed; ESC restarts the wizard.
std::string typed_at(Point at, int length = INPUT_MAX) {
    Term_gotoxy(at.x, at.y);
    std::string text;
    if (!input_line(text, length, INPUT_PLAIN)) throw Restart{};
    return text;
}

/// A typed text as it goes into an action: its keys stay the keys that were typed.
std::string as_keys(std::string_view typed) {
    return keys_to_text(typed);
}

/// The prompt lines from row 10 on, the label on row 16 and the answer, with Enter after it.
enum class Layout { items, spells };

std::string standard_input(Layout layout, std::initializer_list<std::string_view> lines,
                           std::string_view label) {
    const bool items = layout == Layout::items;
    put_lines(items ? 5 : 10, 10, TERM_GREEN, lines);
    put(items ? 5 : 15, 16, TERM_L_GREEN, label);
    return as_keys(typed_at({47, 16})) + std::string(ENTER);
}

// ---- The categories of step 2

/// The scripts' example spell of the player's class, asked with the call's format.
std::string spell_input(Format<int> call) {
    const std::string example = string_exec_lua(format_str<int>(call, player_ptr->pclass));
    return standard_input(Layout::spells,
                          {"Please enter the exact spell name.",
                           format_str<std::string>("For example, enter:     \377G%s", example),
                           "You must have learned a spell before you can use it!"},
                          "Enter exact spell name:");
}

Action spell_number() {
    put_lines(10, 10, TERM_GREEN,
              {"Please enter a spell number, starting from 1, which is",
               "the first spell after the 3 basic powers and immunity",
               "preference setting, which always occupy spell slots a)-d).",
               // NOLINTNEXTLINE(bugprone-suspicious-missing-comma): one line, split to fit
               "So \377G1\377g = spell e), \377G2\377g = f), \377G3\377g = g), \377G4\377g = h) "
               "etc.",
               "You must have learned a spell before you can use it!"});
    put(15, 16, TERM_L_GREEN, "Enter spell index number:");
    int number = 0;
    while (number < 1 || number > 23) {
        Term_erase(47, 16, REST_OF_ROW);
        number = std::atoi(typed_at({47, 16}).c_str());
    }
    const char letter = static_cast<char>(number + 100);
    return {format_str<std::string_view, std::string>("%s*tm@3\\r%s-", LEAD_IN,
                                                      as_keys(std::string(1, letter)))};
}

Action polymorph() {
    put_lines(
        10, 10, TERM_GREEN,
        {"Please enter the exact monster name OR its code. (You can find",
         "codes you have already learned by pressing  \377s~ 2 @  \377gin the game",
         "or by pressing  \377s:  \377gto chat and then typing the command:  \377s/mon @",
         "The first number on the left, in parentheses, is what you need.)",
         "For example, enter  \377GFruit bat\377g  or just  \377G37  \377gto transform into one.",
         "To return to the form you used before your current form, enter:  \377G-1\377g .",
         "To return to your normal form, use  \377GPlayer\377g  or its code  \377G0\377g  .",
         "To get asked about the form every time, just leave this blank."});
    put(1, 19, TERM_L_GREEN, "Enter exact monster name/code or leave blank:");
    const std::string typed = typed_at({47, 19});
    std::string text = std::string(LEAD_IN) + "m@3\\rc";
    if (!typed.empty()) text += as_keys(typed) + std::string(ENTER);
    return {text, false, true};
}

/// A letter from 'a' on that picks one of the words.
std::string pick_word(std::string_view question, std::initializer_list<std::string_view> lines,
                      std::string_view label, std::initializer_list<std::string_view> words) {
    put(5, 10, TERM_GREEN, question);
    put_lines(5, 11, TERM_GREEN, lines);
    put(15, 16, TERM_L_GREEN, label);
    std::string letters;
    for (std::size_t i = 0; i < words.size(); ++i) letters += static_cast<char>('a' + i);
    const Key key = choose_or_restart(letters);
    return std::string(words.begin()[key - 'a']);
}

Action immunity() {
    const std::string word = pick_word(
        "Please choose an immunity preference:",
        {"\377Ga\377g) Just check (displays your current immunity preference)",
         "\377Gb\377g) None (pick one randomly on polymorphing)",
         "\377Gc\377g) Electricity  \377Gd\377g) Cold  \377Ge\377g) Fire  \377Gf\377g) Acid  "
         "\377Gg\377g) Poison  \377Gh\377g) Water"},
        "Pick one (a-h): ",
        {"Check", "None", "Electricity", "Cold", "Fire", "Acid", "Poison", "Water"});
    return {std::string(LEAD_IN) + "m@3\\rd@" + word + std::string(ENTER)};
}

Action breath_element() {
    const std::string word = pick_word(
        "Please choose an elemental preference:",
        {"\377Ga\377g) Just check (displays your current elemental preference)",
         "\377Gb\377g) None (random)",
         "\377Gc\377g) Lightning  \377Gd\377g) Frost  \377Ge\377g) Fire  \377Gf\377g) Acid  "
         "\377Gg\377g) Poison"},
        "Pick one (a-g): ", {"Check", "None", "Lightning", "Frost", "Fire", "Acid", "Poison"});
    return {std::string(LEAD_IN) + "m@19\\r@" + word + std::string(ENTER)};
}

Action stance() {
    put_lines(10, 10, TERM_GREEN,
              {"Please pick a stance:", "  \377Ga\377g) Balanced stance (standard)",
               "  \377Gb\377g) Defensive stance", "  \377Gc\377g) Offensive stance"});
    const Key key = choose_or_restart("abc");
    return {std::string(LEAD_IN) + "m@13\\r" + key};
}

int script_number(Format<int> call, int mask) {
    return exec_lua(format_str<int>(call, mask));
}

Action runes() {
    std::string letters;
    int mask = 0;
    while (script_number("return rcraft_end(%d)", mask) == 0 && letters.size() < RUNE_LETTERS_MAX) {
        erase_from(FIRST_FREE_ROW);
        exec_lua(format_str<int, int, int>("return rcraft_prt(%d, %d, %d)", mask, 1, 0));
        Key key;
        do key = read_menu_key();
        while (handle_common_menu_key(key, 2));
        const int index = key - 'a';
        if (key < 'a' || key > 'z' || index > script_number("return rcraft_max(%d)", mask))
            throw Restart{};
        mask += exec_lua(format_str<int, int>("return rcraft_bit(%d,%d)", mask, index));
        letters += key;
    }
    const bool target = script_number("return rcraft_dir(%d)", mask) != 0;
    return {std::string(LEAD_IN) + "m@12\\r" + letters + (target ? "*t" : ""), target};
}

Action trap_kit() {
    put_lines(5, 10, TERM_GREEN,
              {"Please enter a distinctive part of the trap kit name or inscription.",
               "For example, enter:     \377GCatapult",
               "if you want to use a 'Catapult Trap Kit'."});
    put(5, 16, TERM_L_GREEN, "Enter partial trap kit name or inscription:");
    const std::string kit = as_keys(typed_at({50, 16}));
    erase_from(10);
    put_lines(5, 10, TERM_GREEN,
              {"Please enter a distinctive part of the item name or inscription you",
               "want to load the trap kit with.",
               "For example, enter:     \377GPebbl     \377gif you want",
               "to load a catapult trap kit with 'Rounded Pebbles'.",
               "If you want to choose ammo manually, just press the \377GRETURN\377g key."});
    put(5, 17, TERM_L_GREEN, "Enter partial ammo/load name or inscription:");
    const std::string ammo = typed_at({50, 17});
    std::string text = std::string(LEAD_IN) + "m@10\\r@" + kit + std::string(ENTER);
    if (!ammo.empty()) text += "@" + as_keys(ammo) + std::string(ENTER);
    return {text};
}

struct Device {
    std::string_view key, roguelike_key, example, second_line;
    bool target;
};

constexpr Device devices[] = {
    {"\\e)a", "\\e)z", "For example, enter:     \377GMagic Mis",
     "if you want to use a 'Wand of Magic Missiles'.", true},
    {"\\e)u", "\\e)Z", "For example, enter:     \377GTelep",
     "if you want to use a 'Staff of Teleportation'.", false},
    {"\\e)z", "\\e)a", "For example, enter:     \377GTrap Loc",
     "if you want to use a 'Rod of Trap Location'.", false},
    {"\\e)z", "\\e)a", "For example, enter:     \377GLightn",
     "if you want to use a 'Rod of Lightning Bolts'.", true},
    {"\\e)A", "\\e)A", "For example, enter:     \377GFrostw",
     "if you want to use a 'Frostwoven Cloak'.", false},
    {"\\e)A", "\\e)A", "For example, enter:     \377GSerpen",
     "if you want to use an 'Amulet of the Serpents'.", true},
};

Action magic_device() {
    put(10, 10, TERM_GREEN, "Please choose the type of magic device you want to use:");
    put_lines(15, 12, TERM_L_GREEN,
              {"a) a wand", "b) a staff", "c) a rod that doesn't require a target",
               "d) a rod that requires a target",
               "e) an activatable item that doesn't require a target",
               "f) an activatable item that requires a target"});
    const Device& device = devices[choose_or_restart("abcdef") - 'a'];
    erase_from(10);
    const std::string answer =
        standard_input(Layout::items,
                       {"Please enter a distinctive part of the magic device's name or",
                        "inscription.", device.example, device.second_line},
                       "Enter partial device name or inscription:");
    std::string text =
        std::string(rogue_like_commands ? device.roguelike_key : device.key) + "@" + answer;
    if (device.target) text += "*t";
    return {text, device.target, !device.target};
}

Action recall_choice() {
    for (;;) {
        erase_from(9);
        put(10, 11, TERM_GREEN, "Please choose a type of word-of-recall:");
        put_lines(13, 12, TERM_L_GREEN,
                  {"a) just basic word-of-recall (in to max depth / back out again)",
                   "b) recall to a specific, fixed depth (or back out again)",
                   "c) world-travel recall, ie recall across the world surface",
                   "d) world-travel recall, specifically to Bree, aka (32,32)",
                   "e) Manual recall, will prompt you to enter destination each time"});
        const Key key = choose_or_restart("abcde");
        switch (key) {
        case 'a': return {":/rec\\r"};
        case 'd': return {":/rec 32 32\\r"};
        case 'e': return {":/rec "};
        default: break;
        }
        const std::string_view question = key == 'b'
                                              ? "Enter a specific depth (eg '-500'): "
                                              : "Enter world coordinates separated by space (eg "
                                                "'32 32'): ";
        put(5, 18, TERM_L_GREEN, question);
        std::string typed;
        Term_gotoxy(5 + static_cast<int>(question.size()), 18);
        if (!input_line(typed, 6, INPUT_PLAIN)) continue;
        return {":/rec " + as_keys(typed) + std::string(ENTER)};
    }
}

struct CommonCommand {
    char key;
    std::string_view line, roguelike_line, action, roguelike_action;
};

constexpr CommonCommand common_commands[] = {
    {'a', "a) reply to last incoming whisper                 :+:", {}, ":+:", {}},
    {'b', "b) repeat previous chat command or message        :^P\\r", {}, ":^P\\r", {}},
    {'c', "c) toggle AFK state                               :/afk\\r", {}, ":/afk\\r", {}},
    {'d', "d) word-of-recall (item must be inscribed '@R')   :/rec\\r", {}, {}, {}},
    {'e', "e) cough (reduces sleep of monsters nearby)       :/cough\\r", {}, ":/cough\\r", {}},
    {'f', "f) shout (breaks sleep of monsters nearby)        :/shout\\r", {}, ":/shout\\r", {}},
    {'g', "g) quick-toggle option 'easy_disarm_montraps'     :/edmt\\r", {}, ":/edmt\\r", {}},
    {'h', "h) display some extra information                 :/ex\\r", {}, ":/ex\\r", {}},
    {'i', "i) display in-game time (daylight is 6am-10pm)    :/time\\r", {}, ":/time\\r", {}},
    {'j', "j) prompt for a guide quick search                :/? ", {}, ":/? ", {}},
    {'k', "k) swap-item #1 (inscribe two items '@x0')        \\e)x0",
     "k) swap-item #1 (inscribe two items '@x0')        \\e)S0", "\\e)x0", "\\e)S0"},
    {'l', "l) swap-item #2 (inscribe two items '@x1')        \\e)x1",
     "l) swap-item #2 (inscribe two items '@x1')        \\e)S1", "\\e)x1", "\\e)S1"},
    {'m', "m) swap-item #3 (inscribe two items '@x2')        \\e)x2",
     "m) swap-item #3 (inscribe two items '@x2')        \\e)S2", "\\e)x2", "\\e)S2"},
    {'n', "n) enter/leave the PvP arena (PvP mode only)      :/pvp\\r", {}, ":/pvp\\r", {}},
    {'o',
     "o) throw an item tagged {bad} at closest monster  \\e)*tv@{bad}\\r-",
     {},
     "\\e)*tv@{bad}\\r-",
     {}},
    {'p', "p) use an item inscribed '@/1' (w/ or /wo target) \\e)*t/1-", {}, "\\e)*t/1-", {}},
};

Action common_command() {
    std::string keys;
    int row = 8;
    for (const CommonCommand& command : common_commands) {
        const bool roguelike = rogue_like_commands && !command.roguelike_line.empty();
        put(13, row++, TERM_L_GREEN, roguelike ? command.roguelike_line : command.line);
        keys += command.key;
    }
    // 'p' is one of the choices here.
    const std::optional<Key> key = choose(keys, false);
    if (!key) throw Restart{};
    const CommonCommand& command = common_commands[*key - 'a'];
    if (command.key == 'd') return recall_choice();
    const bool roguelike = rogue_like_commands && !command.roguelike_action.empty();
    return {std::string(roguelike ? command.roguelike_action : command.action)};
}

Action option_change() {
    put(5, 10, TERM_GREEN, "Do you want to enable, disable or toggle (flip) an option?");
    put_lines(5, 11, TERM_L_GREEN,
              {"    y\377g) enable an option", "    n\377g) disable an option",
               "    t\377g) toggle an option"});
    put_lines(5, 15, TERM_L_GREEN,
              {"    Y\377g) enable an option and display feedback message",
               "    N\377g) disable an option and display feedback message",
               "    T\377g) toggle an option and display feedback message"});
    const Key key = choose_or_restart("yntYNT");
    const std::string mode =
        key >= 'a' ? std::string(1, key) : "v" + std::string(1, static_cast<char>(key + 32));
    erase_from(10);
    put(5, 10, TERM_GREEN,
        "Now please enter the exact name of an option, for example: \377Gbig_map");
    put(5, 12, TERM_L_GREEN, "Enter exact option name: ");
    const std::string name = as_keys(typed_at({30, 12}));
    return {std::string(LEAD_IN) + ":/opt" + mode + " " + name + "\\n"};
}

Action equipment() {
    put(5, 10, TERM_GREEN, "Do you want to wear/wield, take off or swap an item?");
    put_lines(
        5, 11, TERM_L_GREEN,
        {"    w\377g) primary wear/wield", "    W\377g) secondary wear/wield",
         rogue_like_commands ? "    T\377g) take off an item" : "    t\377g) take off an item",
         rogue_like_commands ? "    S\377g) swap item(s)" : "    x\377g) swap item(s)",
         "    d\377g) invoke '/dress' command (optionally with a tag)",
         "    b\377g) invoke '/bed' command (optionally with a tag)"});
    put_lines(5, 18, TERM_GREEN,
              {"Note: This macro depends on your current 'rogue_like_commands' option",
               "      setting and will not work anymore if you change the keymap."});
    const Key key = choose_or_restart(rogue_like_commands ? "wWTSdb" : "wWtxdb");
    erase_from(10);
    put(5, 10, TERM_GREEN, "Please enter a distinctive part of the item's name or inscription.");
    put(5, 16, TERM_L_GREEN, "Enter partial item name or inscription:");
    const std::string typed = typed_at({47, 16});
    if (key == 'd' || key == 'b') {
        std::string text = std::string(LEAD_IN) + (key == 'd' ? ":/dress" : ":/bed");
        if (!typed.empty()) text += " " + as_keys(typed);
        return {text + std::string(ENTER)};
    }
    return {std::string(LEAD_IN) + key + "@" + as_keys(typed) + std::string(ENTER), false, true};
}

void draw_direction_grid(bool with_prompt_choice) {
    put(25, 13, TERM_L_GREEN, " 7  8  9");
    put(25, 14, TERM_GREEN, with_prompt_choice ? "  \\ | / " : "  \\ | /");
    put(25, 15, TERM_L_GREEN, "4 \377g-\377G 5 \377g-\377G 6");
    put(25, 16, TERM_GREEN,
        with_prompt_choice ? "  / | \\         \377G%\377g = 'Prompt for direction each time'"
                           : "  / | \\");
    put(25, 17, TERM_L_GREEN, " 1  2  3");
}

Action fixed_direction(Key category) {
    erase_from(FIRST_FREE_ROW);
    put(10, 10, TERM_GREEN, "Please pick the specific, fixed direction:");
    draw_direction_grid(false);
    put(15, 20, TERM_L_GREEN, "Your choice? (1 to 9) ");
    const Key digit = choose_or_restart("123456789");
    const char command = category == 'q'   ? '.'
                         : category == 'r' ? '+'
                         : category == 's' ? 'D'
                                           : 'c';
    return {std::string("\\e\\e\\\\") + command + digit};
}

std::string text_of(std::string_view lead, std::string_view rest) {
    return std::string(lead) + std::string(rest);
}

/// The action of a category that uses an item named in part.
Action item_action(Key category) {
    switch (category) {
    case 'a':
        return {text_of(LEAD_IN, "q@") +
                standard_input(Layout::items,
                               {"Please enter a distinctive part of the potion's name or "
                                "inscription.",
                                "For example, enter:     \377GCritical Wounds",
                                "if you want to quaff a 'Potion of Cure Critical Wounds'."},
                               "Enter partial potion name or inscription:")};
    case 'b':
        return {text_of(LEAD_IN, "r@") +
                    standard_input(Layout::items,
                                   {"Please enter a distinctive part of the scroll's name or "
                                    "inscription.",
                                    "For example, enter:     \377GPhase Door",
                                    "if you want to read a 'Scroll of Phase Door'."},
                                   "Enter partial scroll name or inscription:"),
                false, true};
    case 'C':
        return {text_of(LEAD_IN, "v@") +
                    standard_input(Layout::items,
                                   {"Please enter a distinctive part of the item's name or "
                                    "inscription.",
                                    "For example, enter:     \377G{bad}",
                                    "if you want to throw any item that is inscribed '{bad}'.",
                                    "(That can for example give otherwise useless potions some "
                                    "use..)"},
                                   "Enter partial item name or inscription:") +
                    "*t",
                true};
    case 'k':
        return {text_of(LEAD_IN, "/@") +
                    standard_input(Layout::items,
                                   {"Please enter a distinctive part of the item's name or "
                                    "inscription.",
                                    "For example, enter:     \377GRation",
                                    "if you want to use (eat) a 'Ration of Food'."},
                                   "Enter partial potion name or inscription:"),
                false, true};
    case 'K':
        return {text_of(LEAD_IN, "/@") +
                    standard_input(Layout::items,
                                   {"Please enter a distinctive part of the item's name or "
                                    "inscription.",
                                    "For example, enter:     \377G@/0",
                                    "if you want to use (fire) a wand or rod inscribed '@/0'."},
                                   "Enter partial potion name or inscription:") +
                    "*t",
                true};
    default: throw Restart{};
    }
}

/// The action of a category that the player types out: a slash command, an action as it
/// stands, or a macro file to load.
Action typed_action(Key category) {
    switch (category) {
    case 'n': {
        put_lines(
            5, 10, TERM_GREEN,
            {"Please enter the complete slash command.", "For example, enter:     \377G/cough"});
        put(5, 16, TERM_L_GREEN, "Enter a slash command:");
        return {text_of(LEAD_IN, ":") + as_keys(typed_at({5, 17})) + std::string(ENTER)};
    }
    case 'N': {
        put_lines(5, 10, TERM_GREEN,
                  {"Please enter the custom macro action string.",
                   "(You have to specify everything manually here, and won't get",
                   "prompted about a targetting method or anything else either.)"});
        put(5, 16, TERM_L_GREEN, "Enter a new action:");
        // The answer here is macro text already.
        return {typed_at({5, 17})};
    }
    case 'o': {
        put_lines(5, 10, TERM_GREEN,
                  {"Please enter the macro file name.",
                   "If you are on Linux or OSX it is case-sensitive! On Windows it is not.",
                   format_str<std::string>("For example, enter:     \377G%s.prf", character_name)});
        put(5, 16, TERM_L_GREEN, "Exact file name:");
        return {text_of(LEAD_IN, "%l") + as_keys(typed_at({23, 16})) + "\\e"};
    }
    default: throw Restart{};
    }
}

/// Step 2 for one category.
Action category_action(Key category) {
    const bool rl = rogue_like_commands;
    switch (category) {
    case 'a':
    case 'b':
    case 'C':
    case 'k':
    case 'K': return item_action(category);
    case 'c': return {text_of(LEAD_IN, rl ? "t*t" : "f*t"), true};
    case 'd':
        return {text_of(LEAD_IN, "m@11\\r@") + spell_input("return get_class_spellnt(%d)"), false,
                true};
    case 'e':
        return {text_of(LEAD_IN, "m@11\\r@") + spell_input("return get_class_spellt(%d)") + "*t",
                true};
    case 'D': return {text_of(LEAD_IN, "m@3\\r@") + spell_input("return get_class_mimicnt(%d)")};
    case 'E':
        return {text_of(LEAD_IN, "m@3\\r@") + spell_input("return get_class_mimict(%d)") + "*t",
                true};
    case 'f': return spell_number();
    case 'g': return polymorph();
    case 'G': return immunity();
    case 'h': return runes();
    case 'H': return trap_kit();
    case 'i':
    case 'j':
        return {text_of(LEAD_IN, category == 'i' ? "m@5\\r@" : "m@6\\r@") +
                standard_input(Layout::spells,
                               {"Please enter the exact technique name.",
                                category == 'i' ? "For example, enter:     \377GSprint"
                                                : "For example, enter:     \377GFlare Missile",
                                "You must have learned a technique before you can use it!"},
                               "Enter exact technique name:")};
    case 'I': return stance();
    case 'J': return magic_device();
    case 'l':
    case 'L': {
        const std::string answer = standard_input(
            Layout::spells,
            {"Please enter the exact ability name.",
             category == 'l' ? "For example, enter:     \377GSwitch between main-hand and dual-hand"
                             : "For example, enter:     \377GBreathe element"},
            "Enter exact ability name:");
        if (category == 'l') return {text_of(LEAD_IN, "m@") + answer};
        return {text_of(LEAD_IN, "m@") + answer + "*t", true};
    }
    case 'm': return common_command();
    case 'M': return breath_element();
    case 'n':
    case 'N':
    case 'o': return typed_action(category);
    case 'O': return option_change();
    case 'p': return equipment();
    case 'q':
    case 'r':
    case 's':
    case 'u': return fixed_direction(category);
    case 't': return {text_of(LEAD_IN, rl ? "f*t" : "B*t"), true};
    default: throw Restart{};
    }
}

constexpr std::string_view CATEGORIES = "abcdefghijklmnopqrstuCDEGHIJKLMNO";

Key choose_category() {
    put(5, 8, TERM_GREEN, "Which of the following actions should the macro perform?");
    constexpr std::string_view lines[] = {
        "a\377w/\377Gb) Drink a potion. \377w/\377G Read a scroll.",
        "c\377w/\377GC) Fire ranged weapon (including boomerangs). \377w/\377G Throw an item.",
        "d\377w/\377GD) Cast school \377w/\377G mimic spell without a target (or target manually).",
        "e\377w/\377GE) Cast school \377w/\377G mimic spell with target.",
        "f)   Cast a mimic spell by number (with and without target).",
        // NOLINTNEXTLINE(bugprone-suspicious-missing-comma): one line, split to fit
        "g\377w/\377GG) Polymorph into monster. \377w/\377G Set preferred immunity (mimicry "
        "users).",
        "h\377w/\377GH) Draw runes to cast a runespell. \377w/\377G Set up a monster trap.",
        "i\377w/\377GI) Fighting technique. \377w/\377G Switch combat stance (most melee classes).",
        "j\377w/\377GJ) Shooting technique (archers, rangers). \377w/\377G Activate magic device.",
        "k\377w/\377GK) Use any item without \377w/\377G with a target).",
        "l\377w/\377GL) Use a basic ability ('m') without \377w/\377G with target (Draconian "
        "breath).",
        "m\377w/\377GM) Common commands and functions. \377w/\377G Pick breath element "
        "(Draconians).",
        "n\377w/\377GN) Enter a slash command. \377w/\377G Enter a custom action (same as % a).",
        "o\377w/\377GO\377w/\377Gp) Load a macro file. \377w/\377G Modify an option. \377w/\377G "
        "Change equipment.",
        "q\377w/\377Gr\377w/\377Gs\377w/\377Gt\377w/\377Gu) Directional running \377w/\377G "
        "tunneling \377w/\377G disarming \377w/\377G bashing \377w/\377G closing.",
    };
    for (int i = 0; i < 13; ++i) put(8, 9 + i, TERM_L_GREEN, lines[i]);
    put(6, 22, TERM_L_GREEN, lines[13]);
    put(2, 23, TERM_L_GREEN, lines[14]);
    const std::optional<Key> key = choose(CATEGORIES, false);
    if (!key) throw Restart{};
    return *key;
}

/// The digit of a fixed direction, or '%' for "prompt each time"; nothing for ESC, Backspace and
/// 'p', which go back to the targeting choice.
std::optional<Key> fixed_or_prompted_direction() {
    erase_from(FIRST_FREE_ROW);
    put(10, 10, TERM_GREEN, "Please pick the specific, fixed direction or '%':");
    draw_direction_grid(true);
    put(15, 20, TERM_L_GREEN, "Your choice? (1 to 9, or '%') ");
    // Keys that macros turn into digits give their digits here.
    const ScopedValue<bool> macros(macros_disabled, false);
    return choose("123456789%");
}

std::string targeted(const std::string& text) {
    const std::string body = text.substr(LEAD_IN.size(), text.size() - LEAD_IN.size() - 2);
    const std::string lead(LEAD_IN);
    // The lead-in, what comes before the body, the body, and what follows it.
    const auto with = [&](std::string_view before, std::string_view after) {
        std::string macro = lead;
        macro.append(before).append(body).append(after);
        return macro;
    };
    for (;;) {
        erase_from(FIRST_FREE_ROW);
        put(10, 8, TERM_GREEN, "Please choose the targetting method:");
        put_lines(10, 10, TERM_L_GREEN,
                  {"a) Target closest monster if such exists,",
                   "   otherwise cancel action. (\377URecommended in most cases!\377G)",
                   "b) Target closest monster if such exists,",
                   "   otherwise prompt for direction.",
                   "c) Target closest monster if such exists,", "   otherwise target own grid.",
                   "d) Fire into a fixed direction or prompt for direction.",
                   "e) Target own grid (ie yourself)."});
        put_lines(10, 19, TERM_L_GREEN,
                  {"f) Target most wounded friendly player,",
                   "   cancel action if no player is nearby. (\377UEg for 'Cure Wounds'.\377G)",
                   "g) Target most wounded friendly player,",
                   "   target own grid instead if no player is nearby."});
        switch (choose_or_restart("abcdefg")) {
        case 'a': return with("*t", "-");
        case 'b': return with("*t", "+");
        case 'c': return text;
        case 'd': {
            const std::optional<Key> direction = fixed_or_prompted_direction();
            if (!direction) continue;
            return lead + body + (*direction == '%' ? std::string() : std::string(1, *direction));
        }
        case 'e': return with("*q", "5");
        case 'f': return with("(", "-");
        default: return with("(", "5");
        }
    }
}

/// The delay question; the chain takes the delay marker and its digits when one is chosen.
void offer_delay(std::string& chain) {
    erase_from(19);
    put_lines(10, 19, TERM_YELLOW,
              {"This macro might need a latency-based delay to work properly!",
               "You can accept the suggested delay or modify it in steps",
               "of 100 ms up to 9900 ms, or hit ESC to not use a delay."});
    put(10, 23, TERM_L_GREEN, "ENTER\377g to accept, \377GESC\377g to discard (in ms):");
    std::string answer = format_str<int>("%d", suggested_delay(ping_average));
    Term_gotoxy(52, 23);
    if (!input_line(answer, 50, INPUT_PLAIN)) return;
    const std::string digits = delay_digits(std::atoi(answer.c_str()));
    if (digits.empty()) return;
    chain += decode_escaped_text("\\w" + digits);
    macro_buffer = chain;
}

enum class Bound { chain_more, done, restart };

/// Step 3: the key to bind the chain to, or '%' to chain another action.
Bound bind_chain(std::string& chain, bool delay_offered) {
    for (;;) {
        step_header(3);
        put_lines(10, 9, TERM_GREEN,
                  {"In this final step, press the key you would like",
                   "to bind the macro to. (ESC and % key cannot be used.)",
                   "You should use keys that have no other purpose!",
                   "Good examples are the F-keys, F1 to F12 and unused number pad keys."});
        put(10, 14, TERM_GREEN,
            "Most keys can be combined with \377USHIFT\377g, \377UALT\377g or \377UCTRL\377g "
            "modifiers!");
        put_lines(10, 16, TERM_GREEN,
                  {"If you want to \377Uchain another macro\377g, press '\377U%\377g' key.",
                   "By doing this you can combine multiple macros into one hotkey."});
        put(5, 19, TERM_L_GREEN, "Press the key to bind the macro to, or '%' for chaining: ");
        const std::string trigger = capture_trigger("  ", {67, 19});
        if (trigger == std::string_view(&ESCAPE, 1)) {
            trigger_refused(trigger);
            return Bound::restart;
        }
        if (trigger == "%") {
            if (chain.size() + macro_buffer.size() > 2 * CHAIN_LIMIT + 1) {
                c_msg_print("\377oYou cannot chain any further commands to this macro.");
                continue;
            }
            if (delay_offered) offer_delay(chain);
            c_msg_format<std::string>("\377yChaining to: %s", keys_to_text(chain));
            return Bound::chain_more;
        }
        create_fitting_macro(trigger);
        return Bound::done;
    }
}

/// One pass from step 1 to step 3. False when the wizard is done.
bool wizard_pass(std::string& chain) {
    draw_frame();
    step_header(1);
    Key category;
    try {
        category = choose_category();
    } catch (const Restart&) {
        return false;
    }
    try {
        step_header(2);
        Action action = category_action(category);
        const bool never_targeted =
            category == 'N' || category == 'o' || category == 'm' || category == 'f';
        if (!never_targeted && action.text.find("*t") != std::string::npos)
            action.text = targeted(action.text);

        const bool lead_in = action.text.starts_with(LEAD_IN);
        const std::string keys = decode_escaped_text(
            !chain.empty() && lead_in ? std::string_view(action.text).substr(LEAD_IN.size())
                                      : std::string_view(action.text));
        chain += keys.substr(0, CHAIN_MAX - std::min(chain.size(), CHAIN_MAX));
        macro_buffer = chain;
        switch (bind_chain(chain, action.delay)) {
        case Bound::chain_more: return true;
        case Bound::done: return false;
        case Bound::restart: chain.clear(); return true;
        }
    } catch (const Restart&) {
        chain.clear();
    }
    return true;
}

} // namespace

int suggested_delay(int ping_ms) {
    return ping_ms <= 99 ? 100 * (1 + (ping_ms + 25) / 100) : 100 * (1 + ping_ms / 80);
}

std::string delay_digits(int milliseconds) {
    if (milliseconds <= 0) return {};
    const int tenths = std::min((milliseconds + 99) / 100, 99);
    return {static_cast<char>('0' + tenths / 10), static_cast<char>('0' + tenths % 10)};
}

void macro_wizard() {
    std::string chain;
    const OnScopeExit hide([] { Term_set_cursor(false); });
    while (wizard_pass(chain)) {
    }
}
