// Programs of the servers' dialect with the output that the servers' own interpreter gave for them
// (tests/fixtures/dialect_cases/README.md): each runs as a chunk of its own in a fresh interpreter
// and must print the same lines.
#include "platform/files.h"
#include "script/runtime.h"
#include "support/test_folders.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

const std::string cases_folder = fixture_path("fixtures/dialect_cases");

// The cases whose output still differs from the expected one. Each must still differ, so that a
// mended one leaves the list; the work on the dialect is done when the list is empty.
const std::set<std::string> still_differing = {};

std::vector<std::string> case_names() {
    std::vector<std::string> names;
    for (const auto& file : platform::list_directory(cases_folder))
        if (file.ends_with(".lua")) names.push_back(file.substr(0, file.size() - 4));
    std::sort(names.begin(), names.end());
    return names;
}

std::optional<std::string> read_case_file(const std::string& name) {
    return platform::read_file(cases_folder + "/" + name);
}

/// Every address written as "ADDR": an address differs from one run to the next.
std::string without_addresses(const std::string& text) {
    static const std::regex address("0x[0-9a-fA-F]+");
    return std::regex_replace(text, address, "ADDR");
}

/// What the program prints, with its result code.
std::string run_case(const std::string& program) {
    lua_State* L = script_new_state();
    testing::internal::CaptureStdout();
    script_dostring(L, "_ERRORMESSAGE = function(m) print('error: '..m) end", "setup");
    const int status = script_dostring(L, program, "prog");
    std::string out = testing::internal::GetCapturedStdout();
    script_close_state(L);
    out += "STATUS " + std::to_string(status) + "\n";
    return without_addresses(out);
}

/// A program that walks a table prints its lines in an order that the language leaves open.
bool traverses_a_table(const std::string& program) {
    static const std::regex traversal(
        R"(\bfor\s+\w+\s*,\s*\w+\s+in\b|\b(next|foreach|nextvar|foreachvar)\s*\()");
    return std::regex_search(program, traversal);
}

std::multiset<std::string> lines_of(const std::string& text) {
    std::multiset<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        lines.insert(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

bool same_output(const std::string& program, const std::string& got, const std::string& expected) {
    if (got == expected) return true;
    return traverses_a_table(program) && lines_of(got) == lines_of(expected);
}

class DialectCase : public testing::TestWithParam<std::string> {
    TestFolders folders_;
};

} // namespace

TEST_P(DialectCase, PrintsWhatTheServersInterpreterPrinted) {
    const auto program = read_case_file(GetParam() + ".lua");
    ASSERT_TRUE(program);
    // Where the client differs on purpose, its own output stands beside the expected one.
    auto expected = read_case_file(GetParam() + ".client");
    if (!expected) expected = read_case_file(GetParam() + ".expected");
    ASSERT_TRUE(expected);
    // Some expected files keep the addresses that their run printed.
    *expected = without_addresses(*expected);
    const std::string got = run_case(*program);
    if (still_differing.contains(GetParam())) {
        EXPECT_FALSE(same_output(*program, got, *expected))
            << GetParam() << " now gives the expected output: take it off the list";
        return;
    }
    EXPECT_TRUE(same_output(*program, got, *expected)) << "program:\n"
                                                       << *program << "\nexpected:\n"
                                                       << *expected << "\ngot:\n"
                                                       << got;
}

INSTANTIATE_TEST_SUITE_P(Shared, DialectCase, testing::ValuesIn(case_names()),
                         [](const testing::TestParamInfo<std::string>& info) {
                             return "case_" + info.param;
                         });
