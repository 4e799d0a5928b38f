// The one interpreter of the client: built at start-up, completed after the first login, and
// rebuilt whole when the server has replaced script files.
#pragma once

struct lua_State;

/// The start-up script files, in the order in which they run.
inline constexpr const char* startup_scripts[] = {"xml.lua", "meta.lua", "audio.lua", "guide.lua",
                                                  "activations.lua"};
inline constexpr const char* completion_script = "c-init.lua";

void ensure_lua_initialised();
void ensure_lua_opened();
/// When a script is running, the rebuild waits until the outermost call into the interpreter has
/// returned: closing the interpreter under it would pull the floor from beneath it.
void reinit_lua();
/// Runs `action` on the rebuilt interpreter: at once when the rebuild has just run, else after the
/// rebuild that waits for the running script, so that what it reads comes from the new scripts.
void after_lua_rebuild(void (*action)());
void restart_lua();
void init_lua();
void open_lua();

struct InterpreterState {
    /// Null until init_lua() has run.
    lua_State* lua_state = nullptr;
    bool lua_initialised = false;
    bool lua_opened = false;
    /// Whether a rebuild is waiting for the running script to end.
    bool lua_rebuild_pending = false;
};
inline InterpreterState interpreter_state;
inline auto& lua_state = interpreter_state.lua_state;
inline auto& lua_initialised = interpreter_state.lua_initialised;
inline auto& lua_opened = interpreter_state.lua_opened;
inline auto& lua_rebuild_pending = interpreter_state.lua_rebuild_pending;

/// Marks a call from the program into the interpreter; the last one to end runs a rebuild that
/// was asked for meanwhile.
class ScriptEntry {
public:
    ScriptEntry();
    ~ScriptEntry();
    ScriptEntry(const ScriptEntry&) = delete;
    ScriptEntry& operator=(const ScriptEntry&) = delete;
};

/// Closes the interpreter, and everything above as at start-up.
void reset_interpreter_state();
