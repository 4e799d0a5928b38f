#include "script/runtime.h"

#include "common/paths.h"
#include "common/report.h"
#include "common/text.h"
#include "script/dialect.h"
#include "script/frames.h"
#include "script/libraries.h"
#include "script/tags.h"
#include "script/time_bound.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <iterator>
#include <limits>
#include <sstream>

namespace {

const char globals_key = 0;            // the table that globals() gives
const char helpers_key = 0;            // the chunk helpers, given to every chunk
constexpr char main_functions_key = 0; // the main functions of the chunks, as keys of a weak table

constexpr std::int64_t int32_span = std::int64_t{1} << 32;

std::int32_t wrap(std::int64_t value) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(value % int32_span));
}

const char* type_name_of(lua_State* L, int index) {
    const int type = lua_type(L, index);
    return type == LUA_TLIGHTUSERDATA ? "userdata" : lua_typename(L, type);
}

// ---- The table of globals, reached through a proxy so that every access sees tag methods

/// The table that holds the globals: a tagged table of globals keeps them apart (tags.h).
void push_real_globals(lua_State* L) {
    lua_rawgetp(L, LUA_REGISTRYINDEX, &globals_key);
    use_table_contents(L, -1);
}

int proxy_index(lua_State* L) {
    push_real_globals(L);
    lua_pushvalue(L, 2);
    lua_rawget(L, -2);
    if (!global_tag_methods_set(L)) return 1;
    push_tag_method(L, value_tag(L, -1), event_getglobal);
    if (lua_isnil(L, -1)) {
        lua_pop(L, 1);
        return 1;
    }
    lua_pushvalue(L, 2);
    lua_pushvalue(L, -3);
    lua_call(L, 2, 1);
    return 1;
}

int proxy_newindex(lua_State* L) {
    push_real_globals(L);
    if (global_tag_methods_set(L)) {
        lua_pushvalue(L, 2);
        lua_rawget(L, -2);
        push_tag_method(L, value_tag(L, -1), event_setglobal);
        if (!lua_isnil(L, -1)) {
            lua_pushvalue(L, 2);
            lua_pushvalue(L, -3);
            lua_pushvalue(L, 3);
            lua_call(L, 3, 0);
            return 0;
        }
        lua_pop(L, 2);
    }
    lua_pushvalue(L, 2);
    lua_pushvalue(L, 3);
    lua_rawset(L, -3);
    return 0;
}

// ---- Helpers of the generated code

/// Division and ^ of operands that the generated code reads once; the generated code names the
/// operands that are variables or fields in one more argument, "global `a'|field `b'", for the
/// error texts.
int helper_div(lua_State* L) {
    return script_arithmetic(L, event_div, 3, false);
}
int helper_pow(lua_State* L) {
    // Numbers have no power of their own: only a tag method gives one.
    return script_arithmetic(L, event_pow, 3, false);
}
/// The initial value (1), limit (2) and step (3) of a numeric loop, as numbers, checked in the
/// dialect's order: the step first.
int helper_num(lua_State* L) {
    static constexpr const char* parts[] = {"initial value", "limit", "step"};
    lua_settop(L, 3);
    for (int which = 3; which >= 1; --which) {
        const auto n = script_to_number(L, which);
        if (!n) script_error(L, std::string("`for' ") + parts[which - 1] + " must be a number");
        lua_pushinteger(L, *n);
        lua_replace(L, which);
    }
    return 3;
}
/// The test of a numeric loop: whether the variable (1) has not passed the limit (2) in the
/// direction of the step (3). A zero step counts as a downward one: such a loop runs while the
/// variable is not below the limit, until the body breaks out of it.
int helper_loop(lua_State* L) {
    int is_integer = 0;
    const lua_Integer var = lua_tointegerx(L, 1, &is_integer);
    if (!is_integer || lua_type(L, 1) != LUA_TNUMBER)
        script_error(L, "`for' index must be a number");
    if (var != wrap(var)) script_error(L, "`for' loop runs past the range of numbers");
    const lua_Integer limit = lua_tointeger(L, 2), step = lua_tointeger(L, 3);
    lua_pushboolean(L, step > 0 ? var <= limit : var >= limit);
    return 1;
}
int helper_ret(lua_State* L) {
    return lua_gettop(L);
}
int helper_arg(lua_State* L) {
    const int n = lua_gettop(L);
    lua_createtable(L, n, 1);
    set_plain_table(L, -1);
    for (int i = 1; i <= n; ++i) {
        lua_pushvalue(L, i);
        lua_rawseti(L, -2, i);
    }
    lua_pushinteger(L, n);
    lua_setfield(L, -2, "n");
    return 1;
}
/// A table that the script's constructor made; the metatable of plain tables is its upvalue.
int helper_table(lua_State* L) {
    lua_settop(L, 1);
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_setmetatable(L, 1);
    return 1;
}
int helper_for(lua_State* L) {
    if (!lua_istable(L, 1)) script_error(L, "`for' table must be a table");
    lua_settop(L, 1);
    use_table_contents(L, 1);
    return 1;
}
/// The key and value after the key (2) in the table (1) of a loop; nil at the end.
int helper_next(lua_State* L) {
    lua_settop(L, 2);
    if (lua_next(L, 1)) return 2;
    lua_pushnil(L);
    return 1;
}
int helper_self(lua_State* L) {
    const int n = lua_gettop(L);
    lua_pushvalue(L, 1);
    lua_pushvalue(L, 2);
    lua_gettable(L, 1);
    lua_replace(L, 2);
    lua_pushvalue(L, 2);
    lua_replace(L, 1);
    lua_replace(L, 2);
    lua_call(L, n - 1, LUA_MULTRET);
    return lua_gettop(L);
}

