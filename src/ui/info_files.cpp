/*
 * Parses the info files into the shared lists of races, object kinds, artifacts and symbols.
 * for_each_info_line reads a file, lets strip_info_prefixes take the conditions off each line, and
 * hands the rest to the reader's own function, which ends the file by answering false. The list
 * readers gather an entry from its "N:" line on and close it with a local finish step, which must
 * also run once after the last line. Artifacts look up their object kinds, so the kinds have to be
 * loaded before them. text_pieces works on text in memory and shares nothing with the readers.
 */
#include "ui/info_files.h"

#include "common/format.h"
#include "common/paths.h"
#include "common/text.h"
#include "script/script_calls.h"
#include "state/info_lists.h"
#include "ui/text_lines.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>

namespace {

using namespace std::string_view_literals;

constexpr std::array VERSION_MONSTERS{3, 4, 1};
constexpr std::array VERSION_OBJECT_KINDS{4, 0, 1};
using FileVersion = std::array<int, 3>;

constexpr std::array other_servers{"RPG_SERVER"sv, "TEST_SERVER"sv, "ARCADE_SERVER"sv};
constexpr std::string_view HALLOWEEN = "HALLOWEEN";
constexpr std::string_view JOKE = "JOKEDUNMIRE";
constexpr std::size_t SHORTEST_LINE = 3;
/// A look line holds more than "G:x:".
constexpr std::size_t SHORTEST_LOOK_LINE = 5;
constexpr int TRAP_KIT_TVAL = 46;
// An artifact whose "W:" line gives this rarity is left out of the list.
constexpr int NEVER_LISTED_RARITY = 255;
// The start value for a minimum: a kind whose "A:" line holds no '/' keeps it.
constexpr int NO_ALLOCATION = 255;

bool begins_with_any(std::string_view text, std::span<const std::string_view> words) {
    return std::ranges::any_of(words, [&](std::string_view w) { return text.starts_with(w); });
}

bool is_monster_reader(InfoReader reader) {
    return reader == InfoReader::monsters || reader == InfoReader::monster_symbols;
}

/// The number after a line's letter and ':'.
int number_after_letter(std::string_view line) {
    return leading_int(slice(line, 2));
}

/// Field k (from 1) of a line of ':'-separated fields after its letter.
int field(std::string_view line, int k) {
    const std::vector<std::string_view> fields = split(line, ':');
    return k < std::ssize(fields) ? leading_int(fields[k]) : 0;
}

// Parts that are missing count as 0, so "V:3.4" gives 3.4.0, which is older than 3.4.1. The arrays
// compare part by part as numbers, which puts 3.10.0 after 3.4.1.
FileVersion version_of(std::string_view line) {
    const std::vector<std::string_view> parts = split(slice(line, 2), '.');
    FileVersion version{};
    for (std::size_t i = 0; i < version.size() && i < parts.size(); ++i)
        version[i] = leading_int(parts[i]);
    return version;
}

/// Runs the function on every line that the grammar keeps, until it answers false.
void for_each_info_line(
    std::string_view path, InfoReader reader, const std::function<bool(const InfoLine&)>& use,
    const std::function<bool()>& in_name_to_look = [] { return false; }) {
    std::optional<TextFile> file = open_file(path);
    // A file that does not open is passed over silently; the callers have emptied their lists by
    // then.
    if (!file) return;
    std::string line;
    while (read_line(*file, line) == LINE_READ) {
        // The kept text is a view into line, which the next read overwrites: the function must
        // copy what it wants to keep. in_name_to_look is asked anew for each line, as the answer
        // changes while an entry is read.
        const std::optional<InfoLine> kept = strip_info_prefixes(line, reader, in_name_to_look());
        if (kept && !use(*kept)) return;
    }
}

// Takes out the article and plural marks: '~' goes alone, '&' together with the character after
// it, so "& Wooden Torch~" becomes "Wooden Torch".
std::string kind_name(std::string_view raw) {
    std::string name;
    for (std::size_t i = 0; i < raw.size(); ++i) {
        if (raw[i] == '~') continue;
        if (raw[i] == '&') {
            ++i;
            continue;
        }
        name += raw[i];
    }
    return name;
}

/// The text after the second ':' of an "N:index:name" line, or nothing without one.
std::optional<std::string_view> name_of_entry(std::string_view line) {
    // Starting at 2 skips the ':' after the letter: in "N:12:Kobold" this finds the one at 4.
    const std::size_t colon = line.find(':', 2);
    if (colon == npos) return std::nullopt;
    return line.substr(colon + 1);
}

/// Symbols by index from each "N:" line and the first look line after it.
template <std::size_t N>
void read_symbols(std::string_view path, InfoReader reader, const FileVersion& minimum,
                  std::array<char, N>& symbols) {
    symbols.fill(0);
    // -1 means that no entry waits for its look line, which keeps a second "G:" line from
    // replacing the symbol.
    int index = -1;
    for_each_info_line(path, reader, [&](const InfoLine& info) {
        const std::string_view text = info.text;
        // A version that is too old ends the reading with the table still zero.
        if (text.starts_with("V:")) return version_of(text) >= minimum;
        if (text.starts_with("N:")) {
            index = number_after_letter(text);
            // An index past the table ends the whole file, which keeps the write below in bounds
            // and relies on entries in rising order.
            return index < static_cast<int>(N);
        }
        if (text.starts_with("G:") && text.size() >= SHORTEST_LOOK_LINE && index >= 0) {
            symbols[index] = text[2];
            index = -1;
        }
        return true;
    });
}

} // namespace

