#include "script/tags.h"

#include "script/runtime.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>

namespace {

// Registry keys: their addresses are unique.
const char tags_key = 0;      // tag -> table of event index -> method
const char metas_key = 0;     // tag -> the metatable of its tables and userdata
const char last_tag_key = 0;  // the highest tag made
const char global_tm_key = 0; // how many getglobal and setglobal methods are set
const char cache_key = 0;     // tag -> weak table of pointer -> userdata
const char tag_field_key = 0; // in a metatable: its tag
const char box_key = 0;       // the metatable of boxed tag method results
const char contents_key = 0;  // weak: tagged table -> the table that holds its contents

int registry_int(lua_State* L, const void* key) {
    lua_rawgetp(L, LUA_REGISTRYINDEX, key);
    const auto value = static_cast<int>(lua_tointeger(L, -1));
    lua_pop(L, 1);
    return value;
}
void set_registry_int(lua_State* L, const void* key, int value) {
    lua_pushinteger(L, value);
    lua_rawsetp(L, LUA_REGISTRYINDEX, key);
}

const char* type_name_of(lua_State* L, int index) {
    const int type = lua_type(L, index);
    return type == LUA_TLIGHTUSERDATA ? "userdata" : lua_typename(L, type);
}

/// Pushes the method of the first of the two values that has one, else tag 0's: the methods of
/// tag 0 serve every binary event that no operand's tag takes. False when none is set.
bool push_binary_method(lua_State* L, int a, int b, TagEvent event) {
    for (const int tag : {value_tag(L, a), value_tag(L, b), tag_userdata}) {
        push_tag_method(L, tag, event);
        if (!lua_isnil(L, -1)) return true;
        lua_pop(L, 1);
    }
    return false;
}

/// Calls the method at the top with the two values and the event's name; leaves its result.
void call_binary_method(lua_State* L, int a, int b, TagEvent event) {
    lua_pushvalue(L, a);
    lua_pushvalue(L, b);
    const std::string_view name = tag_event_names[event];
    lua_pushlstring(L, name.data(), name.size());
    lua_call(L, 3, 1);
}

constexpr std::int64_t int32_span = std::int64_t{1} << 32;

std::int32_t wrap(std::int64_t value) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(value % int32_span));
}

// ---- Arithmetic that the target's own operators leave to the metatables
//
// The generated code does + - * / and unary minus with the target's integer operators and cuts the
// result to 32 bits in three steps: `((x & 4294967295) ~ 2147483648) - 2147483648`. Whatever is
// not a pair of numbers comes here through the metatables. A tag method's result may be anything,
// so it travels boxed: a box takes part in the cut as a whole and leaves it as the result, while
// arithmetic on a box before the cut works on what it holds.

bool is_box(lua_State* L, int index) {
    if (lua_type(L, index) != LUA_TUSERDATA || !lua_getmetatable(L, index)) return false;
    lua_rawgetp(L, LUA_REGISTRYINDEX, &box_key);
    const bool box = lua_rawequal(L, -1, -2);
    lua_pop(L, 2);
    return box;
}

/// Where a box stands in the generated code's steps.
enum class BoxStep : unsigned char {
    held,    ///< Arithmetic on it works on what it holds.
    divided, ///< The result of a division, whose next step adds the rounding: nothing here.
    cutting, ///< The cut has begun.
};

BoxStep& box_step(lua_State* L, int index) {
    return *static_cast<BoxStep*>(lua_touserdata(L, index));
}

void unbox(lua_State* L, int index) {
    if (!is_box(L, index)) return;
    lua_getiuservalue(L, index, 1);
    lua_replace(L, index);
}

/// Leaves the value at the top as it is when it is a number, else puts it in a box.
void box_result(lua_State* L, BoxStep step) {
    if (lua_isinteger(L, -1)) return;
    *static_cast<BoxStep*>(lua_newuserdatauv(L, sizeof(BoxStep), 1)) = step;
    lua_insert(L, -2);
    lua_setiuservalue(L, -2, 1);
    lua_rawgetp(L, LUA_REGISTRYINDEX, &box_key);
    lua_setmetatable(L, -2);
}

