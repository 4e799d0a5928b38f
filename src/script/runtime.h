// The interpreter as the dialect's scripts see it: a sandboxed state with the dialect's values,
// tags and libraries, and the ways to compile and run chunks in it. Nothing of the host
// language's own libraries, nor any file or system access, is reachable from a script.
#pragma once

#include "script/time_bound.h"

#include <lua.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

/// The results of running a chunk, as the dialect's host interface numbers them.
enum ScriptStatus : int {
    script_ok = 0,
    script_error_run = 1,
    script_error_file = 2,
    script_error_syntax = 3,
    script_error_memory = 4,
    script_error_error = 5,
};

/// A new state with the base, string and debug libraries of the dialect. Null when no memory.
lua_State* script_new_state();
void script_close_state(lua_State* L);

/// Compiles a chunk and pushes it. A failure is reported through "_ERRORMESSAGE", and then
/// nothing is pushed. `chunk_name` is "@" and a file name for a file, else the text itself.
int script_load(lua_State* L, std::string_view text, std::string_view chunk_name);

/// Runs the chunk that script_load() pushed; leaves `nresults` results, or all with
/// LUA_MULTRET.
int script_run_chunk(lua_State* L, int nresults);
/// Whether the function at the index is the main function of a chunk that script_load() made.
bool script_is_main_function(lua_State* L, int index);

/// A protected call whose errors are reported through "_ERRORMESSAGE", at the place they occur.
int script_pcall(lua_State* L, int nargs, int nresults);

/// Compiles and runs; on success every result is left on the stack.
int script_dostring(lua_State* L, std::string_view text, std::string_view chunk_name);
/// The same for a file of the script folder, by its name relative to that folder. A name that
/// leaves the folder, or a file that cannot be read, gives script_error_file with no report.
int script_dofile(lua_State* L, std::string_view file_name);

/// The full path of a file of the script folder, or none for a name that would leave it.
std::optional<std::string> script_file_path(std::string_view file_name);

/// Globals of the dialect, through its getglobal and setglobal tag methods. Tag methods may raise
/// errors: these are for native functions that scripts call.
void script_get_global(lua_State* L, const char* name);
/// Pops the value.
void script_set_global(lua_State* L, const char* name);
/// script_get_global() for the program, outside any script: a failing tag method is reported, and
/// then nothing is pushed.
bool script_push_global_protected(lua_State* L, const char* name);
/// Pops the value and stores it without tag methods.
void script_raw_set_global(lua_State* L, const char* name);
/// The table of globals that globals() gives.
void script_push_globals(lua_State* L);
/// Pops a table and makes it the table of globals.
void script_replace_globals(lua_State* L);
/// Scripts reach the table of globals through a proxy. While no getglobal or setglobal tag method
/// is set and the table has no tag of its own, the proxy hands every access to the table itself,
/// which the interpreter does without a call; otherwise to functions that run the tag methods.
/// Called whenever one of the three may have changed.
void script_update_globals_access(lua_State* L);

/// A script number: an integer, or a string that holds a numeral. None for anything else.
std::optional<std::int32_t> script_to_number(lua_State* L, int index);
/// As the dialect shows a value: a number in decimal, a string as it is.
std::optional<std::string> script_to_text(lua_State* L, int index);

/// How the dialect's error texts name a variable that the target's call information names
/// with `kind` ("global", "local", "method"...) and `generated`: "field `x'"; empty for one that
/// the dialect does not name.
std::string script_variable_description(std::string_view kind, std::string_view generated);

/// Argument checks of native functions, raising the dialect's "bad argument" error.
std::int32_t script_check_number(lua_State* L, int arg, const char* function);
std::string_view script_check_text(lua_State* L, int arg, const char* function);
void script_check_type(lua_State* L, int arg, int type, const char* function);
[[noreturn]] void script_arg_error(lua_State* L, int arg, const char* function,
                                   std::string_view problem);
/// Raises an error with this message and no position.
[[noreturn]] void script_error(lua_State* L, std::string_view message);

struct RuntimeState {
    /// Counts the calls from the program into the interpreter that have not returned yet.
    int script_call_depth = 0;
};
inline RuntimeState runtime_state;
inline auto& script_call_depth = runtime_state.script_call_depth;

/// Internal native functions that the dialect's debugging does not show as call levels.
bool script_is_hidden_function(lua_CFunction f);
/// Adds one to them: a function that a library of the dialect calls on its own behalf.
void script_hide_function(lua_CFunction f);
/// The tag-method event that a hidden function dispatches, or null.
const char* script_hidden_event(lua_CFunction f);
/// The function that runs when an error is raised under script_pcall().
int script_message_handler(lua_State* L);

/// Everything above as at start-up.
inline void reset_runtime_state() {
    runtime_state = {};
    reset_time_bound_state();
}
