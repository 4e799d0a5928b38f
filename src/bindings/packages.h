// The three binding packages. script/packages.h declares what the interpreter opens; these are
// their counterparts, which remove every global that a package made.
#pragma once

struct lua_State;

void close_util_bindings(lua_State* L);
void close_player_bindings(lua_State* L);
void close_spells_bindings(lua_State* L);
