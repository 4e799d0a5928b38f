/*
 * Calls into the scripts the way the program does, with chunks, named functions and files, and
 * checks both what comes back and which lines the player would see. Tests call start() first, then
 * go through exec_lua, string_exec_lua, call_lua or vell_dofile. Results come back as return
 * values or through pointers, while error reports gather in `shown`. Several tests end by checking
 * that the interpreter's stack is empty, since a value left behind by one call would pile up under
 * later ones.
 */
#include "script/script_calls.h"

#include "common/paths.h"
#include "common/report.h"
#include "common/upcalls.h"
#include "script/interpreter.h"
#include "script/runtime.h"
#include "script/script_calls.h"
#include "state/item_filter.h"
#include "state/items.h"
#include "state/spell_tables.h"
#include "support/script_support.h"

#include <gtest/gtest.h>

namespace {

// A reference to the support code's own list, not a copy: shown.clear() in a test empties the list
// that later messages are added to.
std::vector<std::string>& shown = shown_messages();

class ScriptCalls : public ScriptFolderTest {
protected:
    // Picks the lines that hold "error: ", so the traceback lines that follow an error are not
    // counted. It leaves `shown` as it is, and an old error is found again until the list is
    // cleared.
    std::vector<std::string> errors() {
        std::vector<std::string> found;
        for (const auto& line : shown)
            if (line.find("error: ") != std::string::npos) found.push_back(line);
        return found;
    }
};

} // namespace

TEST_F(ScriptCalls, ExecLuaReadsTheFirstResult) {
    start();
    EXPECT_EQ(exec_lua("return 5, 7"), 5);
    // A chunk that returns nothing reads as 0.
    EXPECT_EQ(exec_lua("x = 3"), 0);
    EXPECT_EQ(exec_lua("return '12'"), 12);
    EXPECT_EQ(exec_lua("return x"), 3);
    EXPECT_TRUE(errors().empty());
    // A chunk that does not compile reads as 0 too, just like "x = 3" above. The number cannot
    // tell the two apart; the message line can.
    EXPECT_EQ(exec_lua("return = 1"), 0);
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown[0].rfind("\377vLUA: error: ", 0), 0u);
    EXPECT_EQ(lua_gettop(lua_state), 0);
}

TEST_F(ScriptCalls, StringExecLuaTellsNoneFromEmpty) {
    start();
    EXPECT_EQ(string_exec_lua_result("return 12"), "12");
    // nullopt means that the chunk ran but its first result is no text: nil, a table or no result
    // at all. A number counts as text, so 12 came back as "12".
    EXPECT_EQ(string_exec_lua_result("return nil"), std::nullopt);
    EXPECT_EQ(string_exec_lua_result("return {}"), std::nullopt);
    EXPECT_EQ(string_exec_lua_result("x = 1"), std::nullopt);
    EXPECT_EQ(string_exec_lua_result("return 'a', 'b'"), "a");
    // A chunk that fails gives an empty string, not nullopt.
    EXPECT_EQ(string_exec_lua_result("return +"), "");
    // The plain form has no way to say "none", so nil becomes an empty string.
    EXPECT_EQ(string_exec_lua("return nil"), "");
    EXPECT_EQ(lua_gettop(lua_state), 0);
}

TEST_F(ScriptCalls, CallLuaPassesAndStoresTypedValues) {
    start();
    // The second definition of f replaces the first. It stores its argument count in `got`, which
    // is 2 for "x" and 3, and returns "x" .. 3 = "x3" and 3 * 2 = 6.
    exec_lua("function f(s, d) n = getn(arg) return s .. d, d * 2 end\n"
             "function f(...) got = arg.n; return arg[1] .. arg[2], arg[2] * 2 end\n"
             "function nothing() end");
    std::optional<std::string> text;
    std::int32_t number = -1;
    EXPECT_TRUE(call_lua("f", "(s,d)", "sd", {"x", 3}, {&text, &number}));
    EXPECT_EQ(exec_lua("return got"), 2);
    EXPECT_EQ(text, "x3");
    EXPECT_EQ(number, 6);
    // The outputs still hold "x3" and 6 from the call before, so this shows that results the
    // function did not return are overwritten, with nullopt and 0, rather than left alone.
    EXPECT_TRUE(call_lua("nothing", "", "sd", {}, {&text, &number}));
    EXPECT_EQ(text, std::nullopt);
    EXPECT_EQ(number, 0);
    EXPECT_EQ(lua_gettop(lua_state), 0);
}

std::vector<std::string> logged;

TEST_F(ScriptCalls, CallLuaFailuresAreReported) {
    message_hook = [](std::string_view text) { logged.emplace_back(text); };
    start();
    EXPECT_FALSE(call_lua("undefined_function", "", "d"));
    EXPECT_FALSE(errors().empty());
    exec_lua("function g() return 1 end");
    std::int32_t n = 0;
    // Results are stored one by one: 'd' has already written 1 to n when the unknown type 'x'
    // makes the call fail. After a false return the outputs may therefore have changed.
    EXPECT_FALSE(call_lua("g", "", "dx", {}, {&n, &n}));
    EXPECT_EQ(n, 1);
    EXPECT_EQ(lua_gettop(lua_state), 0);
    // A tag method that fails while the program looks the function up is a failed call too.
    exec_lua("settagmethod(tag(nil), 'getglobal', function(name) error('no globals') end)");
    EXPECT_FALSE(call_lua("missing", "", ""));
    lua_set_item_tester(0, "missing");
    EXPECT_FALSE(lua_item_tester(object_type{}));
    // The hook is global and would outlive this test.
    item_tester_hook = nullptr;
    EXPECT_EQ(lua_gettop(lua_state), 0);
    message_hook = nullptr;
    // Only the first two entries are compared, those for the undefined function and the unknown
    // type. Anything logged by the later lookups is cut off.
    logged.resize(2);
    EXPECT_EQ(logged,
              (std::vector<std::string>{
                  "ERROR in lua_call while calling 'undefined_function' from call_lua.\n"
                  "Things should start breaking up from now on!",
                  "ERROR in lua_call while calling 'g' from call_lua:\n  Unkown return type 'x'"}));
}

