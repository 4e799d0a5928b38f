/*
 * Runs the pager for files that the server sends page by page, and checks the first line shown
 * after each key, the prompt, and the requests left in the write buffer. Position, length and
 * search text are globals shared by the pager, the packet handlers and the tests. tops_after sets
 * the file and its length, plays the keys and closes the pager, while requests() turns the packed
 * bytes back into fields. Checks queued with then() run inside the pager, where a test can also
 * feed server packets.
 */
#include "menus/server_pager.h"

#include "../handlers/incoming.h"
#include "net/packet_types.h"
#include "state/text_pages.h"
#include "state/windows.h"
#include "support/test_terminal.h"
#include "ui/key_reader.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// One decoded request: a kind of 0 says that the pager closed, and an empty search means that none
// was asked for.
struct Request {
    int kind;
    std::int64_t line;
    std::string search;
};

/// Every page request packed so far.
std::vector<Request> requests() {
    std::vector<Request> found;
    const std::string_view sent(reinterpret_cast<const char*>(wbuf.buf.get()),
                                static_cast<std::size_t>(wbuf.len));
    // A request is a type byte, a kind byte, four bytes of line number with the highest first, and
    // a text ended by a zero byte. With an empty text the zero is found at offset 6, the length
    // comes to 0 and the next request starts 7 bytes on. Any other packet type fails the check.
    for (std::size_t at = 0; at < sent.size();) {
        EXPECT_EQ(static_cast<unsigned char>(sent[at]), PKT_SPECIAL_LINE);
        Request request{static_cast<unsigned char>(sent[at + 1]), 0, {}};
        for (int i = 0; i < 4; ++i)
            request.line = request.line << 8 | static_cast<unsigned char>(sent[at + 2 + i]);
        const std::size_t end = sent.find('\0', at + 6);
        request.search = std::string(sent.substr(at + 6, end - at - 6));
        found.push_back(request);
        at = end + 1;
    }
    return found;
}

class ServerPager : public ::testing::Test {
protected:
    Incoming incoming{{4, 9, 1, 0, 0, 0}};
    TestTerminal terminal;

    void SetUp() override {
        // With this many map rows a page has 20 lines, the number on which the expected positions
        // in these tests rest.
        map_view_rows = 22;
        special_search_text.clear();
        special_search_regexp = false;
        special_title.clear();
    }
    /// Opens file 2 of `lines` lines, types the keys, and gives the first line after each.
    std::vector<int> tops_after(int lines, std::string_view keys) {
        std::vector<int> tops;
        for (const char key : keys) {
            terminal.type(std::string(1, key));
            // The references stay valid because the checks run inside browse_special_file below,
            // before tops goes out of scope. Keys typed into a question count too, so "#42\r"
            // gives four entries.
            terminal.then([&] { tops.push_back(special_top_line); });
        }
        terminal.type("\033");
        // Closing the pager sets both values back to 0, so they have to be set again for each run.
        special_file_number = 2;
        special_line_count = lines;
        browse_special_file();
        return tops;
    }
};

TEST_F(ServerPager, KeysMoveThroughThePagesAndWrapAtBothEnds) {
    EXPECT_EQ(tops_after(100, "     "), (std::vector<int>{20, 40, 60, 80, 0}));
    EXPECT_EQ(tops_after(100, "k"), std::vector<int>{80});
    EXPECT_EQ(tops_after(100, "jjjjjbb"), (std::vector<int>{1, 2, 3, 4, 5, 0, 80}));
    EXPECT_EQ(tops_after(100, "G-g2-"), (std::vector<int>{80, 70, 0, 1, 0}));
    EXPECT_EQ(tops_after(100, "#42\r"), (std::vector<int>{0, 0, 0, 42}));
    // A file shorter than a page stays on its first line.
    EXPECT_EQ(tops_after(5, "G j\r"), (std::vector<int>{0, 0, 0, 0}));
}

TEST_F(ServerPager, EachPageIsAskedForAndLeavingSaysSo) {
    tops_after(100, " ");
    const std::vector<Request> sent = requests();
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[0].kind, 2);
    EXPECT_EQ(sent[0].line, 0);
    EXPECT_EQ(sent[1].line, 20);
    EXPECT_EQ(sent[2].kind, 0) << "the server hears that the pager closed";
    EXPECT_EQ(special_file_number, 0);
    EXPECT_EQ(special_line_count, 0);
    EXPECT_EQ(terminal.row(23), "") << "the screen is given back";
}

TEST_F(ServerPager, SearchesTravelWithTheNextRequestOnly) {
    // An old text stands in the field when the search opens; typing replaces it, so "orc" is sent
    // and not "trollorc".
    special_search_text = "troll";
    tops_after(100, "sorc\rdD");
    std::vector<Request> sent = requests();
    // The five are the opening page, the search, 'd', 'D' and the closing.
    ASSERT_EQ(sent.size(), 5u); // "orc\r" is typed into the search field, not taken as keys
    EXPECT_EQ(sent[1].search, "orc");
    EXPECT_EQ(sent[2].search, "orc") << "'d' searches again";
    EXPECT_EQ(sent[3].search, "\373orc") << "'D' searches backwards";
}

