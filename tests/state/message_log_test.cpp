/*
 * Drives the message log through its limits: the slot count, the sharing of repeated text, the
 * room for text and the length of one message. Ages count back from 0, the newest. The last test
 * uses the free functions instead, whose answers depend on in_game.
 */
#include "state/message_log.h"

#include "state/player.h"
#include "state/session.h"

#include <gtest/gtest.h>

namespace {

TEST(MessageLog, HoldsOneMessageLessThanItsSlots) {
    message_log_type log(PW_CHAT);
    for (int i = 0; i < MESSAGE_SLOTS; ++i) log.add("m" + std::to_string(i));
    EXPECT_EQ(log.count(), MESSAGE_SLOTS - 1);
    // The loop adds m0 to m8191, 8192 messages for 8191 places, so m0 is gone and the oldest left
    // is m1 at age 8190.
    EXPECT_EQ(log.get(0), "m8191");
    EXPECT_EQ(log.get(MESSAGE_SLOTS - 2), "m1");
    EXPECT_EQ(log.get(MESSAGE_SLOTS - 1), "");
    EXPECT_EQ(log.get(-1), "");
}

TEST(MessageLog, ARecentRepeatSharesItsText) {
    message_log_type log(PW_CHAT);
    for (const char* text : {"a", "b", "c", "d"}) log.add(text);
    log.add("d");
    EXPECT_EQ(log.count(), 5);
    EXPECT_EQ(log.offset_of(0), log.offset_of(1));

    // With eight held, only the two newest are compared.
    message_log_type wider(PW_CHAT);
    for (const char* text : {"1", "2", "3", "4", "5", "6", "x", "8"}) wider.add(text);
    // Newest first the log holds 8, x, 6, so this 6 has its twin in third place and gets text of
    // its own; afterwards the twin is at age 3.
    wider.add("6");
    EXPECT_NE(wider.offset_of(0), wider.offset_of(3));
    wider.add("8"); // now the second newest
    EXPECT_EQ(wider.offset_of(0), wider.offset_of(2));

    // Fewer than four held are never compared.
    message_log_type small(PW_CHAT);
    small.add("z");
    small.add("z");
    EXPECT_NE(small.offset_of(0), small.offset_of(1));
}

TEST(MessageLog, OldTextMakesRoomForNew) {
    message_log_type log(PW_CHAT);
    const std::string big(60000, 'x');
    for (int i = 0; i < 10; ++i) log.add(big + std::to_string(i));
    EXPECT_EQ(log.get(0), big + "9");
    EXPECT_LE(log.count(), 5);
    for (int age = 0; age < log.count(); ++age)
        EXPECT_EQ(log.get(age), big + std::to_string(9 - age)) << age;
    // One character over the limit: the message is dropped whole and not cut, so the newest stays
    // as it was.
    log.add(std::string(MESSAGE_MAX_LENGTH + 1, 'y'));
    EXPECT_EQ(log.get(0), big + "9");
}

TEST(MessageLog, TheMainLogHidesUntilTheGameRuns) {
    message_add("before");
    message_add("before");
    EXPECT_EQ(message_count(), 0);
    EXPECT_EQ(message_get(0), "");
    in_game = true;
    EXPECT_EQ(message_count(), 2);
    EXPECT_EQ(message_get(1), "before");
    EXPECT_TRUE(player_ptr->window & PW_MESSAGE);
}

} // namespace
