/*
 * Writes and reads a small text file: a header line naming the writer's version, then ten numbers,
 * one per line, in the order sex, class, race, trait and six stats. Saving takes either the
 * current or the previous choices from birth_choices; loading fills only the previous ones. The
 * version in the header decides whether the sex word must be converted from the old bit layout,
 * and a converted file is written back at once. previous_known tells other code whether the last
 * load got all ten numbers.
 */
#include "menus/birth_file.h"

#include "common/checked.h"
#include "common/format.h"
#include "common/paths.h"
#include "common/text.h"
#include "net/connection.h"
#include "net/send.h"
#include "platform/files.h"
#include "state/birth.h"
#include "state/message_log.h"
#include "state/options.h"
#include "state/server.h"
#include "ui/key_reader.h"
#include "ui/line_editor.h"
#include "ui/macros.h"
#include "ui/messages.h"
#include "ui/pref_file.h"
#include "ui/prompts.h"
#include "ui/screenshot.h"

#include <charconv>
#include <optional>
#include <string>

namespace {

constexpr std::size_t MAX_NAME_LENGTH = 249;
constexpr std::string_view EXTENSION = ".dna";
constexpr std::string_view MARK = "Cavrune v";
constexpr std::size_t MAX_HEADER_LENGTH = 79;
/// The sex word, class, race, trait and six stats.
constexpr int VALUE_COUNT = 4 + STAT_COUNT;

// Files up to this version kept sex and body in bits 0 and 5.
constexpr int OLD_LAYOUT_MINOR = 7, OLD_LAYOUT_PATCH = 1;
constexpr char OLD_LAYOUT_LETTER = 'a';
constexpr std::uint16_t OLD_MALE = 0x1, OLD_FRUIT_BAT = 0x20;

// Before this version, a class that stands for another is known by number alone.
constexpr version_type CLASS_ALIASES_AFTER{4, 7, 0, 2};
constexpr int OLD_ALIAS_CLASS = CLASS_DEATHKNIGHT;

// Cuts the name before the extension is added, so that a long name cannot lose it. "Bob" and
// "Bob.dna" both give "Bob.dna", while a bare ".dna" counts as a name without extension and gets
// one.
std::string birth_path(std::string_view name) {
    std::string file = plain_file_name(name.substr(0, MAX_NAME_LENGTH));
    if (file.size() < EXTENSION.size() + 1 || !file.ends_with(EXTENSION)) file += EXTENSION;
    return user_path(file);
}

struct WriterVersion {
    int major = 0, minor = 0, patch = 0;
    char letter = 0;

    // True up to and including 4.7.1a. A 4.7.1 without a letter has letter 0 and counts as old
    // too; 4.7.1b and 4.9.1 do not.
    bool before_body_bits() const {
        if (major != 4) return major < 4;
        if (minor != OLD_LAYOUT_MINOR) return minor < OLD_LAYOUT_MINOR;
        if (patch != OLD_LAYOUT_PATCH) return patch < OLD_LAYOUT_PATCH;
        return letter <= OLD_LAYOUT_LETTER;
    }
};

// Each part is one digit, and a dot stands between them.
WriterVersion read_writer_version(std::string_view header) {
    // The caller has checked that the mark is present, so the search finds it.
    const std::size_t at = header.find(MARK);
    std::string_view rest = slice(header, at + MARK.size());
    const std::size_t digit = rest.find_first_of("0123456789");
    rest = slice(rest, digit);
    const auto digit_at = [rest](std::size_t i) {
        return is_digit(char_at(rest, i)) ? char_at(rest, i) - '0' : 0;
    };
    // "4.9.1-Test" gives 4, 9, 1 and '-'. A part that is not a digit counts as 0.
    return {digit_at(0), digit_at(2), digit_at(4), char_at(rest, 5)};
}

/// Reads numbers as a C stream would: white space, then a signed decimal.
class NumberReader {
public:
    explicit NumberReader(std::string_view text) : text_(text) {}

