/*
 * Checks what the player reads when a script prints or fails. Each test passes a chunk to run(),
 * which answers "<error>" if the chunk failed, and then compares the lines from take_messages().
 * Taking the lines also empties the list, so each check sees only what came after the one before.
 * The last test replaces the global functions that errors and alerts pass through.
 */
#include "support/script_support.h"

TEST_F(ScriptTest, AlertPrintsEachLineWithThePrefix) {
    EXPECT_EQ(run("_ALERT('one\\ntwo')"), "");
    EXPECT_EQ(take_messages(), (std::vector<std::string>{"\377vLUA: one", "\377vLUA: two"}));
    // A line break at the end opens one more, empty line: 'word\n' gives two lines, the empty
    // string one and the number 12 one, four in all.
    EXPECT_EQ(run("_ALERT('word\\n') _ALERT('') _ALERT(12)"), "");
    EXPECT_EQ(take_messages(), (std::vector<std::string>{
                                   "\377vLUA: word", "\377vLUA: ", "\377vLUA: ", "\377vLUA: 12"}));
    // A long line goes on in further lines, and a colour code stays whole.
    EXPECT_EQ(run("_ALERT(strrep('x', 202) .. '\\255y' .. strrep('z', 10))"), "");
    // Lua's \255 is decimal and is the same byte as \377 here. The line breaks before that byte,
    // after the 202 x's, so the code's two bytes open the second line together.
    const auto lines = take_messages();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "\377vLUA: " + std::string(202, 'x'));
    EXPECT_EQ(lines[1], "\377vLUA: \377y" + std::string(10, 'z'));
}

TEST_F(ScriptTest, TracebackNamesEachLevel) {
    EXPECT_EQ(run("function c() local x = nil + 1 end\n"
                  "t = {}\nfunction t.b() c() end\n"
                  "function a() t.b() end\n"
                  "a()"),
              "<error>");
    EXPECT_EQ(
        take_messages(),
        (std::vector<std::string>{
            "\377vLUA: error: attempt to perform arithmetic on a nil value",
            "\377vLUA: stack traceback:",
            // NOLINTNEXTLINE(bugprone-suspicious-missing-comma): one line, split to fit
            "\377vLUA:    1:  function `c' at line 1 [string \"function c() local x = nil + 1 "
            "end...\"]",
            "\377vLUA:    2:  method `b' at line 3 [string \"function c() local x = nil + 1 "
            "end...\"]",
            "\377vLUA:    3:  function `a' at line 4 [string \"function c() local x = nil + 1 "
            "end...\"]",
            "\377vLUA:    4:  main of string \"function c() local x = nil + 1 end...\" at line 5",
            "\377vLUA: ",
        }));
    EXPECT_EQ(run("x = 1 + {}"), "<error>");
    const auto native = take_messages();
    ASSERT_GE(native.size(), 3u);
    // A chunk of a single line is named in full, without the dots that mark a shortened one.
    EXPECT_EQ(native[2], "\377vLUA:    1:  main of string \"x = 1 + {}\" at line 1");
    EXPECT_EQ(run("local t; t.field = 1"), "<error>");
    EXPECT_EQ(take_messages()[0], "\377vLUA: error: attempt to index local `t' (a nil value)");
    EXPECT_EQ(run("undefined_function()"), "<error>");
    EXPECT_EQ(take_messages()[0],
              "\377vLUA: error: attempt to call global `undefined_function' (a nil value)");
    EXPECT_EQ(run("gsub('a', 'a', function(m) return m + {} end)"), "<error>");
    const auto inside = take_messages();
    // Six lines: the error, the heading, the nameless function, gsub, the main chunk and the empty
    // last line. The nameless function is shown by the place where it was defined.
    ASSERT_EQ(inside.size(), 6u);
    EXPECT_EQ(inside[2].rfind("\377vLUA:    1:  function <1:string ", 0), 0u) << inside[2];
    EXPECT_EQ(inside[3], "\377vLUA:    2:  function `gsub' [C]");
    EXPECT_EQ(run("error('own')"), "<error>");
    // error() is a function like any other and takes level 1, whereas a failed operation such as
    // nil + 1 starts at the script function itself.
    EXPECT_EQ(take_messages()[2], "\377vLUA:    1:  function `error' [C]");
}

TEST_F(ScriptTest, DeepTracebacksKeepTheirEnds) {
    // f runs for n = 28 down to 0, which is 29 levels. With `error' on top and the main chunk
    // below that makes 31, of which levels 12 to 21 are left out.
    EXPECT_EQ(run("function f(n) if n == 0 then error('deep') end; f(n - 1) end\nf(28)"),
              "<error>");
    const auto lines = take_messages();
    // "error:", "stack traceback:", 11 levels, "...", 10 levels and the empty last line.
    ASSERT_EQ(lines.size(), 25u);
    EXPECT_EQ(lines[2], "\377vLUA:    1:  function `error' [C]");
    EXPECT_EQ(lines[12].substr(0, 26), "\377vLUA:   11:  function `f'");
    EXPECT_EQ(lines[13], "\377vLUA:        ...");
    EXPECT_EQ(lines[14].substr(0, 26), "\377vLUA:   22:  function `f'");
    EXPECT_EQ(lines[23].rfind("\377vLUA:   31:  main of string", 0), 0u) << lines[23];
    // Exactly 22 levels are all shown.
    EXPECT_EQ(run("function f(n) if n == 0 then error('deep') end; f(n - 1) end\nf(19)"),
              "<error>");
    // f(19) gives 20 + 2 = 22 levels. With two lines before and one after, that is 25 again,
    // because the dots above took the place of the 22nd level.
    EXPECT_EQ(take_messages().size(), 25u);
}

TEST_F(ScriptTest, ReplacedSinksAreUsed) {
    // The new handler is used at once, even for an error in a chunk started from the one that set
    // it. It receives the bare message, without prefix or traceback.
    EXPECT_EQ(run("log = ''; _ERRORMESSAGE = function(m) log = log .. m end; "
                  "dostring('error(\"a\")'); return log"),
              "a");
    // The usual traceback handler is put back, but without _ALERT it has nowhere to print. The
    // chunk still counts as failed.
    EXPECT_EQ(run("_ALERT = nil; _ERRORMESSAGE = script_error_traceback; error('dropped')"),
              "<error>");
    EXPECT_TRUE(take_messages().empty());
}