constexpr lua_CFunction chunk_helpers[] = {helper_div,  helper_pow,  helper_num,  helper_ret,
                                           helper_arg,  helper_for,  helper_self, helper_loop,
                                           helper_next, helper_table};
static_assert(std::size(chunk_helpers) == std::size(chunk_helper_names));

constexpr TagEvent helper_events[] = {event_div, event_pow};

// ---- Chunk names and error positions

/// The target's texts of faults that the dialect words otherwise.
struct Rewording {
    std::string_view target, dialect;
};
constexpr Rewording reworded_texts[] = {
    {"invalid key to 'next'", "invalid key for `next'"},
};

/// Only the increment of a numeric loop works on bits: its variable is no number.
constexpr std::string_view bitwise_fault = "attempt to perform bitwise operation on ";
/// How many characters of a variable's name the dialect's error texts keep.
constexpr std::size_t name_length = 40;

} // namespace

std::string script_variable_description(std::string_view kind, std::string_view generated) {
    const std::string_view name = dialect_name(generated);
    // The target's "constant", "upvalue" and the like have no counterpart in the dialect; a
    // method is a field there, and the target's "?" and "integer index" name no field.
    if (kind == "method") kind = "field";
    const bool dialect_kind = kind == "global" || kind == "local" || kind == "field";
    if (name.empty() || !dialect_kind || generated.starts_with("__xU_") || name == "?" ||
        name == "integer index")
        return {};
    return std::string(kind) + " `" + std::string(name.substr(0, name_length)) + "'";
}

