/*
 * Runs whole item commands from typed keys to the packets they send. A test fills pack slots,
 * queues the keys, calls the command and states the expected traffic as Send_ calls given to
 * expect_sent(). A command that asks more than the keys answer runs into the terminal's exception;
 * all_typed() shows that it did not ask less.
 */
#include "ui/item_commands.h"

#include "handlers/incoming.h"
#include "net/send.h"
#include "state/items.h"
#include "state/message_log.h"
#include "state/options.h"
#include "state/session.h"
#include "support/test_folders.h"
#include "support/test_terminal.h"
#include "ui/item_choice.h"
#include "ui/macros.h"

#include <gtest/gtest.h>

namespace {

void put(int slot, int tval, std::string name, int number = 1) {
    inventory[slot] = {};
    inventory[slot].tval = static_cast<std::uint8_t>(tval);
    inventory[slot].number = static_cast<std::uint8_t>(number);
    inventory_name[slot] = std::move(name);
}

class ItemCommands : public ::testing::Test {
protected:
    TestTerminal t;
    Incoming in;
};

} // namespace

TEST_F(ItemCommands, AWholeAmmoStackDropsAtOnceUnlessChosenByItsCapital) {
    whole_ammo_stack = true;
    put(0, 17, "20 Arrows", 20);
    // One letter is all that is typed, so a question about the number would find no answer.
    t.type("a");
    cmd_drop(USE_INVEN);
    in.expect_sent([] { Send_drop(0, 20); });

    // The capital asks to try it, then how many.
    t.type("Ay3\r");
    cmd_drop(USE_INVEN);
    EXPECT_TRUE(t.all_typed());
    in.expect_sent([] { Send_drop(0, 3); });
}

TEST_F(ItemCommands, DestroyingPartOfAStackAsksWithTheCount) {
    put(0, 71, "5 Potions of Cure", 5);
    std::string asked;
    // "a" chooses the stack and "3" with Enter the number; the next step reads the question before
    // "y" answers it.
    t.type("a3\r");
    t.then([&] { asked = t.row(0); });
    t.type("y");
    cmd_destroy(USE_INVEN);
    EXPECT_NE(asked.find("Really destroy 3 of your 5 Potions of Cure?"), std::string::npos)
        << asked;
    in.expect_sent([] { Send_destroy(0, 3); });

    no_verify_destroy = true;
    // Enter alone accepts the offered number, 1, and no confirmation follows.
    t.type("a\r");
    cmd_destroy(USE_INVEN);
    EXPECT_TRUE(t.all_typed());
    in.expect_sent([] { Send_destroy(0, 1); });
}

TEST_F(ItemCommands, ARodWithoutADirectionIsZappedAtOnce) {
    put(0, 66, "a Rod of Treasure Location");
    t.type("a");
    cmd_zap_rod();
    EXPECT_TRUE(t.all_typed());
    in.expect_sent([] { Send_zap(0); });
}

TEST_F(ItemCommands, SwappingATaggedWeaponFillsTheSlotWithItsTag) {
    put(0, 23, "a Long Sword {@x2}");
    put(INVEN_WIELD, 23, "a Dagger");
    // Carries the sword's tag in the second weapon slot, hence Send_wield2() although the first
    // slot also holds a weapon.
    put(INVEN_WIELD + 1, 23, "a Rapier {@x2}");
    t.type("a");
    cmd_swap_item();
    in.expect_sent([] { Send_wield2(0); });
}

TEST_F(ItemCommands, TargetingWithFriendsAddsTheirBit) {
    keymap_dir['6'] = 6;
    t.type("p6t");
    EXPECT_TRUE(choose_target());
    // After the first packet each value has 128 added: 6 becomes 134, and the last, 133, is 5 +
    // 128.
    in.expect_sent([] {
        Send_target(0);
        Send_target(128);
        Send_target(6 + 128);
        Send_target(133);
    });
}

TEST_F(ItemCommands, APrefFileThatCannotBeReadIsNotReportedLoaded) {
    TestFolders folders;
    in_game = true;
    const int before = message_count();
    t.type(folders.root() + "/missing.prf\r");
    cmd_load_pref();
    // Exactly one new message, the failure, so no report of success came with it.
    ASSERT_EQ(message_count(), before + 1);
    EXPECT_EQ(message_get(0), "\377yCould not open file " + folders.root() + "/missing.prf");
}
