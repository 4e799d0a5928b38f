/*
 * Pins down the script dialect from three sides: the values that chunks return, the errors of the
 * translator, and the errors raised while a chunk runs. Tests on the ScriptTest fixture run chunks
 * in an interpreter, where a result is a comma-joined string, a failed chunk gives <error>, and
 * error texts arrive as messages. Syntax errors are checked on translate_chunk alone, with no
 * interpreter. Most of the knowledge sits in the tables, where each row pairs a chunk with its
 * outcome, so a new rule of the dialect usually needs just a new row.
 */
#include "script/dialect.h"
#include "support/script_support.h"

namespace {

// Results are listed in order with nil spelled out. Arithmetic wraps at 32 bits after each
// operation: with x = 2147483647, x * x leaves 1, times x gives x again, and adding 1 lands on
// -2147483648. Numeric loops add the step to whatever the body left in the variable: i = 1 is
// appended and tripled to 3, the step makes it 4, that is appended and tripled to 12, and 13 is
// past 10, so the text is 14. Each chunk sets its own global variables before reading them, so
// rows can be moved or added without regard to order.
constexpr ChunkCase dialect_cases[] = {
    // Numbers are 32-bit integers.
    {"return 7/2, -7/2, 7/-2", "3,-3,-3"},
    {"return 2147483647 + 1, 65536 * 65536, -2147483648 / -1", "-2147483648,0,-2147483648"},
    {"return 4294967295, -(-2147483648), 101544758838, 101544758838101544758838",
     "-1,-2147483648,-1534456266,-1"},
    {"return '10' + 5, ' 7 ' * 2, 10 .. 20, -'3'", "15,14,1020,-3"},
    {"local x = 2147483647; return x * x * x + 1, -x - 2, (x + 1) / 2, -(x + 1), x * 65536 / 65536",
     "-2147483648,2147483647,-1073741824,-2147483648,-1"},
    {"local a, b, s = -7, 2, '-7'; return a / b, -a / b, a / -b, a / a, s / b, 10 / s, 0 / b",
     "-3,3,3,1,-3,-1,0"},
    // Tag methods' results take part in the arithmetic around them as they are.
    {"local t = settag({}, newtag()); settagmethod(tag(t), 'add', function(a, b) return %t end); "
     "settagmethod(tag(t), 'mul', function(a, b) return 10 end); "
     "settagmethod(tag(t), 'div', function(a, b) return 'd' .. b end); "
     "return (t + 1) + (t + 2) == t, t * 2 + 1, -(t * 3), t / 0, t / (t * 0) .. '!'",
     "1,11,-10,d0,d10!"},
    // A constant subtracted is its negative added, as the older interpreter's code has it.
    {"local t = settag({}, newtag()); "
     "settagmethod(tag(t), 'add', function(a, b, e) return e .. b end); "
     "settagmethod(tag(t), 'sub', function(a, b, e) return e .. b end); "
     "return t - 5, t - (7), t - -2, t - 33554432, t - -33554431",
     "add-5,add-7,add2,sub33554432,add33554431"},
    {"s = 0; for i = '1', 3 do s = s + i end; return s", "6"},
    // Only nil is false, and truth is 1 or nil.
    {"return 1 == 1, 1 == 2, 1 < 2, 'a' > 'b', not nil, not 0", "1,nil,1,nil,1,nil"},
    {"if 0 then return 'zero is true' end", "zero is true"},
    {"return 0 and 5, nil or 6, 1 or nil and nil", "5,6,nil"},
    {"return 2 .. 3 + 1, -2 .. 1, 1 .. 2 == '12'", "24,-21,1"},
    // Names of the dialect that the target reserves.
    {"true = 5; false = 6; goto = 7; return true + false + goto", "18"},
    {"local true = 1; local _ENV = 2; local __xAdd = 3; return true + _ENV + __xAdd", "6"},
    {"t = {true = 1}; t.goto = 2; return t.true + t['goto']", "3"},
    {"t = {}; function t:true(x) return x + 1 end; return t:true(4)", "5"},
    // Upvalues are copied when the closure is made.
    {"local x = 1; local f = function() return %x end; x = 2; return f()", "1"},
    {"y = 3; f = function() return %y end; y = 4; return f()", "3"},
    {"function mk(n) return function(d) return %n + d end end; return mk(10)(5)", "15"},
    // Loops, varargs and constructors.
    {"t = {a = 1}; for k, v in t do r = k .. v end; return r", "a1"},
    {"function f(...) return arg.n, arg[2] end; return f(5, 6, 7)", "3,6"},
    {"function f(a, ...) return a, arg.n end; return f()", "nil,0"},
    {"t = {1, 2; x = 3}; u = {y = 1; 4, 5}; return t[2], t.x, u[2], u.y", "2,3,5,1"},
    {"function f() return 1, 2 end; t = {f()}; return getn(t), f()", "1,1,2"},
    {"t = {;}; u = {1, ; x = 2}; v = {; y = 3}; return getn(t), u[1], u.x, v.y", "0,1,2,3"},
    {"x = 5; n = 0; repeat local x = 1; n = n + 1 until x == 5 or n > 3; return n", "1"},
    {"i = 0; while 1 do i = i + 1; if i == 3 then break end end; return i", "3"},
    // Parentheses keep every value of a call.
    {"function f() return 1, 2 end; local a, b = (f()); return a, b, ((f()))", "1,2,1,2"},
    {"function f() return 1, 2 end; return (f()) + 10, (f()) .. 'x', getn({(f())})", "11,1x,1"},
    // The numeric loop tests its own variable, which the body may change.
    {"s = ''; for i = 1, 10 do s = s .. i; i = i * 3 end; return s", "14"},
    {"s = ''; for i = 3, 1, -1 do s = s .. i end; d = -2; for i = 5, 1, d do s = s .. i end; "
     "return s",
     "321531"},
    {"n = 0; for i = 1, 5, 0 do n = n + 1 end; z = 0; for i = 2, 3, z do n = n + 1 end; return n",
     "0"},
    // A zero step counts down: the loop runs, its variable unchanged, until it breaks.
    {"n = 0; for i = 3, 1, 0 do n = n + 1; if n == 4 then break end end; z = 0; "
     "for i = 2, 2, z do n = n + i * 10; break end; return n",
     "24"},
    {"n = 0; for i = 2147483645, 2147483646 do n = n + 1 end; return n", "2"},
    {"for i = 1, 5 do if i == 3 then return i end end", "3"},
    {"s = ''; for i = 1, 5 do if i == 3 then break end s = s .. i end; return s", "12"},
    {"for i = '2', '3', '1' do r = i end; return r", "3"},
    // Numbers read from text as a 64-bit strtol would, kept to 32 bits.
    {"return tonumber('101544758838'), tonumber('-2147483649'), tonumber('-99999999999999999999')",
     "-1534456266,2147483647,0"},
    {"return tonumber('1.5'), tonumber('1e3'), tonumber(' +7 '), tonumber('- 7'), '10' + 1",
     "nil,nil,7,nil,11"},
    // The older library's names.
    {"t = {}; rawsettable(t, 'a', 5); return rawgettable(t, 'a')", "5"},
    // Lexical details.
    // A line break right after "[[" belongs to the text.
    {"return [[a[[b]]c]], [[\n x]], '\\q\\65\\n'", "a[[b]]c,\n x,qA\n"},
    {"x = 1 --[[ a line comment only\nreturn x", "1"},
    {"return strlen('\351\377'), strbyte('\377')", "2,255"},
    {"return 3;", "3"},
};

} // namespace

