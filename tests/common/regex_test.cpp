/*
 * Checks that the regex wrapper refuses expressions whose compilation would explode, while
 * ordinary ones still compile and match. A refused `Regex` tests false, carries `REG_ESPACE` and
 * an error text, and finds nothing when searched.
 */
#include "common/regex.h"

#include <gtest/gtest.h>

#include <regex.h>
#include <string>

namespace {

// A depth of 3 gives "((o+)+)+"; a depth of 1 gives the bare "o+".
std::string nested_plus(int depth) {
    std::string e = "o+";
    for (int i = 1; i < depth; ++i) e.insert(0, "(").append(")+");
    return e;
}

} // namespace

TEST(Regex, RepetitionsTooCostlyToCompileAreRefusedAtOnce) {
    // Each '+' doubles what it repeats, intervals multiply, and repetitions of repetitions cost
    // more the deeper they go: these would take from a third of a second to gigabytes to compile.
    std::string stacked_intervals = "x(a{2})";
    // With the first {2} this makes 18 doublings, or 262144 copies of the 'a'.
    for (int i = 0; i < 17; ++i) stacked_intervals += "{2}";
    for (const std::string& e : {"o" + std::string(20, '+'), std::string("u++++++++++*+++++"),
                                 std::string("/++++*+++++++++"), nested_plus(16),
                                 std::string("((a{100}){100}){100}"), stacked_intervals,
                                 // Loops over what can match nothing, worst after an anchor.
                                 std::string("x$1?+++++"), std::string("u++/++++*0$1?+++++++"),
                                 std::string("\\b(a?)+++++")}) {
        const Regex r(e, Regex::Case::ignored);
        EXPECT_FALSE(r) << e;
        EXPECT_EQ(r.error_code(), REG_ESPACE) << e;
        EXPECT_FALSE(r.error_text().empty()) << e;
        EXPECT_FALSE(r.search("oooo")) << e;
    }
}

// The limit must leave room for real use: "(a{255}){20}" repeats its letter 5100 times and is
// still accepted. Starts and lengths cover the whole match, so "(^| )ring( |$)" begins at the
// space before the word and counts both spaces, giving 1 and 6.
TEST(Regex, EveryDayExpressionsStillCompileAndMatch) {
    const struct {
        const char* expression;
        std::string text;
        std::size_t start, length;
    } cases[] = {
        {"^(a|an) (Flask|Torch)e?s? of", "a Flask of oil", 0, 10},
        {"o+k", "bookkeeper", 1, 3},
        {"((o+k)*e)+r", "a ookeoker", 2, 8},
        {"[]+{]+", "x]{+]y", 1, 4},
        {"[[:digit:]]{2,3}", "ab1234", 2, 3},
        {"a{3}", "caaaat", 1, 3},
        {"(a{255}){20}", std::string(5100, 'a'), 0, 5100},
        {"\\++", "a+++b", 1, 3},
        {"(^| )ring( |$)", "a ring of", 1, 6},
        {"(o?k)+e", "bookkeeper", 2, 4},
    };
    for (const auto& c : cases) {
        const Regex r(c.expression, Regex::Case::ignored);
        // A failed assertion leaves the test here, before a result that is not there could be
        // dereferenced below.
        ASSERT_TRUE(r) << c.expression << ": " << r.error_text();
        const auto m = r.search(c.text);
        ASSERT_TRUE(m) << c.expression;
        EXPECT_EQ(m->start, c.start) << c.expression;
        EXPECT_EQ(m->length, c.length) << c.expression;
    }
}