std::optional<InfoLine> strip_info_prefixes(std::string_view line, InfoReader reader,
                                            bool between_name_and_look) {
    InfoLine info;
    // Prefixes can be stacked, and each runs from '$' or '%' to the next '$' or '!'.
    // "$RPG_SERVER$N:5:X" is skipped, because it asks for another server, while
    // "$RPG_SERVER!N:5:X" is kept as "N:5:X". A prefix without an end drops the line.
    while (!line.empty() && (line[0] == '$' || line[0] == '%')) {
        const std::size_t end = line.find_first_of("$!", 1);
        if (end == npos) return std::nullopt;
        const std::string_view condition = line.substr(1, end - 1);
        // Prefixes that start with '%', and all those in the object kinds, are taken off without
        // being looked at.
        const bool evaluated = line[0] == '$' && reader != InfoReader::object_kinds;
        if (evaluated && line[end] == '$' && begins_with_any(condition, other_servers))
            return std::nullopt;
        if (evaluated && is_monster_reader(reader) && line[end] == '!' &&
            condition.starts_with(HALLOWEEN) && contains(line, JOKE))
            return std::nullopt;
        if (evaluated && reader == InfoReader::monsters && line[end] == '$' &&
            condition.starts_with(HALLOWEEN) && !between_name_and_look)
            info.halloween = true;
        line.remove_prefix(end + 1);
    }
    // The readers look at text[0] and text[1] without a test of their own and rely on this
    // minimum.
    if (line.size() < SHORTEST_LINE) return std::nullopt;
    info.text = line;
    return info;
}

void read_monster_races(std::string_view path) {
    monster_race_list.clear();
    FileVersion version{};
    bool open = false;    // between an "N:" line and the next
    bool counted = false; // its look line came
    bool drop = false;
    bool any = false, multi = false, base = false;
    monster_race_entry entry;

    // Closes the race being read. The race went into the list at its look line, but the flags that
    // colour or drop it may come later, so both are settled here. Without a look line nothing was
    // added, and back() would be another race.
    const auto finish = [&] {
        if (!open) return;
        if (counted) {
            monster_race_entry& last = monster_race_list.back();
            // ATTR_BASE overrules both colour flags, and ATTR_ANY overrules ATTR_MULTI.
            last.any_colour = any && !base;
            last.multi_colour = !last.any_colour && multi && !base;
            if (drop) monster_race_list.pop_back();
        }
        open = counted = drop = any = multi = base = false;
    };

    for_each_info_line(
        path, InfoReader::monsters,
        [&](const InfoLine& info) {
            const std::string_view text = info.text;
            const char kind = text[0];
            if (text.starts_with("V:")) version = version_of(text);
            if (text[1] != ':') return true;
            // Before any "V:" line the version is 0.0.0, so a file without one stops at its first
            // entry.
            if ((kind == 'N' || kind == 'F' || kind == 'W') && version < VERSION_MONSTERS)
                return false;
            if (kind == 'N') {
                finish();
                const std::optional<std::string_view> name = name_of_entry(text);
                // The race before is closed already; with open still false, the lines of this
                // nameless one are ignored until the next "N:".
                if (!name) return true;
                open = true;
                entry = {};
                entry.index = number_after_letter(text);
                entry.name = cut_to(*name, INFO_TEXT_MAX);
                drop = contains(text, "Test Blob") || entry.index == 1152 || entry.index == 1153;
            } else if (!open) {
                return true;
            } else if (kind == 'F') {
                drop = drop || contains(text, JOKE) || contains(text, "PET") ||
                       contains(text, "NEUTRAL");
                any = any || contains(text, "ATTR_ANY");
                multi = multi || contains(text, "ATTR_MULTI");
                base = base || contains(text, "ATTR_BASE");
            } else if (kind == 'G' && !counted && text.size() >= SHORTEST_LOOK_LINE) {
                entry.symbol = text[2];
                entry.colour = text[4];
                // The list takes a copy, so from here on the level must be written to the list's
                // last element and not to entry.
                monster_race_list.push_back(entry);
                counted = true;
                if (std::ssize(monster_race_list) >= MAX_MONSTER_RACES) return false;
            } else if (kind == 'W' && counted && !info.halloween) {
                // Reached only after the look line. A level under a Halloween condition is
                // ignored, so the ordinary one stands.
                monster_race_list.back().level = number_after_letter(text);
            }
            return true;
        },
        [&] { return open && !counted; });
    finish();
}