TEST_F(ScriptCalls, TextFromOutsideStaysText) {
    start();
    // Apart from "plain", each text holds something that could end or change a Lua literal if it
    // were pasted in raw: quotes, a backslash, a line break, a colour code or long brackets.
    for (const std::string raw :
         {"plain", "quote \" and \\ back", "line\nbreak", "\377ycolour", "]] .. x .. [["}) {
        EXPECT_EQ(string_exec_lua("return " + script_quote(raw)), raw) << raw;
    }
    EXPECT_TRUE(errors().empty());
}

TEST_F(ScriptCalls, ScriptFilesOfTheFolder) {
    start();
    put_file(join_path(script_dir, "extra.lua"), "extra = 1");
    put_file(join_path(script_dir, "bad.lua"), "extra = ");
    EXPECT_EQ(vell_dofile("extra.lua"), 0);
    EXPECT_EQ(exec_lua("return extra"), 1);
    // 1 stands for a file that failed, whether it does not compile, as here, or its path leaves
    // the script folder, as below.
    EXPECT_EQ(vell_dofile("bad.lua"), 1);
    EXPECT_EQ(vell_dofile("../outside.lua"), 1);
    // A deep script folder keeps its whole path.
    script_dir = join_path(folders.root(), std::string(150, 'd'));
    put_file(join_path(script_dir, "deep.lua"), "deep = 2");
    EXPECT_EQ(vell_dofile("deep.lua"), 0);
    EXPECT_EQ(exec_lua("return deep"), 2);
    shown.clear();
    put_file(join_path(script_dir, "shown.txt"), "first\tline\nsecond\001\n\377rthird\351\n");
    cat_script("shown.txt");
    // The tab fills up to column 8: "first" has 5 characters, so 3 spaces follow. The bytes \001,
    // \377 and \351 are dropped, and the r after \377 stays as an ordinary letter.
    EXPECT_EQ(shown, (std::vector<std::string>{"first   line", "second", "rthird"}));
    shown.clear();
    cat_script("../shown.txt");
    EXPECT_TRUE(shown.empty());
}

TEST_F(ScriptCalls, ItemTesterCallsTheNamedFunction) {
    start();
    exec_lua("function accept_all(item) return 1 end function refuse(item) error('no') end");
    std::string name = "accept_all";
    lua_set_item_tester(0, name);
    // Changing the caller's string must not change the tester: the hook below still calls
    // accept_all, so it may not refer to `name`.
    name = "changed";
    ASSERT_TRUE(item_tester_hook);
    const object_type item;
    EXPECT_TRUE(item_tester_hook(item));
    lua_set_item_tester(0, "refuse");
    // An error inside the function counts as a refusal.
    EXPECT_FALSE(item_tester_hook(item));
    item_tester_hook = nullptr;
    // With a nonzero first argument the number is stored as the item type to accept and no hook is
    // installed, although a function name is given.
    lua_set_item_tester(5, "accept_all");
    EXPECT_EQ(item_tester_tval, 5);
    EXPECT_EQ(item_tester_hook, nullptr);
}

TEST_F(ScriptCalls, FunctionsThatTheProgramCallsAreNamedAfterTheirGlobals) {
    start();
    exec_lua("function b(x) return x.field end\n"
             "function n() local i = getinfo(1, 'n') return i.name .. ' ' .. i.namewhat end");
    EXPECT_FALSE(call_lua("b", "(d)", "", {std::int32_t{1}}));
    ASSERT_GE(shown.size(), 3u);
    EXPECT_EQ(shown[0], "\377vLUA: error: attempt to index local `x' (a number value)");
    // Entry 0 is the error and entry 1 the traceback heading, so entry 2 is the innermost level.
    // The function is named `b' although no script called it.
    EXPECT_EQ(shown[2].rfind("\377vLUA:    1:  function `b' at line 1", 0), 0u) << shown[2];
    std::optional<std::string> text;
    EXPECT_TRUE(call_lua("n", "", "s", {}, {&text}));
    EXPECT_EQ(text, "n global");
}

TEST_F(ScriptCalls, AFirstLineBeginningWithHashIsSkippedInEveryText) {
    start();
    EXPECT_EQ(exec_lua("#!comment\nreturn 4"), 4);
    // Both texts begin with a # line, the outer chunk and the one given to dostring, and both lose
    // it.
    EXPECT_EQ(string_exec_lua("#\nreturn dostring('# x y\\nreturn 6')"), "6");
    EXPECT_TRUE(errors().empty());
    // The line still counts.
    exec_lua("# line one\nerror('two')");
    ASSERT_GE(shown.size(), 4u);
    EXPECT_EQ(shown[3], "\377vLUA:    2:  main of string \"# line one...\" at line 2");
}
