/*
 * Runs Lua chunks for tests and catches the messages they show. Both fixtures point the
 * show_message upcall at one shared vector, which they empty at the start, and put an idle upcall
 * back at the end. One builds a bare state with two function tables registered; the other lets
 * init_lua() start from a script written to the test's own folder.
 */
#include "support/script_support.h"

#include "common/paths.h"
#include "common/upcalls.h"
#include "script/interpreter.h"
#include "script/sinks.h"

namespace {

std::vector<std::string> shown;

} // namespace

std::vector<std::string>& shown_messages() {
    return shown;
}

void ScriptFolderTest::SetUp() {
    shown.clear();
    upcalls.show_message = [](std::string_view text) { shown.emplace_back(text); };
}

void ScriptFolderTest::TearDown() {
    // Without the flag there is no state to close, as when a test skipped start().
    if (lua_initialised) script_close_state(lua_state);
    lua_state = nullptr;
    lua_initialised = lua_opened = false;
    upcalls.show_message = [](std::string_view) {};
    shown.clear();
}

void ScriptFolderTest::start(std::string_view c_init) {
    put_file(join_path(script_dir, "c-init.lua"), c_init);
    init_lua();
    shown.clear();
}

void ScriptTest::SetUp() {
    shown.clear();
    upcalls.show_message = [](std::string_view text) { shown.emplace_back(text); };
    L = script_new_state();
    register_functions(L, script_sink_functions.data(),
                       script_sink_functions.data() + script_sink_functions.size());
    register_functions(L, bit_functions.data(), bit_functions.data() + bit_functions.size());
}

void ScriptTest::TearDown() {
    script_close_state(L);
    upcalls.show_message = [](std::string_view) {};
}

std::string ScriptTest::run(std::string_view chunk) {
    // Both ways out return the stack to this height.
    const int top = lua_gettop(L);
    if (script_dostring(L, chunk, chunk) != script_ok) {
        lua_settop(L, top);
        return "<error>";
    }
    std::string out;
    // The chunk's results lie above top. Each pass pops its own string, so the bound holds still:
    // "return 1, nil" gives "1,nil".
    for (int i = top + 1; i <= lua_gettop(L); ++i) {
        script_get_global(L, "tostring");
        lua_pushvalue(L, i);
        lua_call(L, 1, 1);
        out += (i > top + 1 ? "," : "") + std::string(lua_tostring(L, -1));
        lua_pop(L, 1);
    }
    lua_settop(L, top);
    return out;
}

std::string ScriptTest::error_of(std::string_view chunk) {
    if (run(chunk) != "<error>") return "<no error>";
    constexpr std::string_view report = "\377vLUA: error: ";
    // Only the oldest waiting line counts, so an earlier message gives "<no report>".
    const auto lines = take_messages();
    if (lines.empty() || !lines[0].starts_with(report)) return "<no report>";
    return lines[0].substr(report.size());
}

std::vector<std::string> ScriptTest::take_messages() {
    return std::exchange(shown, {});
}
