/*
 * Asks the player things on the top line: single keys, directions, yes or no, lines of text and
 * quantities. Questions answered by a key share a scope object that shows the prompt, marks it
 * active and tidies up when the key has been read. Text prompts draw the line themselves and hand
 * over to the line editor, and quantities are text prompts whose answer is parsed afterwards. When
 * the top line is to be kept, prompts raised inside a macro are remembered rather than drawn, and
 * clearing has to take that into account.
 */
#include "ui/prompts.h"

#include "audio/hooks.h"
#include "common/format.h"
#include "common/scope.h"
#include "common/term.h"
#include "common/text.h"
#include "common/upcalls.h"
#include "net/connection.h"
#include "net/send.h"
#include "net/timing.h"
#include "state/options.h"
#include "state/session.h"
#include "ui/key_reader.h"
#include "ui/line_editor.h"
#include "ui/macros.h"

#include <limits>

namespace {

constexpr int QUANTITY_ANSWER_MAX = 10;

void erase_topline() {
    Term_erase(0, 0, REST_OF_ROW);
    topline_in_use = false;
    Term_addstr(WHOLE_TEXT, TERM_WHITE, "");
}

/// A question's text takes colour codes as any coloured text does; the answer follows it.
void draw_prompt(std::string_view prompt) {
    erase_topline();
    Term_putstr_unmirrored(0, 0, WHOLE_TEXT, TERM_WHITE, prompt);
}

/// While a prompt reads its key.
class PromptScope : Pinned {
public:
    explicit PromptScope(std::string_view prompt, bool replay = true) : replay_(replay) {
        prompt_active = true;
        prompt_topline(prompt);
    }
    ~PromptScope() {
        clear_topline();
        // Lowered before the queued network data is processed, so that code already sees the
        // prompt as finished.
        prompt_active = false;
        if (replay_ && !quitting) Net_process_queued();
    }

private:
    bool replay_;
};

} // namespace

void c_prt(Attr attr, std::string_view text, int row, int column) {
    Term_erase(column, row, REST_OF_ROW);
    // Writing from the very start of the top row takes the line over, so it no longer counts as in
    // use.
    if (row == 0 && column == 0) topline_in_use = false;
    Term_addstr(WHOLE_TEXT, attr, text);
}

void prt(std::string_view text, int row, int column) {
    c_prt(TERM_WHITE, text, row, column);
}

void prompt_topline(std::string_view prompt) {
    if (keep_topline) {
        topline_prompt = cut_to(prompt, TOPLINE_PROMPT_MAX);
        // Records whether this prompt came from a macro, and so was not drawn; clear_topline()
        // relies on it.
        prompt_in_macro = macro_running;
        if (macro_running) return;
    }
    draw_prompt(prompt);
}

void clear_topline() {
    if (keep_topline) topline_prompt.clear();
    // A prompt that was not drawn leaves nothing to erase, and erasing would wipe the message that
    // the line still shows.
    if (keep_topline && macro_running && prompt_in_macro) return;
    erase_topline();
}

void clear_topline_force() {
    topline_prompt.clear();
    erase_topline();
}

bool prompt_string(std::string_view prompt, std::string& buffer, int length) {
    const ScopedValue menu(menu_active, true);
    // Drawn directly, not through prompt_topline(), so the prompt appears even while a macro runs.
    draw_prompt(prompt);

    // The chat line is recognised by the exact text of its prompt. A caller that words it
    // differently gets plain input.
    const bool chat_line = prompt == "Message: ";
    if (chat_line) draw_chat_prompt();
    const bool entered = input_line(buffer, length, chat_line ? INPUT_CHAT : INPUT_PLAIN);

    // A chat line or a cancelled entry erases the line in any case; other answers follow the same
    // rule as clear_topline().
    if (chat_line || !entered) clear_topline_force();
    else {
        if (keep_topline) topline_prompt.clear();
        if (!(keep_topline && macro_running && prompt_in_macro)) erase_topline();
    }
    return entered;
}

bool prompt_key(std::string_view prompt, Key& key) {
    {
        const PromptScope scope(prompt);
        key = read_key();
    }
    return key != ESCAPE;
}

bool prompt_direction(int& direction) {
    Key key;
    {
        // The inner block ends the prompt before the key is acted on, so choosing a target starts
        // with a cleared top line and no prompt active.
        const PromptScope scope(
            "Direction ('*' choose target, '-' acquired target, '+' acquired/manual)?");
        key = read_key();
    }
    switch (key) {
    case '*':
        if (!upcalls.choose_target()) {
            direction = 0;
            return false;
        }
        direction = DIRECTION_TARGET;
        return true;
    case '-': direction = DIRECTION_ACQUIRED; return true;
    case '+': direction = DIRECTION_ACQUIRED_OR_MANUAL; return true;
    // Other keys go through the player's keymap by their low seven bits. A key mapped to no
    // direction gives 0, which counts as a failure.
    default: direction = keymap_dir[static_cast<unsigned char>(key) & 0x7F]; return direction != 0;
    }
}

namespace {

bool is_yes(Key key) {
    return key == 'y' || key == 'Y';
}
bool is_no(Key key) {
    return key == 'n' || key == 'N';
}

std::string question(std::string_view prompt, std::string_view choices) {
    // Cutting the question at 70 characters leaves room for the choices: 70 + 1 + 7 is 78, within
    // a line of 80.
    return format_str<std::string_view, std::string_view>("%.70s %s", prompt, choices);
}

} // namespace