namespace {

/// The target names a variable after the fault, the dialect before it: "attempt to call a nil
/// value (global 'f')" reads "attempt to call global `f' (a nil value)". Its verbs and the names
/// of the generated code become the dialect's too. Upvalues and elements that a computed key
/// reaches have no name.
std::string dialect_wording(std::string_view message) {
    for (const auto& [target, dialect] : reworded_texts)
        if (message == target) return std::string(dialect);
    constexpr std::string_view attempt = "attempt to ";
    // The generated code divides with the target's integer division.
    if (message == "attempt to perform 'n//0'" || message == "attempt to divide by zero")
        return "division by zero";
    if (!message.starts_with(attempt)) return std::string(message);
    if (message.starts_with(bitwise_fault)) return "`for' index must be a number";
    std::string text(message);
    constexpr std::string_view two = "attempt to compare two ";
    constexpr std::string_view values = " values";
    if (text.starts_with(two)) {
        const std::size_t end = text.find(values, two.size());
        if (end != npos) {
            const std::string type = text.substr(two.size(), end - two.size());
            return "attempt to compare " + type + " with " + type +
                   text.substr(end + values.size());
        }
    }
    if (constexpr std::string_view long_verb = "attempt to concatenate ";
        text.starts_with(long_verb))
        text = "attempt to concat " + text.substr(long_verb.size());
    // "... a nil value (global 'f')"
    constexpr std::string_view value_open = " value (";
    constexpr std::string_view name_open = " '";
    constexpr std::string_view name_close = "')";
    const std::string_view m = text;
    const std::size_t value = m.find(value_open);
    if (value == npos || !m.ends_with(name_close)) return text;
    const std::size_t a = m.rfind(" a ", value);
    const std::size_t quote = m.find(name_open, value);
    if (a == npos || a < attempt.size() || quote == npos) return text;
    const std::string_view verb = m.substr(attempt.size(), a - attempt.size());
    const std::string_view type = m.substr(a + 1, value - a - 1);
    std::string_view kind = m.substr(value + value_open.size(), quote - value - value_open.size());
    const std::size_t name_start = quote + name_open.size();
    const std::string_view generated =
        m.substr(name_start, m.size() - name_close.size() - name_start);
    const std::string variable = script_variable_description(kind, generated);
    if (variable.empty())
        return std::string(attempt) + std::string(verb) + " " + std::string(type) + " value";
    return std::string(attempt) + std::string(verb) + " " + variable + " (" + std::string(type) +
           " value)";
}

/// The target interpreter puts a position before the errors that it raises itself; the dialect's
/// tracebacks give the position instead.
void strip_position(lua_State* L, int message) {
    lua_Debug ar;
    size_t length;
    const char* text = lua_tolstring(L, message, &length);
    if (!text) return;
    std::string_view plain(text, length);
    bool positioned = false;
    for (int level = 1; lua_getstack(L, level, &ar); ++level) {
        lua_getinfo(L, "Sl", &ar);
        if (ar.currentline <= 0) continue;
        const std::string prefix =
            std::string(ar.short_src) + ":" + std::to_string(ar.currentline) + ": ";
        positioned = plain.starts_with(prefix);
        if (positioned) plain.remove_prefix(prefix.size());
        break;
    }
    // The target's native functions raise theirs without a position.
    std::string worded;
    if (positioned) {
        worded = dialect_wording(plain);
    } else {
        const auto same = [&](const Rewording& r) { return r.target == plain; };
        const auto* found =
            std::find_if(std::begin(reworded_texts), std::end(reworded_texts), same);
        if (found == std::end(reworded_texts)) return;
        worded = found->dialect;
    }
    lua_pushlstring(L, worded.data(), worded.size());
    lua_replace(L, message);
}

int run_chunk_code(lua_State* L, const std::string& code, std::string_view chunk_name) {
    const std::string name(chunk_name);
    return luaL_loadbufferx(L, code.data(), code.size(), name.c_str(), "t");
}

/// Calls the current "_ERRORMESSAGE" with the message at the top, and pops it.
void report(lua_State* L) {
    push_real_globals(L);
    lua_pushliteral(L, "_ERRORMESSAGE");
    lua_rawget(L, -2);
    lua_remove(L, -2);
    if (!lua_isfunction(L, -1)) {
        lua_pop(L, 2);
        return;
    }
    lua_insert(L, -2);
    const ScriptTimeBound bound(L, ScriptBound::report);
    ++script_call_depth;
    if (lua_pcall(L, 1, 0, 0) != LUA_OK) lua_pop(L, 1);
    --script_call_depth;
}

} // namespace

int script_message_handler(lua_State* L) {
    if (lua_isnil(L, 1)) return 1;
    if (lua_type(L, 1) == LUA_TSTRING) strip_position(L, 1);
    push_real_globals(L);
    lua_pushliteral(L, "_ERRORMESSAGE");
    lua_rawget(L, -2);
    if (lua_isfunction(L, -1) && (lua_type(L, 1) == LUA_TSTRING || lua_type(L, 1) == LUA_TNUMBER)) {
        // The report has time of its own: the error may be that the script's time is up. The
        // interpreter then runs no hooks here until the error has unwound, so a script's handler
        // runs where the bound can still end it.
        const bool stopped = script_time_is_up();
        const ScriptTimeBound bound(L, ScriptBound::report);
        lua_pushvalue(L, 1);
        if (stopped && !lua_iscfunction(L, -2)) script_run_unhooked(L, 1);
        else lua_call(L, 1, 0);
    }
    lua_settop(L, 1);
    return 1;
}

