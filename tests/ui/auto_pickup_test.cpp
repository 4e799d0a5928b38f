/*
 * Checks how rules in the auto-inscription table match item names and which packets they lead to.
 * A test fills table entries, applies them to a name or a pack slot, and compares the bytes left
 * in the write buffer. The rules, options and server version are globals that the tests set as
 * they need them.
 */
#include "ui/auto_pickup.h"

#include "net/sockbuf.h"
#include "state/auto_inscriptions.h"
#include "state/items.h"
#include "state/options.h"
#include "state/server.h"
#include "support/test_terminal.h"

#include <gtest/gtest.h>

namespace {

// Holds a terminal for messages and a fresh write buffer for each test.
class AutoRules : public ::testing::Test {
protected:
    TestTerminal terminal;
    void SetUp() override {
        server_version = {4, 9, 1};
        // Made with -1 in place of a socket; what is written stays in the buffer until sent()
        // reads it.
        Sockbuf_init(wbuf, -1, NET_BUFFER_SIZE, SOCKBUF_READ | SOCKBUF_WRITE);
    }
    void TearDown() override { Sockbuf_cleanup(wbuf); }
    std::string sent() {
        // Built from a pointer range, as packets contain zero bytes. Clearing afterwards makes the
        // next call show only newer bytes.
        std::string s(wbuf.buf.get(), wbuf.buf.get() + wbuf.len);
        Sockbuf_clear(wbuf);
        return s;
    }
    static void rule(int i, std::string match, std::string inscription = "", bool pickup = false,
                     bool destroy = false, bool force = false) {
        // The table's order is force, pickup, destroy, unlike this function's parameters.
        auto_inscription_table[i] = {std::move(match), std::move(inscription), force, pickup,
                                     destroy};
    }
};

} // namespace

// '#' parts pieces that must follow in order, so "Cure#Potion" fails where "Potion#Cure" fits. '$'
// starts an expression that ignores case. "$x*" could fit the empty string in "abc", but that is
// no match.
TEST(AutoMatch, PiecesInOrderAndExpressions) {
    struct Case {
        const char* match;
        const char* name;
        bool matches;
    } cases[] = {
        {"Potion#Cure", "a Potion of Cure Light Wounds", true},
        {"Cure#Potion", "a Potion of Cure Light Wounds", false},
        {"Potion#", "a Potion of Cure", false},
        {"Wounds", "a Potion of Cure Light Wounds", true},
        {"$^a potion", "A Potion of Cure", true},
        {"$[", "[anything", false},
        {"$x*", "abc", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(auto_inscription_matches(c.match, c.name), c.matches) << c.match;
}

TEST_F(AutoRules, PickupByServerVersion) {
    auto_pickup = true;
    rule(0, "Potion#Cure", "", true);
    apply_auto_pickup("a Potion of Cure Light Wounds");
    EXPECT_EQ(sent(), std::string(1, '\xca'));
    // The same rule and name now give the one-byte packet 'L' instead of '\xca'.
    server_version = {4, 7, 4, 3};
    apply_auto_pickup("a Potion of Cure Light Wounds");
    EXPECT_EQ(sent(), std::string(1, 'L'));
}

TEST_F(AutoRules, DestroysOnlyWhatNoRuleProtects) {
    auto_destroy = true;
    destroy_all_unmatched = true;
    rule(0, "Mushroom", "", false, true);
    // Matches without asking for destruction, which is enough to keep the potion although
    // destroy_all_unmatched is on.
    rule(1, "Potion");
    apply_auto_pickup("a Potion of Speed");
    EXPECT_EQ(sent(), "");
    apply_auto_pickup("a Mushroom");
    // Skips the packet's first byte and compares the command with its closing zero.
    EXPECT_EQ(sent().substr(1), std::string("/xdis fa") + '\0');
    rule(2, "!#");
    apply_auto_pickup("a Rock");
    EXPECT_EQ(sent(), "");
}

TEST_F(AutoRules, InvalidExpressionIsReportedAndSkipped) {
    auto_pickup = true;
    rule(0, "$[", "", true);
    rule(1, "Rock", "", true);
    apply_auto_pickup("a Rock");
    EXPECT_NE(terminal.text().find("Invalid regular expression"), std::string::npos);
    EXPECT_EQ(sent(), std::string(1, '\xca'));
}

TEST_F(AutoRules, InscribesTrivialInscriptionsOrByForce) {
    auto put = [](std::string name) {
        inventory[0].tval = 71;
        inventory_name[0] = std::move(name);
    };
    rule(0, "Potion", "quaff");
    put("a Potion {magical} {cursed}");
    apply_auto_inscription(0, false);
    // The length is given because the text holds zeros: '[', two zeros, five letters and a last
    // zero make 9.
    EXPECT_EQ(sent(), std::string("[\0\0quaff\0", 9));
    put("a Potion {magical} {mine}");
    apply_auto_inscription(0, false);
    EXPECT_EQ(sent(), "");
    put("a Potion");
    apply_auto_inscription(0, false);
    EXPECT_EQ(sent(), "");
    auto_inscription_table[0].force = true;
    put("a Potion {magical} {mine}");
    apply_auto_inscription(0, false);
    EXPECT_EQ(sent(), std::string("[\0\0quaff\0", 9));
    put("a Potion {magical} {quaff}");
    apply_auto_inscription(0, false);
    EXPECT_EQ(sent(), "");
    // Rewrites the whole entry, so force is false again.
    rule(0, "Potion", "stolen");
    put("a Potion {magical}");
    apply_auto_inscription(0, false);
    EXPECT_EQ(sent(), "");
    apply_auto_inscription(99, true);
    EXPECT_EQ(sent(), "");
}