int dispatch_add(lua_State* L);
int dispatch_sub(lua_State* L);
int dispatch_mul(lua_State* L);
int dispatch_div(lua_State* L);
int dispatch_unm(lua_State* L);

struct ArithmeticField {
    TagEvent event;
    const char* name;
    lua_CFunction function;
};
constexpr ArithmeticField arithmetic_fields[] = {
    {event_add, "__add", dispatch_add}, {event_sub, "__sub", dispatch_sub},
    {event_mul, "__mul", dispatch_mul}, {event_div, "__idiv", dispatch_div},
    {event_unm, "__unm", dispatch_unm},
};

int metamethod_arithmetic(lua_State* L, TagEvent event) {
    if (event == event_unm) lua_settop(L, 1);
    lua_settop(L, 2);
    return script_arithmetic(L, event, 0, true);
}

int dispatch_add(lua_State* L) {
    return metamethod_arithmetic(L, event_add);
}
int dispatch_sub(lua_State* L) {
    return metamethod_arithmetic(L, event_sub);
}
int dispatch_mul(lua_State* L) {
    return metamethod_arithmetic(L, event_mul);
}
int dispatch_div(lua_State* L) {
    return metamethod_arithmetic(L, event_div);
}
int dispatch_unm(lua_State* L) {
    return metamethod_arithmetic(L, event_unm);
}

/// The other steps of a division, with an operand that is no number, count for nothing: the
/// division itself has done the work.
int arithmetic_nothing(lua_State* L) {
    lua_pushinteger(L, 0);
    return 1;
}

/// The cut of a box begins with `&` and takes `~` as it comes.
int box_cut_begins(lua_State* L) {
    box_step(L, 1) = BoxStep::cutting;
    lua_settop(L, 1);
    return 1;
}
int box_cut_goes_on(lua_State* L) {
    lua_settop(L, 1);
    return 1;
}
/// The last step of the cut gives what the box holds; a subtraction before it subtracts.
int box_subtract(lua_State* L) {
    if (is_box(L, 1) && box_step(L, 1) == BoxStep::cutting) {
        lua_getiuservalue(L, 1, 1);
        return 1;
    }
    return dispatch_sub(L);
}
/// The rounding of a division that a method did is nothing.
int box_add(lua_State* L) {
    if (is_box(L, 1) && box_step(L, 1) == BoxStep::divided) {
        box_step(L, 1) = BoxStep::held;
        lua_settop(L, 1);
        return 1;
    }
    return dispatch_add(L);
}

constexpr const char* nothing_fields[] = {"__mod", "__band", "__bxor"};

void push_box_metatable(lua_State* L) {
    lua_createtable(L, 0, 8);
    for (const auto& f : arithmetic_fields) {
        lua_pushcfunction(L, f.event == event_sub   ? box_subtract
                             : f.event == event_add ? box_add
                                                    : f.function);
        lua_setfield(L, -2, f.name);
    }
    lua_pushcfunction(L, box_cut_begins);
    lua_setfield(L, -2, "__band");
    lua_pushcfunction(L, box_cut_goes_on);
    lua_setfield(L, -2, "__bxor");
}

// ---- Tagged tables
//
// A table with a tag of newtag() holds nothing itself: its contents live in a table of their own,
// so that every access reaches the dispatchers, and the "gettable" and "settable" methods see the
// keys that it holds as well as the others.

/// The metatable of plain tables, kept in the state's extra space for a quick test.
const void*& plain_metatable(lua_State* L) {
    return *static_cast<const void**>(lua_getextraspace(L));
}

