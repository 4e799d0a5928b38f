/*
 * Runs the macro menu: each pass redraws it and hands one key to act_on_key(), until ESC or the
 * start of a recording ends the loop. The commands share macro_buffer, the action shown on the
 * bottom row: editing, testing, listing and recording fill it, and the create commands bind it to
 * a trigger taken by capture_trigger(). A recording goes on after the menu has closed; opening the
 * menu again ends it and moves the recorded keys to macro_buffer. The functions for capturing,
 * creating and naming triggers stand outside the unnamed namespaces, so other sources can use
 * them.
 */
#include "menus/macro_menu.h"

#include "common/format.h"
#include "common/scope.h"
#include "common/term.h"
#include "menus/macro_wizard.h"
#include "net/connection.h"
#include "net/send.h"
#include "screens/chat_line.h"
#include "screens/sidebar.h"
#include "screens/subwindows.h"
#include "ui/key_reader.h"
#include "ui/line_editor.h"
#include "ui/macros.h"
#include "ui/menu.h"
#include "ui/messages.h"
#include "ui/pref_file.h"
#include "ui/prompts.h"

#include <algorithm>
#include <array>

namespace {

constexpr int ACTION_ROW = 23;
// Twenty entries fill rows 2 to 21, between the list's title on row 1 and its key help on row 22.
constexpr int LIST_PAGE = 20;
constexpr int LIST_FIRST_ROW = 2;
constexpr int ACTION_INPUT_MAX = 159;
// The length of "Press second key: ". Erasing from here clears the first key's name, and the
// second prompt overwrites the columns to the left.
constexpr int SWAP_ERASE_COLUMN = 18;
constexpr int TRIGGER_ROW = MACRO_LABEL_ROW;

// Only the text of the menu. The keys are handled in create_keys, macro_file_key() and
// act_on_key(), so a new command needs a change in both places.
constexpr MenuLine menu_lines[] = {
    {2, TERM_L_BLUE, "(\377yz\377B) Invoke macro wizard         *** Recommended ***"},
    {3, TERM_L_BLUE,
     "(\377ys\377B/\377yS\377B/\377yF\377B/\377yA\377B) Save macros to named / global.prf / "
     "form-named / class pref file"},
    {4, TERM_WHITE,
     "(\377yl\377w/\377yL\377w) Load macros from a pref file / load current class-specific pref "
     "file"},
    {6, TERM_WHITE,
     "(\377yd\377w) Delete a macro from a key   (restores a key's normal behaviour)"},
    {7, TERM_WHITE, "(\377yI\377w) Reinitialize all macros     (discards all unsaved macros)"},
    {8, TERM_WHITE,
     "(\377yG\377w/\377yC\377w/\377yB\377w/\377yU\377w/\377yX\377w) Forget global.prf / "
     "<character>.prf / both / most / all"},
    {9, TERM_WHITE,
     "(\377yt\377w/\377yi\377w) Test a key for an existing macro / list all currently defined "
     "macros"},
    {10, TERM_WHITE, "(\377yw\377w) Switch the macro(s) of two keys"},
    {11, TERM_SLATE, "(\377ua\377s) Enter a new macro action manually. Afterwards.."},
    {12, TERM_SLATE,
     "(\377uh\377s) ..create a hybrid macro     (usually preferable over command/normal)"},
    {13, TERM_SLATE,
     "(\377uc\377s) ..create a command macro    (most compatible, eg for using / and * key)"},
    {14, TERM_SLATE,
     "(\377un\377s) ..create a normal macro     (persists everywhere, even in chat)"},
    {15, TERM_SLATE, "(\377ue\377s) Create an empty macro       (completely disables a key)"},
    {16, TERM_SLATE, "(\377uq\377s) Enter and create a 'quick & dirty' macro"},
    {17, TERM_SLATE, "(\377ur\377s) Record a macro"},
    {18, TERM_SLATE, "(\377up\377s) Paste currently shown macro action to chat"},
};

void draw_menu_screen() {
    Term_clear();
    Term_putstr(0, 0, WHOLE_TEXT, TERM_L_GREEN, "Interact with Macros");
    draw_menu_lines(menu_lines, 5);
    Term_putstr(0, 22, WHOLE_TEXT, TERM_L_GREEN, "Current action (if any) shown below:");
    Term_putstr(0, ACTION_ROW, WHOLE_TEXT, TERM_WHITE, keys_to_text(macro_buffer));
    Term_putstr(0, MACRO_TITLE_ROW, WHOLE_TEXT, TERM_L_GREEN, "Command: ");
}

// Callers put the result into macro_buffer, so for a long action the buffer holds the shortened
// text and not all of it.
std::string cut_action(std::string_view action) {
    return std::string(action.substr(0, SHOWN_ACTION_MAX));
}

/// The word that messages use for a macro's kind.
std::string_view kind_word(int i) {
    if (macro_hyb[i]) return "hybrid";
    if (macro_cmd[i]) return "command";
    return macro_action[i].empty() ? "empty" : "normal";
}

/// As kind_word(), but an empty action names the kind first.
std::string_view moved_kind_word(int i) {
    return macro_action[i].empty() ? "empty" : kind_word(i);
}

/// '/', '*' and Ctrl-A, alone or as the special key that ends in '/' or '*'.
bool is_command_trigger(std::string_view trigger) {
    constexpr std::size_t SPECIAL_TRIGGER_SIZE = 10, SPECIAL_TRIGGER_KEY = 8;
    if (trigger == "/" || trigger == "*" || trigger == std::string_view("\x01", 1)) return true;
    // The size test comes first and also keeps the index within the trigger.
    return trigger.size() == SPECIAL_TRIGGER_SIZE &&
           (trigger[SPECIAL_TRIGGER_KEY] == '/' || trigger[SPECIAL_TRIGGER_KEY] == '*');
}

/// The keys that start typing in the game: a hybrid or normal macro on them may not fire where
/// it is needed.
bool wants_command_warning(std::string_view trigger) {
    if (is_command_trigger(trigger)) return true;
    // Needs a trigger of at least one byte, which capture_trigger() provides.
    const char first = trigger.front();
    // A narrower set than in trigger_wants_command_macro(), which also takes x to z, digits and
    // capitals.
    return (first >= 'a' && first <= 'w') || first == ' ' || first == '+' || first == '-';
}

// One create command. An entry with empty_action binds nothing instead of macro_buffer, and warn
// only prints a hint: the macro is created all the same.
struct CreateKey {
    char key;
    std::string_view title;
    bool empty_action, command, hybrid, warn;
    std::string_view announcement;
};

// A normal macro is one with neither the command nor the hybrid mark. The empty macro is a normal
// one without an action.
constexpr CreateKey create_keys[] = {
    {'c', "Command: Create a command macro", false, true, false, false,
     "Created a new command macro."},
    {'h', "Command: Create a hybrid macro", false, false, true, true,
     "Created a new hybrid macro."},
    {'n', "Command: Create a normal macro", false, false, false, true,
     "Created a new normal macro."},
    {'e', "Command: Create an empty macro", true, false, false, false,
     "Created a new empty macro."},
};

void create_from_key(const CreateKey& entry) {
    macro_menu_title(entry.title);
    const std::string trigger = capture_trigger("Trigger: ", {0, TRIGGER_ROW});
    if (entry.warn && wants_command_warning(trigger))
        c_msg_print("\377oWarning: This key may only work with command macros, not hybrid or "
                    "normal ones!");
    // The refusal has to come before create_macro(), which doesn't check the trigger itself.
    if (trigger_refused(trigger)) return;
    create_macro(trigger, entry.empty_action ? std::string_view() : macro_buffer, entry.command,
                 entry.hybrid, entry.announcement);
}

// The raw keys are edited in their readable form and decoded again afterwards. Cancelling leaves
// macro_buffer as it was.
void edit_action() {
    macro_menu_title("Command: Enter a new action");
    Term_gotoxy(0, ACTION_ROW);
    std::string text = keys_to_text(macro_buffer);
    if (input_line(text, ACTION_INPUT_MAX, INPUT_PLAIN)) macro_buffer = decode_escaped_text(text);
}

// Sends the readable form that the menu shows, not the raw key bytes.
void paste_action() {
    const std::string text = keys_to_text(macro_buffer);
    if (text.empty()) c_msg_print("No macro action shown.");
    else send_chat_message(text);
}

void test_key() {
    macro_menu_title("Command: Test key for a macro");
    const std::string trigger = capture_trigger("Trigger: ", {0, TRIGGER_ROW});
    const int i = macro_find_exact(trigger);
    if (i < 0) {
        c_msg_print("No macro was found.");
        return;
    }
    // The found action becomes the current one, so it can be edited or bound to another key next.
    macro_buffer = cut_action(macro_action[i]);
    if (macro_hyb[i]) c_msg_print("A hybrid macro was found.");
    else if (macro_cmd[i]) c_msg_print("A command macro was found.");
    else if (macro_action[i].empty()) c_msg_print("An empty macro was found.");
    else c_msg_print("A normal macro was found.");
    update_subwindows();
}

// Deletes the macro, then reads the default for the same trigger back from the pref files. If
// there is one, the user decides whether the key keeps it, so the question differs with whether a
// macro was deleted before.
void delete_key() {
    macro_menu_title("Command: Delete a macro");
    const std::string trigger = capture_trigger("Trigger: ", {0, TRIGGER_ROW});
    const bool deleted = macro_delete(trigger);
    c_msg_print(deleted ? "The macro was deleted." : "No macro was found.");
    // Runs even when there was nothing to delete; the command then serves to reset a key to its
    // default.
    reload_default_macro(trigger);

    const int i = macro_find_exact(trigger);
    // No default for this key, so there is nothing to ask.
    if (i < 0) return;
    macro_buffer = cut_action(macro_action[i]);
    // Blanks the row first, since a shorter action would leave the end of the old one standing.
    Term_putstr(0, ACTION_ROW, WHOLE_TEXT, TERM_WHITE, std::string(79, ' '));
    Term_putstr(0, ACTION_ROW, WHOLE_TEXT, TERM_YELLOW, keys_to_text(macro_buffer));
    c_prt(TERM_YELLOW,
          deleted ? format_str<std::string_view>(
                        "This key resets to the following default %s macro. Delete it too? [y/N]",
                        kind_word(i))
                  : format_str<std::string_view>("Do you wish to reset this key to the following "
                                                 "default %s macro? [y/N]",
                                                 kind_word(i)),
          22, 0);
    const Key answer = read_key();
    // Any other key counts as no, ESC included.
    const bool yes = answer == 'y' || answer == 'Y';
    // After a deletion only a yes removes the default too; otherwise only a yes keeps it.
    if (deleted == yes) macro_delete(trigger);
}

// Adds the macro's kind to the marks of its trigger's first byte. Marks are only added here, so
// the byte's earlier ones stay. The cast keeps bytes from 128 up from becoming negative indexes.
void mark_first_key(int i) {
    macro_first_key[static_cast<unsigned char>(macro_pattern[i].front())] |=
        macro_hyb[i]   ? FIRST_KEY_HYBRID
        : macro_cmd[i] ? FIRST_KEY_COMMAND
                       : FIRST_KEY_NORMAL;
}

// Exchanges the triggers and not the actions, so each action keeps its index and its kind. When
// only one key has a macro, that macro moves and its old key is left without one.
void swap_keys() {
    macro_menu_title("Command: Switch macro(s) of two keys");
    const std::string first = capture_trigger("Press first key: ", {0, TRIGGER_ROW});
    Term_erase(SWAP_ERASE_COLUMN, TRIGGER_ROW, REST_OF_ROW);
    const int a = macro_find_exact(first);
    const std::string second = capture_trigger("Press second key: ", {0, TRIGGER_ROW});
    const int b = macro_find_exact(second);
    if (a < 0 && b < 0) {
        c_msg_print("Neither key has a macro on it.");
        return;
    }
    if (b < 0) {
        c_msg_format<std::string_view>("Moving %s macro from first key to second key.",
                                       moved_kind_word(a));
        macro_pattern[a] = second;
        // Has to follow the new pattern, because the mark is stored under the pattern's first
        // byte.
        mark_first_key(a);
    } else if (a < 0) {
        c_msg_format<std::string_view>("Moving %s macro from second key to first key.",
                                       moved_kind_word(b));
        macro_pattern[b] = first;
        mark_first_key(b);
    } else {
        c_msg_format<std::string_view, std::string_view>(
            "Switching macros of first key (%s) and second key (%s).", moved_kind_word(a),
            moved_kind_word(b));
        // Pressing the same key twice gives equal indexes, and the swap changes nothing.
        std::swap(macro_pattern[a], macro_pattern[b]);
        mark_first_key(a);
        mark_first_key(b);
    }
}

// Shows the action from macro_buffer, not from entry i, so the caller has to load that entry
// first. The last column is padded and cut to 49 characters.
std::string list_line(int i) {
    const TriggerName key = trigger_name(macro_pattern[i]);
    const std::string_view kind = macro_hyb[i] ? "HY" : macro_cmd[i] ? "C " : "  ";
    return format_str<std::string_view, std::string_view, std::string_view, std::string,
                      std::string_view, std::string>(
        "%s %s %s %s [%s]  %-49.49s", key.shift ? "SHF" : "   ", key.ctrl ? "CTL" : "   ",
        key.alt ? "ALT" : "   ", key.name, kind, keys_to_text(macro_buffer));
}

void list_macros() {
    macro_menu_title("Command: List all macros");
    if (macro_count == 0) {
        c_msg_print("No macro was found.");
        return;
    }
    // Rounds up, so 41 macros make (41 + 19) / 20 = 3 pages, the last one headed "Entry 41-41".
    const int pages = (macro_count + LIST_PAGE - 1) / LIST_PAGE;
    int page = 0;
    for (;;) {
        const int first = page * LIST_PAGE;
        const int last = std::min(first + LIST_PAGE, macro_count);
        Term_clear();
        Term_putstr(
            0, 1, WHOLE_TEXT, TERM_L_UMBER,
            format_str<int, int>("  *** Current Macro List (Entry %d-%d) ***", first + 1, last));
        Term_putstr(0, 22, WHOLE_TEXT, TERM_L_UMBER,
                    "  [Press any key to continue, 'p' for previous, ESC to exit]");
        for (int i = first; i < last; ++i) {
            // Loads the entry for list_line(). The last one drawn stays in macro_buffer, so after
            // ESC the menu shows it as the current action.
            macro_buffer = cut_action(macro_action[i]);
            Term_putstr(0, LIST_FIRST_ROW + i % LIST_PAGE, WHOLE_TEXT, TERM_WHITE, list_line(i));
        }
        const Key key = read_menu_key();
        if (key == ESCAPE) return;
        // Adding the page count keeps the value from going below zero: of 3 pages, page 0 steps
        // back to (0 + 3 - 1) % 3 = 2.
        if (key == 'p' || key == KEY_BACKSPACE) page = (page + pages - 1) % pages;
        else if (key == ctrl('T')) handle_common_menu_key(key, 2);
        else page = (page + 1) % pages;
    }
}

/// Leaves the menu for the recording: every key from now on lands in the record buffer.
void start_recording() {
    macro_menu_title("Command: Record a macro");
    Term_clear();
    Term_putstr(25, 4, WHOLE_TEXT, TERM_L_RED, "*** Recording a macro ***");
    Term_putstr(8, 8, WHOLE_TEXT, TERM_WHITE,
                "As soon as you press any key, the macro recorder will begin to");
    Term_putstr(15, 9, WHOLE_TEXT, TERM_WHITE, "record all further key presses you will perform.");
    Term_putstr(5, 11, WHOLE_TEXT, TERM_WHITE,
                "These can afterwards be saved to a macro, that you can bind to a key.");
    Term_putstr(5, 13, WHOLE_TEXT, TERM_WHITE,
                "To stop the recording process, just press '%' key to enter the macro");
    Term_putstr(5, 14, WHOLE_TEXT, TERM_WHITE,
                "menu again. You'll then be able to create a normal, command or hybrid");
    Term_putstr(4, 15, WHOLE_TEXT, TERM_WHITE,
                "macro from the whole recorded action by choosing the usual menu points");
    Term_putstr(16, 16, WHOLE_TEXT, TERM_WHITE, "for the different macro types: h), c) or n).");
    Term_putstr(19, 20, WHOLE_TEXT, TERM_SELECTOR, ">>>                                <<<");
    Term_putstr(22, 20, WHOLE_TEXT, TERM_L_RED, "Press any key to start recording");
    // This key is read before interact_macros() turns the recording on, so it doesn't become part
    // of the macro.
    read_menu_key();
}

void quick_macro() {
    macro_menu_title("Command: Enter a new 'quick & dirty' macro");
    Term_gotoxy(0, ACTION_ROW);
    std::string line = keys_to_text(macro_buffer);
    if (!input_line(line, ACTION_INPUT_MAX, INPUT_PLAIN)) return;
    // The typed shorthand is expanded to readable text, shown in that form, and then decoded to
    // the keys that the macro will hold.
    const std::string text = quick_macro_text(line);
    Term_erase(0, ACTION_ROW, REST_OF_ROW);
    Term_putstr(0, ACTION_ROW, WHOLE_TEXT, TERM_WHITE, text);
    macro_buffer = decode_escaped_text(text);
    const std::string trigger = capture_trigger("Trigger: ", {0, TRIGGER_ROW});
    // A refused trigger creates nothing, but macro_buffer keeps the new action for the create keys
    // of the menu.
    if (trigger_refused(trigger)) return;
    create_fitting_macro(trigger);
}

// What the menu loop does after a command. Both close and record end it, and record also starts a
// recording once the screen is restored.
enum class After { stay, close, record };

// Looks in create_keys first, then asks macro_file_key(), and only then tries the switch. A letter
// used by an earlier step would never reach its case below.
After act_on_key(Key key) {
    if (const auto entry = std::ranges::find(create_keys, key, &CreateKey::key);
        entry != std::end(create_keys)) {
        create_from_key(*entry);
        return After::stay;
    }
    if (macro_file_key(key)) return After::stay;
    switch (key) {
    case ESCAPE: return After::close;
    case 'z': macro_wizard(); break;
    case 'd': delete_key(); break;
    case 't': test_key(); break;
    case 'i': list_macros(); break;
    case 'w': swap_keys(); break;
    case 'a': edit_action(); break;
    case 'q': quick_macro(); break;
    case 'r': start_recording(); return After::record;
    case 'p': paste_action(); break;
    case 'Q': macro_menu_title("Command: Configure 'quick & dirty' macro functionality"); break;
    case 'R': macro_menu_title("Command: Configure macro recording functionality"); break;
    default:
        // A key that the common menu keys don't know either sounds the bell.
        if (!handle_common_menu_key(key, 2)) sound_bell();
    }
    return After::stay;
}

} // namespace

