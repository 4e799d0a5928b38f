// Plain operations on text. Text is bytes: only the ASCII letters have a case.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

static_assert('\377' == 0xFF, "build with -funsigned-char");

inline constexpr std::size_t npos = std::string_view::npos;

constexpr bool is_digit(int c) {
    return c >= '0' && c <= '9';
}
constexpr bool is_upper(int c) {
    return c >= 'A' && c <= 'Z';
}
constexpr bool is_lower(int c) {
    return c >= 'a' && c <= 'z';
}
constexpr bool is_alpha(int c) {
    return is_upper(c) || is_lower(c);
}
constexpr bool is_alnum(int c) {
    return is_alpha(c) || is_digit(c);
}
constexpr bool is_space(int c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}
constexpr bool is_printable(int c) {
    return c >= ' ' && c <= '~';
}
constexpr char to_upper(char c) {
    return is_lower(c) ? static_cast<char>(c - 'a' + 'A') : c;
}
constexpr char to_lower(char c) {
    return is_upper(c) ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string to_upper(std::string_view text);
std::string to_lower(std::string_view text);

constexpr int length_of(std::string_view text) {
    return static_cast<int>(text.size());
}

/// 0 outside the text, so that a fixed offset into a short text is harmless.
constexpr char char_at(std::string_view text, std::size_t index) {
    return index < text.size() ? text[index] : '\0';
}

/// As substr(), but empty when the start lies beyond the text.
constexpr std::string_view slice(std::string_view text, std::size_t start, std::size_t n = npos) {
    return start < text.size() ? text.substr(start, n) : std::string_view();
}

/// At most `max_length` characters: how a length limit is applied where text enters.
inline std::string cut_to(std::string_view text, std::size_t max_length) {
    return std::string(text.substr(0, max_length));
}

constexpr bool contains(std::string_view text, std::string_view part) {
    return text.find(part) != npos;
}
constexpr bool contains(std::string_view text, char c) {
    return text.find(c) != npos;
}

bool equals_nocase(std::string_view a, std::string_view b);
bool starts_with_nocase(std::string_view text, std::string_view prefix);
bool ends_with_nocase(std::string_view text, std::string_view suffix);

/// Where the pattern first occurs, ignoring case, or npos.
std::size_t str_find_nocase(std::string_view text, std::string_view pattern);
inline bool contains_nocase(std::string_view text, std::string_view pattern) {
    return str_find_nocase(text, pattern) != npos;
}

/// Without white space at either end.
std::string_view trim(std::string_view text);
std::string replace_all(std::string_view text, std::string_view from, std::string_view to);

/// Every field, empty ones too.
std::vector<std::string_view> split(std::string_view text, char separator);
/// The lines without their LF or CR-LF. A last line counts even when it has no line end.
std::vector<std::string_view> split_lines(std::string_view text);

/// The decimal number that the text begins with, after white space and a sign; 0 when there is
/// none. A number beyond 32 bits gives the nearest one within them.
std::int32_t leading_int(std::string_view text);

/// Where a name's last word begins if that word passes for a Roman numeral, else npos.
std::size_t find_roman_suffix(std::string_view name);