namespace {

constexpr std::size_t most_hidden_functions = 8;
std::array<lua_CFunction, most_hidden_functions> library_hidden{};

} // namespace

void script_hide_function(lua_CFunction f) {
    for (auto& slot : library_hidden) {
        if (slot == f) return;
        if (!slot) {
            slot = f;
            return;
        }
    }
}

bool script_is_hidden_function(lua_CFunction f) {
    if (!f) return false;
    if (std::find(library_hidden.begin(), library_hidden.end(), f) != library_hidden.end())
        return true;
    if (f == proxy_index || f == proxy_newindex || f == script_message_handler) return true;
    if (std::find(std::begin(chunk_helpers), std::end(chunk_helpers), f) != std::end(chunk_helpers))
        return true;
    return std::find(tag_dispatchers, tag_dispatchers + tag_dispatcher_count, f) !=
           tag_dispatchers + tag_dispatcher_count;
}

const char* script_hidden_event(lua_CFunction f) {
    for (std::size_t i = 0; i < std::size(helper_events); ++i)
        if (chunk_helpers[i] == f) return tag_event_names[helper_events[i]].data();
    for (int i = 0; i < tag_dispatcher_count; ++i)
        if (tag_dispatchers[i] == f) return tag_event_names[tag_dispatcher_events[i]].data();
    if (f == proxy_index) return "getglobal";
    if (f == proxy_newindex) return "setglobal";
    return nullptr;
}

lua_State* script_new_state() {
    lua_State* L = luaL_newstate();
    if (!L) return nullptr;
    // Every script runs protected; only an allocation can fail outside.
    lua_atpanic(L, [](lua_State* state) {
        const char* message = lua_tostring(state, -1);
        core(std::string("Script interpreter: ") + (message ? message : "unprotected error"));
        return 0;
    });
    open_tags(L);

    lua_newtable(L);
    lua_rawsetp(L, LUA_REGISTRYINDEX, &globals_key);
    lua_newtable(L);
    lua_createtable(L, 0, 2);
    lua_pushcfunction(L, proxy_index);
    lua_setfield(L, -2, "__index");
    lua_pushcfunction(L, proxy_newindex);
    lua_setfield(L, -2, "__newindex");
    lua_setmetatable(L, -2);
    lua_rawseti(L, LUA_REGISTRYINDEX, LUA_RIDX_GLOBALS);

    lua_createtable(L, static_cast<int>(std::size(chunk_helpers)), 0);
    for (std::size_t i = 0; i < std::size(chunk_helpers); ++i) {
        if (chunk_helpers[i] == helper_table) {
            push_plain_metatable(L);
            lua_pushcclosure(L, helper_table, 1);
        } else {
            lua_pushcfunction(L, chunk_helpers[i]);
        }
        lua_rawseti(L, -2, static_cast<lua_Integer>(i) + 1);
    }
    lua_rawsetp(L, LUA_REGISTRYINDEX, &helpers_key);

    push_weak_table(L, "k");
    lua_rawsetp(L, LUA_REGISTRYINDEX, &main_functions_key);

    open_base_library(L);
    open_string_library(L);
    open_debug_library(L);
    script_update_globals_access(L);
    return L;
}

void script_close_state(lua_State* L) {
    if (!L) return;
    // The collector's tag methods run as the state closes.
    const ScriptTimeBound bound(nullptr, ScriptBound::own);
    script_set_debug_hook(L, nullptr, 0);
    lua_close(L);
}