void read_monster_symbols(std::string_view path) {
    read_symbols(path, InfoReader::monster_symbols, VERSION_MONSTERS, monster_symbols);
}

void read_feature_symbols(std::string_view path) {
    read_symbols(path, InfoReader::features, VERSION_MONSTERS, feature_symbols);
}

void read_object_kinds(std::string_view path) {
    object_kind_list.clear();
    FileVersion version{};
    std::optional<object_kind_entry> entry;
    // Stores the entry being read, if there is one, and answers whether the list has room for
    // another. The reset keeps the call after the loop from storing it twice.
    const auto finish = [&] {
        if (entry) object_kind_list.push_back(std::move(*entry));
        entry.reset();
        return std::ssize(object_kind_list) < MAX_OBJECT_KINDS;
    };

    for_each_info_line(path, InfoReader::object_kinds, [&](const InfoLine& info) {
        const std::string_view text = info.text;
        const char kind = text[0];
        if (text.starts_with("V:")) version = version_of(text);
        if (text[1] != ':') return true;
        if ((kind == 'N' || kind == 'F' || kind == 'W') && version < VERSION_OBJECT_KINDS)
            return false;
        if (kind == 'N') {
            if (!finish()) return false;
            const std::optional<std::string_view> name = name_of_entry(text);
            // Index 0 and nameless entries leave entry empty, and the lines that follow them are
            // then skipped.
            if (name && number_after_letter(text) != 0)
                entry = object_kind_entry{.name = cut_to(kind_name(*name), INFO_TEXT_MAX)};
        } else if (!entry) {
            return true;
        } else if (kind == 'I') {
            entry->tval = field(text, 1);
            entry->sval = field(text, 2);
            // Appends to the name, so it counts on one "I:" line for each kind.
            if (entry->tval == TRAP_KIT_TVAL)
                entry->name = cut_to(entry->name + " Trap Kit", INFO_TEXT_MAX);
        } else if (kind == 'G') {
            entry->symbol = char_at(text, 2);
            // Searching from 3 steps over the symbol, which may itself be a ':'. In "G:!:w" the
            // symbol is '!' and the colour 'w'.
            const std::size_t colon = text.find(':', 3);
            if (colon != npos) entry->colour = char_at(text, colon + 1);
        } else if (kind == 'A') {
            // Keeps the smallest number that follows a '/': "A:5/2:10/1" gives 1.
            int rarity = NO_ALLOCATION;
            for (std::size_t slash = text.find('/'); slash != npos;
                 slash = text.find('/', slash + 1))
                rarity = std::min(rarity, leading_int(text.substr(slash + 1)));
            entry->rarity = rarity;
        }
        return true;
    });
    finish();
}

// The rarer the artifact or its kind, the lower the score. Rarity 10 on an unknown kind gives 1000
// * 1000 / 100 = 10000. On a kind of rarity 2, a stays 10 and b becomes 2 + 0 + 10 = 12, so the
// score is 833 * 1000 / 100 = 8330.
int artifact_rarity_score(int rarity, int kind_rarity) {
    // The rarities come from the info files: reckoned wide, and a divisor that is no positive
    // rarity scores nothing rather than dividing by zero.
    const std::int64_t r = rarity == 0 ? 1 : rarity;
    const std::int64_t k = kind_rarity;
    constexpr std::int64_t SCALE = 10000, PERCENT = 100, SPREAD = 500;
    if (k == 0) return static_cast<int>((SCALE / r) * (SCALE / r) / PERCENT);
    std::int64_t a = r, b = k;
    // The order matters: b is compared with the a that this line may just have raised.
    if (k > r) a = std::min(k * k / SPREAD + k + r, PERCENT);
    if (b < a) b = std::min(k + r * r / SPREAD + r, PERCENT);
    if (a <= 0 || b <= 0) return 0;
    return static_cast<int>((SCALE / b) * (SCALE / a) / PERCENT);
}