/// Pushes the table that holds the contents of the tagged table at `index`; false, and nothing
/// pushed, for any other value.
bool push_contents(lua_State* L, int index) {
    if (!lua_istable(L, index) || !lua_getmetatable(L, index)) return false;
    // Most tables are plain ones, which the state's extra space names.
    const bool plain = lua_topointer(L, -1) == plain_metatable(L);
    lua_pop(L, 1);
    if (plain) return false;
    index = lua_absindex(L, index);
    lua_rawgetp(L, LUA_REGISTRYINDEX, &contents_key);
    lua_pushvalue(L, index);
    if (lua_rawget(L, -2) != LUA_TTABLE) {
        lua_pop(L, 2);
        return false;
    }
    lua_remove(L, -2);
    return true;
}

/// Moves the contents of the table at `index` into a table of their own.
void hollow_out(lua_State* L, int index) {
    if (push_contents(L, index)) {
        lua_pop(L, 1);
        return;
    }
    lua_newtable(L);
    const int contents = lua_gettop(L);
    lua_pushnil(L);
    while (lua_next(L, index)) {
        lua_pushvalue(L, -2);
        lua_insert(L, -2);
        lua_rawset(L, contents);
    }
    lua_pushnil(L);
    while (lua_next(L, contents)) {
        lua_pop(L, 1);
        lua_pushvalue(L, -1);
        lua_pushnil(L);
        lua_rawset(L, index);
    }
    lua_rawgetp(L, LUA_REGISTRYINDEX, &contents_key);
    lua_pushvalue(L, index);
    lua_pushvalue(L, contents);
    lua_rawset(L, -3);
    lua_pop(L, 2);
}

// ---- Dispatchers of the native operations

int dispatch_index(lua_State* L) {
    const int tag = value_tag(L, 1);
    if (push_contents(L, 1)) {
        push_tag_method(L, tag, event_gettable);
        if (lua_isnil(L, -1)) {
            lua_pop(L, 1);
            lua_pushvalue(L, 2);
            if (lua_rawget(L, -2) != LUA_TNIL) return 1;
            push_tag_method(L, tag, event_index);
            if (lua_isnil(L, -1)) return 1;
        }
        lua_pushvalue(L, 1);
        lua_pushvalue(L, 2);
        lua_call(L, 2, 1);
        return 1;
    }
    push_tag_method(L, tag, event_gettable);
    if (lua_isnil(L, -1) && lua_istable(L, 1)) {
        lua_pop(L, 1);
        push_tag_method(L, tag, event_index);
        if (lua_isnil(L, -1)) return 1;
    }
    if (lua_isnil(L, -1)) {
        script_error(L, std::string("attempt to index a ") + type_name_of(L, 1) + " value");
    }
    lua_pushvalue(L, 1);
    lua_pushvalue(L, 2);
    lua_call(L, 2, 1);
    return 1;
}

int dispatch_newindex(lua_State* L) {
    lua_settop(L, 3);
    push_tag_method(L, value_tag(L, 1), event_settable);
    if (lua_isnil(L, -1)) {
        if (!lua_istable(L, 1))
            script_error(L, std::string("attempt to index a ") + type_name_of(L, 1) + " value");
        lua_pop(L, 1);
        if (!push_contents(L, 1)) lua_pushvalue(L, 1);
        lua_insert(L, 2);
        lua_rawset(L, 2);
        return 0;
    }
    lua_pushvalue(L, 1);
    lua_pushvalue(L, 2);
    lua_pushvalue(L, 3);
    lua_call(L, 3, 0);
    return 0;
}

int dispatch_call(lua_State* L) {
    const int args = lua_gettop(L);
    push_tag_method(L, value_tag(L, 1), event_function);
    if (lua_isnil(L, -1)) {
        // The name under which the script called the value, as the dialect's message gives it.
        lua_Debug ar;
        if (lua_getstack(L, 0, &ar) && lua_getinfo(L, "n", &ar) && ar.name && ar.namewhat) {
            const std::string called = script_variable_description(ar.namewhat, ar.name);
            if (!called.empty())
                script_error(L,
                             "attempt to call " + called + " (a " + type_name_of(L, 1) + " value)");
        }
        script_error(L, std::string("attempt to call a ") + type_name_of(L, 1) + " value");
    }
    lua_insert(L, 1);
    lua_call(L, args, LUA_MULTRET);
    return lua_gettop(L);
}