TEST_F(ScriptTest, DialectCases) {
    // A mismatch does not stop the loop, and the chunk is printed with it, so one run lists every
    // row that fails.
    for (const auto& c : dialect_cases) EXPECT_EQ(run(c.chunk), c.results) << c.chunk;
    // A chunk can return the right value and still cause a message; this catches that for the
    // whole table.
    EXPECT_TRUE(take_messages().empty());
}

TEST_F(ScriptTest, SourceLinesKeepTheirNumbers) {
    EXPECT_EQ(run("x = [[\none\ntwo]]\n\ny = 'a\\\nb'\nerror('line ' .. 7)"), "<error>");
    const auto lines = take_messages();
    ASSERT_GE(lines.size(), 3u);
    // The 7 here is part of the chunk's own message and says nothing about line counting; the
    // traceback entry below is what proves the number.
    EXPECT_EQ(lines[0], "\377vLUA: error: line 7");
    // A chunk run from text is named by its first line, shortened with dots.
    EXPECT_NE(lines[3].find("main of string \"x = [[...\" at line 7"), std::string::npos)
        << lines[3];
}

TEST(Dialect, SyntaxErrorsNameTheLine) {
    // Each message is a fragment that must occur in the error. A fragment ending in a semicolon
    // fixes where the first part stops: an open bracket in a call names the line it was opened on,
    // while one in a plain expression does not. Number escapes are decimal, so \300 is above 255
    // and too large for a character, and the token shown holds just the text read before it, with
    // a real tab. A break inside a function does not see a loop around that function, and a return
    // must be the last statement of its block.
    constexpr ChunkFailure bad[] = {
        {"local x = 1; function f() return x end", "cannot access a variable in outer scope"},
        {"return %x", "cannot access upvalue in main"},
        {"function f() local y; return function() return %y + function() return %y end() end end",
         "upvalue must be global or local to immediately outer scope"},
        {"x = 'abc", "unfinished string"},
        {"x = [[abc", "unfinished long string"},
        {"return 1 // 2", "<expression> expected"},
        {"goto x", "`=' expected;\n  last token read: `x'"},
        {"return #t", "<expression> expected"},
        {"return 1..2", "ambiguous syntax"},
        {"x = 1.5", "malformed number;\n  last token read: `1.5'"},
        {"x = 2e3", "malformed number;\n  last token read: `2e3'"},
        {"x = 1; ) = 2", "<statement> expected"},
        {"f(1\n; 2)", "`)' expected (to close `(' at line 1)"},
        {"x = (1\n; 2)", "`)' expected;"},
        {"function f() local a = 1 return function() return function() return %a end end end",
         "outer scope;\n  last token read: `a'"},
        // A string shows what was read of it, escapes read; a control character its code.
        {"x = 'a\\tb\\300'", "escape sequence too large;\n  last token read: `'a\tb'"},
        {"x = \1", "invalid control char;\n  last token read: `0x01'"},
        {"x = $y", "unexpected `$' (pragmas are no longer supported);\n  last token read: `$'"},
        {"for x do end", "`=' or `,' expected;\n  last token read: `do'"},
        {"local 1", "<name> expected;"},
        {"f() = 1", "<statement> expected;\n  last token read: `='"},
        {"function f() %print end", "syntax error;\n  last token read: `end'"},
        {"local a; return %a", "upvalue must be global or local to immediately outer scope"},
        {"if x then\n\nreturn 1 return 2 end", "`end' expected (to close `if' at line 1)"},
        {"while 1 do f = function() break end end", "no loop to break"},
    };
    for (const auto& b : bad) {
        // The second argument is the chunk's name, which the error text repeats after the line
        // number.
        const auto result = translate_chunk(b.chunk, "test");
        EXPECT_NE(result.error.find(b.message), std::string::npos)
            << b.chunk << " -> " << result.error;
        // On an error no code may come back, or a caller could run half of a chunk.
        EXPECT_TRUE(result.code.empty());
    }
    EXPECT_NE(translate_chunk("x = 1\n\ny = = 2", "test").error.find("at line 3 in test"),
              std::string::npos);
}

