/*
 * Runs small scripts against the dialect's libraries, tag methods and debugging functions, and
 * compares what they return, joined by commas, with the text expected. A chunk that ends in an
 * error gives "<error>" instead, and its report is collected apart from the result. Taking the
 * reports also empties the collection, so a test takes them after each step whose reports it wants
 * to tell apart. Most of the tests also demand that chunks which succeed leave no report behind.
 */
#include "support/script_support.h"

namespace {

// A call that is not last in a return list gives only its first result, so of three strfind calls
// the first two show just a start position and the last shows everything: 2, 3, then 1,7,key,val.
// A field n overrides the real length: with n = 2 only the first two of 3, 1, 2 are sorted, giving
// 1,3,2. Shifts work on 32 bits and take the count modulo 32, so lshift(1, 33) shifts by one and
// gives 2; rshift fills with zeros, so -1 shifted by 28 is 15, while arshift keeps the sign and
// turns -16 into -4.
constexpr ChunkCase library_cases[] = {
    // Lists and their field n.
    {"t = {}; tinsert(t, 'a'); tinsert(t, 1, 'b'); return t.n, t[1], t[2], tremove(t), t.n",
     "2,b,a,a,1"},
    {"t = {5, 6, 7}; return getn(t), getn({n = 9}), tremove({})", "3,9"},
    {"t = {3, 1, 2}; sort(t); return t[1] .. t[2] .. t[3]", "123"},
    // Numbers alone, and numbers with a text among them, which the dialect's own order compares.
    {"t = {5, -2147483648, 0, 2147483647, -1}; sort(t); return t[1], t[2], t[3], t[4], t[5]",
     "-2147483648,-1,0,5,2147483647"},
    {"t = {3, 1, 'x'}; return call(sort, {t}, 'x', function() end), t[1], t[2], t[3]", "nil,3,1,x"},
    {"t = {3, 1, 2, n = 2}; sort(t); return t[1], t[2], t[3]", "1,3,2"},
    {"t = {'b', 'c', 'a'}; sort(t, function(a, b) return a > b end); return t[1] .. t[2] .. t[3]",
     "cba"},
    {"t = {4, 2, 9, 1, 7}; sort(t, function(a, b) return 1 end); return getn(t)", "5"},
    {"s = ''; foreachi({'x', 'y'}, function(i, v) s = s .. i .. v end); return s", "1x2y"},
    {"return foreach({a = 1}, function(k, v) return k .. v end)", "a1"},
    // Conversions.
    {"return tonumber('12'), tonumber('x'), tonumber('ff', 16), tonumber(' 11 ', 2), "
     "tonumber('1.5')",
     "12,nil,255,3,nil"},
    {"return tostring(nil), tostring(12), type(print), type(nil), type({})",
     "nil,12,function,nil,table"},
    {"return type(dostring('x = 1')), dostring('return 5, 6')", "userdata,5,6"},
    {"return call(function(a, b) return a + b end, {2, 3})", "5"},
    {"return call(function() error('no') end, {}, 'x', nil)", "nil"},
    {"return next({}), rawget({a = 1}, 'a'), rawget(rawset({}, 'k', 2), 'k')", "nil,1,2"},
    {"setglobal('g', 4); return getglobal('g'), rawget(globals(), 'g')", "4,4"},
    {"old = globals({z = 1, globals = globals}); y = z; new = globals(old); return new.y, z",
     "1,nil"},
    // Strings.
    {"return strsub('hello', 2, 3), strsub('hello', -3), strsub('hello', 4, 100), strsub('x', 3)",
     "el,llo,lo,"},
    {"return strupper('aBc\351'), strlower('ABC'), strchar(72, 105), strrep('ab', 3), strlen('')",
     "ABC\351,abc,Hi,ababab,0"},
    {"return strfind('a.b', '.', 1, 1), strfind('hello', 'l+'), strfind('key=val', '(%w+)=(%w+)')",
     "2,3,1,7,key,val"},
    {"return gsub('hello', 'l', '%x'), gsub('abc', 'b', function() end)", "hexxo,ac,1"},
    {"return gsub('a b c', '(%w)', '<%1>', 2), gsub('50%', '%%', ' percent')",
     "<a> <b> c,50 percent,1"},
    {"return strfind('xfx', '%f'), gsub('a1', '%g', '')", "2,a1,0"},
    {"return format('%x %X %o %u', -1, 255, 8, -1)", "ffffffff FF 10 4294967295"},
    {"return format('%5.2f|%-3d|%03d|%c|%s|%q', 3, 7, 5, 65, 12, 'a\"b')",
     " 3.00|7  |005|A|12|\"a\\\"b\""},
    {"return format('%d%%', '12')", "12%"},
    // A conversion may take its value by position; the next one takes the value after it.
    {"return format('%3$s %1$s %s|%2$5d', 'a', 7, 'c', 'd')", "c a 7|    7"},
    // Bit functions.
    {"return lshift(1, 33), rshift(-1, 28), arshift(-16, 2), bnot(0), band(12, 10, 8), bor(1, 2, "
     "4), bxor(3, 5)",
     "2,15,-4,-1,8,7,6"},
};

} // namespace

