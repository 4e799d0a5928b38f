/*
 * Keeps the macro table and the keymap, and holds small helpers that write keys as text, match
 * wildcards and order font sizes. The macro arrays run in parallel, one index for each macro, and
 * macro_first_key records by leading byte which kinds may start there. keymap_init builds on the
 * keyset option and the overrides, so it has to run again after either changes; macros_clear
 * empties the overrides but leaves the keymap as it was.
 */
#include "ui/macros.h"

#include "common/keys.h"
#include "common/text.h"
#include "state/options.h"
#include "ui/pref_file.h"

#include <algorithm>
#include <cstdlib>
#include <span>

int macro_find_exact(std::string_view trigger) {
    for (int i = 0; i < macro_count; ++i)
        if (macro_pattern[i] == trigger) return i;
    return -1;
}

// Once the table is full a new trigger is dropped without notice, while a known one can still be
// replaced. The check for an empty trigger is needed because its first byte is read below.
void macro_set(std::string_view trigger, std::string_view action, bool command, bool hybrid) {
    if (trigger.empty()) return;
    int i = macro_find_exact(trigger);
    if (i < 0) {
        if (macro_count == MAX_MACROS) return;
        i = macro_count++;
        macro_pattern[i] = trigger;
    }
    macro_action[i] = action;
    macro_cmd[i] = command;
    macro_hyb[i] = hybrid;
    // Bits are only added, since other macros may share the byte: a trigger that changes from
    // command to hybrid leaves 1 | 4 = 5.
    macro_first_key[static_cast<unsigned char>(trigger[0])] |= hybrid    ? FIRST_KEY_HYBRID
                                                               : command ? FIRST_KEY_COMMAND
                                                                         : FIRST_KEY_NORMAL;
}

void macro_set_safe(const char* trigger, const char* action, bool command, bool hybrid) {
    if (trigger && action) macro_set(trigger, action, command, hybrid);
}

bool macro_delete(std::string_view trigger) {
    const int found = macro_find_exact(trigger);
    if (found < 0) return false;
    // Shifting keeps the order of adding and holds the four arrays in step. With 5 macros,
    // deleting index 2 moves 3 and 4 down by one and empties slot 4.
    for (int i = found; i + 1 < macro_count; ++i) {
        macro_pattern[i] = std::move(macro_pattern[i + 1]);
        macro_action[i] = std::move(macro_action[i + 1]);
        macro_cmd[i] = macro_cmd[i + 1];
        macro_hyb[i] = macro_hyb[i + 1];
    }
    --macro_count;
    macro_pattern[macro_count].clear();
    macro_action[macro_count].clear();
    return true;
}

void macros_clear() {
    for (int i = 0; i < MAX_MACROS; ++i) {
        macro_pattern[i].clear();
        macro_action[i].clear();
    }
    macro_cmd.fill(0);
    macro_hyb.fill(0);
    macro_count = 0;
    macro_first_key.fill(0);
    // Both come from the pref files, which every login reads afresh.
    keymap_overrides.clear();
}

// ---- Keymap

namespace {

// The direction is a keypad digit, or 0 for none. A key without a binding stands for itself.
struct KeyBinding {
    std::uint8_t key, command, direction;
};

constexpr std::uint8_t c(char letter) {
    return static_cast<std::uint8_t>(ctrl(letter));
}

constexpr KeyBinding standard_keyset[] = {
    {c('J'), '\r', 0}, {c('K'), 'Q', 0}, {',', ',', 5}, {'1', ';', 1}, {'2', ';', 2},
    {'3', ';', 3},     {'4', ';', 4},    {'5', ',', 5}, {'6', ';', 6}, {'7', ';', 7},
    {'8', ';', 8},     {'9', ';', 9},    {'T', '+', 0},
};

// The command keys are the standard keyset's, so that one set of commands serves both.
constexpr KeyBinding roguelike_keyset[] = {
    {c('A'), 'j', 0}, {c('B'), '+', 1},    {c('C'), 'K', 0}, {c('D'), 'k', 0},
    {c('E'), 'h', 0}, {c('F'), c('U'), 0}, {c('G'), 'H', 0}, {c('H'), '+', 4},
    {c('J'), '+', 2}, {c('K'), '+', 8},    {c('L'), '+', 6}, {c('N'), '+', 3},
    {c('U'), '+', 9}, {c('V'), c('N'), 0}, {c('W'), 'L', 0}, {c('X'), 'U', 0},
    {c('Y'), '+', 7}, {c('Z'), c('G'), 0}, {'#', 'S', 0},    {',', '.', 0},
    {'.', ',', 5},    {'t', 'f', 0},       {'x', 'l', 0},    {'z', 'a', 0},
    {'1', ';', 1},    {'2', ';', 2},       {'3', ';', 3},    {'4', ';', 4},
    {'5', ',', 5},    {'6', ';', 6},       {'7', ';', 7},    {'8', ';', 8},
    {'9', ';', 9},    {'B', '.', 1},       {'H', '.', 4},    {'J', '.', 2},
    {'K', '.', 8},    {'L', '.', 6},       {'N', '.', 3},    {'O', 'P', 0},
    {'P', 'b', 0},    {'S', 'x', 0},       {'T', 't', 0},    {'U', '.', 9},
    {'Y', '.', 7},    {'Z', 'u', 0},       {'a', 'z', 0},    {'b', ';', 1},
    {'f', 'B', 0},    {'h', ';', 4},       {'j', ';', 2},    {'k', ';', 8},
    {'l', ';', 6},    {'n', ';', 3},       {'u', ';', 9},    {'y', ';', 7},
};

} // namespace