int script_load(lua_State* L, std::string_view text, std::string_view chunk_name) {
    if (text.starts_with(LUA_SIGNATURE[0])) {
        lua_pushliteral(L, "binary chunks are not accepted");
        report(L);
        return script_error_syntax;
    }
    // A first line such as "#!..." is skipped in every chunk; its line still counts.
    if (text.starts_with('#')) text.remove_prefix(std::min(text.find('\n'), text.size()));
    const TranslatedChunk chunk =
        translate_chunk(text, dialect_short_source(chunk_name, syntax_error_source_room));
    if (!chunk.error.empty()) {
        lua_pushlstring(L, chunk.error.data(), chunk.error.size());
        report(L);
        return script_error_syntax;
    }
    const int status = run_chunk_code(L, chunk.code, chunk_name);
    if (status != LUA_OK) {
        // Only the target's own limits can refuse what the translator made.
        report(L);
        return status == LUA_ERRMEM ? script_error_memory : script_error_syntax;
    }
    // The compiled chunk takes the helpers and gives the script's own code as a function. No
    // hook sees that step: the script's code has not begun.
    lua_rawgetp(L, LUA_REGISTRYINDEX, &helpers_key);
    const lua_Hook hook = lua_gethook(L);
    const int hook_mask = lua_gethookmask(L), hook_count = lua_gethookcount(L);
    lua_sethook(L, nullptr, 0, 0);
    const int made = lua_pcall(L, 1, 1, 0);
    lua_sethook(L, hook, hook_mask, hook_count);
    if (made != LUA_OK) {
        report(L);
        return script_error_memory;
    }
    lua_rawgetp(L, LUA_REGISTRYINDEX, &main_functions_key);
    lua_pushvalue(L, -2);
    lua_pushboolean(L, 1);
    lua_rawset(L, -3);
    lua_pop(L, 1);
    return script_ok;
}

bool script_is_main_function(lua_State* L, int index) {
    index = lua_absindex(L, index);
    lua_rawgetp(L, LUA_REGISTRYINDEX, &main_functions_key);
    lua_pushvalue(L, index);
    const bool main = lua_rawget(L, -2) != LUA_TNIL;
    lua_pop(L, 2);
    return main;
}

int script_pcall(lua_State* L, int nargs, int nresults) {
    const int base = lua_gettop(L) - nargs;
    lua_pushcfunction(L, script_message_handler);
    lua_insert(L, base);
    int status = LUA_OK;
    {
        const ScriptTimeBound bound(L);
        ++script_call_depth;
        status = lua_pcall(L, nargs, nresults, base);
        --script_call_depth;
    }
    lua_remove(L, base);
    switch (status) {
    case LUA_OK: return script_ok;
    case LUA_ERRMEM: return script_error_memory;
    case LUA_ERRERR: return script_error_error;
    default: return script_error_run;
    }
}

int script_run_chunk(lua_State* L, int nresults) {
    const int status = script_pcall(L, 0, nresults);
    if (status != script_ok) lua_pop(L, 1);
    return status;
}

int script_dostring(lua_State* L, std::string_view text, std::string_view chunk_name) {
    if (const int status = script_load(L, text, chunk_name); status != script_ok) return status;
    return script_run_chunk(L, LUA_MULTRET);
}

std::optional<std::string> script_file_path(std::string_view file_name) {
    if (file_name.empty() || !stays_within_folder(file_name)) return std::nullopt;
    return join_path(script_dir, file_name);
}

int script_dofile(lua_State* L, std::string_view file_name) {
    const auto path = script_file_path(file_name);
    if (!path) return script_error_file;
    std::ifstream in(*path, std::ios::binary);
    if (!in) return script_error_file;
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return script_dostring(L, text, "@" + std::string(base_name(file_name)));
}

void script_get_global(lua_State* L, const char* name) {
    lua_getglobal(L, name);
}
void script_set_global(lua_State* L, const char* name) {
    lua_setglobal(L, name);
}
void script_raw_set_global(lua_State* L, const char* name) {
    push_real_globals(L);
    lua_insert(L, -2);
    lua_pushstring(L, name);
    lua_insert(L, -2);
    lua_rawset(L, -3);
    lua_pop(L, 1);
}

namespace {

int get_global_unprotected(lua_State* L) {
    lua_getglobal(L, lua_tostring(L, 1));
    return 1;
}

} // namespace

bool script_push_global_protected(lua_State* L, const char* name) {
    lua_pushcfunction(L, get_global_unprotected);
    lua_pushstring(L, name);
    return script_pcall(L, 1, 1) == script_ok;
}
void script_push_globals(lua_State* L) {
    lua_rawgetp(L, LUA_REGISTRYINDEX, &globals_key);
}
void script_replace_globals(lua_State* L) {
    lua_rawsetp(L, LUA_REGISTRYINDEX, &globals_key);
    script_update_globals_access(L);
}

