// The dialect's libraries, registered as globals of a new state.
#pragma once

#include <lua.hpp>

void open_base_library(lua_State* L);
void open_string_library(lua_State* L);
void open_debug_library(lua_State* L);

/// The dialect's next(), which also drives `for k, v in t do`.
int script_next(lua_State* L);

/// One name and function of a library, registered in order.
struct LibraryFunction {
    const char* name;
    lua_CFunction function;
};
void register_functions(lua_State* L, const LibraryFunction* first, const LibraryFunction* last);
