// The dialect's patterns as strfind and gsub read them, and the bounds that keep a pattern from
// the server from hanging or crashing the client.
#include "support/script_support.h"

namespace {

// Only the last call of a row gives all its results; the others give their first.
constexpr ChunkCase pattern_cases[] = {
    // Classes, their capitals, and a letter that names no class.
    {"return gsub('a1 B2', '%A', '.'), gsub('a,b.c!', '%p', ''), gsub('a\\tb', '%c', '_')",
     "a..B.,abc,a_b,1"},
    // %z is the zero byte, also in a set, and %Z anything else.
    {"return strfind('zzBeef', '%x+'), gsub(' a 1 ', '%S', ''), strfind('a\\0z', '%z'), "
     "strfind('\\0\\0z', '%Z'), gsub('a\\0b\\0', '[%zb]', '.')",
     "3,   ,2,3,a...,3"},
    // Sets: a leading ']' and a trailing '-' are members; ranges, classes and complements.
    {"return gsub('aB3_-', '[%d_a-c]', ''), gsub('ab12', '[^%d]', ''), gsub('a-z]b', '[]a-]', '.')",
     "B-,12,..z.b,3"},
    // '^' anchors only at the start and '$' only at the end; elsewhere they are plain.
    {"return strfind('a^b', 'a^b'), strfind('ab', 'a$'), strfind('ab', 'b$'), strfind('a$b', "
     "'a$b')",
     "1,nil,2,1,3"},
    {"return strfind('ba', '^a'), strfind('ab', '^a'), gsub('aaa', '^a', 'b')", "nil,1,baa,1"},
    // Repetition: '-' takes as few as it can, '?' one or none.
    {"return strfind('color colour', 'colou?r', 2), strfind('<a><b>', '<(.-)>')", "7,1,3,a"},
    // Balanced pairs and back-references.
    {"return strfind('x(a', '%b()'), gsub('f(a(b)c) d', '%b()', '')", "nil,f d,1"},
    {"return strfind('say \"hi\" now', '([\"\\'])(.-)%1')", "5,8,\",hi"},
    // An empty match counts, then the scan copies one character on, up to the count asked for.
    {"return gsub('aaa', '', '-', 2)", "-a-aa,2"},
    {"return gsub('aaa', 'a', 'b', 2), gsub('abc', 'x*', '.', 0)", "bba,abc,0"},
    // The replacement function gets the captures and nothing else.
    {"n = 0; gsub('xyz', '%a', function(...) n = n + arg.n end); return n", "0"},
    {"return gsub('ab', '(a)(b)', function(x, y) return y .. x end)", "ba,1"},
    // Its result counts when it is a string or a number; anything else leaves the match out.
    {"return gsub('a1', '%d', function() return 7 end), gsub('ab', 'b', function() return {} end)",
     "a7,a,1"},
    // In a replacement text '%' makes the next character plain; a last '%' stands for the zero
    // byte that ends the text.
    {"return gsub('a', 'a', '%%%x'), strlen((gsub('a', 'a', 'x%'))), strbyte(gsub('a', 'a', 'x%'), "
     "2)",
     "%x,2,0"},
    // A pattern ends at a zero byte; a plain search takes it whole.
    {"return strfind('ab', 'b\\0c'), strfind('xab', 'a.\\0zz')", "nil,2,3"},
    // The older name of strbyte.
    {"return ascii('A'), ascii('abc', 2)", "65,98"},
};

constexpr ChunkFailure pattern_failures[] = {
    {"gsub('abc', 'b', '%0')", "invalid capture index"},
    {"gsub('abc', '(b)', '%2')", "invalid capture index"},
    {"gsub('abc', 'b', '%1')", "invalid capture index"},
    {"strfind('aa', '(a%1)')", "invalid capture index"},
    {"strfind('aa', 'a%0')", "invalid capture index"},
    {"strfind('a', '(a')", "unfinished capture"},
    {"gsub('a', 'a)', '')", "invalid pattern capture"},
    {"strfind('a', 'a%')", "malformed pattern (ends with `%')"},
    {"strfind('a', '[]')", "malformed pattern (missing `]')"},
    {"strfind('a', '%b(')", "unbalanced pattern"},
    {"strfind('a', strrep('()', 33))", "too many captures"},
    {"gsub('abc', 'b', {})", "bad argument #3 to `gsub' (string or function expected)"},
    {"ascii('')", "bad argument #2 to `ascii' (out of range)"},
};

} // namespace

TEST_F(ScriptTest, PatternCases) {
    for (const auto& c : pattern_cases) EXPECT_EQ(run(c.chunk), c.results) << c.chunk;
    EXPECT_TRUE(take_messages().empty());
}

TEST_F(ScriptTest, PatternFailures) {
    for (const auto& f : pattern_failures) EXPECT_EQ(error_of(f.chunk), f.message) << f.chunk;
}

TEST_F(ScriptTest, PatternsThatWouldHangOrOverflowAreRefused) {
    // Each optional item nests the rest of the match one level deeper.
    EXPECT_EQ(error_of("return strfind(strrep('a', 300), strrep('a?', 300))"),
              "pattern too complex");
    // A long search that ends answers, as fifty million steps of backtracking do here; a build
    // with the sanitizers takes longer than the program's bound for them.
    script_time_bound = std::chrono::minutes(1);
    EXPECT_EQ(run("return strfind(strrep('a', 10000), '(.-)b')"), "nil");
    // Thirty optional items before thirty required ones try 2^30 ways before they match: the
    // search goes on until the script's time is up.
    script_time_bound = std::chrono::milliseconds(50);
    EXPECT_EQ(error_of("return strfind(strrep('a', 30), strrep('a?', 30) .. strrep('a', 30))"),
              "script ran longer than 50 milliseconds");
    script_time_bound = std::chrono::minutes(1);
    // Much ordinary work in one call stays allowed.
    EXPECT_EQ(run("local s, n = gsub(strrep('ab ', 40000), '(%a+)', '%1'); return strlen(s), n"),
              "120000,40000");
    EXPECT_EQ(run("return strfind(strrep('a', 150), strrep('a?', 150))"), "1,150");
    // A result has the bound of strrep's, and fails as a memory error does: with no report.
    EXPECT_EQ(error_of("return gsub(strrep('a', 100000), '(.*)', strrep('%1', 3000))"),
              "<no report>");
}