void script_update_globals_access(lua_State* L) {
    lua_rawgeti(L, LUA_REGISTRYINDEX, LUA_RIDX_GLOBALS);
    if (!lua_getmetatable(L, -1)) {
        lua_pop(L, 1);
        return;
    }
    push_real_globals(L);
    bool direct = !global_tag_methods_set(L);
    if (direct && lua_getmetatable(L, -1)) {
        lua_pop(L, 1);
        direct = false;
    }
    if (direct) {
        lua_pushvalue(L, -1);
        lua_setfield(L, -3, "__index");
        lua_setfield(L, -2, "__newindex");
    } else {
        lua_pop(L, 1);
        lua_pushcfunction(L, proxy_index);
        lua_setfield(L, -2, "__index");
        lua_pushcfunction(L, proxy_newindex);
        lua_setfield(L, -2, "__newindex");
    }
    lua_pop(L, 2);
}

std::optional<std::int32_t> script_to_number(lua_State* L, int index) {
    switch (lua_type(L, index)) {
    case LUA_TNUMBER: {
        int is_integer = 0;
        const lua_Integer value = lua_tointegerx(L, index, &is_integer);
        if (is_integer) return wrap(value);
        return wrap(static_cast<std::int64_t>(lua_tonumber(L, index)));
    }
    case LUA_TSTRING: {
        size_t length;
        const char* text = lua_tolstring(L, index, &length);
        std::string_view s(text, length);
        while (!s.empty() && is_space(s.front())) s.remove_prefix(1);
        while (!s.empty() && is_space(s.back())) s.remove_suffix(1);
        return read_numeral(s);
    }
    default: return std::nullopt;
    }
}

std::optional<std::string> script_to_text(lua_State* L, int index) {
    if (lua_type(L, index) == LUA_TSTRING) {
        size_t length;
        const char* text = lua_tolstring(L, index, &length);
        return std::string(text, length);
    }
    if (const auto n = script_to_number(L, index); n && lua_type(L, index) == LUA_TNUMBER)
        return std::to_string(*n);
    return std::nullopt;
}

void script_error(lua_State* L, std::string_view message) {
    lua_pushlstring(L, message.data(), message.size());
    lua_error(L);
    __builtin_unreachable();
}

void script_arg_error(lua_State* L, int arg, const char* function, std::string_view problem) {
    // The function as the script called it; one that no name reaches is "?".
    std::string name = "?";
    lua_Debug ar;
    if (lua_getstack(L, 0, &ar) && lua_getinfo(L, "n", &ar)) {
        const FrameName called = frame_name(L, ar, 0);
        if (!called.name.empty()) name = called.name;
    } else {
        name = function;
    }
    constexpr std::size_t function_name_length = 50;
    script_error(L, "bad argument #" + std::to_string(arg) + " to `" +
                        name.substr(0, function_name_length) + "' (" + std::string(problem) + ")");
}

static void type_error(lua_State* L, int arg, const char* function, const char* expected) {
    script_arg_error(L, arg, function,
                     std::string(expected) + " expected, got " +
                         (lua_type(L, arg) == LUA_TNONE ? "no value" : type_name_of(L, arg)));
}

std::int32_t script_check_number(lua_State* L, int arg, const char* function) {
    const auto n = script_to_number(L, arg);
    if (!n) type_error(L, arg, function, "number");
    return *n;
}

std::string_view script_check_text(lua_State* L, int arg, const char* function) {
    if (lua_type(L, arg) == LUA_TNUMBER) {
        lua_pushinteger(L, *script_to_number(L, arg));
        lua_replace(L, arg);
        lua_tostring(L, arg);
    }
    if (lua_type(L, arg) != LUA_TSTRING) type_error(L, arg, function, "string");
    size_t length;
    const char* text = lua_tolstring(L, arg, &length);
    return {text, length};
}

void script_check_type(lua_State* L, int arg, int type, const char* function) {
    if (lua_type(L, arg) != type) type_error(L, arg, function, lua_typename(L, type));
}
