// What the binding packages add to every interpreter, and how items cross into scripts. The
// packages are opened by init_lua() in this order.
#pragma once

struct lua_State;
struct object_type;

void open_util_bindings(lua_State* L);
void open_player_bindings(lua_State* L);
void open_spells_bindings(lua_State* L);

/// Pushes an item record as the scripts see it, or nil for none. False when it pushed nothing,
/// and the caller pushes nil.
bool push_item_record(lua_State* L, object_type* item);
/// The item record of a script value, or null when it is none.
object_type* to_item_record(lua_State* L, int index);