int dispatch_concat(lua_State* L) {
    lua_settop(L, 2);
    // A number on the left is text by the time the method sees it.
    if (lua_type(L, 1) == LUA_TNUMBER) {
        lua_pushstring(L, script_to_text(L, 1)->c_str());
        lua_replace(L, 1);
    }
    if (!push_binary_method(L, 1, 2, event_concat)) {
        const int culprit = lua_type(L, 1) == LUA_TSTRING ? 2 : 1;
        script_error(L, std::string("attempt to concat a ") + type_name_of(L, culprit) + " value");
    }
    call_binary_method(L, 1, 2, event_concat);
    return 1;
}

/// Whether a < b; an error names the operands in the order in which the script wrote them.
bool method_less(lua_State* L, int a, int b) {
    if (!push_binary_method(L, a, b, event_lt)) {
        const int first = std::min(a, b), second = std::max(a, b);
        script_error(L, std::string("attempt to compare ") + type_name_of(L, first) + " with " +
                            type_name_of(L, second));
    }
    call_binary_method(L, a, b, event_lt);
    const bool less = !lua_isnil(L, -1) && (!lua_isboolean(L, -1) || lua_toboolean(L, -1));
    lua_pop(L, 1);
    return less;
}

int dispatch_lt(lua_State* L) {
    lua_pushboolean(L, method_less(L, 1, 2));
    return 1;
}

int dispatch_le(lua_State* L) {
    lua_pushboolean(L, !method_less(L, 2, 1));
    return 1;
}

int dispatch_gc(lua_State* L) {
    if (lua_type(L, 1) != LUA_TUSERDATA) return 0;
    push_tag_method(L, value_tag(L, 1), event_gc);
    if (lua_isnil(L, -1)) return 0;
    lua_pushvalue(L, 1);
    lua_call(L, 1, 0);
    return 0;
}

/// Whether values of the tag must bring their arithmetic here: text always, as it may hold a
/// number, and any tag once a method for the event can be found from it.
bool needs_arithmetic(lua_State* L, int tag, TagEvent event) {
    const auto has = [L, event](int t) {
        push_tag_method(L, t, event);
        const bool set = !lua_isnil(L, -1);
        lua_pop(L, 1);
        return set;
    };
    return tag == tag_string || has(tag) || has(tag_userdata) ||
           (event == event_unm && has(tag_nil));
}

/// Sets the arithmetic fields of the metatable at the top for values of the tag.
void set_arithmetic_fields(lua_State* L, int tag) {
    for (const auto& f : arithmetic_fields) {
        if (needs_arithmetic(L, tag, f.event)) lua_pushcfunction(L, f.function);
        else lua_pushnil(L);
        lua_setfield(L, -2, f.name);
    }
}

/// After a change of an arithmetic method, every metatable gets the fields it now needs.
void refresh_arithmetic_fields(lua_State* L) {
    lua_rawgetp(L, LUA_REGISTRYINDEX, &metas_key);
    lua_pushnil(L);
    while (lua_next(L, -2)) {
        set_arithmetic_fields(L, static_cast<int>(lua_tointeger(L, -2)));
        lua_pop(L, 1);
    }
    lua_pop(L, 1);
}

void set_nothing_fields(lua_State* L) {
    for (const char* field : nothing_fields) {
        lua_pushcfunction(L, arithmetic_nothing);
        lua_setfield(L, -2, field);
    }
}

