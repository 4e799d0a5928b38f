// The dialect's string functions.
#include "script/libraries.h"
#include "script/patterns.h"
#include "script/runtime.h"

#include "common/text.h"

#include <cstdio>
#include <string>

namespace {

constexpr int max_byte = 255;
/// The longest text that strrep and gsub make.
constexpr std::size_t most_text = std::size_t{1} << 28;

/// A position from the end counts back from the length.
std::int64_t relative(std::int64_t pos, std::size_t length) {
    // In a text of 5, -1 becomes 5 and -5 becomes 1, while -6 becomes 0. Zero and results below it
    // are passed on, so callers must check the range themselves; 64 bits keep the sum from
    // overflowing.
    return pos >= 0 ? pos : static_cast<std::int64_t>(length) + pos + 1;
}

int str_len(lua_State* L) {
    lua_pushinteger(L, static_cast<lua_Integer>(script_check_text(L, 1, "strlen").size()));
    return 1;
}

// Positions count from 1 and both ends are included. strsub("hello", -3) runs from 3 to 5 and
// gives "llo".
int str_sub(lua_State* L) {
    const std::string_view s = script_check_text(L, 1, "strsub");
    std::int64_t start = relative(script_check_number(L, 2, "strsub"), s.size());
    std::int64_t end =
        relative(lua_isnoneornil(L, 3) ? -1 : script_check_number(L, 3, "strsub"), s.size());
    // Positions outside the text are pulled in rather than refused: strsub("hello", -10, 10) is
    // the whole text. An end below 1 or a start past the text leaves start > end, which gives the
    // empty text below.
    if (start < 1) start = 1;
    if (end > static_cast<std::int64_t>(s.size())) end = static_cast<std::int64_t>(s.size());
    if (start <= end)
        lua_pushlstring(L, s.data() + start - 1, static_cast<std::size_t>(end - start + 1));
    else lua_pushliteral(L, "");
    return 1;
}

template <char (*convert)(char)>
int str_case(lua_State* L, const char* name) {
    // Works on a copy, as Lua's own strings must not be written to. The change goes byte by byte,
    // so the length stays the same and zero bytes survive.
    std::string s(script_check_text(L, 1, name));
    for (char& c : s) c = convert(c);
    lua_pushlstring(L, s.data(), s.size());
    return 1;
}
int str_lower(lua_State* L) {
    return str_case<to_lower>(L, "strlower");
}
int str_upper(lua_State* L) {
    return str_case<to_upper>(L, "strupper");
}

int str_char(lua_State* L) {
    const int n = lua_gettop(L);
    std::string s;
    for (int i = 1; i <= n; ++i) {
        const std::int32_t c = script_check_number(L, i, "strchar");
        // Checked before the cast, which would otherwise silently keep the low 8 bits: 256 would
        // turn into a zero byte.
        if (c < 0 || c > max_byte) script_arg_error(L, i, "strchar", "invalid value");
        s += static_cast<char>(c);
    }
    lua_pushlstring(L, s.data(), s.size());
    return 1;
}

// Shared by both names of the function; `name` is there so that an error speaks of the one the
// script called.
int byte_of(lua_State* L, const char* name) {
    const std::string_view s = script_check_text(L, 1, name);
    const std::int64_t pos =
        relative(lua_isnoneornil(L, 2) ? 1 : script_check_number(L, 2, name), s.size());
    // Unlike strsub, a position outside the text is an error. An empty text therefore fails even
    // with the default position, as 1 is greater than its size of 0.
    if (pos <= 0 || pos > static_cast<std::int64_t>(s.size()))
        script_arg_error(L, 2, name, "out of range");
    // Without the unsigned step, bytes above 127 would come out negative where char is signed.
    lua_pushinteger(L, static_cast<unsigned char>(s[static_cast<std::size_t>(pos - 1)]));
    return 1;
}
int str_byte(lua_State* L) {
    return byte_of(L, "strbyte");
}
/// The older name of strbyte, which old scripts still call.
int str_ascii(lua_State* L) {
    return byte_of(L, "ascii");
}

int str_rep(lua_State* L) {
    const std::string_view s = script_check_text(L, 1, "strrep");
    const std::int32_t n = script_check_number(L, 2, "strrep");
    // Also keeps the size test and the loop below to a positive count.
    if (s.empty() || n <= 0) {
        lua_pushliteral(L, "");
        return 1;
    }
    // Tested before anything is copied: a text of 2^20 bytes may be repeated 256 times, but not
    // 257.
    if (n > 0 && s.size() * static_cast<std::size_t>(n) > most_text)
        script_error(L, "not enough memory");
    std::string out;
    for (std::int32_t i = 0; i < n; ++i) out += s;
    lua_pushlstring(L, out.data(), out.size());
    return 1;
}

/// Runs `body`, turning a pattern's fault into the script's error.
template <class Body>
auto with_pattern_errors(lua_State* L, Body body) {
    // Copies the message out, since the exception dies with its catch block. The script error is
    // raised only after that block has been left, and it must not return, as nothing is left to
    // give back.
    std::string fault;
    try {
        return body();
    } catch (const PatternError& e) {
        fault = e.what();
    }
    script_error(L, fault);
}

/// Pushes every capture of the last match; returns how many.
int push_captures(lua_State* L, const PatternMatcher& m) {
    const int n = m.capture_count();
    // The number of captures depends on the pattern, so the stack is grown before they are pushed.
    luaL_checkstack(L, n, "too many captures");
    for (int i = 0; i < n; ++i) {
        const std::string_view c = with_pattern_errors(L, [&] { return m.capture(i); });
        lua_pushlstring(L, c.data(), c.size());
    }
    return n;
}

/// Characters that make a pattern more than its plain text.
constexpr std::string_view pattern_specials = "^$*+?.([%-";

int str_find(lua_State* L) {
    const std::string_view s = script_check_text(L, 1, "strfind");
    const std::string_view pattern = script_check_text(L, 2, "strfind");
    // Turned into an offset from 0. The offset may equal the size, because an empty match at the
    // very end is allowed; a position of 0 becomes -1 and is refused.
    const std::int64_t init =
        relative(lua_isnoneornil(L, 3) ? 1 : script_check_number(L, 3, "strfind"), s.size()) - 1;
    if (init < 0 || init > static_cast<std::int64_t>(s.size()))
        script_arg_error(L, 3, "strfind", "out of range");
    const auto from = static_cast<std::size_t>(init);
    // Any fourth argument, even nil, asks for a plain search. The test for specials reads the
    // pattern as text, up to a zero byte; the search itself uses all of it.
    const std::string_view as_text = pattern.substr(0, pattern.find('\0'));
    if (lua_gettop(L) > 3 || as_text.find_first_of(pattern_specials) == npos) {
        if (const std::size_t at = s.find(pattern, from); at != npos) {
            // Returns the first and last position, both counted from 1: "l" in "hello" is found at
            // offset 2 and gives 3 and 3. An empty pattern gives an end one below its start.
            lua_pushinteger(L, static_cast<lua_Integer>(at) + 1);
            lua_pushinteger(L, static_cast<lua_Integer>(at) +
                                   static_cast<lua_Integer>(pattern.size()));
            return 2;
        }
        lua_pushnil(L);
        return 1;
    }
    PatternMatcher m(s, pattern);
    // Includes the offset just past the last character, where a pattern that can match nothing may
    // still succeed.
    for (std::size_t start = from; start <= s.size(); ++start) {
        const std::size_t end = with_pattern_errors(L, [&] { return m.match_at(start); });
        if (end != PatternMatcher::no_match) {
            lua_pushinteger(L, static_cast<lua_Integer>(start) + 1);
            // The matcher's end is the offset after the match, which is the same number as the
            // last matched position counted from 1, so nothing is added.
            lua_pushinteger(L, static_cast<lua_Integer>(end));
            // The two positions are already on the stack below the captures and have to be counted
            // with them.
            return push_captures(L, m) + 2;
        }
        // An anchored pattern gets its one try at the starting offset; going on would let it match
        // further along.
        if (m.anchored()) break;
    }
    lua_pushnil(L);
    return 1;
}

/// Adds to a result of gsub, which has the same bound as one of strrep.
void append(lua_State* L, std::string& out, std::string_view piece) {
    // Tested before the piece is added, so a replacement that grows the text stops at the bound
    // instead of after it.
    if (out.size() + piece.size() > most_text) script_error(L, "not enough memory");
    out += piece;
}

/// Adds what replaces one match: the replacement text with '%1' to '%9' standing for the
/// captures, or what the script's function returns for them.
void add_replacement(lua_State* L, const PatternMatcher& m, std::string_view text,
                     std::string& out) {
    if (lua_type(L, 3) == LUA_TFUNCTION) {
        // The function goes on the stack before the captures because lua_call expects it beneath
        // its arguments; push_captures returns how many there are.
        lua_pushvalue(L, 3);
        lua_call(L, push_captures(L, m), 1);
        // A result that is no string or number leaves the match out.
        if (const auto result = script_to_text(L, -1)) append(L, out, *result);
        // Pops the function's result, so the stack does not grow from match to match.
        lua_pop(L, 1);
        return;
    }
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t escape = text.find('%', i);
        // With no further '%', `escape` is npos and the huge count is clipped to the rest of the
        // text. For "<%1>" and a capture of "ab" the pieces are "<", "ab" and ">".
        append(L, out, text.substr(i, escape - i));
        if (escape == npos) break;
        // A '%' at the very end stands for the zero byte that ends the text.
        const char c = escape + 1 < text.size() ? text[escape + 1] : '\0';
        i = escape + 2;
        if (is_digit(c))
            append(L, out, with_pattern_errors(L, [&] { return m.capture(m.capture_index(c)); }));
        else append(L, out, {&c, 1});
    }
}

