/*
 * Drives the guide browser through a test terminal, with lines put straight into guide_index
 * instead of being read from a file. Keys and checks are queued first, then browse_guide runs them
 * in that order, a check looking at the screen as it is when its turn comes. A queue therefore
 * ends in an escape, or the browser would go on waiting. Searches, the title line, bookmarks and
 * requests are checked this way, while the paging arithmetic is tested directly on pager_navigate.
 */
#include "menus/guide.h"

#include "menus/guide_chapters.h"
#include "menus/guide_pager.h"
#include "platform/clock.h"
#include "state/guide_bookmarks.h"
#include "state/guide_index.h"
#include "state/message_log.h"
#include "support/test_terminal.h"
#include "ui/macros.h"

#include <gtest/gtest.h>

#include <chrono>

namespace {

class GuideTest : public ::testing::Test {
protected:
    // "FLAGS first" at index 8 is the strongest match for a capital search, and weaker ones stand
    // before it at 5, 6 and 7. A search that just took the first hit would stop too early.
    GuideTest() {
        keymap_init();
        set_lines({"Cavrune Guide", "Contents", "(1) Flags", "", "(1) Flags", "Some Flags here",
                   "   FLAGS after blanks", "Flags with a capital", "FLAGS first", "(1.1) Sub",
                   "last words"});
    }

    // Replaces the whole index, so chapters, races and the other lists are empty in these tests.
    static void set_lines(std::vector<std::string> lines) {
        guide_index = {};
        guide_index.lines = std::move(lines);
        guide_index.last_line = static_cast<int>(guide_index.lines.size()) - 1;
        // The first empty line ends the contents, index 3 in the fixture's guide. Lines without an
        // empty one leave contents_end at its reset value.
        for (int i = 0; i < guide_index.last_line; ++i)
            if (guide_index.lines[i].empty()) {
                guide_index.contents_end = i;
                break;
            }
    }

    /// The guide line shown on the first text row.
    std::string top_row() const { return terminal.row(2); }

