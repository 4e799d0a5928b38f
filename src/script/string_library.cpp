// The dialect's string functions. Pattern matching is the target's own, given patterns and
// replacements in the dialect's reading.
#include "script/libraries.h"
#include "script/runtime.h"

#include "common/text.h"

#include <cstdio>
#include <string>

namespace {

constexpr int max_byte = 255;

/// A position from the end counts back from the length.
std::int64_t relative(std::int64_t pos, std::size_t length) {
    return pos >= 0 ? pos : static_cast<std::int64_t>(length) + pos + 1;
}

int str_len(lua_State* L) {
    lua_pushinteger(L, static_cast<lua_Integer>(script_check_text(L, 1, "strlen").size()));
    return 1;
}

int str_sub(lua_State* L) {
    const std::string_view s = script_check_text(L, 1, "strsub");
    std::int64_t start = relative(script_check_number(L, 2, "strsub"), s.size());
    std::int64_t end =
        relative(lua_isnoneornil(L, 3) ? -1 : script_check_number(L, 3, "strsub"), s.size());
    if (start < 1) start = 1;
    if (end > static_cast<std::int64_t>(s.size())) end = static_cast<std::int64_t>(s.size());
    if (start <= end)
        lua_pushlstring(L, s.data() + start - 1, static_cast<std::size_t>(end - start + 1));
    else lua_pushliteral(L, "");
    return 1;
}

template <char (*convert)(char)>
int str_case(lua_State* L, const char* name) {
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
        if (c < 0 || c > max_byte) script_arg_error(L, i, "strchar", "invalid value");
        s += static_cast<char>(c);
    }
    lua_pushlstring(L, s.data(), s.size());
    return 1;
}

int str_byte(lua_State* L) {
    const std::string_view s = script_check_text(L, 1, "strbyte");
    const std::int64_t pos =
        relative(lua_isnoneornil(L, 2) ? 1 : script_check_number(L, 2, "strbyte"), s.size());
    if (pos <= 0 || pos > static_cast<std::int64_t>(s.size()))
        script_arg_error(L, 2, "strbyte", "out of range");
    lua_pushinteger(L, static_cast<unsigned char>(s[static_cast<std::size_t>(pos - 1)]));
    return 1;
}

int str_rep(lua_State* L) {
    const std::string_view s = script_check_text(L, 1, "strrep");
    const std::int32_t n = script_check_number(L, 2, "strrep");
    constexpr std::size_t most = std::size_t{1} << 28;
    if (s.empty() || n <= 0) {
        lua_pushliteral(L, "");
        return 1;
    }
    if (n > 0 && s.size() * static_cast<std::size_t>(n) > most)
        script_error(L, "not enough memory");
    std::string out;
    for (std::int32_t i = 0; i < n; ++i) out += s;
    lua_pushlstring(L, out.data(), out.size());
    return 1;
}

/// The dialect's pattern in the target's reading: '%' before a letter that is no class of the
/// dialect stands for the letter.
std::string target_pattern(std::string_view pattern) {
    constexpr std::string_view classes = "acdlpsuwxzACDLPSUWXZb";
    std::string out;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        if (c == '%' && i + 1 < pattern.size()) {
            const char d = pattern[++i];
            if (is_alpha(d) && classes.find(d) == npos) out += d;
            else {
                out += '%';
                out += d;
            }
            continue;
        }
        out += c;
    }
    return out;
}

/// The dialect's replacement text in the target's reading: '%' before anything but a digit
/// stands for that character.
std::string target_replacement(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 1 < text.size()) {
            const char d = text[++i];
            if (is_digit(d)) {
                out += '%';
                out += d;
            } else if (d == '%') {
                out += "%%";
            } else {
                out += d;
            }
            continue;
        }
        if (text[i] == '%') out += "%%";
        else out += text[i];
    }
    return out;
}

void push_target_string_function(lua_State* L, const char* name) {
    lua_getfield(L, LUA_REGISTRYINDEX, "cavrune.string");
    lua_getfield(L, -1, name);
    lua_remove(L, -2);
}

