/*
 * Drives the two message browsers, for all messages and for important ones, and the dumps made
 * from the same log. Keys and checks are queued on the test terminal first and run when the
 * browser is opened, and an ESC at the end closes it. The title gives the range shown, counted
 * from the newest message as 0, and the newest line stands on row 21 with older ones above it. The
 * exact totals assume a log that held nothing before the fixture's eight messages.
 */
#include "screens/message_recall.h"

#include "common/paths.h"
#include "state/message_log.h"
#include "state/options.h"
#include "state/session.h"
#include "state/windows.h"
#include "support/test_folders.h"
#include "support/test_terminal.h"
#include "ui/clipboard.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace {

std::string copied;

class MessageRecall : public ::testing::Test {
protected:
    TestTerminal terminal;
    TestFolders folders;

    void SetUp() override {
        in_game = true;
        ring_bell = true;
        // The log shares a repeated text only once it holds a few messages.
        for (int i = 0; i < 8; ++i) message_log_main.add("older " + std::to_string(i));
        map_view_rows = 22;
        character_name = "Hero";
        // Replaces the system clipboard, so that copied text lands in a variable the tests can
        // read, and pasting finds nothing.
        clipboard = {[](std::string_view text) {
                         copied = text;
                         return true;
                     },
                     [] { return std::optional<std::string>(); }};
        copied.clear();
    }

    /// What a dump makes of the log.
    static std::string dumped(int max, bool chat, bool clean) {
        return messages_text(max, chat, clean);
    }
};

TEST_F(MessageRecall, RepeatsFoldIntoOneLineWithTheirCount) {
    for (int i = 0; i < 3; ++i) message_add("You hear a door burst open!");
    terminal.then([&] {
        // Eight older messages and three repeats make 11 entries, but the repeats share a line.
        // Nine lines are left, numbered 0 to 8.
        EXPECT_EQ(terminal.row(0), "Message Recall (0-8 of 11), Offset 0");
        EXPECT_EQ(terminal.row(21), "You hear a door burst open! (x3)");
        EXPECT_EQ(terminal.row(20), "older 7");
        EXPECT_EQ(
            terminal.row(23),
            "[p/n/g/G/# navi, f file, CTRL+K copy last line, / search, r regexp, = mark, ESC]");
    });
    terminal.type("\033");
    show_message_recall();
    EXPECT_EQ(terminal.row(21), "") << "the screen is given back";
}

TEST_F(MessageRecall, AnEmptyLogOnlyRingsTheBellWhenMoved) {
    terminal.type("8");
    // With no entries the last index is -1, which explains the odd range in the title.
    terminal.then(
        [&] { EXPECT_EQ(terminal.row(0), "Important-Message Recall (0--1 of 0), Offset 0"); });
    terminal.type("\033");
    show_important_message_recall();
    EXPECT_EQ(terminal.bells, 1);
}

TEST_F(MessageRecall, TargetAndMapLinesStayOutOfTheMainBrowserButNotTheImportantOne) {
    message_add("Target selected.");
    message_add("Map sector [0,0]");
    message_add("You feel lucky.");
    message_add_important("Target selected.");
    // Eight older messages and three new ones make 11, and the two hidden lines bring the total
    // down to 9.
    terminal.then([&] { EXPECT_EQ(terminal.row(0), "Message Recall (0-8 of 9), Offset 0"); });
    terminal.type("\033");
    show_message_recall();
    terminal.then([&] { EXPECT_EQ(terminal.row(21), "Target selected."); });
    terminal.type("\033");
    show_important_message_recall();
}

