/*
 * Compares, searches, cuts and parses byte strings. The tests that ignore case all come down to
 * equals_nocase(). trim(), split() and split_lines() copy no characters: their views point into
 * the caller's text, which must outlive them. find_roman_suffix() feeds a name's last word to a
 * RomanNumeral, which takes one symbol at a time and refuses the first that may not follow.
 */
#include "common/text.h"

#include <algorithm>
#include <limits>

std::string to_upper(std::string_view text) {
    std::string result(text);
    for (char& c : result) c = to_upper(c);
    return result;
}

std::string to_lower(std::string_view text) {
    std::string result(text);
    for (char& c : result) c = to_lower(c);
    return result;
}

bool equals_nocase(std::string_view a, std::string_view b) {
    // The sizes come first because std::equal() reads as many characters of `b` as `a` has.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return to_lower(x) == to_lower(y);
           });
}

bool starts_with_nocase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && equals_nocase(text.substr(0, prefix.size()), prefix);
}

bool ends_with_nocase(std::string_view text, std::string_view suffix) {
    return text.size() >= suffix.size() &&
           equals_nocase(text.substr(text.size() - suffix.size()), suffix);
}

std::size_t str_find_nocase(std::string_view text, std::string_view pattern) {
    if (pattern.empty()) return 0;
    for (std::size_t i = 0; i + pattern.size() <= text.size(); ++i)
        if (equals_nocase(text.substr(i, pattern.size()), pattern)) return i;
    return npos;
}

std::string_view trim(std::string_view text) {
    while (!text.empty() && is_space(text.front())) text.remove_prefix(1);
    while (!text.empty() && is_space(text.back())) text.remove_suffix(1);
    return text;
}

std::string replace_all(std::string_view text, std::string_view from, std::string_view to) {
    // An empty pattern would be found at 0 and remove nothing, so the loop below would never end.
    if (from.empty()) return std::string(text);
    std::string result;
    // The search goes on behind each match and never reads what was put in, so `to` may contain
    // `from`.
    for (std::size_t at; (at = text.find(from)) != npos; text.remove_prefix(at + from.size()))
        result.append(text.substr(0, at)).append(to);
    return result.append(text);
}

std::vector<std::string_view> split(std::string_view text, char separator) {
    std::vector<std::string_view> fields;
    for (std::size_t at; (at = text.find(separator)) != npos; text.remove_prefix(at + 1))
        fields.push_back(text.substr(0, at));
    // What follows the last separator is a field too: "a," gives "a" and an empty one, and an
    // empty text gives one empty field.
    fields.push_back(text);
    return fields;
}

std::vector<std::string_view> split_lines(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const std::size_t end = std::min(text.find('\n'), text.size());
        std::string_view line = text.substr(0, end);
        if (line.ends_with('\r')) line.remove_suffix(1);
        lines.push_back(line);
        // Without a line end, end + 1 lies beyond the text: slice() then gives an empty view,
        // where substr() would throw.
        text = slice(text, end + 1);
    }
    return lines;
}

std::int32_t leading_int(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && is_space(text[i])) ++i;
    const bool negative = char_at(text, i) == '-';
    if (char_at(text, i) == '-' || char_at(text, i) == '+') ++i;

    // 2147483648, the size of the smallest 32-bit number. Holding the value there after each digit
    // keeps the next multiplication well within 64 bits; a positive result is then cut to one
    // less.
    constexpr std::int64_t limit = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;
    std::int64_t value = 0;
    for (; i < text.size() && is_digit(text[i]); ++i)
        value = std::min(value * 10 + (text[i] - '0'), limit);
    if (negative) return static_cast<std::int32_t>(-value);
    return static_cast<std::int32_t>(std::min(value, limit - 1));
}

namespace {

/// Follows a Roman numeral symbol by symbol, and says when one may not follow the others.
class RomanNumeral {
public:
    bool accept(char symbol) {
        switch (symbol) {
        case 'I': return unit(1);
        case 'X': return unit(10);
        case 'C': return unit(100);
        case 'V': return five(1);
        case 'L': return five(10);
        case 'D': return five(100);
        case 'M': return thousand();
        default: return false;
        }
    }

private:
    /// A held symbol counts once the next one shows whether it subtracts.
    void count_held(int next_unit) {
        if (held_) value_ += last_ * 10 == next_unit ? -last_ : last_;
    }

    bool unit(int u) {
        // Refuses a fourth unit in a row: after III the value is 3, and 3 % 5 is more than 2.
        if (value_ % (5 * u) > 3 * u - 1) return false;
        if (u > 1 && last_ != 0) {
            if (last_ < u && !held_) return false;
            if (u == 100 && last_ < 10) return false;
        }
        count_held(u);
        // A unit that completes a five may yet be subtracted from the symbol after it.
        held_ = value_ % (5 * u) == 0;
        if (!held_) value_ += u;
        last_ = u;
        return true;
    }

    bool five(int u) {
        if (last_ != 0) {
            if (last_ == 5 * u || last_ < u || (last_ < 5 * u && !held_)) return false;
        }
        if (held_) value_ += last_ == u ? -last_ : last_;
        value_ += 5 * u;
        held_ = false;
        last_ = 5 * u;
        return true;
    }

    bool thousand() {
        // Of the smaller symbols only a held C may precede M: CM gives -100 + 1000 = 900.
        if (last_ != 0 && ((last_ < 1000 && !held_) || last_ < 100)) return false;
        if (held_ && last_ == 100) value_ -= 100;
        value_ += 1000;
        held_ = false;
        last_ = 1000;
        return true;
    }

    // Leaves out a held symbol: after a first X it is still 0, and the next symbol settles it.
    int value_ = 0;
    int last_ = 0;
    bool held_ = false;
};

} // namespace

std::size_t find_roman_suffix(std::string_view name) {
    constexpr std::size_t MIN_LENGTH = 3;
    const std::size_t blank = name.rfind(' ');
    if (name.size() < MIN_LENGTH || blank == npos) return npos;

    RomanNumeral numeral;
    // Only capitals pass, and a name without a blank has no suffix: "Bob IV" gives 4, "XIV" alone
    // gives npos.
    for (const char symbol : name.substr(blank + 1))
        if (!numeral.accept(symbol)) return npos;
    return blank + 1;
}