void macro_menu_title(std::string_view title) {
    c_prt(TERM_L_GREEN, title, MACRO_TITLE_ROW, 0);
}

// Reads one key press, which may arrive as several bytes, and shows its readable form after the
// label.
std::string capture_trigger(std::string_view label, Point at) {
    prt(label, at.y, at.x);
    flush_pending = true;
    inkey_mode_bytes.raw = true;
    // The first byte is stored whatever it is, so the trigger is never empty and callers may look
    // at its front.
    std::string trigger(1, read_key());
    for (;;) {
        // Both modes are set again before every read of the loop. A key of 0 marks the end of the
        // sequence.
        inkey_mode_bytes.raw = true;
        inkey_mode_bytes.scan = true;
        const Key key = read_key();
        if (key == 0) break;
        // Keys beyond the buffer's room are read and dropped, so that none lingers.
        if (trigger.size() < TRIGGER_MAX) trigger += key;
    }
    flush_pending = true;
    Term_addstr(WHOLE_TEXT, TERM_WHITE, keys_to_text(trigger));
    return trigger;
}

// Compares the whole trigger, so a longer sequence that merely starts with ESC is still accepted.
// '%' is the key that stops a recording, and a lone ESC at the trigger prompt creates nothing.
bool trigger_refused(std::string_view trigger) {
    if (trigger != std::string_view(&ESCAPE, 1) && trigger != "%") return false;
    c_msg_print("\377yKeys <ESC> and '%' aren't allowed to carry a macro.");
    return true;
}

