/*
 * Saves the auto-inscription table to a text file and merges such files back into it. A file
 * starts with a header naming a version, followed by one record per rule: match, inscription and,
 * in the current layout, two flag lines. Loading derives the layout from the version, updates
 * rules whose match is already in the table and gives the others a slot. It does not empty the
 * table first, so a caller that wants a replacement has to clear it beforehand. A file in an
 * earlier layout is written back in the current one once it has been read.
 */
#include "menus/auto_inscription_files.h"

#include "common/format.h"
#include "common/paths.h"
#include "common/regex.h"
#include "platform/files.h"
#include "state/auto_inscriptions.h"
#include "state/message_log.h"
#include "ui/messages.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace {

// `layout_of` must map this version to the current layout, because saved files carry the flag
// lines. With a version it calls older, the flags would be read as the next rule.
constexpr int WRITER_MAJOR = 4, WRITER_MINOR = 9, WRITER_PATCH = 1;
constexpr std::string_view WRITER_SUFFIX = "-Test";
// Shared by writing and reading. If it changed, headers in existing files would no longer be
// recognised and those files would be taken as current.
constexpr std::string_view HEADER_START = "Auto-Inscriptions file for Cavrune v";
constexpr std::size_t HEADER_MAX = 79, MATCH_LINE_MAX = 55, FILE_NAME_LIMIT = 249;

// `oldest` has '?' as its wildcard and no flag lines, `older` has '#' and no flag lines, and
// `current` has both '#' and the flags.
enum class Layout { oldest, older, current };

struct FileVersion {
    int major = 0, minor = 0, patch = 0;
    std::string suffix;
};

/// The version that the header names, or none when the first line is no header.
std::optional<FileVersion> read_header(std::string_view line) {
    line = line.substr(0, HEADER_MAX);
    if (!line.starts_with(HEADER_START)) return std::nullopt;
    line.remove_prefix(HEADER_START.size());
    FileVersion v;
    int* parts[] = {&v.major, &v.minor, &v.patch};
    // Takes three numbers with a dot after the first two, and whatever follows the third is the
    // suffix: "4.9.1-Test" gives 4, 9, 1 and "-Test". A missing number or dot means there is no
    // version.
    for (std::size_t i = 0; i < 3; ++i) {
        const auto [end, error] =
            std::from_chars(line.data(), line.data() + line.size(), *parts[i]);
        if (error != std::errc()) return std::nullopt;
        line.remove_prefix(static_cast<std::size_t>(end - line.data()));
        if (i < 2) {
            if (line.empty() || line.front() != '.') return std::nullopt;
            line.remove_prefix(1);
        }
    }
    // The suffix is one word, as a scanned "%s" would take it.
    const std::size_t blank = line.find_first_of(" \t\r");
    v.suffix = std::string(line.substr(0, blank));
    return v;
}

// The borders lie within 4.7: 4.7.0, 4.7.1 and 4.7.1a are oldest, other suffixes of 4.7.1 and all
// of 4.7.2 and 4.7.3 are older, and 4.7.4 is already current.
Layout layout_of(const FileVersion& v) {
    if (v.major <= 3) return Layout::oldest;
    if (v.major == 4 && v.minor <= 6) return Layout::oldest;
    if (v.major == 4 && v.minor == 7) {
        if (v.patch == 0) return Layout::oldest;
        if (v.patch == 1)
            return v.suffix.empty() || v.suffix == "a" ? Layout::oldest : Layout::older;
        if (v.patch <= 3) return Layout::older;
    }
    return Layout::current;
}

// A bare ".ins" counts as a name without extension and becomes ".ins.ins". The length limit covers
// the name alone, before the user folder is put in front.
std::string file_name_of(std::string_view name) {
    std::string file(name);
    if (file.size() <= 4 || !file.ends_with(".ins")) file += ".ins";
    if (file.size() > FILE_NAME_LIMIT) file.resize(FILE_NAME_LIMIT);
    return join_path(user_dir, file);
}

/// The next line of the file, or none at its end.
class Lines {
public:
    explicit Lines(std::vector<std::string> lines) : lines_(std::move(lines)) {}
    std::optional<std::string> next() {
        if (at_ >= lines_.size()) return std::nullopt;
        return lines_[at_++];
    }

private:
    std::vector<std::string> lines_;
    // The one reading position that `load_auto_inscriptions` and `read_rule_body` share, so each
    // must consume exactly the lines of its part of a record.
    std::size_t at_ = 0;
};

// Text that does not start with a number counts as false, since `atoi` gives 0 for it.
bool flag_of(const std::string& line) {
    return std::atoi(line.c_str()) != 0;
}

// Checks just the matches that start with '$', the regular expressions. A broken one stays in the
// table marked invalid, and the message counts rules from 1.
void mark_validity(int index) {
    AutoInscription& rule = auto_inscription_table[index];
    if (rule.match.empty() || rule.match.front() != '$') return;
    rule.invalid = !auto_inscription_valid(rule.match);
    if (rule.invalid)
        c_msg_format("\377oInvalid regular expression in auto-inscription #%d.", index + 1);
}

