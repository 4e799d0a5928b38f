/*
 * Sends messages through c_msg_print and checks where they end up: the top line, the message logs
 * and the echoes to file and console. Leading mark bytes choose the logs, and the fixture's
 * terminal shows what was drawn. The fixture turns in_game on before each test.
 */
#include "ui/messages.h"

#include "common/paths.h"
#include "common/scope.h"
#include "state/message_log.h"
#include "state/options.h"
#include "state/player.h"
#include "state/session.h"
#include "support/test_folders.h"
#include "support/test_terminal.h"
#include "ui/prompts.h"

#include <gtest/gtest.h>

namespace {

class MessageTest : public ::testing::Test {
protected:
    MessageTest() { in_game = true; }
    TestTerminal terminal;
};

TEST_F(MessageTest, AThousandBytesAreShownAndOneMoreIsNot) {
    c_msg_print(std::string(1000, 'a'));
    EXPECT_EQ(terminal.row(0), std::string(80, 'a'));
    EXPECT_EQ(message_count(), 1);
    // A message over the limit is dropped whole instead of being cut, so the count does not move.
    c_msg_print(std::string(1001, 'b'));
    EXPECT_EQ(message_count(), 1);
}

TEST_F(MessageTest, MarksChooseTheLogs) {
    // The two marks together put the message into the chat, the nonchat and the important log, and
    // are stripped from the text.
    c_msg_print("\374\375hi");
    EXPECT_EQ(message_get(0), "hi");
    EXPECT_EQ(message_get_chat(0), "hi");
    EXPECT_EQ(message_get_nonchat(0), "hi");
    EXPECT_EQ(message_get_important(0), "hi");
    EXPECT_EQ(terminal.row(0), "hi");

    c_msg_print("\376x");
    // The main log keeps this mark in front of the text, while the other two logs strip it.
    EXPECT_EQ(message_get(0), "\376x");
    EXPECT_EQ(message_get_nonchat(0), "x");
    EXPECT_EQ(message_get_important(0), "x");
    EXPECT_EQ(message_count_chat(), 1);

    c_msg_print("\375chat");
    EXPECT_EQ(message_get_chat(0), "chat");
    EXPECT_EQ(message_get_nonchat(0), "x");
    EXPECT_EQ(terminal.row(0), "chat");
}

TEST_F(MessageTest, NoTextClearsTheLineAndRedrawsTheMessageWindows) {
    c_msg_print("hello");
    // Zeroed so that the bits found afterwards can come from no other call.
    player_ptr->window = 0;
    c_msg_print(std::nullopt);
    EXPECT_EQ(terminal.row(0), "");
    EXPECT_EQ(player_ptr->window, PW_NONCHAT | PW_MESSAGE | PW_CHAT);
}

TEST_F(MessageTest, AnOpenPromptKeepsTheTopLine) {
    // Drawn before prompt_active is set; the message that follows is logged but leaves this row
    // alone.
    prt("Quantity: 5", 0, 0);
    prompt_active = true;
    c_msg_print("You hear a door.");
    EXPECT_EQ(terminal.row(0), "Quantity: 5");
    EXPECT_EQ(message_get(0), "You hear a door.");
}

TEST_F(MessageTest, TheEchoLeavesOutColourCodes) {
    const TestFolders folders;
    clone_to_file = true;
    c_msg_print("ab\377rcd");
    // A colour code cut off by the end of the text is dropped as well.
    c_msg_print("\375chat\377");
    EXPECT_EQ(contents_of(user_path("stdout.txt")), "abcd\nchat\n");
}

TEST_F(MessageTest, TheEchoOnTheConsoleHoldsNoControlSequence) {
    const ScopedValue echo(clone_to_stdout, true);
    testing::internal::CaptureStdout();
    // Split because the 2 would otherwise extend the \x9b escape. Each of the two control bytes
    // becomes a question mark, so the rest is plain text.
    c_msg_print("\377ra\x9b"
                "2J\x1b]0;b");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "a?2J?]0;b\n");
}

TEST_F(MessageTest, FormattedMessagesAreCut) {
    // The result would be 2001 bytes long, and none of it reaches the log.
    c_msg_format<std::string>("%s!", std::string(2000, 'z'));
    EXPECT_EQ(message_count(), 0);
    c_msg_format<int>("%d coins", 12);
    EXPECT_EQ(message_get(0), "12 coins");
}

} // namespace