int str_gsub(lua_State* L) {
    const std::string_view s = script_check_text(L, 1, "gsub");
    const std::string_view pattern = script_check_text(L, 2, "gsub");
    const int kind = lua_type(L, 3);
    if (kind != LUA_TSTRING && kind != LUA_TNUMBER && kind != LUA_TFUNCTION)
        script_arg_error(L, 3, "gsub", "string or function expected");
    const std::string_view replacement =
        kind == LUA_TFUNCTION ? std::string_view() : script_check_text(L, 3, "gsub");
    // The default can't cut the work short: each round moves on or ends the loop, so there are at
    // most size + 1 matches. A limit of 0 or less returns the text unchanged with a count of 0.
    const std::int64_t most = lua_isnoneornil(L, 4) ? static_cast<std::int64_t>(s.size()) + 1
                                                    : script_check_number(L, 4, "gsub");
    PatternMatcher m(s, pattern);
    std::string out;
    std::size_t at = 0;
    std::int32_t count = 0;
    // After a match that is empty, or ends where it began, the scan copies one character and
    // tries again there: an empty match may follow right after any other.
    while (count < most) {
        const std::size_t end = with_pattern_errors(L, [&] { return m.match_at(at); });
        if (end != PatternMatcher::no_match) {
            ++count;
            // Has to run before the next match_at, since the captures it reads are those of the
            // matcher's last match.
            add_replacement(L, m, replacement, out);
        }
        // gsub("abc", "", "-") matches at offsets 0 to 3, copying a character after each of the
        // first three, and gives "-a-b-c-" with a count of 4.
        if (end != PatternMatcher::no_match && end > at) at = end;
        else if (at < s.size()) out += s[at++];
        else break;
        if (m.anchored()) break;
    }
    // What lies behind the last position is kept as it is, whether the limit, an anchor or the end
    // of the text stopped the loop.
    out.append(s.substr(at));
    lua_pushlstring(L, out.data(), out.size());
    lua_pushinteger(L, count);
    return 2;
}