struct MetaField {
    const char* name;
    lua_CFunction function;
};
constexpr MetaField meta_fields[] = {
    {"__index", dispatch_index}, {"__newindex", dispatch_newindex},
    {"__call", dispatch_call},   {"__concat", dispatch_concat},
    {"__lt", dispatch_lt},       {"__le", dispatch_le},
};

/// Pushes a metatable with the dispatchers, for values of this tag.
void push_new_metatable(lua_State* L, int tag, bool collected) {
    lua_createtable(L, 0, 8);
    for (const auto& f : meta_fields) {
        lua_pushcfunction(L, f.function);
        lua_setfield(L, -2, f.name);
    }
    if (collected) {
        lua_pushcfunction(L, dispatch_gc);
        lua_setfield(L, -2, "__gc");
    }
    set_nothing_fields(L);
    set_arithmetic_fields(L, tag);
    lua_pushinteger(L, tag);
    lua_rawsetp(L, -2, &tag_field_key);
}

/// A basic type's metatable gets the dispatcher of an event once a method is set for it.
void give_dispatcher(lua_State* L, int tag, TagEvent event) {
    const char* fields[2] = {};
    switch (event) {
    case event_gettable:
    case event_index: fields[0] = "__index"; break;
    case event_settable: fields[0] = "__newindex"; break;
    case event_function: fields[0] = "__call"; break;
    case event_concat: fields[0] = "__concat"; break;
    case event_lt:
        fields[0] = "__lt";
        fields[1] = "__le";
        break;
    default: return;
    }
    lua_rawgetp(L, LUA_REGISTRYINDEX, &metas_key);
    if (lua_rawgeti(L, -1, tag) == LUA_TTABLE) {
        for (const char* field : fields) {
            if (!field) continue;
            for (const auto& f : meta_fields) {
                if (std::string_view(f.name) != field) continue;
                lua_pushstring(L, field);
                lua_pushcfunction(L, f.function);
                lua_rawset(L, -3);
            }
        }
    }
    lua_pop(L, 2);
}

} // namespace

int script_arithmetic(lua_State* L, TagEvent event, int names, bool boxed) {
    unbox(L, 1);
    unbox(L, 2);
    const auto a = script_to_number(L, 1);
    const auto b = event == event_unm ? std::optional<std::int32_t>(0) : script_to_number(L, 2);
    if (a && b && event != event_pow) {
        std::int64_t result = 0;
        switch (event) {
        case event_add: result = std::int64_t{*a} + *b; break;
        case event_sub: result = std::int64_t{*a} - *b; break;
        case event_mul: result = std::int64_t{*a} * *b; break;
        case event_div:
            if (*b == 0) script_error(L, "division by zero");
            // Truncates toward zero; the one quotient that overflows wraps.
            result = std::int64_t{*a} / *b;
            break;
        default: result = -std::int64_t{*a}; break;
        }
        lua_pushinteger(L, wrap(result));
        return 1;
    }
    // A number written as text on the left is a number by the time the method sees it.
    if (a && lua_type(L, 1) == LUA_TSTRING) {
        lua_pushinteger(L, *a);
        lua_replace(L, 1);
    }
    if (event == event_unm) {
        // The missing operand is nil, whose tag's method counts too.
        lua_pushnil(L);
        lua_replace(L, 2);
    }
    if (!push_binary_method(L, 1, 2, event)) {
        // Without a method a power is no operation at all, whatever its operands.
        if (event == event_pow) script_error(L, "undefined operation");
        const int culprit = a ? 2 : 1;
        std::string name;
        if (names && lua_type(L, names) == LUA_TSTRING) {
            // "global `a'|field `b'": the operands' names, as the generated code gives them.
            const std::string_view all = lua_tostring(L, names);
            const std::size_t bar = all.find('|');
            name = std::string(culprit == 1 ? all.substr(0, bar) : all.substr(bar + 1));
        }
        const std::string value = std::string("a ") + type_name_of(L, culprit) + " value";
        script_error(L, "attempt to perform arithmetic on " +
                            (name.empty() ? value : name + " (" + value + ")"));
    }
    call_binary_method(L, 1, 2, event);
    if (boxed) box_result(L, event == event_div ? BoxStep::divided : BoxStep::held);
    return 1;
}

