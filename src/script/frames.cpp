/*
 * Maps the call levels that a script counts to the raw levels of the Lua stack, and finds names
 * for the functions there. Frames of hidden functions are left out of the script's count, so its
 * levels go through script_raw_level() first, while frame_name() takes a raw one. A name comes
 * from the call itself where possible, and otherwise from a search for the function among the tag
 * methods and then the globals.
 */
#include "script/frames.h"

#include "script/dialect.h"
#include "script/runtime.h"
#include "script/tags.h"

#include <algorithm>

namespace {

// Null stands both for a level that doesn't exist and for a function that is not a C function.
lua_CFunction function_at(lua_State* L, int raw_level) {
    lua_Debug ar;
    if (!lua_getstack(L, raw_level, &ar)) return nullptr;
    lua_getinfo(L, "f", &ar);
    const lua_CFunction f = lua_iscfunction(L, -1) ? lua_tocfunction(L, -1) : nullptr;
    lua_pop(L, 1);
    return f;
}

FrameName unnamed_function_name(lua_State* L, int raw_level) {
    lua_Debug ar;
    if (!lua_getstack(L, raw_level, &ar)) return {};
    lua_getinfo(L, "f", &ar);
    FrameName name = name_of_function(L, -1);
    lua_pop(L, 1);
    return name;
}

} // namespace

FrameName name_of_function(lua_State* L, int index) {
    // Made absolute because the pushes below would shift a relative index.
    const int function = lua_absindex(L, index);
    if (const char* event = tag_method_event_of(L, function)) return {event, "tag method"};
    script_push_globals(L);
    use_table_contents(L, -1);
    std::string best;
    lua_pushnil(L);
    while (lua_next(L, -2)) {
        // The type is tested first, since lua_tolstring would convert a number key in place and
        // upset lua_next. Of several names the smallest wins, whatever the traversal order: log
        // beats print.
        if (lua_type(L, -2) == LUA_TSTRING && lua_rawequal(L, -1, function)) {
            size_t length;
            const char* key = lua_tolstring(L, -2, &length);
            const std::string_view name(key, length);
            if (best.empty() || name < best) best = name;
        }
        lua_pop(L, 1);
    }
    lua_pop(L, 1);
    if (best.empty()) return {};
    return {best, "global"};
}

bool raw_level_hidden(lua_State* L, int raw_level) {
    return script_is_hidden_function(function_at(L, raw_level));
}

// Level 0 is not tested for being hidden. If raw level 1 is hidden and 2 and 3 are not, level 2
// gives 3.
int script_raw_level(lua_State* L, int level) {
    if (level < 0) return -1;
    lua_Debug ar;
    if (level == 0) return lua_getstack(L, 0, &ar) ? 0 : -1;
    int seen = 0;
    for (int raw = 1; lua_getstack(L, raw, &ar); ++raw) {
        if (raw_level_hidden(L, raw)) continue;
        if (++seen == level) return raw;
    }
    return -1;
}

bool script_getstack(lua_State* L, int level, lua_Debug* ar) {
    const int raw = script_raw_level(L, level);
    return raw >= 0 && lua_getstack(L, raw, ar);
}

// Doubles the probe until a level is missing, then halves the gap. If 5 is the deepest level, 8
// fails, 6 fails and 5 holds. Hidden frames count too.
int script_raw_depth(lua_State* L) {
    lua_Debug ar;
    int low = 0, high = 1;
    while (lua_getstack(L, high, &ar)) {
        low = high;
        high *= 2;
    }
    while (high - low > 1) {
        const int middle = low + (high - low) / 2;
        if (lua_getstack(L, middle, &ar)) low = middle;
        else high = middle;
    }
    return low;
}

std::string dialect_short_source(std::string_view source, std::size_t room) {
    // The name is a text of the host language, which ends at a zero byte.
    source = source.substr(0, source.find('\0'));
    if (source == "=[C]") return "C";
    if (source.starts_with('=')) return std::string(source.substr(1, room - 1));
    if (source.starts_with('@')) {
        // The end of a long file name.
        constexpr std::string_view file_frame = "file `...%s'";
        const std::string_view name = source.substr(1);
        // The frame text has 12 characters, so a room of 60 keeps 47 of the name.
        const std::size_t kept = room - file_frame.size() - 1;
        if (name.size() <= kept) return "file `" + std::string(name) + "'";
        return "file `..." + std::string(name.substr(name.size() - kept)) + "'";
    }
    // The beginning of a text, up to its first line break.
    constexpr std::string_view string_frame = "string \"%.*s...\"";
    // A room of 60 allows 43 characters. Without a line break find() gives npos, and the room
    // decides.
    const std::size_t kept = std::min(source.find('\n'), room - string_frame.size() - 1);
    if (kept >= source.size()) return "string \"" + std::string(source) + "\"";
    return "string \"" + std::string(source.substr(0, kept)) + "...\"";
}

FrameName frame_name(lua_State* L, const lua_Debug& ar, int raw_level) {
    // The calling frame is one raw level up; if it stands for an event, that settles the name
    // before ar is looked at.
    if (const char* event = script_hidden_event(function_at(L, raw_level + 1)))
        return {event, "tag method"};
    // A function that its call does not name, an upvalue among them, is named by the tag method
    // or else the global that holds it, if any.
    const std::string_view what = ar.namewhat ? ar.namewhat : "";
    const std::string name(ar.name && what != "upvalue" ? dialect_name(ar.name) : "");
    // Also taken when dialect_name() returns nothing, as it does for the translator's own names.
    if (name.empty()) return unnamed_function_name(L, raw_level);
    if (what == "global" || what == "method" || what == "field") return {name, std::string(what)};
    if (what == "local") return {name, "local"};
    if (what == "metamethod") return {name, "tag method"};
    return {};
}
