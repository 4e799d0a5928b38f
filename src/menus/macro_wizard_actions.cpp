// The categories of the macro wizard's second step: for each kind of game action, the questions
// it asks and the action text it builds from the answers.
#include "menus/macro_wizard_parts.h"

#include "common/format.h"
#include "script/script_calls.h"
#include "state/options.h"
#include "state/player.h"
#include "state/session.h"
#include "ui/line_editor.h"
#include "ui/menu.h"

#include <cstdlib>

namespace wizard {

namespace {

// Ends the loop in runes() even if the script never reports the choice as finished.
constexpr std::size_t RUNE_LETTERS_MAX = 16;
/// Spell 1 of a numbered mimic spell is slot e): slots a) to d) hold the fixed powers.
constexpr char SLOT_BEFORE_NUMBERED_SPELLS = 'd';
constexpr int NUMBERED_SPELLS = 23;

/// The scripts' example spell of the player's class, asked with the call's format.
std::string spell_input(Format<int> call) {
    // The call needs exactly one %d, which takes the player's class number. The reply is used only
    // as the example in the help text.
    const std::string example = string_exec_lua(format_str<int>(call, player_ptr->pclass));
    // The answer comes back with Enter already after it, so callers can put a "*t" straight behind
    // the result.
    return standard_input(Layout::spells,
                          {"Please enter the exact spell name.",
                           format_str<std::string>("For example, enter:     \377G%s", example),
                           "You must have learned a spell before you can use it!"},
                          "Enter exact spell name:");
}

// Turns a typed index into a slot letter: 1 is added to 'd' and gives 'e', 4 gives 'h'. For index
// 1 the whole action reads \e)*tm@3\re- in the escaped notation.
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
    // atoi gives 0 for text that does not begin with a number, so a blank or wordy answer fails
    // the range check and is asked for again. ESC still gets out, because typed_at restarts the
    // wizard.
    while (number < 1 || number > NUMBERED_SPELLS) {
        // Wipes the rejected answer first, so that its characters do not stay behind the new one.
        Term_erase(47, 16, REST_OF_ROW);
        number = std::atoi(typed_at({47, 16}).c_str());
    }
    const char letter = static_cast<char>(SLOT_BEFORE_NUMBERED_SPELLS + number);
    return {format_str<std::string_view, std::string>("%s*tm@3\\r%s-", LEAD_IN,
                                                      as_keys(std::string(1, letter)))};
}

// A form typed here becomes part of the macro, while a blank answer ends the action right after
// the "c" and leaves the question to the game. Typing 37 gives \e)m@3\rc37\r, a blank gives
// \e)m@3\rc.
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
    // Enter belongs to a typed form only. After a blank one it would answer the game's question at
    // once, and the player could no longer fill in the form.
    if (!typed.empty()) text += as_keys(typed) + std::string(ENTER);
    return {text, false, true};
}

/// A letter from 'a' on that picks one of the words.
std::string pick_word(std::string_view question, std::initializer_list<std::string_view> lines,
                      std::string_view label, std::initializer_list<std::string_view> words) {
    // The question takes row 10, the lines start on row 11 and the label stands on row 16, so five
    // lines fit at most.
    put(5, 10, TERM_GREEN, question);
    put_lines(5, 11, TERM_GREEN, lines);
    put(15, 16, TERM_L_GREEN, label);
    std::string letters;
    // The offered letters follow from the number of words, so three words offer "abc". The
    // lettered lines on the screen are separate text and must name the choices in the same order
    // as the words.
    for (std::size_t i = 0; i < words.size(); ++i) letters += static_cast<char>('a' + i);
    const Key key = choose_or_restart(letters);
    // Only offered letters come back from choose_or_restart, which keeps the index inside the
    // list: 'c' gives index 2, the third word.
    return std::string(words.begin()[key - 'a']);
}

// The word goes into the action, not the letter: 'c' gives \e)m@3\rd@Electricity\r. Editing a word
// here therefore changes what the macro sends, not just what the menu shows.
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

// Works like immunity(), with its own word list and m@19: 'd' gives \e)m@19\r@Frost\r.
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

// The pressed letter is itself sent to the game, with no Enter after it: 'b' gives \e)m@13\rb.
// Relabelling the choices would change the macro.
Action stance() {
    put_lines(10, 10, TERM_GREEN,
              {"Please pick a stance:", "  \377Ga\377g) Balanced stance (standard)",
               "  \377Gb\377g) Defensive stance", "  \377Gc\377g) Offensive stance"});
    const Key key = choose_or_restart("abc");
    return {std::string(LEAD_IN) + "m@13\\r" + key};
}

// Puts one question about the runes chosen so far to a script. The call's single %d takes the
// mask.
int script_number(Format<int> call, int mask) {
    return exec_lua(format_str<int>(call, mask));
}