TEST_F(MessageRecall, KeysMoveThePositionAndTheOffset) {
    // With the fixture's eight this makes 108 messages, and a page shows 20. The oldest page
    // therefore runs from 88 to 107, and a typed position past the end stops at 107. Each 6 shifts
    // the text by 40, but four of them stop at 120 instead of 160, so a 4 afterwards leads to 80.
    for (int i = 0; i < 100; ++i) message_add("line " + std::to_string(i));
    struct Case {
        std::string keys;
        std::string title;
        int bells;
    } cases[] = {
        {"g", "Message Recall (88-107 of 108), Offset 0", 0},
        {"gG", "Message Recall (0-19 of 108), Offset 0", 0},
        {"8+", "Message Recall (11-30 of 108), Offset 0", 0},
        {"2", "Message Recall (0-19 of 108), Offset 0", 1},
        {"p", "Message Recall (20-39 of 108), Offset 0", 0},
        {"6666", "Message Recall (0-19 of 108), Offset 120", 0},
        {"66664", "Message Recall (0-19 of 108), Offset 80", 0},
        {"\x0f", "Message Recall (0-19 of 108), Offset 0",
         1}, // Ctrl-O only pages the other browser
        {"#42\r", "Message Recall (42-61 of 108), Offset 0", 0},
        {"#500\r", "Message Recall (107-107 of 108), Offset 0", 0},
    };
    for (const Case& c : cases) {
        // The terminal lives through all cases, so the bells are counted afresh for each one.
        terminal.bells = 0;
        terminal.type(c.keys);
        terminal.then([&] { EXPECT_EQ(terminal.row(0), c.title) << c.keys; });
        terminal.type("\033");
        show_message_recall();
        EXPECT_EQ(terminal.bells, c.bells) << c.keys;
    }
}

TEST_F(MessageRecall, TheOffsetStartsInTheColourInEffectThere) {
    message_add(std::string(100, 'a'));
    // Three steps of 40 skip 120 bytes: the two of the colour code and 118 letters. The digits
    // follow at once and must still be red, although the code itself is out of view. The line of
    // 100 letters has nothing left to show.
    message_add("\377r" + std::string(118, 'b') + "0123456789");
    terminal.type("666");
    terminal.then([&] {
        EXPECT_EQ(terminal.row(21), "0123456789");
        EXPECT_EQ(terminal.colours(0, 21, 2), "rr");
        EXPECT_EQ(terminal.row(20), "");
    });
    terminal.type("\033");
    show_message_recall();
}

TEST_F(MessageRecall, ATextSearchFindsTheOldestAndMarksEveryLine) {
    // After 40 fillers and one more line this is entry 41, so it stands 14 rows above the bottom
    // of a page starting at 27.
    message_add("the dragon sleeps");
    for (int i = 0; i < 40; ++i) message_add("filler " + std::to_string(i));
    message_add("a Dragon wakes");
    // The search ignores case and goes to the oldest match, although the newest line matches too.
    terminal.type("/dragon\r");
    terminal.then([&] {
        EXPECT_EQ(terminal.row(0), "Message Recall (27-46 of 50), Offset 0");
        EXPECT_EQ(terminal.row(21 - 14), "the dragon sleeps");
        EXPECT_EQ(terminal.colours(0, 21 - 14, 1), "4") << "marked in the selector colour";
    });
    terminal.type("G");
    terminal.then([&] { EXPECT_EQ(terminal.colours(0, 21, 1), "4"); });
    // An unclosed bracket is no valid expression. The browser stays open without a bell and still
    // takes the ESC.
    terminal.type("r[\r");
    terminal.type("\033");
    show_message_recall();
    EXPECT_EQ(terminal.bells, 0);
}

TEST_F(MessageRecall, CtrlKJoinsAContinuedMessage) {
    // The trailing blank here and the leading ones of the next message both vanish when the two
    // are joined. The leading blanks mark that message as a continuation.
    message_add("The shopkeeper says: ");
    message_add("   welcome back");
    terminal.type("\x0b\033");
    show_message_recall();
    EXPECT_EQ(copied, "The shopkeeper says:welcome back");
    message_add("Just one line");
    terminal.type("\x0b\033");
    show_message_recall();
    EXPECT_EQ(copied, "Just one line");
}