// Chooses between a command and a hybrid macro from the first byte, after the special cases '/',
// '*' and Ctrl-A. The letter x gives a command macro, while the byte of Ctrl-B gives a hybrid one.
// The trigger must not be empty.
bool trigger_wants_command_macro(std::string_view trigger) {
    if (is_command_trigger(trigger)) return true;
    const char first = trigger.front();
    return first == ' ' || first == '+' || first == '-' || (first >= '0' && first <= '9') ||
           (first >= 'A' && first <= 'Z') || (first >= 'a' && first <= 'z');
}

void create_macro(std::string_view trigger, std::string_view action, bool command, bool hybrid,
                  std::string_view announcement) {
    // Looking the trigger up afterwards is how a failure shows here. A trigger that was already in
    // the table is found even when the table is full.
    macro_set(trigger, action, command, hybrid);
    // A full table takes no new trigger.
    if (macro_find_exact(trigger) < 0)
        c_msg_print("\377yThe macro table is full, so no macro was created.");
    else c_msg_print(announcement);
}

// Binds the current macro_buffer, so the caller has to fill that first. The result is a command or
// a hybrid macro, never a normal one.
void create_fitting_macro(std::string_view trigger) {
    const bool command = trigger_wants_command_macro(trigger);
    create_macro(trigger, macro_buffer, command, !command,
                 command ? "Created a new command macro." : "Created a new hybrid macro.");
}

