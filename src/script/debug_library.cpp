// The dialect's debugging functions: call-level information, locals and the two hooks.
#include "script/dialect.h"
#include "script/frames.h"
#include "script/libraries.h"
#include "script/runtime.h"
#include "script/time_bound.h"

#include <string>

namespace {

// The three keys serve by their addresses in the registry, which differ although the values are
// equal.
const char call_hook_key = 0;
const char line_hook_key = 0;
constexpr char entry_hooks_key = 0; // depth on the stack -> the hooks that its function found

// Expects the table at the top of the stack; the pushed value moves it to -2.
void set_field(lua_State* L, const char* key, std::string_view value) {
    lua_pushlstring(L, value.data(), value.size());
    lua_setfield(L, -2, key);
}
void set_field(lua_State* L, const char* key, lua_Integer value) {
    lua_pushinteger(L, value);
    lua_setfield(L, -2, key);
}

/// The function's own upvalues: the values it named with '%'.
int dialect_upvalue_count(lua_State* L, int function) {
    if (lua_iscfunction(L, function)) {
        lua_Debug ar;
        // The option ">" pops the function, so a copy is handed over.
        lua_pushvalue(L, function);
        lua_getinfo(L, ">u", &ar);
        return ar.nups;
    }
    int count = 0;
    for (int i = 1; const char* name = lua_getupvalue(L, function, i); ++i) {
        lua_pop(L, 1);
        // Upvalues without this prefix are left out: of _ENV, __xU_a and __xU_b two are counted.
        if (std::string_view(name).starts_with("__xU_")) ++count;
    }
    return count;
}

int debug_getinfo(lua_State* L) {
    lua_Debug ar;
    // Stays -1 when a function was given instead of a level, which later decides how the name is
    // found.
    int raw = -1;
    std::string options(lua_isnoneornil(L, 2) ? "flnSu" : script_check_text(L, 2, "getinfo"));
    if (const auto level = script_to_number(L, 1)) {
        // The dialect's level is turned into one of the running Lua's. A level that does not exist
        // gives nil, not an error.
        raw = script_raw_level(L, *level);
        if (raw < 0 || !lua_getstack(L, raw, &ar)) {
            lua_pushnil(L);
            return 1;
        }
    } else if (lua_isfunction(L, 1)) {
        lua_pushvalue(L, 1);
        // Tells lua_getinfo to take the function from the stack instead of from a call record.
        options.insert(0, ">");
    } else {
        script_arg_error(L, 1, "getinfo", "function or level expected");
    }
    std::string target_options;
    // Passes on the letters that lua_getinfo has to answer. `u' is not among them, because the
    // upvalues are counted here.
    for (const char c : options)
        if (std::string_view(">Slnf").find(c) != std::string_view::npos) target_options += c;
    // The function is asked for whatever the options say, since the parts below need it on the
    // stack.
    target_options += 'f';
    if (!lua_getinfo(L, target_options.c_str(), &ar))
        script_arg_error(L, 2, "getinfo", "invalid option");
    const int function = lua_gettop(L);
    lua_createtable(L, 0, 10);
    if (options.find('S') != std::string::npos) {
        const std::string_view source = ar.source ? ar.source : "=?";
        set_field(L, "source", source == "=[C]" ? "=C" : source);
        set_field(L, "short_src", dialect_short_source(source));
        const bool main = script_is_main_function(L, function);
        set_field(L, "linedefined", main ? 0 : ar.linedefined);
        set_field(L, "what", main ? "main" : ar.what ? ar.what : "");
    }
    if (options.find('l') != std::string::npos) set_field(L, "currentline", ar.currentline);
    if (options.find('u') != std::string::npos)
        set_field(L, "nups", dialect_upvalue_count(L, function));
    if (options.find('n') != std::string::npos) {
        // A function that is not running is named by what holds it.
        const FrameName name = raw >= 0 ? frame_name(L, ar, raw) : name_of_function(L, function);
        // Without a name the field "name" is absent, while "namewhat" is there as an empty text.
        if (!name.name.empty()) {
            set_field(L, "name", name.name);
            set_field(L, "namewhat", name.what);
        } else {
            set_field(L, "namewhat", "");
        }
    }
    if (options.find('f') != std::string::npos) {
        lua_pushvalue(L, function);
        lua_setfield(L, -2, "func");
    }
    return 1;
}

/// The locals that the generated loops keep for themselves, with their names in the dialect.
struct LoopLocal {
    std::string_view generated, shown;
};
constexpr LoopLocal loop_locals[] = {
    {"__xL", "(limit)"},
    {"__xS", "(step)"},
    {"__xT", "(table)"},
};

/// The target's number of the dialect's local `n` in a frame, or 0.
int target_local(lua_State* L, lua_Debug& ar, int n, std::string* name) {
    int seen = 0;
    for (int i = 1; const char* local = lua_getlocal(L, &ar, i); ++i) {
        // lua_getlocal also pushes the value, and here just the name matters.
        lua_pop(L, 1);
        // Lua names its internal slots in parentheses; they are not counted.
        if (local[0] == '(') continue;
        std::string_view shown = dialect_name(local);
        for (const auto& loop : loop_locals)
            if (loop.generated == local) shown = loop.shown;
        // An empty name marks a local that the dialect does not show, so it takes no number. With
        // raw locals "(for state)", "__xL" and "__xS", n = 2 gives 3 and the name "(step)".
        if (shown.empty()) continue;
        if (++seen == n) {
            *name = shown;
            return i;
        }
    }
    return 0;
}

int debug_getlocal(lua_State* L) {
    lua_Debug ar;
    if (!script_getstack(L, script_check_number(L, 1, "getlocal"), &ar))
        script_arg_error(L, 1, "getlocal", "level out of range");
    std::string name;
    // A number below 1 or past the last local finds nothing and gives nil.
    const int i = target_local(L, ar, script_check_number(L, 2, "getlocal"), &name);
    if (!i) {
        lua_pushnil(L);
        return 1;
    }
    lua_pushlstring(L, name.data(), name.size());
    // Uses the translated number, not the caller's, and leaves the value above the name as the
    // second result.
    lua_getlocal(L, &ar, i);
    return 2;
}

int debug_setlocal(lua_State* L) {
    lua_Debug ar;
    if (!script_getstack(L, script_check_number(L, 1, "setlocal"), &ar))
        script_arg_error(L, 1, "setlocal", "level out of range");
    if (lua_type(L, 3) == LUA_TNONE) script_arg_error(L, 3, "setlocal", "value expected");
    std::string name;
    const int i = target_local(L, ar, script_check_number(L, 2, "setlocal"), &name);
    if (!i) {
        lua_pushnil(L);
        return 1;
    }
    // Brings the new value to the top, from where lua_setlocal takes it. Surplus arguments would
    // otherwise be stored instead.
    lua_settop(L, 3);
    lua_setlocal(L, &ar, i);
    lua_pushlstring(L, name.data(), name.size());
    return 1;
}

bool hook_set(lua_State* L, const void* key) {
    const bool set = lua_rawgetp(L, LUA_REGISTRYINDEX, key) == LUA_TFUNCTION;
    lua_pop(L, 1);
    return set;
}

// A function reports to the hooks that were set when it was entered, as long as they are still
// set: a line hook set in a function reports none of that function's lines. What each running
// function found is kept by its depth on the stack.
constexpr lua_Integer call_hook_bit = 1;
// The two bits add up: 3 means that both hooks were set at entry.
constexpr lua_Integer line_hook_bit = 2;

lua_Integer hooks_at_entry(lua_State* L, int depth) {
    lua_rawgetp(L, LUA_REGISTRYINDEX, &entry_hooks_key);
    lua_rawgeti(L, -1, depth);
    // A depth with no record yields nil, which converts to 0: no hooks.
    const lua_Integer bits = lua_tointeger(L, -1);
    lua_pop(L, 2);
    return bits;
}

void note_entry(lua_State* L, int depth) {
    const lua_Integer bits = (hook_set(L, &call_hook_key) ? call_hook_bit : 0) |
                             (hook_set(L, &line_hook_key) ? line_hook_bit : 0);
    lua_rawgetp(L, LUA_REGISTRYINDEX, &entry_hooks_key);
    lua_pushinteger(L, bits);
    // Overwrites what an earlier function left at this depth, so nothing needs clearing on return.
    lua_rawseti(L, -2, depth);
    lua_pop(L, 1);
}

/// Calls the hook under the key with the value at the top, and pops it.
void run_hook(lua_State* L, const void* key) {
    lua_rawgetp(L, LUA_REGISTRYINDEX, key);
    if (!lua_isfunction(L, -1)) {
        // The hook may have been taken away since the function was entered. The argument must
        // still go, to keep the stack level.
        lua_pop(L, 2);
        return;
    }
    // lua_call wants the function beneath its argument.
    lua_insert(L, -2);
    lua_call(L, 1, 0);
}

// Lua calls no hook while one is running, so the calls made from here do not report themselves.
void hook(lua_State* L, lua_Debug* ar) {
    const int depth = script_raw_depth(L);
    if (ar->event == LUA_HOOKLINE) {
        if (!(hooks_at_entry(L, depth) & line_hook_bit)) return;
        lua_pushinteger(L, ar->currentline);
        run_hook(L, &line_hook_key);
        return;
    }
    // A tail call counts as an entry as well and replaces the record of the function it took over
    // from.
    const bool entered = ar->event != LUA_HOOKRET;
    // Has to precede the test below, which on an entry reads the record just made and on a return
    // the one made at entry.
    if (entered) note_entry(L, depth);
    if (!(hooks_at_entry(L, depth) & call_hook_bit)) return;
    lua_getinfo(L, "f", ar);
    const bool hidden = lua_iscfunction(L, -1) && script_is_hidden_function(lua_tocfunction(L, -1));
    lua_pop(L, 1);
    if (hidden) return;
    lua_pushstring(L, entered ? "call" : "return");
    run_hook(L, &call_hook_key);
}

void update_hook_mask(lua_State* L) {
    const bool line = hook_set(L, &line_hook_key);
    // With neither hook left the Lua hook goes too, and running code no longer pays for it.
    if (!line && !hook_set(L, &call_hook_key)) {
        script_set_debug_hook(L, nullptr, 0);
        return;
    }
    // Done only when hooking starts. Clearing the table while it runs would lose what the running
    // functions found.
    if (!script_debug_hook_mask(L)) {
        // Every function running now was entered without hooks.
        lua_newtable(L);
        lua_rawsetp(L, LUA_REGISTRYINDEX, &entry_hooks_key);
    }
    // Calls are followed for the line hook too.
    script_set_debug_hook(L, hook, LUA_MASKCALL | LUA_MASKRET | (line ? LUA_MASKLINE : 0));
}

int set_hook(lua_State* L, const void* key, const char* function) {
    // A missing argument becomes nil, which removes the hook.
    lua_settop(L, 1);
    if (!lua_isnil(L, 1) && !lua_isfunction(L, 1))
        script_arg_error(L, 1, function, "function expected");
    // The previous hook is pushed first, since it is the result.
    lua_rawgetp(L, LUA_REGISTRYINDEX, key);
    lua_pushvalue(L, 1);
    lua_rawsetp(L, LUA_REGISTRYINDEX, key);
    // Has to follow the store, because it reads the hooks from the registry.
    update_hook_mask(L);
    return 1;
}

int debug_setcallhook(lua_State* L) {
    return set_hook(L, &call_hook_key, "setcallhook");
}
int debug_setlinehook(lua_State* L) {
    return set_hook(L, &line_hook_key, "setlinehook");
}

constexpr LibraryFunction debug_functions[] = {
    {"getinfo", debug_getinfo},         {"getlocal", debug_getlocal},
    {"setlocal", debug_setlocal},       {"setcallhook", debug_setcallhook},
    {"setlinehook", debug_setlinehook},
};

} // namespace

void open_debug_library(lua_State* L) {
    register_functions(L, std::begin(debug_functions), std::end(debug_functions));
}