TEST_F(ScriptTest, LibraryCases) {
    for (const auto& c : library_cases) EXPECT_EQ(run(c.chunk), c.results) << c.chunk;
    // Some rows make a call fail on purpose, but they pass 'x' with a silent or nil handler, so
    // even those must leave no report.
    EXPECT_TRUE(take_messages().empty());
}

TEST_F(ScriptTest, PrintShowsWhatATerminalShowsAndNoControlSequence) {
    testing::internal::CaptureStdout();
    // The doubled backslashes leave the escapes to the script, which reads them as decimal. Byte
    // 155 would open a control sequence on a terminal, so it comes out as a question mark, while
    // byte 233 is an e with an acute accent in Latin-1 and comes out as its two UTF-8 bytes.
    // Values are parted by tabs and a newline ends the line.
    run("print('a\\155[2J', 5, '\\233')");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "a?[2J\t5\t\xc3\xa9\n");
}

TEST_F(ScriptTest, FailuresOfLoadedChunksAreReportedAndReturned) {
    // A chunk that does not compile does not end its caller: dostring returns nil and the kind of
    // failure, and the details go to the report.
    EXPECT_EQ(run("return dostring('x = ')"), "nil,syntax error");
    const auto lines = take_messages();
    // An assertion that stops the test is needed here, because the next check reads the first
    // line.
    ASSERT_FALSE(lines.empty());
    // Finding the text at position 0 means the line starts with it; what follows the semicolon is
    // left open.
    EXPECT_EQ(lines[0].rfind("\377vLUA: error: <expression> expected;", 0), 0u) << lines[0];
    EXPECT_EQ(run("return dofile('missing.lua')"), "nil,file error");
    // A file that cannot be opened is told to the caller alone, unlike a syntax error, which is
    // reported as well.
    EXPECT_TRUE(take_messages().empty());
    EXPECT_EQ(run("return strbyte('abc', 9)"), "<error>");
    EXPECT_EQ(take_messages()[0], "\377vLUA: error: bad argument #2 to `strbyte' (out of range)");
    EXPECT_EQ(run("return strlen()"), "<error>");
    EXPECT_EQ(take_messages()[0],
              "\377vLUA: error: bad argument #1 to `strlen' (string expected, got no value)");
}

TEST_F(ScriptTest, CallPassesErrorsOnOnce) {
    // Without 'x' the error is reported by call and then ends the caller without a second report.
    EXPECT_EQ(run("call(function() error('inner') end, {}); return 1"), "<error>");
    const auto lines = take_messages();
    // Other lines may come with the report, so only those that hold "error: " are counted. A count
    // of 2 would mean that the outer chunk reported the same error again.
    EXPECT_EQ(
        std::count_if(lines.begin(), lines.end(),
                      [](const std::string& l) { return l.find("error: ") != std::string::npos; }),
        1);
    // An error handler of nil silences the call.
    EXPECT_EQ(run("return call(function() error('quiet') end, {}, 'x', nil)"), "nil");
    EXPECT_TRUE(take_messages().empty());
}

