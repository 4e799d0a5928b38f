/*
 * Checks that scrambling twice with one key restores the text, and that passwords are scrambled
 * only from the newer protocol on.
 */
#include "net/scramble.h"
#include "state/server.h"

#include <gtest/gtest.h>

namespace {

TEST(Scramble, IsItsOwnInverseAndNeverMakesOrChangesANul) {
    const std::string key = "Key";
    // Every byte at every key position, a NUL among them.
    std::string all;
    // The value is i / 3 and the key position i % 3, so each byte value meets all three characters
    // of the key.
    for (int i = 0; i < 256 * 3; ++i) all.push_back(static_cast<char>(i / 3));
    std::string text = all;
    scramble_with_key(text, key);
    EXPECT_NE(text, all);
    for (std::size_t i = 0; i < text.size(); ++i) EXPECT_EQ(text[i] == '\0', all[i] == '\0') << i;
    scramble_with_key(text, key);
    EXPECT_EQ(text, all);
}

TEST(Scramble, LeavesPasswordsPlainForTheOldProtocol) {
    std::string password = "secret";
    server_protocol = 1;
    scramble_buffer(password);
    EXPECT_EQ(password, "secret");
    server_protocol = 2;
    scramble_buffer(password);
    EXPECT_NE(password, "secret");
    EXPECT_EQ(password.size(), 6u);
}

} // namespace
