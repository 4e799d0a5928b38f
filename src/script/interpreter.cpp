/*
 * Takes the interpreter through two stages: init_lua() makes the state, registers its functions
 * and runs the start-up files, then open_lua() sets the server's globals, runs the completion file
 * and fills the school and spell tables. reinit_lua() empties those tables and goes through both
 * stages again. The shared call depth decides whether a rebuild runs at once or stays pending
 * until the outermost ScriptEntry ends.
 */
#include "script/interpreter.h"

#include "common/report.h"
#include "script/interpreter.h"
#include "script/packages.h"
#include "script/runtime.h"
#include "script/script_calls.h"
#include "script/sinks.h"
#include "state/account.h"
#include "state/spell_tables.h"

#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int player_script_index = 1;
constexpr int temp_flag_count = 8;

struct ServerKind {
    const char* global;
    // A pointer, so that each open_lua() reads the flag as it stands then.
    const bool* flag;
};
const ServerKind server_kinds[] = {
    {"RPG_SERVER", &server_kind_rpg},   {"ARCADE_SERVER", &server_kind_arcade},
    {"FUN_SERVER", &server_kind_fun},   {"PARTY_SERVER", &server_kind_party},
    {"TEST_SERVER", &server_kind_test},
};

/// Runs a text as exec_lua() does, dropping what it gives.
void run_text(const std::string& text) {
    exec_lua(text);
}

// Restoring the top drops whatever the file returned; a failed run is ignored and the caller goes
// on.
void run_file(const char* name) {
    const int top = lua_gettop(lua_state);
    script_dofile(lua_state, name);
    lua_settop(lua_state, top);
}

/// Asks the scripts for a count with "return <global>": none when the run fails or gives nothing.
std::int32_t script_count(const char* global) {
    const int top = lua_gettop(lua_state);
    const std::string text = std::string("return ") + global;
    std::int32_t n = 0;
    // Results lie above the old top, so the first one is at top + 1.
    if (script_dostring(lua_state, text, text) == script_ok && lua_gettop(lua_state) > top)
        n = script_to_number(lua_state, top + 1).value_or(0);
    lua_settop(lua_state, top);
    return n;
}

void finish_entries(const char* count_global, bool (*allocate)(std::int32_t),
                    const std::int16_t& count, const char* finisher) {
    allocate(script_count(count_global));
    // The bound is the live count, not the script's number: with a count of 3, the finisher runs
    // for 0, 1 and 2.
    for (int i = 0; i < count; ++i) run_text(std::string(finisher) + "(" + std::to_string(i) + ")");
}

struct RebuildFollowersState {
    /// What waits for a rebuild that a running script put off.
    std::vector<void (*)()> rebuild_followers;
};
RebuildFollowersState rebuild_followers_state;
auto& rebuild_followers = rebuild_followers_state.rebuild_followers;

void close_interpreter() {
    if (!lua_initialised) return;
    script_close_state(lua_state);
    lua_state = nullptr;
    lua_initialised = false;
}

} // namespace

ScriptEntry::ScriptEntry() {
    ++script_call_depth;
}

ScriptEntry::~ScriptEntry() {
    // The depth drops before the call, else reinit_lua() would postpone itself again.
    if (--script_call_depth == 0 && lua_rebuild_pending) reinit_lua();
}

void reset_interpreter_state() {
    close_interpreter();
    // Assigned in place, so the global references to its members stay valid.
    interpreter_state = {};
    rebuild_followers_state = {};
}

void init_lua() {
    lua_state = script_new_state();
    if (!lua_state) core("Out of Memory!");
    // Holds back a rebuild that a start-up script asks for until this function ends.
    ScriptEntry entry;
    register_functions(lua_state, script_sink_functions.data(),
                       script_sink_functions.data() + script_sink_functions.size());
    register_functions(lua_state, bit_functions.data(),
                       bit_functions.data() + bit_functions.size());
    open_util_bindings(lua_state);
    open_player_bindings(lua_state);
    open_spells_bindings(lua_state);
    // Set before any script runs, so that ensure_lua_initialised() called from one does not build
    // a second state.
    lua_initialised = true;
    run_text("Ind = " + std::to_string(player_script_index) + "; player = Players_real[2]");
    for (const char* name : startup_scripts) run_file(name);
}

void open_lua() {
    if (!lua_initialised) init_lua();
    ScriptEntry entry;
    for (const auto& kind : server_kinds)
        run_text(std::string(kind.global) + " = " + (*kind.flag ? "1" : "0"));
    // Each global holds the bit's own value, not 1: TEMP3 is 8 or 0.
    for (int n = 0; n < temp_flag_count; ++n)
        run_text("TEMP" + std::to_string(n) + " = " + std::to_string(server_temp_flags & (1 << n)));
    run_file(completion_script);
    finish_entries("__schools_num", alloc_schools, school_count, "finish_school");
    finish_entries("__tmp_spells_num", alloc_spells, spell_count, "finish_spell");
    lua_opened = true;
}

void ensure_lua_initialised() {
    if (!lua_initialised) init_lua();
}

void ensure_lua_opened() {
    if (!lua_opened) open_lua();
}

void reinit_lua() {
    if (script_call_depth > 0) {
        lua_rebuild_pending = true;
        return;
    }
    // Cleared first, or the ScriptEntry in init_lua() would start another rebuild as it ends.
    lua_rebuild_pending = false;
    school_table.clear();
    school_count = 0;
    spell_table.clear();
    spell_count = 0;
    close_interpreter();
    init_lua();
    lua_opened = false;
    open_lua();
    // The list is emptied before the actions run, so one that queues another does not change the
    // list being walked.
    for (auto followers = std::exchange(rebuild_followers, {}); auto action : followers) action();
}

void after_lua_rebuild(void (*action)()) {
    if (lua_rebuild_pending) rebuild_followers.push_back(action);
    else action();
}

void restart_lua() {
    if (script_call_depth > 0) {
        lua_rebuild_pending = true;
        return;
    }
    close_interpreter();
    init_lua();
}