const lua_CFunction tag_dispatchers[] = {
    dispatch_index,  dispatch_newindex, dispatch_call, dispatch_concat, dispatch_lt,
    dispatch_le,     dispatch_gc,       dispatch_add,  dispatch_sub,    dispatch_mul,
    dispatch_div,    dispatch_unm,      box_subtract,  box_add,         box_cut_begins,
    box_cut_goes_on, arithmetic_nothing};
const TagEvent tag_dispatcher_events[] = {
    event_index, event_settable, event_function, event_concat, event_lt,  event_lt,
    event_gc,    event_add,      event_sub,      event_mul,    event_div, event_unm,
    event_sub,   event_add,      event_add,      event_add,    event_div};
const int tag_dispatcher_count = static_cast<int>(std::size(tag_dispatchers));

void open_tags(lua_State* L) {
    lua_newtable(L);
    for (int tag = 0; tag < first_user_tag; ++tag) {
        lua_newtable(L);
        lua_rawseti(L, -2, tag);
    }
    lua_rawsetp(L, LUA_REGISTRYINDEX, &tags_key);
    lua_newtable(L);
    lua_rawsetp(L, LUA_REGISTRYINDEX, &metas_key);
    lua_newtable(L);
    lua_rawsetp(L, LUA_REGISTRYINDEX, &cache_key);
    set_registry_int(L, &last_tag_key, first_user_tag - 1);
    set_registry_int(L, &global_tm_key, 0);
    push_box_metatable(L);
    lua_rawsetp(L, LUA_REGISTRYINDEX, &box_key);
    push_weak_table(L, "k");
    lua_rawsetp(L, LUA_REGISTRYINDEX, &contents_key);

    // The basic types share one metatable each, which gets a dispatcher once a tag method of the
    // type asks for it; until then the interpreter's own errors, which name the variable, apply.
    lua_rawgetp(L, LUA_REGISTRYINDEX, &metas_key);
    const int metas = lua_gettop(L);
    const auto push_type_metatable = [L, metas](int tag) {
        lua_createtable(L, 0, 8);
        set_nothing_fields(L);
        set_arithmetic_fields(L, tag);
        lua_pushinteger(L, tag);
        lua_rawsetp(L, -2, &tag_field_key);
        lua_pushvalue(L, -1);
        lua_rawseti(L, metas, tag);
    };
    const auto give_type = [L, push_type_metatable](int tag) {
        push_type_metatable(tag);
        lua_setmetatable(L, -2);
        lua_pop(L, 1);
    };
    // Tables made by the scripts get theirs one by one (set_plain_table()).
    push_type_metatable(tag_table);
    plain_metatable(L) = lua_topointer(L, -1);
    lua_pop(L, 1);
    lua_pushnil(L);
    give_type(tag_nil);
    lua_pushinteger(L, 0);
    give_type(tag_number);
    lua_pushliteral(L, "");
    give_type(tag_string);
    lua_pushcfunction(L, dispatch_index);
    give_type(tag_function);
    lua_pop(L, 1);
}

void push_plain_metatable(lua_State* L) {
    lua_rawgetp(L, LUA_REGISTRYINDEX, &metas_key);
    lua_rawgeti(L, -1, tag_table);
    lua_remove(L, -2);
}

void set_plain_table(lua_State* L, int index) {
    index = lua_absindex(L, index);
    push_plain_metatable(L);
    lua_setmetatable(L, index);
}

void push_weak_table(lua_State* L, const char* mode) {
    lua_newtable(L);
    lua_createtable(L, 0, 1);
    lua_pushstring(L, mode);
    lua_setfield(L, -2, "__mode");
    lua_setmetatable(L, -2);
}

