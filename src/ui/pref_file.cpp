/*
 * Reads pref files line by line and applies each directive as it is met. The first letter of a
 * line selects a handler for macros, visuals, keymap, windows or options, and a '%' line reads
 * another file in the same way before the current one goes on. A bad line is reported and skipped,
 * so the lines around it still count. Two stacks run in step with the nesting of files: one holds
 * the paths in progress, the other the windows already named in that file. The action of an "A:"
 * line outlives both and waits for the trigger lines after it.
 */
#include "ui/pref_file.h"

#include "common/checked.h"
#include "common/format.h"
#include "common/paths.h"
#include "common/report.h"
#include "common/scope.h"
#include "common/text.h"
#include "common/upcalls.h"
#include "platform/system.h"
#include "state/info_lists.h"
#include "state/options.h"
#include "state/session.h"
#include "state/windows.h"
#include "ui/macros.h"
#include "ui/option_effects.h"
#include "ui/screenshot.h"
#include "ui/text_lines.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <map>
#include <new>
#include <optional>

namespace {

constexpr int LINE_OK = 0, LINE_ERROR = 1;
constexpr int WINDOW_FLAG_BITS = 31;
// Directions run from 0 to 9, where 5 is treated like 0, no direction.
constexpr int DIRECTION_NONE_AT = 5, DIRECTION_MAX = 9;

struct PrefReadingState {
    /// The files being read, innermost last: a file that includes itself is refused.
    std::vector<std::string> files_being_read;
    /// Per file, the windows that a "W:" line has named already: later lines add to them.
    std::vector<std::array<bool, MAX_WINDOWS>> windows_named;
};
// The references below are bound to the members of this object, so a reset assigns to it and they
// stay valid.
PrefReadingState pref_reading_state;
auto& files_being_read = pref_reading_state.files_being_read;
auto& windows_named = pref_reading_state.windows_named;

/// Up to `count` fields: each ends at ':' or '/', except the last, which takes the rest.
std::vector<std::string> split_fields(std::string_view text, int count) {
    // Starts with one field, so even an empty text yields a single empty one. With a count of 3,
    // "1:2/3:4" gives "1", "2" and "3:4".
    std::vector<std::string> fields(1);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        std::string& field = fields.back();
        // A backslash takes the next character as it is, so a separator can be part of a field.
        if (c == '\\' && i + 1 < text.size()) {
            field += text[++i];
        } else if (c == '\'' && i + 1 < text.size()) {
            // A quoted character; whatever follows it closes the quote.
            if (text[i + 1] == '\\' && i + 2 < text.size()) ++i;
            field += text[++i];
            if (i + 1 < text.size()) ++i;
        } else if ((c == ':' || c == '/') && static_cast<int>(fields.size()) < count) {
            fields.emplace_back();
        } else field += c;
    }
    return fields;
}

// Base 0 lets the prefix choose: "0x20" is 32 and "010" is 8. Text that does not start with a
// number gives 0, not an error.
long number_of(const std::string& field) {
    return std::strtol(field.c_str(), nullptr, 0);
}

bool macro_filtered_out(const std::string& trigger) {
    return !macro_trigger_filter.empty() && macro_trigger_filter != trigger;
}

// The action stays pending after a trigger has used it, so several trigger lines may follow one
// "A:" line. The filter holds back deletions as well as bindings, but not the action itself.
int macro_line(char letter, std::string_view rest) {
    const std::string trigger = decode_escaped_text(rest);
    if (letter == 'A') {
        pending_macro_action = trigger;
        return LINE_OK;
    }
    if (macro_filtered_out(trigger)) return LINE_OK;
    if (letter == 'D') {
        macro_delete(trigger);
        return LINE_OK;
    }
    // Without an action there is nothing to bind: an empty one would disable the key.
    if (pending_macro_action)
        macro_set(trigger, *pending_macro_action, letter == 'C', letter == 'H');
    return LINE_OK;
}

struct VisualTable {
    char letter;
    int size;
    std::uint8_t* attrs;
    char32_t* chars;
};

// A symbol of 0 means that none is known, and an earlier entry for the tile is then kept.
void note_tile_symbol(std::map<char32_t, char>& symbols, long ch, char symbol) {
    if (symbol != '\0') symbols[static_cast<char32_t>(ch)] = symbol;
}