    std::optional<int> next() {
        while (pos_ < text_.size() && is_space(text_[pos_])) ++pos_;
        int value = 0;
        const char* begin = text_.data() + pos_;
        // std::from_chars accepts neither leading white space nor a plus sign, so both are skipped
        // by hand.
        if (pos_ < text_.size() && text_[pos_] == '+') ++begin;
        const auto [end, error] = std::from_chars(begin, text_.data() + text_.size(), value);
        // No number, or one too large for int, ends the reading. The position stays in front of
        // it, so further calls fail as well.
        if (error != std::errc()) return std::nullopt;
        pos_ = static_cast<std::size_t>(end - text_.data());
        return value;
    }

private:
    std::string_view text_;
    std::size_t pos_ = 0;
};

// Turns a class that stands for another into the class it stands for. Newer servers say so in the
// class table, where colour holds that number if has_colour is set; a number without an entry is
// kept as it is.
std::int16_t stored_class(std::int16_t number) {
    if (!server_newer_than(CLASS_ALIASES_AFTER))
        return number == OLD_ALIAS_CLASS ? std::int16_t{CLASS_PALADIN} : number;
    const class_info* entry = element_at(class_table, number);
    return entry && entry->has_colour ? entry->colour : number;
}

} // namespace

void save_birth_file(std::string_view name, BirthSource which) {
    const birth_choices_type& b = birth_choices;
    const bool current = which == BirthSource::current;
    // This version must stay above 4.7.1a. Otherwise load_birth_file() would take its own output
    // for the old layout and convert the sex word again.
    std::string text =
        format_str("Character birth file for Cavrune v%d.%d.%d%s\n", 4, 9, 1, "-Test");
    // The order of these lines is the file format; load_birth_file() reads by position alone.
    const auto line = [&text](int value) { text += format_str("%d\n", value); };
    line(current ? b.sex : b.previous_sex);
    line(current ? b.pclass : b.previous_class);
    line(current ? b.race : b.previous_race);
    line(current ? b.trait : b.previous_trait);
    for (const std::int16_t stat : current ? b.stats : b.previous_stats) line(stat);
    if (platform::write_file(birth_path(name), text)) return;
    report_write_failure(birth_path(name));
    c_msg_print("Saving character birth dna failed!");
}

void load_birth_file(std::string_view name) {
    birth_choices_type& b = birth_choices;
    // Cleared first and set only after the last number, so any early return leaves the choices
    // marked unknown, even if some were already overwritten.
    b.previous_known = false;
    const std::optional<std::string> file = platform::read_file(birth_path(name));
    if (!file) return;

    const std::size_t line_end = file->find('\n');
    // Without a line end, line_end is npos and the length limit of 79 applies.
    const std::string_view header =
        std::string_view(*file).substr(0, std::min(line_end, MAX_HEADER_LENGTH));
    if (!contains(header, MARK)) return;
    const WriterVersion version = read_writer_version(header);
    NumberReader numbers(slice(*file, line_end));

    bool resave = false;
    const auto read = [&numbers](std::int16_t& into) {
        const std::optional<int> value = numbers.next();
        if (value) into = static_cast<std::int16_t>(*value);
        return value.has_value();
    };

    if (!read(b.previous_sex)) return;
    if (version.before_body_bits()) {
        auto sex = static_cast<std::uint16_t>(b.previous_sex);
        // Each old bit is cleared before the new one is set, so that it does not linger with
        // another meaning.
        if (sex & OLD_MALE) sex = (sex & ~OLD_MALE) | SEX_MALE;
        if (sex & OLD_FRUIT_BAT) sex = (sex & ~OLD_FRUIT_BAT) | SEX_FRUIT_BAT;
        b.previous_sex = static_cast<std::int16_t>(sex);
        resave = true;
    }

    std::int16_t pclass = 0;
    if (!read(pclass)) return;
    const class_info* entry = element_at(class_table, pclass);
    // The name comes from the number in the file, before stored_class() maps it, so name and
    // number can belong to different classes.
    b.previous_class_name = entry ? entry->name : std::string();
    b.previous_class = stored_class(pclass);

    if (!read(b.previous_race) || !read(b.previous_trait)) return;
    for (std::int16_t& stat : b.previous_stats)
        if (!read(stat)) return;

    static_assert(VALUE_COUNT == 10);
    b.previous_known = true;
    // Done last, so that a file cut short is never written back with missing values.
    if (resave) save_birth_file(name, BirthSource::previous);
}