// ---- format

/// Adds one conversion: `conversion` holds '%', flags, width and precision, and the letter.
void format_one(lua_State* L, std::string& out, std::string conversion, int arg) {
    constexpr std::size_t buffer_size = 512;
    char buffer[buffer_size];
    const char letter = conversion.back();
    int n = 0;
    switch (letter) {
    case 'c':
        n = std::snprintf(buffer, sizeof buffer, conversion.c_str(),
                          static_cast<unsigned char>(script_check_number(L, arg, "format")));
        break;
    case 'd':
    case 'i':
        // The value is passed as a long, so the conversion must say so: "%5d" becomes "%5ld". The
        // letter and the argument type have to change together.
        conversion.insert(conversion.size() - 1, "l");
        n = std::snprintf(buffer, sizeof buffer, conversion.c_str(),
                          static_cast<long>(script_check_number(L, arg, "format")));
        break;
    case 'o':
    case 'u':
    case 'x':
    case 'X':
        conversion.insert(conversion.size() - 1, "l");
        n = std::snprintf(buffer, sizeof buffer, conversion.c_str(),
                          static_cast<unsigned long>(
                              static_cast<std::uint32_t>(script_check_number(L, arg, "format"))));
        break;
    case 'e':
    case 'E':
    case 'f':
    case 'g':
    case 'G':
        n = std::snprintf(buffer, sizeof buffer, conversion.c_str(),
                          static_cast<double>(script_check_number(L, arg, "format")));
        break;
    // Writes the text as a quoted literal: quotes, backslashes and newlines get a backslash in
    // front, and a zero byte becomes \000. It bypasses the buffer, so its length is not bounded
    // here, and flags or width have no effect.
    case 'q': {
        const std::string_view s = script_check_text(L, arg, "format");
        out += '"';
        for (const char c : s) {
            if (c == '"' || c == '\\' || c == '\n') {
                out += '\\';
                out += c;
            } else if (c == '\0') {
                out += "\\000";
            } else {
                out += c;
            }
        }
        out += '"';
        return;
    }
    case 's': {
        const std::string s(script_check_text(L, arg, "format"));
        // A bare "%s" is added directly, whole and with its zero bytes. With flags, width or
        // precision the text goes through snprintf, which stops at the first zero byte.
        if (conversion == "%s") {
            out += s;
            return;
        }
        n = std::snprintf(buffer, sizeof buffer, conversion.c_str(), s.c_str());
        break;
    }
    default: script_error(L, "invalid option in `format'");
    }
    // snprintf returns the length it wanted, which can exceed what it wrote, so the count is held
    // to the 511 bytes that fit. Adding by count also keeps the zero byte of a "%c" with 0.
    if (n > 0) out.append(buffer, std::min(static_cast<std::size_t>(n), buffer_size - 1));
}

