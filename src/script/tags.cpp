#include "script/tags.h"

#include "script/runtime.h"

#include <algorithm>
#include <string>

namespace {

// Registry keys: their addresses are unique.
char tags_key;      // tag -> table of event index -> method
char metas_key;     // tag -> the metatable of its tables and userdata
char last_tag_key;  // the highest tag made
char global_tm_key; // how many getglobal and setglobal methods are set
char cache_key;     // tag -> weak table of pointer -> userdata
char tag_field_key; // in a metatable: its tag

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

/// Pushes the method of the first of the two values that has one; false when none has.
bool push_binary_method(lua_State* L, int a, int b, TagEvent event) {
    push_tag_method(L, value_tag(L, a), event);
    if (!lua_isnil(L, -1)) return true;
    lua_pop(L, 1);
    push_tag_method(L, value_tag(L, b), event);
    if (!lua_isnil(L, -1)) return true;
    lua_pop(L, 1);
    return false;
}

// ---- Dispatchers of the native operations

int dispatch_index(lua_State* L) {
    const int tag = value_tag(L, 1);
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
    push_tag_method(L, value_tag(L, 1), event_settable);
    if (lua_isnil(L, -1)) {
        if (!lua_istable(L, 1))
            script_error(L, std::string("attempt to index a ") + type_name_of(L, 1) + " value");
        lua_pop(L, 1);
        lua_settop(L, 3);
        lua_rawset(L, 1);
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
    if (!push_binary_method(L, 1, 2, event_concat)) {
        const int culprit = lua_type(L, 1) == LUA_TSTRING || lua_type(L, 1) == LUA_TNUMBER ? 2 : 1;
        script_error(L, std::string("attempt to concat a ") + type_name_of(L, culprit) + " value");
    }
    lua_pushvalue(L, 1);
    lua_pushvalue(L, 2);
    lua_call(L, 2, 1);
    return 1;
}

/// Whether a < b; an error names the operands in the order in which the script wrote them.
bool method_less(lua_State* L, int a, int b) {
    if (!push_binary_method(L, a, b, event_lt)) {
        const int first = std::min(a, b), second = std::max(a, b);
        script_error(L, std::string("attempt to compare ") + type_name_of(L, first) + " with " +
                            type_name_of(L, second));
    }
    lua_pushvalue(L, a);
    lua_pushvalue(L, b);
    lua_call(L, 2, 1);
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
    lua_pushinteger(L, tag);
    lua_rawsetp(L, -2, &tag_field_key);
}

/// Which events a basic type's tag may take: the others either never happen for it or are done
/// by the interpreter itself.
bool event_allowed(int tag, TagEvent event) {
    switch (tag) {
    case tag_number:
        return event == event_gettable || event == event_settable || event == event_getglobal ||
               event == event_setglobal || event == event_pow || event == event_function;
    case tag_string: return event != event_lt && event != event_concat && event != event_gc;
    case tag_table:
        return event != event_gettable && event != event_settable && event != event_index &&
               event != event_gc;
    case tag_function: return event != event_function && event != event_gc;
    case tag_nil: return event != event_gc;
    default: return true;
    }
}

/// A basic type's metatable gets the dispatcher of an event once a method is set for it.
void give_dispatcher(lua_State* L, int tag, TagEvent event) {
    const char* fields[2] = {};
    switch (event) {
    case event_gettable: fields[0] = "__index"; break;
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

const lua_CFunction tag_dispatchers[] = {dispatch_index,  dispatch_newindex, dispatch_call,
                                         dispatch_concat, dispatch_lt,       dispatch_le,
                                         dispatch_gc};
const TagEvent tag_dispatcher_events[] = {event_index, event_settable, event_function, event_concat,
                                          event_lt,    event_lt,       event_gc};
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

    // The basic types share one metatable each, which gets a dispatcher once a tag method of the
    // type asks for it; until then the interpreter's own errors, which name the variable, apply.
    lua_rawgetp(L, LUA_REGISTRYINDEX, &metas_key);
    const auto give_type = [L](int tag) {
        lua_createtable(L, 0, 4);
        lua_pushinteger(L, tag);
        lua_rawsetp(L, -2, &tag_field_key);
        lua_pushvalue(L, -1);
        lua_rawseti(L, -4, tag);
        lua_setmetatable(L, -2);
        lua_pop(L, 1);
    };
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
    if (!event_allowed(tag, event)) {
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
    if (has && tag < first_user_tag) give_dispatcher(L, tag, event);
    if ((event == event_getglobal || event == event_setglobal) && had != has)
        set_registry_int(L, &global_tm_key, registry_int(L, &global_tm_key) + (has ? 1 : -1));
}

void set_table_tag(lua_State* L, int index, int tag) {
    index = lua_absindex(L, index);
    if (tag == tag_table) {
        lua_pushnil(L);
        lua_setmetatable(L, index);
        return;
    }
    if (tag < first_user_tag || !is_valid_tag(L, tag))
        script_error(L, "tag " + std::to_string(tag) + " was not created by `newtag'");
    lua_rawgetp(L, LUA_REGISTRYINDEX, &metas_key);
    lua_rawgeti(L, -1, tag);
    lua_setmetatable(L, index);
    lua_pop(L, 1);
}

void push_tagged_pointer(lua_State* L, void* pointer, int tag) {
    if (!pointer) {
        lua_pushnil(L);
        return;
    }
    lua_rawgetp(L, LUA_REGISTRYINDEX, &cache_key);
    if (lua_rawgeti(L, -1, tag) != LUA_TTABLE) {
        lua_pop(L, 1);
        lua_createtable(L, 0, 0);
        lua_createtable(L, 0, 1);
        lua_pushliteral(L, "v");
        lua_setfield(L, -2, "__mode");
        lua_setmetatable(L, -2);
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