// Builds two things side by side: the letters are the keys that the macro will send, and the mask
// tells the scripts what has been chosen. Each pass draws the choices for the present mask, reads
// one letter and updates both, until the script reports the end. Letters a and b with a target
// give \e)m@12\rab*t.
Action runes() {
    std::string letters;
    int mask = 0;
    while (script_number("return rcraft_end(%d)", mask) == 0 && letters.size() < RUNE_LETTERS_MAX) {
        erase_from(FIRST_FREE_ROW);
        exec_lua(format_str<int, int, int>("return rcraft_prt(%d, %d, %d)", mask, 1, 0));
        Key key;
        // A key that the common handler takes has done its work there, so another one is read
        // instead of treating it as a rune letter.
        do key = read_menu_key();
        while (handle_common_menu_key(key, 2));
        const int index = key - 'a';
        // The letter test comes first, so the script is asked only about 'a' to 'z'. Its reply is
        // the highest index allowed, not a count: with a reply of 3, 'd' passes and 'e' restarts
        // the wizard. It is asked anew on each pass because it depends on the mask.
        if (key < 'a' || key > 'z' || index > script_number("return rcraft_max(%d)", mask))
            throw Restart{};
        mask += exec_lua(format_str<int, int>("return rcraft_bit(%d,%d)", mask, index));
        letters += key;
    }
    // One reply settles both the "*t" in the text and the target flag, so the two cannot disagree.
    const bool target = script_number("return rcraft_dir(%d)", mask) != 0;
    return {std::string(LEAD_IN) + "m@12\\r" + letters + (target ? "*t" : ""), target};
}

// Asks for the kit and then for its load. "Catapult" and "Pebbl" give
// \e)m@10\r@Catapult\r@Pebbl\r.
Action trap_kit() {
    put_lines(5, 10, TERM_GREEN,
              {"Please enter a distinctive part of the trap kit name or inscription.",
               "For example, enter:     \377GCatapult",
               "if you want to use a 'Catapult Trap Kit'."});
    put(5, 16, TERM_L_GREEN, "Enter partial trap kit name or inscription:");
    const std::string kit = as_keys(typed_at({50, 16}));
    // Clears the first question together with its answer, which is already held in kit.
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
    // A blank load adds neither "@" nor Enter, so the action stops after the kit and the player
    // picks the ammo by hand.
    if (!ammo.empty()) text += "@" + as_keys(ammo) + std::string(ENTER);
    return {text};
}

// One row of the device list. Both key texts hold the whole start of the action, lead-in included,
// so LEAD_IN must not be put before them.
struct Device {
    std::string_view key, roguelike_key, example, second_line;
    bool target;
};

// magic_device() uses its letters a) to f) as the index here, so the rows must keep the order of
// that list. Rods and activatable items have two rows each with the same keys, because the rows
// differ in their target flag and example.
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

// The device row supplies the keys, the example and the need for a target. With the standard keys,
// a wand and "Magic Mis" give \e)a@Magic Mis\r*t, and a staff and "Telep" give \e)u@Telep\r.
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
    // Exactly one of the two flags is set: a device without a target gets the delay flag instead.
    return {text, device.target, !device.target};
}

// Choices a and d are complete at once, e leaves the command open, and b and c ask for one more
// value. Typing -500 for b gives :/rec -500\r.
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
        // Ends in a space without Enter, so that the player types the destination and sends the
        // line.
        case 'e': return {":/rec "};
        default: break;
        }
        const std::string_view question = key == 'b'
                                              ? "Enter a specific depth (eg '-500'): "
                                              : "Enter world coordinates separated by space (eg "
                                                "'32 32'): ";
        put(5, 18, TERM_L_GREEN, question);
        std::string typed;
        // Puts the cursor right behind the question, whose length differs between the two choices.
        // The count works because neither question holds colour codes, which would take up
        // characters without taking up columns.
        Term_gotoxy(5 + static_cast<int>(question.size()), 18);
        // ESC goes back to the recall list here. typed_at would restart the whole wizard instead.
        if (!input_line(typed, 6, INPUT_PLAIN)) continue;
        return {":/rec " + as_keys(typed) + std::string(ENTER)};
    }
}

// A line as the menu shows it and the action it stands for, each with a variant for the roguelike
// keys. An empty variant means that the standard text serves both key sets.
struct CommonCommand {
    char key;
    std::string_view line, roguelike_line, action, roguelike_action;
};

// The keys must run from 'a' without a gap, because common_command() finds the entry by key - 'a'.
// The 16 entries fill rows 8 to 23. Entry d has no action text, since recall_choice() builds it.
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

// Draws the table and collects its keys in the same pass, so a new entry is offered without
// further changes.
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
    // Must come before the action text is used, which is empty for this entry.
    if (command.key == 'd') return recall_choice();
    const bool roguelike = rogue_like_commands && !command.roguelike_action.empty();
    return {std::string(roguelike ? command.roguelike_action : command.action)};
}