// Expands the shorthand in one pass with two states. Inside an argument, characters are copied
// until a backslash, which becomes \r. After an 'I', a number or an '@' argument is expected, and
// whatever follows it first gets a \r. So "I12x" becomes \e)m@3\rc12\rx after the fixed start \e)
// is put in front.
std::string quick_macro_text(std::string_view line) {
    struct Shorthand {
        char letter;
        std::string_view text;
    };
    // Case matters, as 'S' and 's' expand differently. Outside an argument these letters are
    // always replaced and can't stand for themselves.
    static constexpr Shorthand shorthands[] = {
        {'F', "m@5\\r"},  {'I', "m@3\\rc"}, {'M', "m@11\\r"}, {'P', "m@3\\r"},
        {'R', "m@12\\r"}, {'S', "m@6\\r"},  {'T', "m@10\\r"}, {'s', "m@13\\r"},
    };
    std::string text = "\\e)";
    bool argument = false, after_i = false;
    for (const char c : line) {
        if (argument) {
            // Letters inside an argument are not expanded, so names can be typed as they are. The
            // backslash ends both states.
            if (c == '\\') {
                text += "\\r";
                argument = after_i = false;
            } else {
                text += c;
            }
            continue;
        }
        if (after_i) {
            // Digits and a minus sign belong to the choice after 'I', so the state goes on.
            if (c == '-' || (c >= '0' && c <= '9')) {
                text += c;
                continue;
            }
            // The '@' itself is dropped here, unlike the plain one below: "I@Sting" ends in
            // cSting\r, while "@Sting" keeps its '@'.
            if (c == '@') {
                argument = true;
                continue;
            }
            // The character that ends the choice falls through to the code below, so in "I1P" the
            // 'P' is still expanded.
            text += "\\r";
            after_i = false;
        }
        if (c == '@') {
            text += '@';
            argument = true;
        } else if (const auto found = std::ranges::find(shorthands, c, &Shorthand::letter);
                   found != std::end(shorthands)) {
            text += found->text;
            after_i = c == 'I';
        } else {
            text += c;
        }
    }
    // Closes an 'I' that the line ends on, with or without an open argument: "I5" gives
    // \e)m@3\rc5\r. A plain '@' argument at the end gets no \r.
    if (after_i) text += "\\r";
    return text;
}

