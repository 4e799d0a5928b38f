/*
 * Makes a C++ class visible to scripts as a tagged type with a global table of its own.
 * open_class() builds lookup tables and hands them as upvalues to one get and one set function,
 * which find the member by name and call its accessor. Array members instead yield a small proxy
 * table, whose own tag leads to functions for single elements.
 */
#include "bindings/members.h"

#include "script/runtime.h"
#include "script/tags.h"

namespace bind {

namespace {

const Member* member_of(lua_State* L, const Class& c) {
    // Upvalue 2: field name -> row number.
    lua_pushvalue(L, 2);
    const bool named = lua_type(L, 2) == LUA_TSTRING;
    // The raw lookup replaces the copied key with its value, and a key that is not a string stays
    // as it is. Either way one value is left to pop. Rows count from 1, so 0 can stand for no
    // member.
    const lua_Integer row =
        named && lua_rawget(L, lua_upvalueindex(2)) == LUA_TNUMBER ? lua_tointeger(L, -1) : 0;
    lua_pop(L, 1);
    if (row < 1 || row > static_cast<lua_Integer>(c.members.size())) return nullptr;
    return &c.members[static_cast<std::size_t>(row - 1)];
}

const Class& class_of(lua_State* L) {
    return *static_cast<const Class*>(lua_touserdata(L, lua_upvalueindex(1)));
}

/// A new proxy of an array member, tagged so that indexing it reaches the element functions.
void push_array_proxy(lua_State* L, const Member& m) {
    lua_createtable(L, 0, 1);
    lua_pushliteral(L, ".self");
    lua_pushvalue(L, 1);
    lua_rawset(L, -3);
    lua_pushstring(L, m.name);
    lua_rawget(L, lua_upvalueindex(3));
    const auto tag = static_cast<int>(lua_tointeger(L, -1));
    lua_pop(L, 1);
    set_table_tag(L, -1, tag);
}

int class_gettable(lua_State* L) {
    const Member* m = member_of(L, class_of(L));
    if (!m) {
        // Not a field: what a script stored in the class's table, such as a method.
        lua_pushvalue(L, 2);
        lua_rawget(L, lua_upvalueindex(4));
        return 1;
    }
    // The key is dropped, so that the getter finds only the object on the stack.
    lua_settop(L, 1);
    if (!m->array) return m->get(L);
    // The object is checked before a proxy is made, so a wrong self fails here and not at a later
    // element access.
    if (!to_tagged_pointer(L, 1)) raise(L, invalid_self);
    push_array_proxy(L, *m);
    return 1;
}

int class_settable(lua_State* L) {
    const Class& c = class_of(L);
    const Member* m = member_of(L, c);
    // An array can be changed only element by element, and unknown names are refused rather than
    // stored.
    if (!m || m->array) {
        const auto name = text_of(L, 2);
        raise(L, "cannot assign to '" + std::string(name.value_or("?")) + "' of a " + c.name);
    }
    // With the key gone, the setter finds the object at 1 and the new value at 2. Setters of array
    // elements get the proxy, the index and the value instead.
    lua_remove(L, 2);
    return m->set(L);
}

const Member& element_member(lua_State* L) {
    return *static_cast<const Member*>(lua_touserdata(L, lua_upvalueindex(1)));
}

int array_gettable(lua_State* L) {
    lua_settop(L, 2);
    return element_member(L).get(L);
}

int array_settable(lua_State* L) {
    lua_settop(L, 3);
    return element_member(L).set(L);
}

void set_method(lua_State* L, int tag, TagEvent event) {
    set_tag_method(L, tag, event);
}

} // namespace

// The functions keep plain pointers to the class and its members, so both must stay at their
// addresses for as long as the script state can call them.
void open_class(lua_State* L, const Class& c) {
    register_usertype(L, c.name);
    const int tag = usertype_tag(L, c.name);

    lua_newtable(L);
    lua_pushvalue(L, -1);
    script_raw_set_global(L, c.name);

    lua_pushlightuserdata(L, const_cast<Class*>(&c));
    lua_createtable(L, 0, static_cast<int>(c.members.size()));
    lua_newtable(L);
    for (std::size_t i = 0; i < c.members.size(); ++i) {
        const Member& m = c.members[i];
        lua_pushinteger(L, static_cast<lua_Integer>(i) + 1);
        lua_setfield(L, -3, m.name);
        if (!m.array) continue;
        // Each array member needs its own tag, since the element functions learn their member only
        // from the upvalue bound to that tag.
        const int array_tag = new_tag(L);
        lua_pushinteger(L, array_tag);
        lua_setfield(L, -2, m.name);
        lua_pushlightuserdata(L, const_cast<Member*>(&m));
        lua_pushcclosure(L, array_gettable, 1);
        set_method(L, array_tag, event_gettable);
        lua_pushlightuserdata(L, const_cast<Member*>(&m));
        lua_pushcclosure(L, array_settable, 1);
        set_method(L, array_tag, event_settable);
    }
    // Both methods share the upvalues: the class, its rows by name, its array tags and its table.
    lua_pushvalue(L, -3);
    // Each push moves the stack by one, so the same -3 reaches the class, then the rows, then the
    // array tags; -7 is the class's table at the bottom.
    lua_pushvalue(L, -3);
    lua_pushvalue(L, -3);
    lua_pushvalue(L, -7);
    lua_pushcclosure(L, class_gettable, 4);
    set_method(L, tag, event_gettable);
    // The getter took copies. The setter uses up the originals, with one more copy of the table on
    // top as the fourth upvalue, and the last pop removes the table itself.
    lua_pushvalue(L, -4);
    lua_pushcclosure(L, class_settable, 4);
    set_method(L, tag, event_settable);
    lua_pop(L, 1);
}

} // namespace bind
