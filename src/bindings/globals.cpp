#include "bindings/usertypes.h"

#include "script/runtime.h"
#include "script/tags.h"

namespace bind {

namespace {

std::int32_t& number_of_upvalue(lua_State* L) {
    return *static_cast<std::int32_t*>(lua_touserdata(L, lua_upvalueindex(1)));
}

// The global holds a tagged table; its getglobal and setglobal methods reach the number. They
// are given the name, the table and (for setglobal) the new value.
int get_number(lua_State* L) {
    lua_pushinteger(L, number_of_upvalue(L));
    return 1;
}

int set_number(lua_State* L) {
    check_value(L, 3, expect_number);
    number_of_upvalue(L) = number_of(L, 3);
    return 0;
}

} // namespace

void open_global_number(lua_State* L, const char* name, std::int32_t& value) {
    const int tag = new_tag(L);
    lua_pushlightuserdata(L, &value);
    lua_pushcclosure(L, get_number, 1);
    set_tag_method(L, tag, event_getglobal);
    lua_pushlightuserdata(L, &value);
    lua_pushcclosure(L, set_number, 1);
    set_tag_method(L, tag, event_setglobal);
    lua_newtable(L);
    set_table_tag(L, -1, tag);
    script_raw_set_global(L, name);
}

void open_global_array(lua_State* L, const char* name, lua_CFunction get, lua_CFunction set) {
    const int tag = new_tag(L);
    lua_pushcfunction(L, get);
    set_tag_method(L, tag, event_gettable);
    lua_pushcfunction(L, set);
    set_tag_method(L, tag, event_settable);
    lua_newtable(L);
    set_table_tag(L, -1, tag);
    script_raw_set_global(L, name);
}

} // namespace bind