TEST_F(ScriptTest, TagMethods) {
    // The concatenation row works from the right: 'c' and 'd' join first, the method gets the
    // table and 'cd' and returns "<tablestring", then 'b' and 'a' go in front. In the settable row
    // the method stores ten times the value, so 5, 4 becomes 10, 4, 30; sort then moves values
    // without calling it, giving 4, 10, 30 with the sum 44. In the gettable row the loop counts 5
    // keys: the two first items, x, the 9 that tinsert added and the field n that it keeps.
    constexpr ChunkCase cases[] = {
        {"t = {}; g = newtag(); settag(t, g); settagmethod(g, 'index', function(t, k) return k .. "
         "'!' end);"
         "t.x = 1; return t.foo, t.x, tag(t) == g, rawget(t, 'foo')",
         "foo!,1,1,nil"},
        {"g = newtag(); t = settag({}, g); settagmethod(g, 'add', function(a, b) return 42 end);"
         "settagmethod(g, 'concat', function(a, b) return 'cat' end);"
         "settagmethod(g, 'function', function(self, x) return x * 2 end);"
         "settagmethod(g, 'lt', function(a, b) return 1 end);"
         "settagmethod(g, 'unm', function(a) return 'neg' end);"
         "return t + 1, 1 + t, t .. 'x', t(21), t < t, -t",
         "42,42,cat,42,1,neg"},
        // A method in a chain of concatenations that makes the stack grow leaves the chain
        // whole, and each pair goes to it from the right.
        {"function deep(n) if n > 0 then return deep(n - 1) + 1 end return 0 end;"
         "g = newtag(); t = settag({}, g);"
         "settagmethod(g, 'concat', function(a, b) deep(3000) return '<' .. type(a) .. type(b) "
         "end);"
         "return 'a' .. 'b' .. t .. 'c' .. 'd'",
         "ab<tablestring"},
        {"g = newtag(); t = settag({}, g); log = '';"
         "settagmethod(g, 'settable', function(t, k, v) log = log .. k .. v end); t.a = 1; return "
         "log, rawget(t, 'a')",
         "a1,nil"},
        {"settagmethod(tag(nil), 'getglobal', function(name, v) return name end); return "
         "undefined_name",
         "undefined_name"},
        {"log = ''; settagmethod(tag(nil), 'setglobal', function(n, old, new) log = n .. new end);"
         "fresh = 5; settagmethod(tag(nil), 'setglobal', nil); return log, rawget(globals(), "
         "'fresh')",
         "fresh5,nil"},
        {"settagmethod(tag(nil), 'gettable', function(t, k) return k end);"
         "settagmethod(tag(1), 'function', function(f, x) return f + x end); local n; return "
         "n.abc, (5)(2)",
         "abc,7"},
        {"settagmethod(tag(1), 'pow', function(a, b) local r = 1; for i = 1, b do r = r * a end; "
         "return r end);"
         "return 2^10, gettagmethod(tag(1), 'pow') ~= nil",
         "1024,1"},
        // A tagged table's own keys reach its gettable method; the raw functions see them.
        {"t = settag({1, 2, x = 3}, newtag()); "
         "settagmethod(tag(t), 'gettable', function(t, k) return 'g' end); tinsert(t, 9); n = 0; "
         "for k, v in t do n = n + 1 end; return t[1], t.x, rawget(t, 1), getn(t), n, "
         "rawset(t, 'y', 4) == t, rawget(t, 'y'), next(t) ~= nil, tremove(t)",
         "g,g,1,3,5,1,4,1,9"},
        {"t = settag({5, 4}, newtag()); settagmethod(tag(t), 'settable', function(t, k, v) "
         "rawset(t, k, v * 10) end); t[1] = 1; t[3] = 3; sort(t); m = 0; "
         "foreach(t, function(k, v) m = m + v end); "
         "return t[1], t[2], t[3], m, call(function(a, b) return b end, t)",
         "4,10,30,44,10"},
        // The table of globals may carry a tag too; globals keep working.
        {"x = 5; g = newtag(); settag(globals(), g); "
         "settagmethod(g, 'gettable', function(t, k) return 'g' .. k end); y = 7; "
         "return x, y, globals().x, rawget(globals(), 'y'), tag(globals()) == g",
         "5,7,gx,7,1"},
        {"a = newtag(); b = newtag(); settagmethod(a, 'add', function() return 3 end); "
         "copytagmethods(b, a);"
         "return settag({}, b) + 1, tag(1), tag('s'), tag({}), tag(print), tag(nil)",
         "3,2,3,4,5,1"},
    };
    for (const auto& c : cases) EXPECT_EQ(run(c.chunk), c.results) << c.chunk;
    EXPECT_TRUE(take_messages().empty());
    // Each of these breaks one rule. Plain tables take no gettable method, even a new tag takes no
    // gc method from a script, 99 was never handed out by newtag, and 'nonsense' is no event. A
    // table cannot be given the built-in tag of tables through settag, functions take no getglobal
    // method and strings no add, though numbers do take pow, as a row above shows.
    for (const char* refused :
         {"settagmethod(tag({}), 'gettable', print)", "settagmethod(newtag(), 'gc', print)",
          "settagmethod(99, 'add', print)", "settagmethod(newtag(), 'nonsense', print)",
          "settag({}, 99)", "settag({}, tag({}))", "settagmethod(tag(print), 'getglobal', print)",
          "settagmethod(tag('s'), 'add', print)"}) {
        EXPECT_EQ(run(refused), "<error>") << refused;
        // Every refusal has to be reported too, and taking the report here keeps it from counting
        // for the next one.
        EXPECT_FALSE(take_messages().empty()) << refused;
    }
}