namespace {

// Pairs two hexadecimal digits with a key's name. The digits are compared as text, so they have to
// be in capitals as in the tables.
struct HexName {
    std::string_view hex, name;
};

// The low byte of a keysym from the X window system, whose high byte is FF.
constexpr HexName keysym_names[] = {
    {"13", "Pause"},  {"14", "Scroll"}, {"50", "Home"},   {"51", "Left"},   {"52", "Up"},
    {"53", "Right"},  {"54", "Down"},   {"55", "PageUp"}, {"56", "PageDn"}, {"57", "End"},
    {"61", "PrtScr"}, {"63", "Ins"},    {"8D", "NumRet"}, {"95", "num7"},   {"96", "num4"},
    {"97", "num8"},   {"98", "num6"},   {"99", "num2"},   {"9A", "num9"},   {"9B", "num3"},
    {"9C", "num1"},   {"9D", "num5"},   {"9E", "num0"},   {"9F", "num."},   {"AA", "Num*"},
    {"AB", "Num+"},   {"AC", "NUM."},   {"AD", "Num-"},   {"AF", "Num/"},   {"B0", "NUM0"},
    {"B1", "NUM1"},   {"B2", "NUM2"},   {"B3", "NUM3"},   {"B4", "NUM4"},   {"B5", "NUM5"},
    {"B6", "NUM6"},   {"B7", "NUM7"},   {"B8", "NUM8"},   {"B9", "NUM9"},   {"BE", "F1"},
    {"BF", "F2"},     {"C0", "F3"},     {"C1", "F4"},     {"C2", "F5"},     {"C3", "F6"},
    {"C4", "F7"},     {"C5", "F8"},     {"C6", "F9"},     {"C7", "F10"},    {"C8", "F11"},
    {"C9", "F12"},    {"D8", "Num7"},   {"D9", "Num8"},   {"DA", "Num9"},   {"DB", "Num4"},
    {"DC", "Num5"},   {"DD", "Num6"},   {"DE", "Num1"},   {"DF", "Num2"},   {"E0", "Num3"},
};

// The scan codes that the front end writes.
constexpr HexName scan_code_names[] = {
    {"3B", "F1"},     {"3C", "F2"},    {"3D", "F3"},     {"3E", "F4"},   {"3F", "F5"},
    {"40", "F6"},     {"41", "F7"},    {"42", "F8"},     {"43", "F9"},   {"44", "F10"},
    {"47", "Home"},   {"48", "Up"},    {"49", "PageUp"}, {"4A", "num-"}, {"4B", "Left"},
    {"4C", "num5"},   {"4D", "Right"}, {"4E", "num+"},   {"4F", "End"},  {"50", "Down"},
    {"51", "PageDn"}, {"52", "Ins"},   {"53", "Del"},    {"57", "F11"},  {"58", "F12"},
    {"73", "Num4"},   {"74", "Num6"},  {"75", "Num1"},   {"76", "Num3"}, {"77", "Num7"},
    {"84", "Num9"},   {"8D", "Num8"},  {"8E", "Num-"},   {"8F", "Num5"}, {"90", "Num+"},
    {"91", "Num2"},   {"92", "Num0"},  {"93", "Num."},
};

// Digits that the table doesn't list come back as text behind the prefix: with "FF" as prefix,
// "20" gives "FF20".
std::string name_of(std::span<const HexName> table, std::string_view hex, std::string_view prefix) {
    const auto found = std::ranges::find(table, hex, &HexName::hex);
    return found != table.end() ? std::string(found->name) : std::string(prefix) + std::string(hex);
}

// Exactly nine characters, padded or cut, so that the columns of the macro list line up.
std::string padded_name(std::string_view name) {
    return format_str<std::string_view>("%-9.9s", name);
}

} // namespace

