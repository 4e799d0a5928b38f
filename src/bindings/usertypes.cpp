/*
 * Ties script values to record types through tags: register_usertype gives a name a tag,
 * push_record puts that tag on a pointer, and to_record and is_type compare it again. One registry
 * table per interpreter holds both directions, name to tag for the tests and tag to name for error
 * texts. A type has to be registered before its records are pushed, since an unknown name looks up
 * as tag 0. The raise functions do not return, so code after a failed check_value does not run.
 */
#include "bindings/usertypes.h"

#include "script/runtime.h"
#include "script/tags.h"

namespace bind {

namespace {

// Its address is the registry key, so the value does not matter.
const char usertypes_key = 0; // type name -> tag, and tag -> type name

void push_usertypes(lua_State* L) {
    if (lua_rawgetp(L, LUA_REGISTRYINDEX, &usertypes_key) == LUA_TTABLE) return;
    lua_pop(L, 1);
    lua_newtable(L);
    // lua_rawsetp pops the value it stores, so a copy goes to the registry and the table itself
    // stays for the caller, as on the early return.
    lua_pushvalue(L, -1);
    lua_rawsetp(L, LUA_REGISTRYINDEX, &usertypes_key);
}

/// The name of a registered type's tag; null for any other tag.
std::optional<std::string> name_of_tag(lua_State* L, int tag) {
    push_usertypes(L);
    std::optional<std::string> name;
    if (lua_rawgeti(L, -1, tag) == LUA_TSTRING) name = lua_tostring(L, -1);
    lua_pop(L, 2);
    return name;
}

} // namespace

void register_usertype(lua_State* L, const char* name) {
    // A new tag here would leave values pushed earlier with one that no longer matches the name.
    if (usertype_tag(L, name)) return;
    const int tag = new_tag(L);
    push_usertypes(L);
    lua_pushinteger(L, tag);
    lua_setfield(L, -2, name);
    lua_pushstring(L, name);
    lua_rawseti(L, -2, tag);
    lua_pop(L, 1);
}

int usertype_tag(lua_State* L, const char* name) {
    push_usertypes(L);
    lua_getfield(L, -1, name);
    // An unknown name reads as nil, which lua_tointeger turns into 0.
    const auto tag = static_cast<int>(lua_tointeger(L, -1));
    lua_pop(L, 2);
    return tag;
}

void push_record(lua_State* L, void* record, const char* type_name) {
    push_tagged_pointer(L, record, usertype_tag(L, type_name));
}

void* to_record(lua_State* L, int index, const char* type_name) {
    if (lua_type(L, index) != LUA_TUSERDATA) return nullptr;
    if (value_tag(L, index) != usertype_tag(L, type_name)) return nullptr;
    return to_tagged_pointer(L, index);
}

std::string type_name_of(lua_State* L, int index) {
    switch (lua_type(L, index)) {
    case LUA_TNONE:
    case LUA_TNIL: return "nil";
    case LUA_TNUMBER: return "number";
    case LUA_TSTRING: return "string";
    case LUA_TTABLE: return "table";
    case LUA_TFUNCTION: return "function";
    case LUA_TUSERDATA:
        if (auto name = name_of_tag(L, value_tag(L, index))) return *name;
        return "userdata";
    // Booleans end here too, so error texts call them userdata.
    default: return "userdata";
    }
}

bool is_nothing(lua_State* L, int index) {
    return lua_type(L, index) == LUA_TNONE;
}

bool is_type(lua_State* L, int index, Expected expected) {
    // A missing argument is LUA_TNONE and not LUA_TNIL, so the text and record tests refuse it
    // although they accept a nil that was passed.
    const int type = lua_type(L, index);
    switch (expected.kind) {
    case Expected::number: return script_to_number(L, index).has_value();
    case Expected::text: return type == LUA_TNIL || type == LUA_TSTRING || type == LUA_TNUMBER;
    case Expected::record:
        return type == LUA_TNIL || (type == LUA_TUSERDATA &&
                                    value_tag(L, index) == usertype_tag(L, expected.type_name));
    }
    return false;
}

std::int32_t number_of(lua_State* L, int index) {
    return script_to_number(L, index).value_or(0);
}

std::optional<std::string_view> text_of(lua_State* L, int index) {
    if (lua_type(L, index) == LUA_TNUMBER) {
        // The number is replaced by its text in the stack slot itself, which keeps the string
        // alive for the returned view. The index must be positive, as the push shifts negative
        // ones.
        lua_pushinteger(L, number_of(L, index));
        lua_replace(L, index);
        lua_tostring(L, index);
    }
    if (lua_type(L, index) != LUA_TSTRING) return std::nullopt;
    size_t length;
    const char* text = lua_tolstring(L, index, &length);
    return std::string_view(text, length);
}

void raise(lua_State* L, std::string_view message) {
    script_error(L, message);
}

void raise_value(lua_State* L, std::string_view message, int index, std::string_view expected) {
    raise(L, std::string(message) + "\n     value is '" + type_name_of(L, index) + "'; '" +
                 std::string(expected) + "' expected.\n");
}

void raise_argument(lua_State* L, std::string_view function, int argument,
                    std::string_view expected) {
    raise(L, "error in function '" + std::string(function) + "'.\n     argument #" +
                 std::to_string(argument) + " is '" + type_name_of(L, argument) + "'; '" +
                 std::string(expected) + "' expected.\n");
}

std::string_view expected_name(Expected expected) {
    switch (expected.kind) {
    case Expected::number: return "number";
    case Expected::text: return "string";
    case Expected::record: return expected.type_name;
    }
    return {};
}

void check_value(lua_State* L, int index, Expected expected) {
    if (!is_type(L, index, expected))
        raise_value(L, invalid_assignment, index, expected_name(expected));
}

void set_global_number(lua_State* L, const char* name, std::int32_t value) {
    lua_pushinteger(L, value);
    script_raw_set_global(L, name);
}

void set_global_function(lua_State* L, const char* name, lua_CFunction function) {
    // The name becomes upvalue 1, which the wrapper reads for its error text.
    lua_pushstring(L, name);
    lua_pushcclosure(L, function, 1);
    script_raw_set_global(L, name);
}

void clear_global(lua_State* L, const char* name) {
    lua_pushnil(L);
    script_raw_set_global(L, name);
}

} // namespace bind
