// The two sinks through which the interpreter reports, and the integer functions that scripts
// have in place of bit operators.
#pragma once

#include "script/libraries.h"

#include <span>

/// "_ALERT" and "_ERRORMESSAGE".
extern const std::span<const LibraryFunction> script_sink_functions;
/// "bnot", "imod", "band", "bor", "bxor", "lshift", "rshift", "arshift".
extern const std::span<const LibraryFunction> bit_functions;

/// The longest line that "_ALERT" prints as one message; a longer one goes on in further lines.
inline constexpr std::size_t alert_line_length = 203;

int script_alert(lua_State* L);
int script_error_traceback(lua_State* L);