// Names a trigger for the macro list from its readable form, whose length sets the case: one
// character is its own name, two are an escape or a Ctrl key, and the rest is taken apart as a
// special key.
TriggerName trigger_name(std::string_view trigger) {
    const std::string t = keys_to_text(trigger);
    TriggerName result;
    if (t.size() == 1) {
        result.name = padded_name(t);
        return result;
    }
    if (t.size() == 2) {
        // The second character alone decides here, before the first one is looked at. The names
        // are already padded to nine characters.
        switch (t[1]) {
        case 'b': result.name = "Bsp/Del  "; return result;
        case 'r': result.name = "Enter    "; return result;
        case 's': result.name = "Space    "; return result;
        case 't': result.name = "Tab      "; return result;
        case 'w': result.name = "`        "; return result;
        default: break;
        }
        // An escape without a name of its own is shown whole. For another lead character, as in
        // "^A", only the second one is the name and the lead becomes the Ctrl column.
        if (t[0] == '\\') {
            result.name = padded_name(t);
        } else {
            result.name = padded_name(t.substr(1));
            result.ctrl = true;
        }
        return result;
    }
    // A special key: its lead byte, then its modifiers, then its code.
    std::size_t p = 2;
    // Steps over the letter if it is next and sets its flag; otherwise the position stays, so
    // absent modifiers cost nothing.
    const auto take = [&](char letter, bool& flag) {
        if (p < t.size() && t[p] == letter) {
            flag = true;
            ++p;
        }
    };
    // Two spellings are accepted, N S O and C S A, each in this order. After the two lead
    // characters "NSFFBE" gives Ctrl, Shift and F1, and "CAx3B" gives Ctrl, Alt and F1.
    take('N', result.ctrl);
    take('S', result.shift);
    take('O', result.alt);
    take('C', result.ctrl);
    take('S', result.shift);
    take('A', result.alt);
    // The limit matters for an empty text, where starting at 2 would make substr() throw.
    const std::string_view rest = std::string_view(t).substr(std::min(p, t.size()));
    if (rest.starts_with("FF")) result.name = name_of(keysym_names, rest.substr(2, 2), "FF");
    else if (rest.starts_with('x')) result.name = name_of(scan_code_names, rest.substr(1, 2), "");
    else result.name = std::string(rest);
    result.name = padded_name(result.name);
    return result;
}

