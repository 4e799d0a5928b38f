// How long a call from the program into the scripts may run. A watch thread counts the time of the
// call that is running, less the time that its script spends in program functions (which may wait
// for the player); once the call has passed its bound, the script is stopped with a script error
// that says so, and the program goes on.
#pragma once

#include <lua.hpp>

#include <chrono>
#include <string>
#include <unordered_map>

struct TimeBoundState {
    /// The bound of each call; the tests shorten it.
    std::chrono::milliseconds script_time_bound{5000};
    /// The reports of errors with a bound of their own that have not ended.
    int reports_running = 0;
    /// The dialect's debugging hook, the same function for every state that has one.
    lua_Hook debug_hook = nullptr;
    /// The debugging events that each interpreter thread's script asked for; none for a thread
    /// that is not named.
    std::unordered_map<const lua_State*, int> debug_masks{};
};
inline TimeBoundState time_bound_state;
inline auto& script_time_bound = time_bound_state.script_time_bound;

/// Everything above as at start-up.
inline void reset_time_bound_state() {
    time_bound_state = {};
}

/// The error of a script that ran past its bound.
std::string script_time_up_message();

/// Whether the call that runs has passed its bound: long native work, such as a pattern search,
/// asks now and then and gives up with script_time_up_message().
bool script_time_is_up();

/// Which calls have a bound of their own.
enum class ScriptBound {
    /// Only when no bounded call runs: the outermost call, or one from a program function that a
    /// script called. Inside a bounded call it shares that call's bound.
    shared,
    /// The report of an error, which may have to tell of the bound itself; unless it is made while
    /// another report runs, which an error of the report itself would lead to again and again.
    report,
    /// Always.
    own,
};

/// A call into the interpreter thread `L`. A null `L` is a call that only long native work asks
/// about (the closing of a state).
class ScriptTimeBound {
public:
    explicit ScriptTimeBound(lua_State* L, ScriptBound kind = ScriptBound::shared);
    ~ScriptTimeBound();
    ScriptTimeBound(const ScriptTimeBound&) = delete;
    ScriptTimeBound& operator=(const ScriptTimeBound&) = delete;

private:
    bool active_ = false;
    bool report_ = false;
    long long saved_deadline_ = 0;
    bool saved_time_up_ = false;
    lua_State* saved_thread_ = nullptr;
};

/// A program function that a script called: its time is not the script's.
class ScriptTimePause {
public:
    ScriptTimePause();
    ~ScriptTimePause();
    ScriptTimePause(const ScriptTimePause&) = delete;
    ScriptTimePause& operator=(const ScriptTimePause&) = delete;

private:
    long long remaining_ = -1;
};

/// Sets the dialect's debugging hook of a state (null and 0 for none). The stop of a call that has
/// passed its bound shares the interpreter's one hook with it.
void script_set_debug_hook(lua_State* L, lua_Hook hook, int mask);
/// The events that the dialect's debugging hook of a state takes: 0 when it has none.
int script_debug_hook_mask(lua_State* L);

/// Runs `function` (with its arguments above it, as lua_pcall takes them) on an interpreter thread
/// of its own, with no debugging hooks: for a script's error handler after a stop, during which
/// the interpreter runs no hooks on its own thread, so that the bound can still end the handler
/// there. Errors are dropped; nothing runs once the bound has passed.
void script_run_unhooked(lua_State* L, int nargs);
