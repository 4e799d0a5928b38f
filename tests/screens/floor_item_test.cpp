#include "screens/floor_item.h"

#include "state/message_log.h"
#include "state/session.h"
#include "support/test_terminal.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

/// The messages that the line became, oldest first.
std::vector<std::string> pieces_of(std::string_view name, bool dimmed, bool felt, bool pile) {
    const int before = message_count();
    show_floor_item(name, dimmed, felt, pile);
    std::vector<std::string> pieces;
    for (int age = message_count() - before - 1; age >= 0; --age)
        pieces.emplace_back(message_get(age));
    return pieces;
}

} // namespace

TEST(FloorItem, TheSentenceIsCutAtWordsIntoMessagesOf79Bytes) {
    TestTerminal t;
    in_game = true;
    EXPECT_EQ(pieces_of("a Dagger", false, false, true),
              std::vector<std::string>{"You see a Dagger on a pile."});
    EXPECT_EQ(pieces_of("a Dagger", false, true, false),
              std::vector<std::string>{"You feel a Dagger here."});

    // Position 78 falls inside "Wounds": the piece ends at the blank before it.
    const std::string name = std::string(60, 'x') + " of Cure Wounds (x3)";
    const std::vector<std::string> cut = pieces_of(name, false, false, false);
    ASSERT_EQ(cut.size(), 2u);
    EXPECT_EQ(cut[0], "You see " + std::string(60, 'x') + " of Cure ");
    EXPECT_EQ(cut[1], " Wounds (x3).");

    // An opening bracket goes on with the word it opens.
    const std::string bracket = std::string(66, 'y') + " [Magic]";
    const std::vector<std::string> moved = pieces_of(bracket, false, false, false);
    ASSERT_EQ(moved.size(), 2u);
    EXPECT_EQ(moved[1], " [Magic].");

    // No place to break: a hard cut after 79 bytes, and the dimmed colour on every piece.
    const std::vector<std::string> hard = pieces_of(std::string(90, 'z'), true, false, false);
    ASSERT_EQ(hard.size(), 2u);
    EXPECT_EQ(hard[0], "\377DYou see " + std::string(69, 'z'));
    EXPECT_EQ(hard[1], " \377D" + std::string(21, 'z') + ".");
}