int value_tag(lua_State* L, int index) {
    switch (lua_type(L, index)) {
    case LUA_TTABLE:
    case LUA_TUSERDATA: {
        const bool table = lua_istable(L, index);
        if (!lua_getmetatable(L, index)) return table ? tag_table : tag_userdata;
        lua_rawgetp(L, -1, &tag_field_key);
        const int tag = lua_isinteger(L, -1) ? static_cast<int>(lua_tointeger(L, -1))
                                             : (table ? tag_table : tag_userdata);
        lua_pop(L, 2);
        return tag;
    }
    case LUA_TLIGHTUSERDATA: return tag_userdata;
    case LUA_TNUMBER: return tag_number;
    case LUA_TSTRING: return tag_string;
    case LUA_TFUNCTION: return tag_function;
    default: return tag_nil;
    }
}

int new_tag(lua_State* L) {
    const int tag = registry_int(L, &last_tag_key) + 1;
    set_registry_int(L, &last_tag_key, tag);
    lua_rawgetp(L, LUA_REGISTRYINDEX, &tags_key);
    lua_newtable(L);
    lua_rawseti(L, -2, tag);
    lua_pop(L, 1);
    lua_rawgetp(L, LUA_REGISTRYINDEX, &metas_key);
    push_new_metatable(L, tag, true);
    lua_rawseti(L, -2, tag);
    lua_pop(L, 1);
    return tag;
}

bool tag_takes_event(int tag, TagEvent event) {
    switch (tag) {
    case tag_number:
    case tag_string:
        // Their arithmetic, order, concatenation and globals are the interpreter's own.
        return event == event_gettable || event == event_settable || event == event_pow ||
               event == event_function;
    case tag_table: return event != event_gettable && event != event_settable && event != event_gc;
    case tag_function:
        return event != event_function && event != event_getglobal && event != event_gc;
    case tag_nil: return event != event_gc;
    default: return true;
    }
}

bool is_valid_tag(lua_State* L, int tag) {
    return tag >= 0 && tag <= registry_int(L, &last_tag_key);
}

void push_tag_method(lua_State* L, int tag, TagEvent event) {
    lua_rawgetp(L, LUA_REGISTRYINDEX, &tags_key);
    if (lua_rawgeti(L, -1, tag) != LUA_TTABLE) {
        lua_pop(L, 2);
        lua_pushnil(L);
        return;
    }
    lua_rawgeti(L, -1, event);
    lua_replace(L, -3);
    lua_pop(L, 1);
}

void set_tag_method(lua_State* L, int tag, TagEvent event) {
    if (!is_valid_tag(L, tag)) script_error(L, std::to_string(tag) + " is not a valid tag");
    if (!tag_takes_event(tag, event)) {
        static constexpr const char* type_names[] = {"userdata", "nil",   "number",
                                                     "string",   "table", "function"};
        // Tables and userdata take other tags, which may allow it.
        const bool retaggable = tag == tag_table || tag == tag_userdata;
        script_error(L, "cannot change `" + std::string(tag_event_names[event]) +
                            "' tag method for type `" + type_names[tag] + "'" +
                            (retaggable ? " with default tag" : ""));
    }
    const int value = lua_gettop(L);
    lua_rawgetp(L, LUA_REGISTRYINDEX, &tags_key);
    lua_rawgeti(L, -1, tag);
    const bool had = lua_rawgeti(L, -1, event) != LUA_TNIL;
    lua_pop(L, 1);
    const bool has = !lua_isnil(L, value);
    lua_pushvalue(L, value);
    lua_rawseti(L, -2, event);
    lua_pop(L, 3);
    if (has && tag == tag_userdata) {
        // Tag 0's methods stand behind every type's.
        for (int basic = tag_nil; basic < first_user_tag; ++basic) give_dispatcher(L, basic, event);
    } else if (has && tag < first_user_tag) {
        give_dispatcher(L, tag, event);
    }
    if (event >= event_add && event <= event_unm && event != event_pow)
        refresh_arithmetic_fields(L);
    if ((event == event_getglobal || event == event_setglobal) && had != has) {
        set_registry_int(L, &global_tm_key, registry_int(L, &global_tm_key) + (has ? 1 : -1));
        script_update_globals_access(L);
    }
}