TEST_F(MessageRecall, DumpsFoldRepeatsAndKeepTheChatSelection) {
    message_add("first");
    // The \376 in front marks a chat line. A chat dump selects by it, and no dump writes it out.
    message_add("\376said in chat");
    message_add("again");
    message_add("again");
    // The limit counts messages before folding: the five newest include both copies of "again",
    // which then share a line.
    EXPECT_EQ(dumped(5, false, false), "\nolder 7\nfirst\nsaid in chat\nagain (x2)\n\n\n");
    EXPECT_EQ(dumped(100, true, false), "\nsaid in chat\n\n");
    EXPECT_EQ(dumped(2, false, false), "\nagain (x2)\n\n\n");
    message_add("\377rred\377");
    // A clean dump removes colour codes, while a plain one writes each \377 as an opening brace.
    EXPECT_EQ(dumped(1, false, true), "\nred\n\n");
    EXPECT_EQ(dumped(1, false, false), "\n{rred{\n\n");
}

TEST_F(MessageRecall, SavingWritesTheDefaultFileAndReportsIt) {
    message_add("first");
    message_add("\376said in chat");
    // Return accepts the proposed file name, and ESC then closes the browser.
    terminal.type("f\r\033");
    show_message_recall();
    EXPECT_NE(contents_of(user_path("Hero-msg.txt")).find("said in chat"), std::string::npos);
    // Searching backwards from position 0 can only match at the start, so this checks that the
    // file begins with the header.
    EXPECT_EQ(contents_of(user_path("Hero-msg.txt")).rfind("  [Cavrune 4.9.1-Test @ ", 0), 0u);
    terminal.type("f\r\033");
    show_important_message_recall();
    const std::string chat = contents_of(user_path("Hero-important.txt"));
    EXPECT_NE(chat.find("said in chat"), std::string::npos);
    EXPECT_EQ(chat.find("first"), std::string::npos);
    EXPECT_NE(chat.find("Chat Dump]"), std::string::npos);
}

TEST_F(MessageRecall, ADumpThatCannotBeWrittenSaysSo) {
    message_add("first");
    // The folder does not exist, so the file cannot be opened. The caller gets -1 and the player a
    // message.
    EXPECT_EQ(dump_message_log("no-such-folder/x.txt", 10, false), -1);
    EXPECT_EQ(message_get(0), "Message dump failed!");
}

// The log is shared by the tests: this one counts only what it adds.
TEST_F(MessageRecall, ARegularExpressionFindsAndMarksAndABadOneIsReported) {
    message_add("Good evening, all");
    for (int i = 0; i < 30; ++i) message_add("filler " + std::to_string(i));
    std::string title;
    // The match ignores case, and " +" takes one or more blanks. Thirty fillers came later, so the
    // line is entry 30, again 14 rows above the bottom of a page starting at 16.
    terminal.type("rgood +eve.*ALL\r");
    terminal.then([&] {
        title = terminal.row(0);
        EXPECT_EQ(title.substr(0, 22), "Message Recall (16-35 ");
        EXPECT_EQ(terminal.row(21 - 14), "Good evening, all");
        EXPECT_EQ(terminal.colours(0, 21 - 14, 1), "4");
        // Messages that arrive meanwhile stay out of the open browser.
        message_add("a late word");
    });
    terminal.type("G");
    terminal.then([&] {
        const std::string row = terminal.row(0);
        // Only the part from " of " on is compared, because G has changed the range in front of
        // it.
        EXPECT_EQ(row.substr(row.find(" of ")), title.substr(title.find(" of ")))
            << "the same number of entries";
        EXPECT_EQ(terminal.row(21), "filler 29");
    });
    // The unclosed group is reported in the log rather than by a bell, and the newest message is
    // read once the browser has closed.
    terminal.type("r(\r\033");
    show_message_recall();
    EXPECT_TRUE(std::string(message_get(0)).starts_with("\377yInvalid regular expression ("))
        << message_get(0);
    EXPECT_EQ(terminal.bells, 0);
}

} // namespace
