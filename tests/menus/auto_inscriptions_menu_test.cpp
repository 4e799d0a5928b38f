/*
 * Plays an editing session in the rule menu and checks the rules it leaves as well as the bytes
 * sent to the server for a matching item.
 */
#include "menus/auto_inscriptions_menu.h"

#include "handlers/incoming.h"
#include "state/auto_inscriptions.h"
#include "state/items.h"
#include "support/test_terminal.h"

#include <gtest/gtest.h>

TEST(AutoInscriptionMenu, EditingARuleMarksItsExpressionAfreshAndAppliesTheRules) {
    TestTerminal t;
    Incoming in;
    inventory[0].tval = 71;
    inventory[0].number = 1;
    inventory_name[0] = "a Potion of Cure {magical}";
    // This rule starts out marked as invalid, so the edit has to clear the mark as well as replace
    // the text.
    auto_inscription_table[0] = {"$Potion[", "", false, false, false, true};
    auto_inscription_table[1] = {"Rod", "", false, false, false, false};

    // The first rule becomes a plain match, the second a broken expression.
    t.type("e");
    t.type("Potion\r@q1\r");
    // No cursor key is needed in between: after the first edit the next e acts on the second rule.
    t.type("e");
    t.type("$Rod(\r\r");
    t.type("\x1b");
    interact_auto_inscriptions();

    EXPECT_EQ(auto_inscription_table[0].match, "Potion");
    EXPECT_EQ(auto_inscription_table[0].inscription, "@q1");
    EXPECT_FALSE(auto_inscription_table[0].invalid);
    EXPECT_EQ(auto_inscription_table[1].match, "$Rod(");
    EXPECT_TRUE(auto_inscription_table[1].invalid);
    // The length 6 is needed because the literal contains zero bytes. The packet is its type, item
    // 0 as two bytes and the inscription with its closing zero.
    EXPECT_EQ(in.sent().substr(0, 7), std::string("\x5b\0\0@q1", 6) + '\0');
}