int str_format(lua_State* L) {
    const std::string_view format = script_check_text(L, 1, "format");
    std::string out;
    int arg = 0; // counts the values after the format
    constexpr std::size_t most_digits = 2;
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '%') {
            out += format[i];
            continue;
        }
        if (i + 1 < format.size() && format[i + 1] == '%') {
            out += '%';
            ++i;
            continue;
        }
        std::string conversion = "%";
        ++i;
        // "%2$s" takes the second value; a conversion after it the third, and so on.
        if (i + 1 < format.size() && is_digit(format[i]) && format[i + 1] == '$') {
            if (format[i] == '0') script_error(L, "invalid option in `format'");
            // Overwrites the running count instead of adding to it, so the conversions that follow
            // continue from here.
            arg = format[i] - '0';
            i += 2;
        } else {
            ++arg;
        }
        while (i < format.size() && std::string_view("-+ #0").find(format[i]) != npos)
            conversion += format[i++];
        // Takes at most two digits for the width and again for the precision. That keeps numbers
        // well inside format_one's buffer: "%.99f" of -2147483648 needs 111 characters.
        const auto digits = [&] {
            std::size_t count = 0;
            while (i < format.size() && is_digit(format[i])) {
                conversion += format[i++];
                if (++count > most_digits)
                    script_error(L, "invalid format (width or precision too long)");
            }
        };
        digits();
        if (i < format.size() && format[i] == '.') {
            conversion += format[i++];
            digits();
        }
        // Catches a format that ends inside a conversion, such as "%5", before the letter is read.
        if (i >= format.size()) script_error(L, "invalid option in `format'");
        conversion += format[i];
        // One is added because the format itself is argument 1. `i` still stands on the letter,
        // which the loop's own step then passes.
        format_one(L, out, conversion, arg + 1);
    }
    lua_pushlstring(L, out.data(), out.size());
    return 1;
}

// These are the names that scripts call. The functions pass their names to the argument checks
// separately, so a renamed row needs the same change there.
constexpr LibraryFunction string_functions[] = {
    {"strlen", str_len},   {"strsub", str_sub},    {"strlower", str_lower}, {"strupper", str_upper},
    {"strchar", str_char}, {"strbyte", str_byte},  {"strrep", str_rep},     {"strfind", str_find},
    {"gsub", str_gsub},    {"format", str_format}, {"ascii", str_ascii},
};

} // namespace

void open_string_library(lua_State* L) {
    register_functions(L, std::begin(string_functions), std::end(string_functions));
}