TEST_F(ScriptTest, DebuggingSeesTheScriptsOwnNames) {
    constexpr ChunkCase cases[] = {
        {"local a, true = 1, 2; local n1 = getlocal(1, 1); local n2, v2 = getlocal(1, 2); return "
         "n1, n2, v2, getlocal(1, 9)",
         "a,true,2,nil"},
        {"local a = 1; setlocal(1, 1, 5); return a", "5"},
        {"function f() return getinfo(1) end; i = f(); return i.what, i.linedefined, "
         "i.currentline, i.short_src, i.name",
         "Lua,1,1,string \"function f() return getinfo(1) end; i = f()...\",f"},
        {"x = 1\ni = getinfo(1, 'Sl')\nreturn i.what, i.currentline, getinfo(print).what, "
         "getinfo(99)",
         "main,2,C,nil"},
        {"function f() local u = 1; return function() return %u end end; return getinfo(f()).nups",
         "1"},
        // A function that is not running is named by the tag method that it is, else a global.
        {"function f() end; g = f; settagmethod(newtag(), 'add', f); i = getinfo(f); j = "
         "getinfo(print); return i.name, i.namewhat, j.name, j.namewhat",
         "add,tag method,print,global"},
        // A function reports to the hooks that it found set when it was entered, while they are
        // still set: not the main chunk's lines, nor a return of the function that sets them.
        {"lines = ''; function f()\n  local a = 1\n  return a\nend\n"
         "setlinehook(function(l) lines = lines .. l end)\nx = 1\nf()\nsetlinehook(nil)\nf()\n"
         "return lines",
         "23"},
        {"calls = ''; function g() return 1 + 1 end\nsetcallhook(function(e) calls = calls .. e .. "
         "' ' end)\ng()\n"
         "setcallhook(nil)\nreturn calls",
         "call return call "},
    };
    for (const auto& c : cases) EXPECT_EQ(run(c.chunk), c.results) << c.chunk;
    EXPECT_TRUE(take_messages().empty());
}