void read_artifacts(std::string_view path) {
    artifact_list.clear();
    for (std::string& text : activation_texts) text.clear();
    // Only a test: the loop below opens the file again. Without the file the activation texts stay
    // empty too.
    if (!open_file(path)) return;

    struct Building {
        int index = 0;
        std::string name;
        int tval = 0, sval = 0, level = 0, rarity = 0;
        bool flags_begun = false;
    };
    FileVersion version{};
    std::optional<Building> entry;

    // Moves the entry out and lists it, unless its rarity excludes it. False means that the list
    // is full and reading must stop; a call with no entry does nothing and answers true.
    const auto finish = [&](bool special) {
        if (!entry) return true;
        const Building done = std::move(*entry);
        entry.reset();
        if (done.rarity == NEVER_LISTED_RARITY) return true;
        const object_kind_entry* kind = find_object_kind(done.tval, done.sval);
        std::string line;
        if (kind) {
            // Kinds of colour 'd' are shown in 's' here.
            const char colour = kind->colour == 'd' ? 's' : kind->colour;
            line = format_str("\377%c%c\377-  L%-3d  The %s %s", colour, kind->symbol, done.level,
                              kind->name, done.name);
        } else {
            // Nine spaces match the width of symbol, two spaces, 'L', three digits and two spaces,
            // so the name lines up with "The" in the other rows.
            line = std::string(9, ' ') + done.name;
        }
        artifact_list.push_back({done.index, cut_to(line, INFO_TEXT_MAX), special,
                                 artifact_rarity_score(done.rarity, kind ? kind->rarity : 0)});
        return std::ssize(artifact_list) < MAX_ARTIFACTS;
    };

    for_each_info_line(path, InfoReader::artifacts, [&](const InfoLine& info) {
        const std::string_view text = info.text;
        const char kind = text[0];
        if (text.starts_with("V:")) version = version_of(text);
        // A line without ':' in second place ends an entry once its flags have begun, and is
        // skipped otherwise.
        if (text[1] != ':') return entry && entry->flags_begun ? finish(false) : true;
        if ((kind == 'N' || kind == 'F' || kind == 'W') && version < VERSION_MONSTERS) return false;
        if (kind == 'N') {
            if (!finish(false)) return false;
            const std::optional<std::string_view> name = name_of_entry(text);
            if (name && name->size() >= 2)
                entry = Building{number_after_letter(text), std::string(*name)};
            return true;
        }
        if (!entry) return true;
        if (kind == 'F') {
            entry->flags_begun = true;
            // Closes the entry at once, so its remaining lines are skipped up to the next "N:".
            if (contains(text, "SPECIAL_GENE")) return finish(true);
            return true;
        }
        // The first line after the flags that is not "F:" closes the entry. "I:" and "W:" lines
        // therefore count only before the flags.
        if (entry->flags_begun) return finish(false);
        if (kind == 'I') {
            entry->tval = field(text, 1);
            entry->sval = field(text, 2);
        } else if (kind == 'W') {
            entry->level = field(text, 1);
            entry->rarity = field(text, 2);
        }
        return true;
    });
    finish(false);

    // The script numbers activations from 1, so text 0 stays empty.
    for (int i = 1; i <= MAX_ACTIVATIONS; ++i)
        activation_texts[i] =
            cut_to(string_exec_lua(format_str("return get_activation_info(%d)", i)), INFO_TEXT_MAX);
}

void init_local_info_lists() {
    read_monster_races(join_path(game_dir, "r_info.txt"));
    read_object_kinds(join_path(game_dir, "k_info.txt"));
    read_artifacts(join_path(game_dir, "a_info.txt"));
    read_feature_symbols(join_path(game_dir, "f_info.txt"));
    // The second pass over the race file also gives symbols for the races that the list drops.
    read_monster_symbols(join_path(game_dir, "r_info.txt"));
}

// The pieces are views into text, which must outlive them. The width must be at least 1, or the
// loop would not advance.
std::vector<std::string_view> text_pieces(std::string_view text, std::size_t width) {
    std::vector<std::string_view> pieces;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::size_t content = end == npos ? text.size() : end;
        if (end != npos && content > 0 && text[content - 1] == '\r') --content;
        // The line end takes up one character of the width. At width 5, "abcd\n" is one piece, but
        // "abcde\n" gives "abcde" and then an empty piece for the line end left over.
        if (end != npos && content + 1 <= width) {
            pieces.push_back(text.substr(0, content));
            text.remove_prefix(end + 1);
        } else {
            const std::size_t take = std::min(content, width);
            pieces.push_back(text.substr(0, take));
            text.remove_prefix(end == npos && take == content ? text.size() : take);
        }
    }
    return pieces;
}