/// The rest of a rule: its inscription and, in the current layout, its two flags. False at the
/// end of the file.
bool read_rule_body(Lines& lines, Layout layout, AutoInscription* rule) {
    // With a null `rule` the lines are still consumed, which keeps the reader in step when a
    // record is skipped.
    std::optional<std::string> line = lines.next();
    if (!line) return false;
    if (rule) rule->inscription = line->substr(0, AUTO_INSCRIPTION_MAX);
    if (layout != Layout::current) return true;
    for (int flag = 0; flag < 2; ++flag) {
        line = lines.next();
        if (!line) return false;
        if (rule) (flag == 0 ? rule->pickup : rule->destroy) = flag_of(*line);
    }
    return true;
}

} // namespace

bool auto_inscription_valid(std::string_view match) {
    if (match.empty() || match.front() != '$') return true;
    return static_cast<bool>(Regex(match.substr(1), Regex::Case::ignored));
}

void clear_auto_inscriptions() {
    auto_inscription_table.fill({});
}

void save_auto_inscriptions(std::string_view name) {
    std::string out = format_str("%s%d.%d.%d%s\n", HEADER_START, WRITER_MAJOR, WRITER_MINOR,
                                 WRITER_PATCH, WRITER_SUFFIX);
    // Empty slots are written too, with a blank match line. Loading passes over them without using
    // a slot, so rules saved from slots 0 and 5 come back into an empty table as 0 and 1.
    for (const AutoInscription& rule : auto_inscription_table)
        out += format_str("%s%s\n%s\n%d\n%d\n", rule.force ? "!" : "", rule.match, rule.inscription,
                          rule.pickup ? 1 : 0, rule.destroy ? 1 : 0);
    if (!platform::write_file(file_name_of(name), out)) {
        report_write_failure(file_name_of(name));
        c_msg_print("Saving Auto-inscriptions failed!");
        return;
    }
    c_msg_format("Auto-inscriptions saved to file '%s'.", name);
}

void load_auto_inscriptions(std::string_view name) {
    std::optional<std::vector<std::string>> file = platform::read_lines(file_name_of(name));
    if (!file || file->empty()) return;
    const std::optional<FileVersion> version = read_header(file->front());
    const Layout layout = version ? layout_of(*version) : Layout::current;
    // The first line is dropped whether or not it was recognised as a header. Without a recognised
    // version the rest is read in the current layout.
    file->erase(file->begin());
    Lines lines(std::move(*file));

    int next_slot = 0;
    bool wrapped = false;
    // Blank records count towards this limit as well, so at most one table's worth of records is
    // read.
    for (int count = 0; count < AUTO_INSCRIPTION_RULES; ++count) {
        std::optional<std::string> line = lines.next();
        if (!line) break;
        // This cut includes a leading '!', which is the force mark and not part of the match. The
        // match proper is cut to its own limit once the mark is gone.
        std::string match = line->substr(0, MATCH_LINE_MAX);
        bool force = false;
        if (!match.empty() && match.front() == '!') {
            force = true;
            match.erase(0, 1);
        }
        if (match.size() > AUTO_MATCH_MAX) match.resize(AUTO_MATCH_MAX);
        if (match.empty()) {
            if (!read_rule_body(lines, layout, nullptr)) break;
            continue;
        }
        // Must come before the lookup below, so that an old "a?b" finds a rule already stored as
        // "a#b".
        if (layout == Layout::oldest)
            for (char& c : match)
                if (c == '?') c = '#';

        int index = -1;
        for (int i = 0; i < AUTO_INSCRIPTION_RULES && index < 0; ++i)
            if (auto_inscription_table[i].match == match) index = i;
        if (index < 0) {
            // Looks for a free slot from `next_slot` on. When none is left, `wrapped` ends the
            // search for good, and new rules overwrite the table from slot 0 upwards, one after
            // another.
            if (!wrapped) {
                int free = next_slot;
                while (free < AUTO_INSCRIPTION_RULES && !auto_inscription_table[free].empty())
                    ++free;
                if (free == AUTO_INSCRIPTION_RULES) {
                    wrapped = true;
                    next_slot = 0;
                } else next_slot = free;
            }
            index = next_slot++;
            if (next_slot == AUTO_INSCRIPTION_RULES) next_slot = 0;
            AutoInscription& rule = auto_inscription_table[index];
            // Clears what an overwritten rule left behind. The layouts without flag lines would
            // otherwise inherit its pickup and destroy flags.
            rule = {};
            rule.match = match;
            mark_validity(index);
        }
        // For a match that was already present, the force mark and the inscription are replaced.
        // Its flags change just when the file has flag lines.
        AutoInscription& rule = auto_inscription_table[index];
        rule.force = force;
        // If the file ends within a record, the rule stays in the table with the fields read so
        // far.
        if (!read_rule_body(lines, layout, &rule)) break;
    }

    if (layout == Layout::current) return;
    message_add(
        layout == Layout::oldest
            ? "Old auto-inscription wildcards ('?') have been converted to new version ('#')."
            : "Old auto-inscriptions were converted to new version supporting "
              "autopick/destroy.");
    // Writes the whole table over the loaded file, so rules that were in the table before the load
    // end up in it too.
    save_auto_inscriptions(name);
}
