// The macro wizard's three steps: the category of action, what it applies to with its targeting,
// and the key the chain is bound to, with chaining and delays between the chained actions.
#include "menus/macro_wizard.h"
#include "menus/macro_wizard_parts.h"

#include "common/format.h"
#include "common/scope.h"
#include "menus/macro_menu.h"
#include "net/timing.h"
#include "ui/key_reader.h"
#include "ui/line_editor.h"
#include "ui/macros.h"
#include "ui/menu.h"
#include "ui/messages.h"
#include "ui/pref_file.h"
#include "ui/text_output.h"

#include <algorithm>
#include <cstdlib>
#include <initializer_list>
#include <optional>

namespace wizard {

// Reads the terminal height each time, so a resized window is still cleared to its last row. A row
// at or past that height erases nothing.
void erase_from(int row) {
    for (int y = row; y < Term_get_size().h; ++y) Term_erase(0, y, REST_OF_ROW);
}

void put(int column, int row, Attr attr, std::string_view text) {
    c_put_text(attr, text, row, column);
}

void put_lines(int column, int row, Attr attr, std::initializer_list<std::string_view> lines) {
    for (const std::string_view line : lines) put(column, row++, attr, line);
}

// Reads keys until one settles the question; unknown keys are ignored. Offered keys are tested
// before the ones that give up, so a 'p' in the offered set counts as a choice. Keys that the
// common menu handler takes never reach either test.
std::optional<Key> choose(std::string_view offered, bool p_gives_up) {
    for (;;) {
        const Key key = read_menu_key();
        if (handle_common_menu_key(key, 2)) continue;
        if (key != 0 && offered.find(key) != std::string_view::npos) return key;
        if (key == ESCAPE || key == KEY_BACKSPACE || (p_gives_up && key == 'p'))
            return std::nullopt;
    }
}

// Turns giving up into a Restart, which wizard_pass() catches; use choose() directly where giving
// up should lead somewhere nearer.
Key choose_or_restart(std::string_view offered) {
    const std::optional<Key> key = choose(offered);
    if (!key) throw Restart{};
    return *key;
}

// The input starts empty, and aborting it throws Restart, so a caller only sees text that was
// confirmed.
std::string typed_at(Point at, int length) {
    Term_gotoxy(at.x, at.y);
    std::string text;
    if (!input_line(text, length, INPUT_PLAIN)) throw Restart{};
    return text;
}

// Typed text goes into the escaped notation because wizard_pass() decodes the whole action text
// later; a raw backslash would otherwise be read there as the start of an escape.
std::string as_keys(std::string_view typed) {
    return keys_to_text(typed);
}

// The prompt sits on row 16 and the lines start on row 10, so more than six lines would run into
// it. The answer comes back in escaped notation with ENTER appended, ready to be joined to an
// action.
std::string standard_input(Layout layout, std::initializer_list<std::string_view> lines,
                           std::string_view label) {
    const bool items = layout == Layout::items;
    put_lines(items ? 5 : 10, 10, TERM_GREEN, lines);
    put(items ? 5 : 15, 16, TERM_L_GREEN, label);
    return as_keys(typed_at({47, 16})) + std::string(ENTER);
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

} // namespace wizard

namespace {

using namespace wizard;

// Hard ceiling for the decoded keys of a chain; wizard_pass() cuts off whatever would go past it.
constexpr std::size_t CHAIN_MAX = 2047;
/// Beyond this the chain takes no further action.
constexpr std::size_t CHAIN_LIMIT = 486;

constexpr std::string_view step_lines[] = {
    "Step 1:  Choose an action for the macro to perform.",
    "Step 2:  If required, choose item, spell, and targetting method.",
    "Step 3:  Choose the key you want to bind the macro to.",
};

/// The current step stands out; the screen below the frame is erased for it.
void step_header(int step) {
    // Step numbers count from 1 and the array from 0: step 2 highlights index 1, on row 3.
    for (int i = 0; i < std::ssize(step_lines); ++i)
        put(12, 2 + i, i + 1 == step ? TERM_L_GREEN : TERM_SLATE, step_lines[i]);
    erase_from(FIRST_FREE_ROW);
}

// Clears the whole terminal, so it has to run before step_header(), whose lines it would wipe.
void draw_frame() {
    Term_clear();
    put(29, 0, TERM_L_UMBER, "*** Macro Wizard ***");
    put(1, 6, TERM_L_DARK,
        "Don't forget to save your macros with 's' when you are back in the macro menu!");
    put(19, 7, TERM_L_UMBER, std::string(40, '-'));
}

// Has to agree with the keys named in the menu lines below: choose() ignores a key that is shown
// there but absent here.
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
    // The first 13 lines fill rows 9 to 21; the last two are wider and start further left on rows
    // 22 and 23. A line added or removed shifts these indexes.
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
    // An empty result makes targeted() show its method list again instead of restarting the
    // wizard. The macro setting above lasts only until this returns.
    return choose("123456789%");
}

// Rewrites an action for the chosen targeting method. The text must start with LEAD_IN and end in
// its two targeting characters, since body drops both ends unchecked. With LEAD_IN, "X" and "*t",
// choice 'a' gives LEAD_IN and "*tX-", while 'd' with direction 4 gives LEAD_IN and "X4".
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
        // Giving up here throws Restart, which discards the chain built so far as well as this
        // action.
        switch (choose_or_restart("abcdefg")) {
        // What goes before the body picks the target, and what follows it decides the case without
        // one: '-' cancels, '+' prompts and '5' takes the own grid.
        case 'a': return with("*t", "-");
        case 'b': return with("*t", "+");
        // The action arrives already in this form, so it is returned untouched.
        case 'c': return text;
        case 'd': {
            const std::optional<Key> direction = fixed_or_prompted_direction();
            // Continues the outer loop, which redraws the method list.
            if (!direction) continue;
            // For '%' no digit is added, which leaves the direction open, so the game asks for it
            // each time.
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
    // Keeps the step 3 instructions above and replaces only the key prompt on row 19.
    erase_from(19);
    put_lines(10, 19, TERM_YELLOW,
              {"This macro might need a latency-based delay to work properly!",
               "You can accept the suggested delay or modify it in steps",
               "of 100 ms up to 9900 ms, or hit ESC to not use a delay."});
    put(10, 23, TERM_L_GREEN, "ENTER\377g to accept, \377GESC\377g to discard (in ms):");
    std::string answer = format_str<int>("%d", suggested_delay(ping_average));
    Term_gotoxy(52, 23);
    if (!input_line(answer, 50, INPUT_PLAIN)) return;
    // Text that is no number gives 0 from atoi, hence no digits and no delay.
    const std::string digits = delay_digits(std::atoi(answer.c_str()));
    if (digits.empty()) return;
    // An answer of 250 becomes "03", so the chain grows by the decoded form of "\w03".
    chain += decode_escaped_text("\\w" + digits);
    // Keeps macro_buffer equal to the chain.
    macro_buffer = chain;
}

// Tells wizard_pass() how to go on: chain_more keeps the chain for another pass, done ends the
// wizard, and restart empties the chain and begins again at step 1.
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
        // Matches a lone ESC only. A special key whose sequence merely begins with ESC is longer
        // and still works as a trigger.
        if (trigger == std::string_view(&ESCAPE, 1)) {
            // Called for its message; the result is already known.
            trigger_refused(trigger);
            return Bound::restart;
        }
        if (trigger == "%") {
            // Both hold the same keys here, so the sum is twice the chain length: 486 keys give
            // 972 and pass, 487 give 974 and are refused. The chain can still be bound to a key
            // afterwards.
            if (chain.size() + macro_buffer.size() > 2 * CHAIN_LIMIT + 1) {
                c_msg_print("\377oYou cannot chain any further commands to this macro.");
                continue;
            }
            // The delay belongs between this action and the next, so it is offered only when
            // chaining goes on, never when the chain is bound.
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
        // Giving up at step 1 leaves the wizard, whereas a Restart from the later steps returns to
        // step 1. That is why this choice has a try block of its own.
        return false;
    }
    try {
        step_header(2);
        Action action = category_action(category);
        // These categories skip the targeting question even if their text contains "*t", because
        // targeted() would move keys around and cut off the last two characters.
        const bool never_targeted =
            category == 'N' || category == 'o' || category == 'm' || category == 'f';
        if (!never_targeted && action.text.find("*t") != std::string::npos)
            action.text = targeted(action.text);

        // Only the first action of a chain keeps its LEAD_IN; later ones drop it before they are
        // appended.
        const bool lead_in = action.text.starts_with(LEAD_IN);
        const std::string keys = decode_escaped_text(
            !chain.empty() && lead_in ? std::string_view(action.text).substr(LEAD_IN.size())
                                      : std::string_view(action.text));
        // Appends only what fits: with 2000 keys in the chain, at most 47 more are taken. The
        // inner min keeps the unsigned subtraction from wrapping.
        chain += keys.substr(0, CHAIN_MAX - std::min(chain.size(), CHAIN_MAX));
        // Must precede bind_chain(), which measures macro_buffer and hands only the trigger on
        // when it binds the current action.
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

// Integer division makes the steps: a ping of 0 to 74 suggests 100 ms, 75 to 159 suggests 200 ms
// and 160 suggests 300 ms.
int suggested_delay(int ping_ms) {
    return ping_ms <= 99 ? 100 * (1 + (ping_ms + 25) / 100) : 100 * (1 + ping_ms / 80);
}

std::string delay_digits(int milliseconds) {
    if (milliseconds <= 0) return {};
    // Rounds up to the next 100 ms and stops at 99 units, so 1 gives "01", 250 gives "03" and
    // everything above 9800 gives "99". There are always two digits.
    const int tenths = std::min((milliseconds + 99) / 100, 99);
    return {static_cast<char>('0' + tenths / 10), static_cast<char>('0' + tenths % 10)};
}

// The chain lives here so that it survives from one pass to the next. The cursor is hidden however
// the wizard ends.
void macro_wizard() {
    std::string chain;
    const OnScopeExit hide([] { Term_set_cursor(false); });
    while (wizard_pass(chain)) {
    }
}