int visual_line(char letter, std::string_view rest) {
    const std::vector<std::string> fields = split_fields(rest, 3);
    if (fields.size() < 3) return LINE_ERROR;
    long index = number_of(fields[0]);
    const auto attr = static_cast<std::uint8_t>(number_of(fields[1]));
    const long ch_number = number_of(fields[2]);
    if (index < 0) return LINE_ERROR;

    VisualMaps& v = visual_maps;
    const VisualTable tables[] = {
        {'F', VisualMaps::FEATURES, v.feature_attr.data(), v.feature_char.data()},
        {'K', VisualMaps::OBJECT_KINDS, v.object_attr.data(), v.object_char.data()},
        {'R', VisualMaps::RACES, v.monster_attr.data(), v.monster_char.data()},
        {'U', UNKNOWN_TVAL_MAX + 1, v.unknown_attr.data(), v.unknown_char.data()},
    };
    // The search cannot miss, since the caller passes only the four letters that the table lists.
    const VisualTable& table = *std::ranges::find(tables, letter, &VisualTable::letter);
    // Compared before the race offset is added, which a huge index would overflow.
    const long offset = letter == 'R' ? RACE_ENTRY_OFFSET : 0;
    // For races the table has 1280 places and the offset is 12, so 0 to 1267 are accepted and land
    // in 12 to 1279. A "U" index over 100 is skipped without an error, unlike the other letters.
    if (index >= table.size - offset) return letter == 'U' ? LINE_OK : LINE_ERROR;
    index += offset;
    // No symbol or tile is numbered beyond 32 bits, where adding the tile offset could overflow.
    if (ch_number > std::numeric_limits<std::int32_t>::max()) return LINE_ERROR;

    // A written 0 must stay 0, which means no override. With an offset of 256, 1 becomes 257 but 0
    // does not become 256.
    const long ch = ch_number == 0 ? 0 : ch_number + pref_char_offset;
    // Codes above 255 need graphic tiles. This is tested before anything is stored, so a refused
    // line does not leave its attribute behind.
    if (ch > 255 && !use_graphic_tiles) return LINE_ERROR;
    // Attribute and character are taken separately: a 0 in either leaves that half of the entry as
    // it was.
    if (attr != 0) table.attrs[index] = attr;
    if (ch != 0) {
        table.chars[index] = static_cast<char32_t>(ch);
        // Screenshots show a tile as the symbol of what it stands for, when the game's files say.
        if (letter == 'F')
            note_tile_symbol(feature_tile_symbols, ch, element_or(feature_symbols, index));
        if (letter == 'R')
            note_tile_symbol(monster_tile_symbols, ch,
                             element_or(monster_symbols, index - RACE_ENTRY_OFFSET));
    }
    return LINE_OK;
}

int keymap_line(std::string_view rest) {
    const std::vector<std::string> fields = split_fields(rest, 3);
    if (fields.size() < 3) return LINE_ERROR;
    // The mask keeps the key within 0 to 127, whatever number the line holds.
    const auto key = static_cast<std::uint8_t>(number_of(fields[0]) & 0x7F);
    const auto command = static_cast<std::uint8_t>(number_of(fields[1]) & 0x7F);
    auto direction = static_cast<std::uint8_t>(number_of(fields[2]) & 0x7F);
    if (direction > DIRECTION_MAX || direction == DIRECTION_NONE_AT) direction = 0;
    keymap_cmd[key] = command;
    keymap_dir[key] = direction;
    // Drops the key's older entry, so the list holds one override per key and the latest line wins
    // when they are applied again.
    std::erase_if(keymap_overrides, [key](const KeymapOverride& o) { return o.key == key; });
    keymap_overrides.push_back({key, command, direction});
    return LINE_OK;
}

int window_line(std::string_view rest) {
    const std::vector<std::string> fields = split_fields(rest, 2);
    if (fields.size() < 2) return LINE_ERROR;
    const long window = number_of(fields[0]);
    if (window < 0 || window >= MAX_WINDOWS) return LINE_ERROR;
    // Masking with 31 keeps the shift within the 32 bits of the flags: 32 counts as bit 0, for
    // example.
    const std::uint32_t bit = 1u << (number_of(fields[1]) & WINDOW_FLAG_BITS);
    // The first line for a window in a file says what it shows; later ones add to it.
    bool* named = windows_named.empty() ? nullptr : &windows_named.back()[window];
    // In one file "W:2:3" sets window 2 to 8, and a following "W:2:5" makes it 40. An included
    // file has its own record, so its first line for a window replaces what was there. A line
    // handled outside any file replaces too.
    if (named && *named) window_flags[window] |= bit;
    else window_flags[window] = bit;
    if (named) *named = true;
    upcalls.check_playerlist_window();
    return LINE_OK;
}

int option_line(char letter, std::string_view name) {
    for (int row = 0; option_table[row].description; ++row) {
        // Rows without a variable are passed over. The name must match exactly, and the first
        // match is used.
        if (!option_table[row].variable || name != option_table[row].name) continue;
        change_option(row, letter == 'Y', in_game);
        return LINE_OK;
    }
    return LINE_ERROR;
}

int include_line(std::string_view name) {
    // The whole chain of open files is searched, so a loop through several files is refused too.
    // Including a file again after it has been finished is allowed.
    if (std::ranges::find(files_being_read, user_path(name)) != files_being_read.end())
        return LINE_ERROR;
    // PREF_NOT_FOUND differs from LINE_OK, so an include that cannot be opened is reported as an
    // error in the including file.
    return process_prf_file(name);
}

} // namespace

