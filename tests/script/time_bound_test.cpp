// A call into the scripts that never ends is stopped as a script error once its bound has passed,
// whichever way the program made it, and the program and its interpreter go on.
#include "script/time_bound.h"

#include "common/paths.h"
#include "common/upcalls.h"
#include "script/interpreter.h"
#include "script/runtime.h"
#include "script/script_calls.h"
#include "state/items.h"
#include "support/script_support.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;

std::vector<std::string>& shown = shown_messages();

constexpr auto short_bound = 50ms;
constexpr std::string_view stopped = "script ran longer than 50 milliseconds";

class TimeBound : public ScriptFolderTest {
protected:
    void SetUp() override {
        ScriptFolderTest::SetUp();
        script_time_bound = short_bound;
    }
    /// Whether a message line told of the bound since the last call.
    static bool told_of_the_bound() {
        bool told = false;
        for (const auto& line : shown)
            if (line.find(stopped) != std::string::npos) told = true;
        shown.clear();
        return told;
    }
};

/// Runs `call`, and says how long it took.
std::chrono::milliseconds time_of(const std::function<void()>& call) {
    const auto start = std::chrono::steady_clock::now();
    call();
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                                 start);
}

struct EndlessCall {
    const char* what;
    std::function<void()> call;
    bool told = true; ///< whether the player reads of the bound
};

} // namespace

TEST_F(TimeBound, EveryWayIntoTheScriptsIsStoppedAndTheProgramGoesOn) {
    start();
    exec_lua("function spin() while 1 do end end "
             "settagmethod(tag(nil), 'getglobal', function(name) "
             "  if name == 'looked_up' then while 1 do end end end)");
    put_file(join_path(script_dir, "spin.lua"), "while 1 do end");
    const EndlessCall calls[] = {
        {"exec_lua", [] { EXPECT_EQ(exec_lua("while 1 do end return 5"), 0); }},
        {"string_exec_lua", [] { EXPECT_EQ(string_exec_lua("while 1 do end return 'x'"), ""); }},
        {"call_lua", [] { EXPECT_FALSE(call_lua("spin", "", "d")); }},
        {"a global's tag method", [] { EXPECT_FALSE(call_lua("looked_up", "", "")); }},
        {"vell_dofile", [] { EXPECT_EQ(vell_dofile("spin.lua"), 1); }},
        {"the item tester",
         [] {
             lua_set_item_tester(0, "spin");
             EXPECT_FALSE(lua_item_tester(object_type{}));
         }},
        // A script that catches the error and goes on is stopped again at once.
        {"a script that catches the error",
         [] { exec_lua("while 1 do call(function() while 1 do end end, {}, 'x') end"); }},
        {"a script that starts another call from inside",
         [] { exec_lua("while 1 do dostring('while 1 do end') end"); }},
        // The report of an error has time of its own; the error then is the report's.
        {"an error handler that never ends",
         [] {
             exec_lua("_ERRORMESSAGE = function(m) while 1 do end end");
             exec_lua("return = 1");
             exec_lua("error('again')");
             exec_lua("_ERRORMESSAGE = _ALERT_ERROR");
         },
         false},
    };
    exec_lua("_ALERT_ERROR = _ERRORMESSAGE");
    for (const auto& c : calls) {
        SCOPED_TRACE(c.what);
        EXPECT_LT(time_of(c.call), 2s);
        EXPECT_EQ(told_of_the_bound(), c.told);
        // The interpreter goes on with its globals and a stack as it was.
        EXPECT_EQ(exec_lua("return 1 + 1"), 2);
        EXPECT_EQ(lua_gettop(lua_state), 0);
        EXPECT_TRUE(shown.empty());
    }
}

TEST_F(TimeBound, EachCallHasABoundOfItsOwn) {
    start();
    exec_lua("function step(n) local i = 0 while i < n do i = i + 1 end return i end");
    // Short calls that take several bounds together all answer.
    int calls = 0, total = 0;
    const auto start = std::chrono::steady_clock::now();
    while (std::chrono::steady_clock::now() - start < 4 * short_bound) {
        total += exec_lua("return step(100000)");
        ++calls;
    }
    EXPECT_EQ(total, calls * 100000);
    EXPECT_TRUE(shown.empty());
    EXPECT_FALSE(script_time_is_up());
}

TEST_F(TimeBound, AnEndlessStartUpFileIsSkippedAndTheRestRuns) {
    put_file(join_path(script_dir, "guide.lua"), "guide_started = 1 while 1 do end");
    put_file(join_path(script_dir, "activations.lua"), "activations_ran = 1");
    start();
    EXPECT_EQ(exec_lua("return guide_started"), 1);
    EXPECT_EQ(exec_lua("return activations_ran"), 1);
    // A rebuild runs the start-up files again, and comes back as soon.
    exec_lua("activations_ran = nil");
    EXPECT_LT(time_of([] { reinit_lua(); }), 2s);
    EXPECT_EQ(exec_lua("return activations_ran"), 1);
}

TEST_F(TimeBound, DebuggingHooksGoOnAfterAStop) {
    start();
    exec_lua("function f()\n local a = 1\n local b = 2\n end");
    exec_lua("lines = 0 setlinehook(function() lines = lines + 1 end)");
    exec_lua("while 1 do end");
    EXPECT_TRUE(told_of_the_bound());
    exec_lua("lines = 0 f()");
    exec_lua("setlinehook(nil)");
    EXPECT_GE(exec_lua("return lines"), 2);
}