int str_find(lua_State* L) {
    const std::string s(script_check_text(L, 1, "strfind"));
    const std::string pattern(script_check_text(L, 2, "strfind"));
    const std::int64_t init =
        relative(lua_isnoneornil(L, 3) ? 1 : script_check_number(L, 3, "strfind"), s.size()) - 1;
    if (init < 0 || init > static_cast<std::int64_t>(s.size()))
        script_arg_error(L, 3, "strfind", "out of range");
    const bool plain =
        lua_gettop(L) > 3 || pattern.find_first_of("^$*+?.([%-") == std::string::npos;
    const int top = lua_gettop(L);
    push_target_string_function(L, "find");
    lua_pushlstring(L, s.data(), s.size());
    const std::string p = plain ? pattern : target_pattern(pattern);
    lua_pushlstring(L, p.data(), p.size());
    lua_pushinteger(L, init + 1);
    lua_pushboolean(L, plain);
    lua_call(L, 4, LUA_MULTRET);
    return lua_gettop(L) - top;
}

/// Calls the script's replacement function; a result that is no text deletes the match.
int replacement_call(lua_State* L) {
    const int n = lua_gettop(L);
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_insert(L, 1);
    lua_call(L, n, 1);
    if (lua_type(L, -1) != LUA_TSTRING && lua_type(L, -1) != LUA_TNUMBER) lua_pushliteral(L, "");
    else if (lua_type(L, -1) == LUA_TNUMBER) lua_pushstring(L, script_to_text(L, -1)->c_str());
    return 1;
}

int str_gsub(lua_State* L) {
    const std::string s(script_check_text(L, 1, "gsub"));
    const std::string pattern(script_check_text(L, 2, "gsub"));
    const bool limited = !lua_isnoneornil(L, 4);
    const std::int32_t most = limited ? script_check_number(L, 4, "gsub") : 0;
    const bool by_function = lua_isfunction(L, 3);
    const std::string replacement =
        by_function ? "" : target_replacement(script_check_text(L, 3, "gsub"));
    const int top = lua_gettop(L);
    push_target_string_function(L, "gsub");
    lua_pushlstring(L, s.data(), s.size());
    const std::string p = target_pattern(pattern);
    lua_pushlstring(L, p.data(), p.size());
    if (by_function) {
        lua_pushvalue(L, 3);
        lua_pushcclosure(L, replacement_call, 1);
    } else {
        lua_pushlstring(L, replacement.data(), replacement.size());
    }
    if (limited) lua_pushinteger(L, most);
    else lua_pushnil(L);
    lua_call(L, 4, 2);
    return lua_gettop(L) - top;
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
        if (conversion == "%s") {
            out += s;
            return;
        }
        n = std::snprintf(buffer, sizeof buffer, conversion.c_str(), s.c_str());
        break;
    }
    default: script_error(L, "invalid option in `format'");
    }
    if (n > 0) out.append(buffer, std::min(static_cast<std::size_t>(n), buffer_size - 1));
}

int str_format(lua_State* L) {
    const std::string_view format = script_check_text(L, 1, "format");
    std::string out;
    int arg = 1;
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
        while (i < format.size() && std::string_view("-+ #0").find(format[i]) != npos)
            conversion += format[i++];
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
        if (i >= format.size()) script_error(L, "invalid option in `format'");
        conversion += format[i];
        format_one(L, out, conversion, ++arg);
    }
    lua_pushlstring(L, out.data(), out.size());
    return 1;
}

constexpr LibraryFunction string_functions[] = {
    {"strlen", str_len},   {"strsub", str_sub},    {"strlower", str_lower}, {"strupper", str_upper},
    {"strchar", str_char}, {"strbyte", str_byte},  {"strrep", str_rep},     {"strfind", str_find},
    {"gsub", str_gsub},    {"format", str_format},
};

} // namespace

void open_string_library(lua_State* L) {
    register_functions(L, std::begin(string_functions), std::end(string_functions));
    // The target's pattern functions and the replacement caller work for the dialect's own
    // functions, and are no levels of their own.
    for (const char* name : {"find", "gsub"}) {
        push_target_string_function(L, name);
        script_hide_function(lua_tocfunction(L, -1));
        lua_pop(L, 1);
    }
    script_hide_function(replacement_call);
}