void interact_macros() {
    bool recording_stopped = false;
    After after = After::stay;
    {
        // The inner block ends the saved screen and both flags before the queued network data is
        // handled and the redraw is requested.
        const SavedScreen screen;
        const ScopedValue<bool> menu_open(macros_disabled, true);
        const ScopedValue<bool> menu(menu_active, true);
        if (macro_recording) {
            // Turned off before the menu reads its first key, so that the menu's keys don't end up
            // in the recording.
            macro_recording = false;
            // The '%' that opened the menu ends the recording; a real key stays in it.
            if (!macro_record_buffer.empty() && macro_record_buffer.back() == '%')
                macro_record_buffer.pop_back();
            // Makes the recording the current action, which the create keys can then bind.
            macro_buffer = macro_record_buffer;
            recording_stopped = true;
        }
        while (after == After::stay) {
            draw_menu_screen();
            after = act_on_key(read_menu_key());
        }
    }
    Net_process_queued();
    // The buffer is emptied and the recording switched on last, after everything the menu itself
    // read.
    if (after == After::record) {
        Send_redraw(0);
        macro_record_buffer.clear();
        macro_recording = true;
    } else if (recording_stopped) {
        // Needed only when a recording was stopped and no new one started; otherwise the branch
        // above has already run.
        clear_recording_marker();
        Send_redraw(0);
    }
}