void set_table_tag(lua_State* L, int index, int tag) {
    index = lua_absindex(L, index);
    if (tag < first_user_tag || !is_valid_tag(L, tag))
        script_error(L, "tag " + std::to_string(tag) + " was not created by `newtag'");
    hollow_out(L, index);
    lua_rawgetp(L, LUA_REGISTRYINDEX, &metas_key);
    lua_rawgeti(L, -1, tag);
    lua_setmetatable(L, index);
    lua_pop(L, 1);
    script_update_globals_access(L);
}

void use_table_contents(lua_State* L, int index) {
    index = lua_absindex(L, index);
    if (push_contents(L, index)) lua_replace(L, index);
}

int push_table_contents(lua_State* L, int index) {
    if (!push_contents(L, index)) lua_pushvalue(L, index);
    return lua_gettop(L);
}

void push_tagged_pointer(lua_State* L, void* pointer, int tag) {
    if (!pointer) {
        lua_pushnil(L);
        return;
    }
    lua_rawgetp(L, LUA_REGISTRYINDEX, &cache_key);
    if (lua_rawgeti(L, -1, tag) != LUA_TTABLE) {
        lua_pop(L, 1);
        push_weak_table(L, "v");
        lua_pushvalue(L, -1);
        lua_rawseti(L, -3, tag);
    }
    if (lua_rawgetp(L, -1, pointer) == LUA_TUSERDATA) {
        lua_replace(L, -3);
        lua_pop(L, 1);
        return;
    }
    lua_pop(L, 1);
    *static_cast<void**>(lua_newuserdatauv(L, sizeof(void*), 0)) = pointer;
    lua_rawgetp(L, LUA_REGISTRYINDEX, &metas_key);
    lua_rawgeti(L, -1, tag);
    lua_remove(L, -2);
    if (lua_istable(L, -1)) lua_setmetatable(L, -2);
    else lua_pop(L, 1);
    lua_pushvalue(L, -1);
    lua_rawsetp(L, -3, pointer);
    lua_replace(L, -3);
    lua_pop(L, 1);
}

void* to_tagged_pointer(lua_State* L, int index) {
    if (lua_type(L, index) != LUA_TUSERDATA || lua_rawlen(L, index) != sizeof(void*))
        return nullptr;
    return *static_cast<void**>(lua_touserdata(L, index));
}

bool global_tag_methods_set(lua_State* L) {
    return registry_int(L, &global_tm_key) > 0;
}

bool script_less_than(lua_State* L, int a, int b) {
    a = lua_absindex(L, a);
    b = lua_absindex(L, b);
    const int ta = lua_type(L, a), tb = lua_type(L, b);
    if ((ta == LUA_TNUMBER && tb == LUA_TNUMBER) || (ta == LUA_TSTRING && tb == LUA_TSTRING))
        return lua_compare(L, a, b, LUA_OPLT);
    return method_less(L, a, b);
}

const char* tag_method_event_of(lua_State* L, int index) {
    if (!lua_isfunction(L, index)) return nullptr;
    index = lua_absindex(L, index);
    const int last = registry_int(L, &last_tag_key);
    for (int e = 0; e < event_count; ++e) {
        for (int tag = 0; tag <= last; ++tag) {
            push_tag_method(L, tag, static_cast<TagEvent>(e));
            const bool same = lua_rawequal(L, -1, index);
            lua_pop(L, 1);
            if (same) return tag_event_names[e].data();
        }
    }
    return nullptr;
}
