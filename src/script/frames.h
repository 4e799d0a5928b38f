// The call levels of a running script as the dialect's debugging numbers and names them: the
// generator's own helpers are not levels, and names read as the script wrote them.
#pragma once

#include <lua.hpp>

#include <string>
#include <string_view>

/// The target's level of the dialect's `level`, or -1 when there is none. Level 0 is the
/// running native function itself.
int script_raw_level(lua_State* L, int level);
bool script_getstack(lua_State* L, int level, lua_Debug* ar);

/// How many levels the stack holds, counted the target's way.
int script_raw_depth(lua_State* L);

/// How much room the dialect gives a chunk's name: in a syntax error, and everywhere else.
inline constexpr std::size_t syntax_error_source_room = 80;
inline constexpr std::size_t short_source_room = 60;

/// "file `name'" for a file, "string \"...\"" for a text, "C" for a native function: the
/// dialect's name of a chunk, cut to fit `room` as the dialect cuts it.
std::string dialect_short_source(std::string_view source, std::size_t room = short_source_room);

struct FrameName {
    std::string name;
    std::string what; ///< "global", "local", "method", "field", "tag method" or "".
};
/// The name under which the function at target level `raw_level` was called. `ar` holds its
/// "n" information.
FrameName frame_name(lua_State* L, const lua_Debug& ar, int raw_level);

/// The name of a function that no call names: the event of a tag method that it is, else a
/// global that holds it (of several, the first in the order of bytes, so that the same state
/// always gives the same name).
FrameName name_of_function(lua_State* L, int index);

/// Whether the function at the target level is one of the generator's helpers.
bool raw_level_hidden(lua_State* L, int raw_level);
