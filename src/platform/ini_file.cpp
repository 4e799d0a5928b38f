/*
 * Keeps the file as a list of raw lines and parses them anew for each look-up, so that comments,
 * blanks and order survive a rewrite. get() and set() both rely on find(), which gives the line of
 * a key or the place where a new one belongs. set() edits the lines in memory, and nothing reaches
 * the disk until save() joins them again.
 */
#include "platform/ini_file.h"

#include "platform/files.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace platform {
namespace {

// The carriage return counts as a blank, so lines ending in CR-LF parse like the others although
// reload() keeps the CR in them.
std::string_view trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == text.npos) return {};
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

bool same_name(std::string_view a, std::string_view b) {
    // Not strncasecmp: an empty name may have no storage at all.
    return std::ranges::equal(
        a, b, [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

/// The name of a "[section]" line.
std::optional<std::string_view> section_of(std::string_view line) {
    line = trimmed(line);
    if (line.size() < 2 || line.front() != '[') return std::nullopt;
    // Text after the bracket is ignored: "[ Video ] ; main" names the section "Video".
    const auto close = line.find(']');
    if (close == line.npos) return std::nullopt;
    return trimmed(line.substr(1, close - 1));
}

bool is_comment(std::string_view line) {
    line = trimmed(line);
    return line.empty() || line.front() == ';' || line.front() == '#';
}

std::optional<std::string_view> key_of(std::string_view line) {
    if (is_comment(line)) return std::nullopt;
    const auto equals = line.find('=');
    if (equals == line.npos) return std::nullopt;
    return trimmed(line.substr(0, equals));
}

/// As a profile reader gives it: without its surrounding blanks, and without the quotes when a
/// pair of them encloses the whole value.
std::string_view value_of(std::string_view line) {
    // Splits at the first '=', so "path = a=b" gives "a=b". Callers pass lines in which key_of()
    // has found an '='.
    std::string_view value = trimmed(line.substr(line.find('=') + 1));
    // The length check keeps a lone quote from being taken for both ends of a pair.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    return value;
}

/// Editors may begin a file with the byte-order mark of UTF-8.
constexpr std::string_view UTF8_MARK = "\xEF\xBB\xBF";

} // namespace

int read_setting_int(std::string_view text) {
    text = trimmed(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    int base = 10;
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        base = 16;
        text.remove_prefix(2);
    }
    // Parsing stops at the first character that is no digit, so "12px" gives 12. Text without
    // digits, or a number too large for the type, leaves the 0.
    unsigned long long value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value, base);
    // Keeps the low bits, so "0xFFFFFFFF" reads as -1. The sign is applied while still unsigned,
    // where wrapping is defined, which lets "-2147483648" through without overflow.
    const auto narrow = static_cast<unsigned>(value);
    return static_cast<int>(negative ? 0u - narrow : narrow);
}

IniFile::IniFile(std::string path) : path_(std::move(path)) {
    reload();
}

void IniFile::reload() {
    lines_.clear();
    changed_ = false;
    ends_with_newline_ = true;
    byte_order_mark_ = false;
    const auto contents = path_.empty() ? std::nullopt : read_file(path_);
    // A file that cannot be read counts as an empty one, and set() and save() can then create it.
    if (!contents) return;
    std::string_view rest = *contents;
    // The mark is no part of the first line, which may name the first section; it is written
    // back as it was found.
    if (rest.starts_with(UTF8_MARK)) {
        byte_order_mark_ = true;
        rest.remove_prefix(UTF8_MARK.size());
    }
    while (!rest.empty()) {
        const auto end = rest.find('\n');
        lines_.emplace_back(rest.substr(0, end));
        // Remembered so that save() does not add a line end that the file never had.
        if (end == rest.npos) {
            ends_with_newline_ = false;
            break;
        }
        rest.remove_prefix(end + 1);
    }
}

IniFile::Place IniFile::find(std::string_view section, std::string_view key) const {
    Place place{lines_.size(), std::nullopt, false};
    bool inside = false;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        if (const auto name = section_of(lines_[i])) {
            // Only the first section of this name is searched; a later one with the same name is
            // not reached.
            if (inside) break;
            inside = same_name(*name, section);
            if (inside) place = {i + 1, std::nullopt, true};
            continue;
        }
        // Lines above the first header belong to no section and are never found.
        if (!inside) continue;
        const auto name = key_of(lines_[i]);
        if (!name) continue;
        // Moves only past lines that hold a key, so a new key goes in ahead of the blanks and
        // comments that close the section. With the header at 0, a key at 1 and a blank at 2, the
        // place is 2.
        place.section_end = i + 1;
        // When a key is repeated, the first one is read and changed.
        if (same_name(*name, key) && !place.key_line) place.key_line = i;
    }
    return place;
}

std::optional<std::string> IniFile::get(std::string_view section, std::string_view key) const {
    const Place place = find(section, key);
    if (!place.key_line) return std::nullopt;
    return std::string(value_of(lines_[*place.key_line]));
}

std::string IniFile::get_text(std::string_view section, std::string_view key,
                              std::string_view fallback) const {
    return get(section, key).value_or(std::string(fallback));
}

int IniFile::get_int(std::string_view section, std::string_view key, int fallback) const {
    const auto value = get(section, key);
    return value ? read_setting_int(*value) : fallback;
}

void IniFile::set(std::string_view section, std::string_view key, std::string_view value) {
    const Place place = find(section, key);
    std::string line = std::string(key) + '=' + std::string(value);
    if (place.key_line) {
        std::string& old = lines_[*place.key_line];
        // Keep the key as it was spelt and any blanks around the '='.
        const auto equals = old.find('=');
        const auto value_start = old.find_first_not_of(" \t", equals + 1);
        // Everything up to the old value is kept: setting "Width = 80" to 100 gives "Width = 100".
        // Without an old value, the new one follows the '=' directly.
        line = old.substr(0, value_start == old.npos ? equals + 1 : value_start);
        line += value;
        if (old.ends_with('\r')) line += '\r';
        // Writing the value already there does not mark the file as changed.
        if (old == line) return;
        old = std::move(line);
    } else if (place.section_found) {
        lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(place.section_end),
                      std::move(line));
    } else {
        // A blank line sets the new section apart, unless the file is empty or already ends in
        // one.
        if (!lines_.empty() && !trimmed(lines_.back()).empty()) lines_.emplace_back();
        lines_.push_back('[' + std::string(section) + ']');
        lines_.push_back(std::move(line));
    }
    changed_ = true;
}

bool IniFile::save() {
    std::string contents(byte_order_mark_ ? UTF8_MARK : std::string_view());
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        contents += lines_[i];
        if (i + 1 < lines_.size() || ends_with_newline_) contents += '\n';
    }
    // On failure changed_ is left as it was, so the edits still count as unsaved and can be tried
    // again.
    if (!write_file(path_, contents)) return false;
    changed_ = false;
    return true;
}

} // namespace platform