TEST_F(ServerPager, ARegularExpressionSearchMarksTheLineAndOldServersHaveNone) {
    tops_after(100, "r^Orc\r ");
    std::vector<Request> sent = requests();
    // A regular expression is marked by adding 1000000000 to the line, which is 0 here.
    EXPECT_EQ(sent[1].line, 1000000000);
    EXPECT_EQ(sent[1].search, "^Orc");
    EXPECT_TRUE(special_search_regexp);

    // Leaves only the requests of the next run in the buffer.
    Sockbuf_clear(wbuf);
    // ESC at the text search keeps the text and starts nothing, but ends the regular expressions.
    tops_after(100, "s\033");
    EXPECT_EQ(special_search_text, "^Orc");
    EXPECT_FALSE(special_search_regexp);
    for (const Request& request : requests()) EXPECT_EQ(request.search, "");

    server_version = {4, 8, 1, 0, 0, 0};
    terminal.type("r");
    terminal.then(
        [&] { EXPECT_EQ(terminal.row(23).substr(0, 33), "[Space/p/Enter/BkSpc/g/G/#/s/d/D "); });
    // No keys means no positions; the call is there to open the pager, play the 'r' queued above
    // and close it.
    EXPECT_EQ(tops_after(100, ""), std::vector<int>{});
    EXPECT_FALSE(special_search_regexp);
}

TEST_F(ServerPager, ThePromptShowsTheLinesAndTheEnd) {
    terminal.then([&] {
        EXPECT_EQ(terminal.row(23),
                  "[Space/p/Enter/BkSpc/g/G/#/s/d/D/r navigate, ESC exit.] (1-20/30)");
        EXPECT_EQ(terminal.colours(0, 23, 1), "W");
    });
    terminal.type(" ");
    terminal.then([&] {
        EXPECT_EQ(terminal.row(23),
                  "[Space/p/Enter/BkSpc/g/G/#/s/d/D/r navigate, ESC exit.] (11-30/30)");
        EXPECT_EQ(terminal.colours(0, 23, 1), "o");
    });
    EXPECT_EQ(tops_after(30, ""), std::vector<int>{});
}

TEST_F(ServerPager, ThePlayerListIsAskedForAgainWhileNoKeyIsPressed) {
    terminal.then([&] { EXPECT_TRUE(periodic_wake); });
    terminal.type("\033");
    // Set by hand because tops_after opens file 2, while this check is about file 3.
    special_file_number = 3;
    special_line_count = 10;
    browse_special_file();
    EXPECT_FALSE(periodic_wake);
}

// Feeds extreme totals and offsets into the open pager. Nothing may overflow or go negative: a
// total below 0 counts as 0, and an offset below 0 as the top, from which 'p' wraps to 80.
TEST_F(ServerPager, WhateverNumbersTheServerSendsThePageArithmeticStaysInRange) {
    const auto lines_of = [](std::int64_t total) {
        return Bytes().c(PKT_SPECIAL_LINE).d(total).d(0).c(0).s("").str();
    };
    const auto offset = [](std::int64_t line) { return Bytes().c(206).d(line).str(); };
    struct Case {
        const char* what;
        std::string packets;
        std::string keys;
        std::vector<int> tops;
    };
    const Case cases[] = {
        {"a total below nothing is none", lines_of(INT32_MIN), " ", {0}},
        {"an offset below the top is the top", offset(INT32_MIN), "p", {80}},
        {"an offset beyond the end wraps", offset(INT32_MAX), "j", {0}},
        {"and so does a page on from it", offset(INT32_MAX), " 2", {0, 1}},
        {"a total beyond any file keeps a page in range",
         lines_of(INT32_MAX),
         "G",
         {SPECIAL_LINE_MAX - 20}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The packet has to arrive after the pager has opened, since tops_after sets the length to
        // 100 before that and would overwrite a total fed earlier.
        terminal.then([&] { incoming.feed(c.packets); });
        EXPECT_EQ(tops_after(100, c.keys), c.tops);
    }

    // The prompt and the request count from the first line, a regular-expression search too.
    special_search_regexp = true;
    terminal.then([&] { incoming.feed(offset(INT32_MAX)); });
    terminal.type("h");
    terminal.then([&] {
        EXPECT_EQ(terminal.row(23), "[Space/p/Enter/BkSpc/g/G/#/s/d/D/r navigate, ESC exit.] "
                                    "(1000000000-100/100)");
    });
    Sockbuf_clear(wbuf);
    tops_after(100, "");
    const std::vector<Request> sent = requests();
    ASSERT_GE(sent.size(), 2u);
    // The prompt counts from 1, so its 1000000000 means a top line of 999999999. With the search
    // mark added the request asks for 1999999999, which still fits a signed 32-bit number.
    EXPECT_EQ(sent[1].line, std::int64_t{SPECIAL_LINE_MAX} + 1000000000);
}

} // namespace