int process_prf_line(std::string_view line) {
    if (line.empty() || line[0] == '#' || is_space(static_cast<unsigned char>(line[0])))
        return LINE_OK;
    if (char_at(line, 1) != ':') return LINE_ERROR;
    const char letter = line[0];
    const std::string_view rest = line.substr(2);
    // Handled before the macros-only test, so that macros in included files are still read in that
    // mode.
    if (letter == '%') return include_line(rest);
    if (macros_only_mode && !contains("ACDHP", letter)) return LINE_OK;

    switch (letter) {
    case 'A':
    case 'C':
    case 'D':
    case 'H':
    case 'P': return macro_line(letter, rest);
    // Accepted without any effect, so files that hold such lines give no error.
    case 'E':
    case 'V': return LINE_OK;
    case 'F':
    case 'K':
    case 'R':
    case 'U': return visual_line(letter, rest);
    case 'S': return keymap_line(rest);
    case 'W': return window_line(rest);
    case 'X':
    case 'Y': return option_line(letter, rest);
    default: return LINE_ERROR;
    }
}

int process_prf_file(std::string_view name) {
    const std::string path = user_path(name);
    const std::string shown(name);
    platform::write_printable(stdout, format_str("processing prf file %s\n", shown));
    files_being_read.push_back(path);
    windows_named.emplace_back();
    // Takes both entries off again on each way out, also when the file cannot be opened. Without
    // it the path would count as still being read, and a later include of it would be refused.
    const OnScopeExit done([] {
        windows_named.pop_back();
        files_being_read.pop_back();
    });
    try {
        std::optional<TextFile> file = open_file(path);
        if (!file) return PREF_NOT_FOUND;
        std::string line;
        bool crlf = false;
        while (read_line_alloc(*file, line, crlf) == LINE_READ) {
            if (process_prf_line(line) != LINE_OK)
                platform::write_printable(stdout,
                                          format_str("Error in '%s' parsing '%s'.\n", line, shown));
        }
    } catch (const std::bad_alloc&) {
        // What was read so far holds; the rest of the file is given up.
        platform::write_printable(
            stdout,
            format_str("Grave error: Couldn't allocate memory when parsing '%s'.\n", shown));
        log_message(format_str<std::string_view>(
            "!!! GRAVE ERROR: Couldn't allocate memory when parsing file '%s' !!!\n", shown));
    }
    return 0;
}

std::string decode_escaped_text(std::string_view text) {
    struct Escape {
        char letter, key;
    };
    static constexpr Escape escapes[] = {{'e', 27},    {'n', '\n'}, {'r', '\r'}, {'s', ' '},
                                         {'t', '\t'},  {'b', '\b'}, {'w', '`'},  {'W', 30},
                                         {'\\', '\\'}, {'^', '^'}};
    // Anything that is not a hexadecimal digit counts as 0.
    const auto hex = [](char c) {
        if (is_digit(c)) return c - '0';
        const char lower = to_lower(c);
        return lower >= 'a' && lower <= 'f' ? lower - 'a' + 10 : 0;
    };

    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '^') {
            // A lone '^' or backslash at the end of the text is dropped.
            if (i + 1 == text.size()) break;
            // Keeps the low five bits: "^A" is 65 & 31 = 1.
            out += static_cast<char>(text[++i] & 0x1F);
        } else if (c == '\\') {
            if (i + 1 == text.size()) break;
            const char e = text[++i];
            // The table is asked first. An escape that is neither in it, nor 'x', nor a digit from
            // 0 to 3 adds nothing, and both its characters disappear.
            if (const auto* found = std::ranges::find(escapes, e, &Escape::letter);
                found != std::end(escapes))
                out += found->key;
            else if (e == 'x') {
                // "\x1B" gives 1 * 16 + 11 = 27. Two characters are consumed after the 'x' whether
                // or not they are digits.
                const int high = hex(char_at(text, i + 1)), low = hex(char_at(text, i + 2));
                i = std::min(i + 2, text.size());
                out += static_cast<char>(high * 16 + low);
            } else if (e >= '0' && e <= '3') {
                // Three octal digits: "\033" gives 0 * 64 + 3 * 8 + 3 = 27. The two places after
                // the first digit are consumed even when they hold something else, which then adds
                // nothing.
                int value = (e - '0') * 64;
                const char second = char_at(text, i + 1), third = char_at(text, i + 2);
                if (is_digit(second)) value += (second - '0') * 8;
                if (is_digit(third)) value += third - '0';
                i = std::min(i + 2, text.size());
                out += static_cast<char>(value);
            }
        } else out += c;
    }
    return out;
}

// Writes the remembered entries over the current keymap, for use after it has been rebuilt.
void apply_keymap_overrides() {
    for (const KeymapOverride& o : keymap_overrides) {
        keymap_cmd[o.key] = o.command;
        keymap_dir[o.key] = o.direction;
    }
}

void reset_pref_reading_state() {
    pref_reading_state = {};
}
