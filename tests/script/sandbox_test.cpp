#include "support/script_support.h"
#include "support/test_folders.h"

#include "common/paths.h"

TEST_F(ScriptTest, NothingOfTheHostIsReachable) {
    EXPECT_EQ(run("return io, os, package, require, load, loadstring, loadfile, string, math, "
                  "table, debug,"
                  " coroutine, utf8, getmetatable, setmetatable, rawequal, rawlen, select, pcall, "
                  "xpcall, _G,"
                  " _ENV, __xH, __xAdd, unpack"),
              "nil,nil,nil,nil,nil,nil,nil,nil,nil,nil,nil,nil,nil,nil,nil,nil,nil,nil,nil,nil,nil,"
              "nil,nil,nil,nil");
    for (const char* escape : {
             "return ('x'):rep(3)",          // strings have no methods
             "return ('x').len",             //
             "return #'abc'",                // no length operator
             "local function f() end",       // no local functions
             "goto done",                    // no goto
             "return 1 // 1, 1 & 1, 1 << 1", // no integer division or bit operators
             "return 2^62",                  // no power without a tag method
         }) {
        EXPECT_NE(run(escape), "nil") << escape;
        take_messages();
    }
    // The generator's helpers are neither globals nor locals that a script could change.
    EXPECT_EQ(run("__xH = nil; __xDiv = nil; return 9 / (1 + 2)"), "3");
    EXPECT_EQ(run("local n, v = getlocal(1, 1); setlocal(1, 1, 0); return n, 2 + 2"), "0,4");
}

TEST_F(ScriptTest, ChunksAreTextOnly) {
    EXPECT_EQ(run("return dostring('\\027Lua\\084\\000')"), "nil,syntax error");
    EXPECT_EQ(take_messages()[0], "\377vLUA: error: binary chunks are not accepted");
    // Quotes and brackets in strings stay text.
    EXPECT_EQ(run("return '\"]] .. os.exit() .. [[\"', [[\"..os..\"]]"),
              "\"]] .. os.exit() .. [[\",\"..os..\"");
}

TEST_F(ScriptTest, FilesComeOnlyFromTheScriptFolder) {
    TestFolders folders;
    put_file(join_path(script_dir, "ok.lua"), "#!/ignored first line\nreturn 7");
    put_file(join_path(folders.root(), "outside.lua"), "return 8");
    EXPECT_EQ(run("return dofile('ok.lua')"), "7");
    // A file that runs itself ends in an error, not in a crash.
    put_file(join_path(script_dir, "again.lua"), "depth = (depth or 0) + 1; dofile('again.lua')");
    EXPECT_EQ(run("dofile('again.lua'); return depth > 10"), "1");
    take_messages();
    for (const char* name :
         {"../outside.lua", "/etc/passwd", "~/outside.lua", "sub/../../outside.lua"}) {
        EXPECT_EQ(run(std::string("return dofile('") + name + "')"), "nil,file error") << name;
        EXPECT_TRUE(take_messages().empty());
    }
}

TEST_F(ScriptTest, RunawayScriptsAreErrorsNotCrashes) {
    for (const std::string& chunk : std::vector<std::string>{
             std::string("function f() return f() end; return f()"), // endless tail recursion
             "function f(n) return 1 + f(n) end; return f(1)",       // endless recursion
             // NOLINTNEXTLINE(bugprone-suspicious-missing-comma): one chunk, split to fit
             "g = newtag(); t = settag({}, g); settagmethod(g, 'index', function(t, k) return t[k] "
             "end); return t.x",
             std::string(100000, '(') + "1" + std::string(100000, ')'), // deep nesting
             "return " +
                 [] {
                     std::string nots;
                     for (int i = 0; i < 100000; ++i) nots += "not ";
                     return nots;
                 }() +
                 "x",
             "x = " + std::string(300, '{') + std::string(300, '}'), //
         }) {
        EXPECT_EQ(run(chunk), "<error>") << chunk.substr(0, 60);
        const auto lines = take_messages();
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines[0].rfind("\377vLUA: error: ", 0), 0u) << lines[0];
    }
}