void keymap_init() {
    // The keymap is laid in three layers, the later ones winning: each key as itself, then the
    // keyset, then the overrides. In the roguelike keyset 'h' gets ';' with direction 4, just as
    // '4' does.
    for (int key = 0; key < KEYMAP_SIZE; ++key) {
        keymap_cmd[key] = static_cast<std::uint8_t>(key);
        keymap_dir[key] = 0;
    }
    const std::span<const KeyBinding> keyset = rogue_like_commands
                                                   ? std::span<const KeyBinding>(roguelike_keyset)
                                                   : std::span<const KeyBinding>(standard_keyset);
    for (const KeyBinding& binding : keyset) {
        keymap_cmd[binding.key] = binding.command;
        keymap_dir[binding.key] = binding.direction;
    }
    apply_keymap_overrides();
}

// ---- Texts

namespace {

struct KeyName {
    char key;
    std::string_view text;
};

// The caret and the backslash need names of their own because they begin the other escaped forms.
constexpr KeyName named_keys[] = {
    {'\b', "\\b"},  {'\t', "\\t"},   {'\n', "\\n"},
    {'\r', "\\r"},  {ESCAPE, "\\e"}, {DELAY_KEY_LONG, "\\W"},
    {' ', "\\s"},   {'^', "\\^"},    {DELAY_KEY_SHORT, "\\w"},
    {'\\', "\\\\"},
};

constexpr std::string_view hex_digits = "0123456789ABCDEF";

} // namespace

// Names are tried first, so a tab gives \t and not ^I. Byte 1 gives ^A, as 1 + 64 is 65, and byte
// 155 gives \x9B. The unsigned copy keeps bytes from 128 up from being negative where char is
// signed.
std::string keys_to_text(std::string_view keys) {
    std::string text;
    for (const char key : keys) {
        const auto byte = static_cast<unsigned char>(key);
        const auto named = std::ranges::find(named_keys, key, &KeyName::key);
        if (named != std::end(named_keys)) text += named->text;
        else if (byte >= 1 && byte < 32) {
            text += '^';
            text += static_cast<char>(byte + 64);
        } else if (byte >= 127) {
            text += "\\x";
            text += hex_digits[byte >> 4];
            text += hex_digits[byte & 0xF];
        } else text += key;
    }
    return text;
}

// Takes the earliest place for each piece, which leaves the most text for the rest. For "Hello
// world" and "lo*wor", "lo" is found at 3 and the search goes on from 5, where "wor" follows;
// "wor*lo" fails, as only "ld" is left after "wor". An empty pattern matches any text.
bool wildcard_match(std::string_view text, std::string_view pattern) {
    std::size_t from = 0;
    for (const std::string_view piece : split(pattern, '*')) {
        if (piece.empty()) continue;
        const std::size_t at = str_find_nocase(slice(text, from), piece);
        if (at == npos) return false;
        from += at + piece.size();
    }
    return true;
}

namespace {

struct FontSize {
    bool has_x;
    long width, height;
};

// The copy gives strtol the terminating null it needs. Each number stops at the first character
// that is not a digit, so "10x20B" gives 10 and 20.
FontSize font_size_of(std::string_view name) {
    const std::string text(name);
    const std::size_t x = text.find_first_of("xX");
    if (x == npos) return {false, 0, 0};
    return {true, std::strtol(text.c_str(), nullptr, 10),
            std::strtol(text.c_str() + x + 1, nullptr, 10)};
}

} // namespace

int compare_font_size(std::string_view a, std::string_view b) {
    const FontSize first = font_size_of(a), second = font_size_of(b);
    // Names without a size keep to the front, in the order of their text.
    if (!first.has_x && !second.has_x) return a < b ? -1 : a > b ? 1 : 0;
    if (!first.has_x) return -1;
    if (!second.has_x) return 1;
    // Compared as numbers, "9x15" comes before "10x14", which the order of text would turn round.
    // Names of the same size, such as "8x13" and "8x13B", count as equal.
    if (first.width != second.width) return first.width < second.width ? -1 : 1;
    if (first.height != second.height) return first.height < second.height ? -1 : 1;
    return 0;
}