TEST_F(ScriptTest, ArithmeticFaultsAreScriptErrors) {
    // These faults must end the chunk and not the program: in C++ an integer division by zero is
    // undefined and commonly kills the process. The power operator fails even for two plain
    // numbers, since the dialect has no built-in meaning for it.
    for (const char* chunk : {"return 1/0", "return imod(5, 0)", "return 2^3", "return {} + 1",
                              "return nil .. 'x'", "return 1 < 'x'"}) {
        EXPECT_EQ(run(chunk), "<error>") << chunk;
        // Looking after every chunk ties the message to that chunk instead of to an earlier one.
        EXPECT_FALSE(take_messages().empty());
    }
    // The first pair is the one remainder that overflows: the quotient 2147483648 does not fit 32
    // bits, so C++ leaves the operation undefined and the expected 0 needs care. The other two
    // show that the result takes the sign of the dividend.
    EXPECT_EQ(run("return imod(-2147483648, -1), imod(7, -3), imod(-7, 3)"), "0,1,-1");
}

TEST_F(ScriptTest, RunTimeErrorsUseTheDialectsTexts) {
    // The loop in the first row steps by 7 from 2147483000 to 2147483644; the next value,
    // 2147483651, no longer fits, and wrapping round would keep the loop going, so it is an error.
    // The row after it meets the lower end in the same way: -2147483647 less 2 is out of range.
    // Faults in operations name the global, local or field involved where there is one, but a
    // value reached through an upvalue or a number index is described by its type alone. A long
    // name is cut to its first 40 characters.
    constexpr ChunkFailure bad[] = {
        {"for i = 2147483000, 2147483647, 7 do end", "`for' loop runs past the range of numbers"},
        {"for i = -2147483645, -2147483648, -2 do end",
         "`for' loop runs past the range of numbers"},
        {"for i = 1, nil do end", "`for' limit must be a number"},
        {"for i = 1, 2, {} do end", "`for' step must be a number"},
        // The step is checked first; a variable that the body made no number stops the loop.
        {"for i = nil, {}, 'x' do end", "`for' step must be a number"},
        {"s = 1; for i = 1, 3, s do i = {} end", "`for' index must be a number"},
        {"for i = 1, 3 do i = nil end", "`for' index must be a number"},
        {"return format('%0$s', 1)", "invalid option in `format'"},
        // A loop whose body changes its key goes on from that key, and from a key that is gone
        // it cannot.
        {"t = {a = 1, b = 2}; for k, v in t do k = 'none' end", "invalid key for `next'"},
        {"return {} ^ 2", "undefined operation"},
        {"return getinfo('abc')", "bad argument #1 to `getinfo' (function or level expected)"},
        {"setlinehook(1)", "bad argument #1 to `setlinehook' (function expected)"},
        {"settagmethod(tag({}), 'gettable', print)",
         "cannot change `gettable' tag method for type `table' with default tag"},
        {"return nextvar({})", "function `nextvar' is deprecated"},
        {"return rawgetglobal('x')", "function `rawgetglobal' is deprecated"},
        {"return rawsetglobal('x', 1)", "function `rawsetglobal' is deprecated"},
        {"return 1 + c", "attempt to perform arithmetic on global `c' (a nil value)"},
        {"local v; return 2 * v", "attempt to perform arithmetic on local `v' (a nil value)"},
        {"t = {}; return t.count - 1",
         "attempt to perform arithmetic on field `count' (a nil value)"},
        // Upvalues have no names there, and names keep 40 characters.
        {"u = {}; f = function() return -%u end; return f()",
         "attempt to perform arithmetic on a table value"},
        {"return 1 + a23456789012345678901234567890123456789012345",
         "attempt to perform arithmetic on global `a234567890123456789012345678901234567890' (a "
         "nil value)"},
        {"t = {}; return t[1] / 2", "attempt to perform arithmetic on a nil value"},
        {"t = {}; return t:m()", "attempt to call field `m' (a nil value)"},
        {"t = {m = settag({}, newtag())}; return t:m()",
         "attempt to call field `m' (a table value)"},
        {"local u = settag({}, newtag()); f = function() return %u() end; return f()",
         "attempt to call a table value"},
        {"t = {}; return t[1]()", "attempt to call a nil value"},
        {"return 2 ^ 3", "undefined operation"},
        {"return 1 > nil", "attempt to compare number with nil"},
        {"return 'a' >= 1", "attempt to compare string with number"},
        {"return {} <= {}", "attempt to compare table with table"},
        {"local x; return 'a' .. x", "attempt to concat local `x' (a nil value)"},
        {"return settag({}, 9999)", "tag 9999 was not created by `newtag'"},
        {"settagmethod(newtag(), 'gt', print)", "event `gt' is deprecated"},
    };
    // The whole text has to match here, not just a part as with the syntax errors, so any change
    // of wording shows up.
    for (const auto& b : bad) EXPECT_EQ(error_of(b.chunk), b.message) << b.chunk;
}