bool get_check2(std::string_view prompt, bool default_yes) {
    Key key;
    {
        const PromptScope scope(question(prompt, default_yes ? "[Y/n]" : "[y/N]"));
        key = read_key();
    }
    // Any key but the opposite letter takes the default, so with a default of yes even ESC means
    // yes.
    return default_yes ? !is_no(key) : is_yes(key);
}

bool get_check3(std::string_view prompt, int style) {
    const std::string_view choices = style == 1 ? "[Y/n]" : style == 2 ? "[y/N]" : "[y/n]";
    Key key;
    {
        const PromptScope scope(question(prompt, choices));
        // Style 0 has no default and asks until it gets y or n; ESC does not end it. The other
        // styles take the first key.
        do key = read_key();
        while (style == 0 && !is_yes(key) && !is_no(key));
    }
    return style == 1 ? !is_no(key) : is_yes(key);
}

int get_check_all(std::string_view prompt, bool default_no) {
    const PromptScope scope(question(prompt, default_no ? "[y/a/N]" : "[y/a/n]"));
    for (;;) {
        const Key key = read_key();
        if (is_yes(key)) return CHECK_YES;
        if (key == 'a' || key == 'A') return CHECK_ALL;
        if (is_no(key)) return CHECK_NO;
        // Without a default, these keys are ignored like any other and the loop goes on.
        if (default_no && (key == '\r' || key == '\n' || key == ctrl('Q') || key == ESCAPE))
            return CHECK_NO;
    }
}

// ---- Quantities

namespace {

struct Multiplier {
    char letter;
    std::int64_t factor;
    // Equals the number of zeros in the factor, so digits after the letter can be padded to whole
    // units.
    int fraction_digits;
};
constexpr Multiplier multipliers[] = {{'k', 1000, 3}, {'m', 1000000, 6}, {'g', 1000000000, 9}};

const Multiplier* multiplier_of(char c) {
    for (const Multiplier& m : multipliers)
        if (to_lower(c) == m.letter) return &m;
    return nullptr;
}

constexpr std::int64_t INT32_TOP = std::numeric_limits<std::int32_t>::max();

} // namespace

std::int32_t parse_quantity(std::string_view given, std::int32_t max) {
    std::string answer(given);
    if (!answer.empty() && multiplier_of(answer[0])) {
        // A leading multiplier followed by a digit gets a 0 in front: "k5" is read as "0k5" and
        // gives 500. Followed by something else it means all, as does the letter alone.
        if (answer.size() > 1 && is_digit(answer[1])) answer.insert(0, "0");
        else if (answer.size() > 1) answer = "a";
    }
    const std::int32_t all = max == -1 ? QUANTITY_UNLIMITED_ALL : max;
    if (!answer.empty() && is_alpha(answer[0])) return all;

    std::size_t i = 0;
    std::int64_t amount = 0;
    bool overflow = false;
    for (; i < answer.size() && is_digit(answer[i]); ++i) {
        amount = amount * 10 + (answer[i] - '0');
        // Clamping at each digit keeps the sum small, so an answer of any length cannot overflow
        // 64 bits.
        if (amount > INT32_TOP) overflow = true, amount = INT32_TOP;
    }
    // Without a leading digit there is no amount, so "-5" and an empty answer both give 0.
    if (i == 0) return 0;
    if (const Multiplier* m = i < answer.size() ? multiplier_of(answer[i]) : nullptr) {
        std::string fraction;
        for (std::size_t j = i + 1; j < answer.size() && j <= i + 6 && is_digit(answer[j]); ++j)
            fraction += answer[j];
        // Digits after the letter are decimals: "1k25" becomes 1 * 1000 + 250 = 1250. Surplus ones
        // are cut, so "1k2345" gives 1234.
        fraction.resize(m->fraction_digits, '0');
        // Fits 64 bits, as the amount is at most 2147483647 and the largest factor is 10^9.
        amount = amount * m->factor + std::stoll(fraction);
        if (amount > INT32_TOP) overflow = true;
    }
    // An amount beyond 32 bits is taken as the most there can be.
    if (overflow) amount = max >= 0 ? max : INT32_TOP;
    // A most of -1 sets no limit here, while a most of 0 turns any amount into 0.
    if (max >= 0 && amount > max) amount = max;
    return static_cast<std::int32_t>(std::max<std::int64_t>(amount, 0));
}

std::int32_t prompt_quantity(std::optional<std::string_view> prompt, std::int32_t max) {
    std::string answer = max != 0 ? "1" : "0";
    if (max < -1) {
        // A negative most offers itself, turned positive, as the answer: the lowest one has no
        // positive counterpart and offers the highest.
        max = static_cast<std::int32_t>(std::min(-static_cast<std::int64_t>(max), INT32_TOP));
        answer = std::to_string(max);
    }
    // Declared outside the branch because the prompt becomes a view of it and is still used
    // afterwards.
    std::string own_prompt;
    if (!prompt) {
        own_prompt = format_str<int>("Quantity (1-%d, 'a' or spacebar for all): ", max);
        prompt = own_prompt;
        quantity_input_mode = true;
    }
    // Cancelling means a quantity of 0, whatever answer was offered.
    if (!prompt_string(*prompt, answer, QUANTITY_ANSWER_MAX)) return 0;
    return parse_quantity(answer, max);
}