    platform::ManualClock clock;
    TestTerminal terminal;
};

TEST(GuidePagerTest, NavigationWrapsAtBothEnds) {
    // With 100 as the last index and 20 rows, going up from 0 lands on 100 - 20 + 1 = 81. A page
    // down from 75 stops at 80, and from 80 it wraps to 0. A guide shorter than the page, last
    // index 10, stays at 0.
    const struct {
        Key key;
        int top, last, page, expected;
    } cases[] = {
        {'2', 80, 100, 20, 0},  {'2', 5, 100, 20, 6},       {'8', 0, 100, 20, 81},
        {' ', 75, 100, 20, 80}, {' ', 80, 100, 20, 0},      {'p', 0, 100, 20, 81},
        {'9', 10, 100, 20, 0},  {'1', 0, 100, 20, 81},      {'7', 50, 100, 20, 0},
        {' ', 0, 10, 20, 0},    {'2', 0, 10, 20, 0},        {'8', 0, 10, 20, 0},
        {'3', 0, 100, 20, 20},  {KEY_ENTER, 0, 100, 20, 1},
    };
    for (const auto& c : cases) {
        int top = c.top;
        EXPECT_TRUE(pager_navigate(c.key, top, c.last, c.page));
        EXPECT_EQ(top, c.expected) << c.key << " from " << c.top;
    }
    int top = 40;
    // The last argument makes the step half a page: 40 + 20 / 2 = 50.
    EXPECT_TRUE(pager_navigate(' ', top, 100, 20, true));
    EXPECT_EQ(top, 50);
    // False tells the caller that the key is not a navigation key and is still to be handled.
    EXPECT_FALSE(pager_navigate('x', top, 100, 20));
}

TEST_F(GuideTest, CapitalSearchesRelaxStepByStep) {
    // A capital search prefers a line that starts with the word, then one with blanks before it,
    // then one that starts with it in other letter case. The guides below drop the better matches
    // one by one.
    terminal.type("sFLAGS\r");
    terminal.then([&] {
        EXPECT_EQ(top_row(), "FLAGS first");
        EXPECT_EQ(terminal.colours(0, 2, 5), "RRRRR");
        EXPECT_EQ(terminal.row(0), std::string(23, ' ') + "[The Guide - line     9 of    11]");
    });
    terminal.type("x");
    terminal.then([&] {
        EXPECT_EQ(terminal.row(0), "              [The Guide - line     9 of    11 - chapter 1]");
    });
    terminal.type("\x1B");
    browse_guide(GUIDE_AT_TOP_LINE, 0, {});

    set_lines({"a", "b", "   FLAGS after blanks", "Flags with a capital", "some flags"});
    terminal.type("sFLAGS\r");
    terminal.then([&] { EXPECT_EQ(top_row(), "   FLAGS after blanks"); });
    terminal.type("\x1B");
    browse_guide(GUIDE_AT_TOP_LINE, 0, {});

    set_lines({"a", "b", "c", "Flags with a capital"});
    terminal.type("sFLAGS\r");
    terminal.then([&] { EXPECT_EQ(top_row(), "Flags with a capital"); });
    terminal.type("\x1B");
    browse_guide(GUIDE_AT_TOP_LINE, 0, {});

    set_lines({"a", "b", "Some Flags in the middle"});
    // The 7 goes to the top first, so "a" on the first row shows that the failed capital search
    // moved nothing. The same word in small letters is then found in the middle of a line.
    terminal.type("7sFLAGS\r");
    terminal.then([&] { EXPECT_EQ(top_row(), "a"); });
    terminal.type("sflags\r");
    terminal.then([&] { EXPECT_EQ(top_row(), "Some Flags in the middle"); });
    terminal.type("\x1B");
    browse_guide(GUIDE_AT_TOP_LINE, 0, {});
}

TEST_F(GuideTest, TitleNamesTheChapterAndChapterSearchFindsTheHeading) {
    terminal.type("c1.1\r");
    terminal.then([&] {
        EXPECT_EQ(top_row(), "(1.1) Sub");
        EXPECT_EQ(terminal.row(0), "              [The Guide - line    10 of    11 - chapter 1.1]");
        EXPECT_EQ(terminal.colours(0, 2, 6), "GGGGGw");
    });
    // Back at index 0 the view lies before contents_end, so the title speaks of the contents
    // listing instead of a chapter.
    terminal.type("7");
    terminal.then([&] {
        EXPECT_EQ(terminal.row(0),
                  "              [The Guide - line     1 of    11 - contents listing]");
    });
    terminal.type("\x1B");
    browse_guide(GUIDE_AT_TOP_LINE, 0, {});
}

TEST_F(GuideTest, AnInvalidPatternKeepsTheSearchBefore) {
    terminal.type("rsome\r");
    terminal.then([&] { EXPECT_EQ(top_row(), "Some Flags here"); });
    terminal.type("r([\r");
    terminal.then([&] {
        // Only the fixed start of the message is compared, since the text inside the brackets
        // describes the error and may differ between libraries.
        EXPECT_EQ(message_log_main.get(0).substr(0, 30), "\377yInvalid regular expression (");
    });
    // Goes to the top and repeats the last search. It finds the "some" line again, so the bad
    // pattern was not stored.
    terminal.type("7d");
    terminal.then([&] { EXPECT_EQ(top_row(), "Some Flags here"); });
    terminal.type("\x1B");
    browse_guide(GUIDE_AT_TOP_LINE, 0, {});
}

TEST_F(GuideTest, BookmarksAreAddedNotedAndDeleted) {
    std::vector<std::string> lines{"Top"};
    for (int i = 1; i < 60; ++i) lines.push_back("line " + std::to_string(i + 1));
    set_lines(std::move(lines));
    terminal.type("72Bone\r");
    terminal.type("Btwo\r");
    terminal.then([&] {
        EXPECT_EQ(message_log_main.get(1),
                  "\377y(Note: You have already bookmarked line 2 in bookmark a)");
        EXPECT_EQ(guide_bookmarks[1].line, 1);
    });
    terminal.type("22Bthree\r");
    // In the bookmark list a capital letter deletes and a small one jumps. Deleting a moves the
    // others up, so "two" becomes a, "three" becomes b, and c is free again.
    terminal.type("bA");
    terminal.then([&] {
        EXPECT_EQ(terminal.row(3), "    a) line     2: two");
        EXPECT_EQ(terminal.row(4), "    b) line     4: three");
        EXPECT_EQ(terminal.row(5), "    c)");
    });
    terminal.type("b");
    terminal.then([&] { EXPECT_EQ(top_row(), "line 4"); });
    terminal.type("\x1B");
    browse_guide(GUIDE_AT_TOP_LINE, 0, {});

    // A single letter as a request means a bookmark. No keys are queued here, so the call has to
    // return by itself.
    browse_guide(GUIDE_CHAPTER_REQUEST, 0, "c");
    EXPECT_EQ(message_log_main.get(0), "\377yBookmark c) does not exist.");
}

TEST_F(GuideTest, ARequestForAnUnknownTermClosesAtOnce) {
    browse_guide(GUIDE_CHAPTER_REQUEST, 0, "zebras");
    EXPECT_EQ(message_log_main.get(0), "Search term 'zebras' not found.");
    // Nothing was typed before the request, so the browser must have closed without waiting for a
    // key.
    EXPECT_TRUE(terminal.all_typed());

    terminal.type("\x1B");
    terminal.then([&] { EXPECT_EQ(top_row(), "last words"); });
    browse_guide(GUIDE_TEXT_SEARCH, 0, "words");
}

TEST_F(GuideTest, AFullGuideIsSearchedAtOnce) {
    std::vector<std::string> lines(GUIDE_LINES_MAX, std::string(79, 'x'));
    lines.back() = "NEEDLE at the end";
    set_lines(std::move(lines));
    terminal.type("sNEEDLE\r");
    terminal.then([&] { EXPECT_EQ(top_row(), "NEEDLE at the end"); });
    // The failing search has to go through the full guide, which makes it the slowest case for the
    // time limit below.
    terminal.type("sabsent\r\x1B");
    // Real time is measured here, as the fixture's manual clock does not show how long the search
    // takes.
    const auto start = std::chrono::steady_clock::now();
    browse_guide(GUIDE_AT_TOP_LINE, 0, {});
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
}

} // namespace