// Builds the command from a mode and an option name: 't' and big_map give :/optt big_map, 'T'
// gives :/optvt big_map.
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
    // Capitals lie below 'a' in ASCII, so the comparison tells the two groups apart. Adding 32
    // makes the small letter: 'Y' is 89 and becomes 121, 'y', for the mode "vy".
    const std::string mode =
        key >= 'a' ? std::string(1, key) : "v" + std::string(1, static_cast<char>(key + 32));
    erase_from(10);
    put(5, 10, TERM_GREEN,
        "Now please enter the exact name of an option, for example: \377Gbig_map");
    put(5, 12, TERM_L_GREEN, "Enter exact option name: ");
    const std::string name = as_keys(typed_at({30, 12}));
    return {std::string(LEAD_IN) + ":/opt" + mode + " " + name + "\\n"};
}

// The pressed key is also the game command that goes into the action, which is why the offered
// letters change with the keymap and the finished macro is tied to it.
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
    // The slash commands take the name as an optional tag: a blank answer gives \e):/bed\r,
    // without a trailing space.
    if (key == 'd' || key == 'b') {
        std::string text = std::string(LEAD_IN) + (key == 'd' ? ":/dress" : ":/bed");
        if (!typed.empty()) text += " " + as_keys(typed);
        return {text + std::string(ENTER)};
    }
    // With w and "Cloak" this gives \e)w@Cloak\r. The flags after the text are no target, but a
    // delay.
    return {std::string(LEAD_IN) + key + "@" + as_keys(typed) + std::string(ENTER), false, true};
}

// Needs no item or target: the command character and the digit make up the action. Category s with
// direction 4 gives \e\e\\D4.
Action fixed_direction(Key category) {
    erase_from(FIRST_FREE_ROW);
    put(10, 10, TERM_GREEN, "Please pick the specific, fixed direction:");
    draw_direction_grid(false);
    put(15, 20, TERM_L_GREEN, "Your choice? (1 to 9) ");
    const Key digit = choose_or_restart("123456789");
    // The last value covers 'u', the only other category that category_action() sends here.
    const char command = category == 'q'   ? '.'
                         : category == 'r' ? '+'
                         : category == 's' ? 'D'
                                           : 'c';
    // Starts with two escapes in place of LEAD_IN. The four backslashes in the source are two in
    // the action text, which stand for one backslash key.
    return {std::string("\\e\\e\\\\") + command + digit};
}

// Two string views cannot be joined with +, so this makes the std::string to which the callers add
// the rest.
std::string text_of(std::string_view lead, std::string_view rest) {
    return std::string(lead) + std::string(rest);
}

/// The action of a category that uses an item named in part.
Action item_action(Key category) {
    // standard_input ends its answer with Enter, so the cases with a target add "*t" after it, and
    // those without one add nothing.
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
    // Typing {bad} gives \e)v@{bad}\r*t.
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
    // Shares the "/@" command with case K below. Eating needs no target and sets the delay flag,
    // while firing adds "*t" and sets the target flag.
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
    // Not reached from category_action(), which passes on only the five letters handled above.
    default: throw Restart{};
    }
}

/// The action of a category that the player types out: a slash command, an action as it
/// stands, or a macro file to load.
Action typed_action(Key category) {
    // None of these actions sets a flag, so step 3 sees neither a target nor a delay for them.
    switch (category) {
    case 'n': {
        put_lines(
            5, 10, TERM_GREEN,
            {"Please enter the complete slash command.", "For example, enter:     \377G/cough"});
        put(5, 16, TERM_L_GREEN, "Enter a slash command:");
        // The colon comes from here and the slash from the player: /cough gives \e):/cough\r.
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

} // namespace

// Runs the questions of one category and returns the finished action. Giving up inside a question
// throws Restart through this function, so a half-built action never reaches the caller.
Action category_action(Key category) {
    const bool rl = rogue_like_commands;
    switch (category) {
    case 'a':
    case 'b':
    case 'C':
    case 'k':
    case 'K': return item_action(category);
    // The keys are picked from the keymap in force while the wizard runs. The same letter can
    // serve two categories: f*t belongs to c with the standard keys and to t with the roguelike
    // ones.
    case 'c': return {text_of(LEAD_IN, rl ? "t*t" : "f*t"), true};
    case 'd':
        return {text_of(LEAD_IN, "m@11\\r@") + spell_input("return get_class_spellnt(%d)"), false,
                true};
    // The script with "spellt" in its name supplies an example for spells with a target, the one
    // with "spellnt" for case d above, which has none.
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
    // Both categories ask the same question and differ only in the m@ number and the example.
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
        // An ability is found by name straight after "m@", with no number between. "Breathe
        // element" under L gives \e)m@Breathe element\r*t.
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
    // A letter without a category goes back to step 1 like a cancelled question.
    default: throw Restart{};
    }
}

} // namespace wizard
