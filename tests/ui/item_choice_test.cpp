/*
 * Drives the item question with typed keys and checks which slot it returns. put() fills the
 * global pack or equipment, and ask() queues the keys, sets the name search and asks. The mode
 * flags say which places are offered, while item_tester_tval narrows the kinds. Keys left out
 * matter as well: a question that waits for more than was typed ends in the terminal's exception.
 */
#include "ui/item_choice.h"

#include "common/upcalls.h"
#include "state/item_kinds.h"
#include "state/items.h"
#include "state/options.h"
#include "support/test_terminal.h"
#include "ui/prompts.h"

#include <gtest/gtest.h>

namespace {

// Resets the slot first, so that fields such as pval do not linger from an earlier test. The type
// and the count are cut to 8 bits.
void put(int slot, int tval, std::string_view name, int number = 1) {
    inventory[slot] = {};
    inventory[slot].tval = static_cast<std::uint8_t>(tval);
    inventory[slot].number = static_cast<std::uint8_t>(number);
    inventory_name[slot] = std::string(name);
}

struct Answer {
    bool chosen;
    int item;
};

// The keys are only queued here; they arrive while c_get_item() waits. The name hook is set on
// each call, so a test with a hook of its own has to call c_get_item() itself.
Answer ask(TestTerminal& t, std::string_view keys, int mode) {
    t.type(keys);
    item_name_hook = get_item_by_name;
    item_name_prompt = "Item name? ";
    int item = 0;
    const bool chosen = c_get_item(item, "Use what? ", mode);
    return {chosen, item};
}

} // namespace

TEST(ItemChoice, LettersAndEnterAndTheirFailures) {
    TestTerminal t;
    put(0, 71, "a Potion of Cure");
    put(1, 70, "a Scroll of Light");
    EXPECT_EQ(ask(t, "b", USE_INVEN).item, 1);
    EXPECT_FALSE(prompt_active);
    // Two eligible: Enter fails and rings no bell without the option, then ESC.
    const Answer esc = ask(t, "\r\x1b", USE_INVEN);
    EXPECT_FALSE(esc.chosen);
    EXPECT_EQ(esc.item, NO_ITEM);
    // Leaves only the scroll in slot 1 eligible, so Enter can take it without a letter.
    item_tester_tval = 70;
    const Answer only = ask(t, "\r", USE_INVEN);
    EXPECT_TRUE(only.chosen);
    EXPECT_EQ(only.item, 1);
    // The question clears the filter when it ends, so a caller sets it anew for each question.
    EXPECT_EQ(item_tester_tval, 0);
}

TEST(ItemChoice, UpperCaseAsksToTry) {
    TestTerminal t;
    put(1, 71, "a Potion of Cure");
    std::string question;
    t.type("B");
    // Runs at the wait after "B" is read and before "n" arrives, while the question still stands
    // in the top row.
    t.then([&] { question = t.row(0); });
    t.type("n");
    int item = 0;
    EXPECT_FALSE(c_get_item(item, "Use what? ", USE_INVEN));
    EXPECT_EQ(question.rfind("Try a Potion of Cure?", 0), 0u);
    const Answer yes = ask(t, "By", USE_INVEN);
    EXPECT_TRUE(yes.chosen);
    EXPECT_TRUE(item_try_confirmed);
}

TEST(ItemChoice, NothingEligibleSaysSoUnlessQuiet) {
    TestTerminal t;
    put(0, 71, "a Potion");
    item_tester_tval = 65;
    // No key is typed, so the question has to end by itself.
    const Answer a = ask(t, "", USE_INVEN);
    EXPECT_EQ(a.item, ITEM_NOTHING_ELIGIBLE);
    EXPECT_EQ(t.row(0), "You do not have an eligible item.");
    EXPECT_FALSE(ask(t, "", 0).chosen);
}

TEST(ItemChoice, TagsHonourTheCommandKeyAndCharges) {
    TestTerminal t;
    // Makes 'a' the current command, so "2" finds "{@a2}", while "{@1}" names no command. "1"
    // takes the first wand even though it is charging; USE_CHARGED passes it over for slot 1.
    upcalls.command_key = [] { return int{'a'}; };
    put(0, 65, "a Wand of Light (charging) {@1}");
    put(1, 65, "a Wand of Light {@1}");
    put(2, 65, "a Wand of Stone {@a2}");
    EXPECT_EQ(ask(t, "2", USE_INVEN | USE_EQUIP).item, 2);
    EXPECT_EQ(ask(t, "1", USE_INVEN | USE_EQUIP).item, 0);
    EXPECT_EQ(ask(t, "1", USE_INVEN | USE_EQUIP | USE_CHARGED).item, 1);
}

TEST(ItemChoice, PlusTakesTheMarkedPackSlotOnlyWhereThePackIsOffered) {
    TestTerminal t;
    put(2, 71, "a Potion");
    // Has the same offset within the equipment as the marked item has in the pack, so confusing
    // the two would choose the sling.
    put(INVEN_WIELD + 2, 19, "a Sling");
    marked_item = 2;
    EXPECT_EQ(ask(t, "+", USE_INVEN | USE_EQUIP).item, 2);
    // Only the equipment offered: '+' fails rather than take the equipment's third slot.
    const Answer a = ask(t, "+\x1b", USE_EQUIP);
    EXPECT_FALSE(a.chosen);
}

TEST(ItemChoice, ContainerScreenLettersNameContainerSlots) {
    TestTerminal t;
    put(3, 126, "a Bag");
    inventory[3].pval = 5;
    subinventory[3][1].tval = 71;
    subinventory[3][1].number = 1;
    subinventory_name[3][1] = "a Potion";
    subinventory_open = 3;
    subinventory_size = 5;
    // With the bag in slot 3 open, "b" means its second slot, index 1, and the answer is the
    // combined number for bag and slot.
    EXPECT_EQ(ask(t, "b", USE_INVEN).item, container_item(3, 1));
    // A name typed in the container screen chooses the container's slot, not the pack's.
    put(1, 70, "a Scroll");
    EXPECT_EQ(ask(t, "@potion\r", USE_INVEN).item, container_item(3, 1));
}

TEST(ItemChoice, NamesAreFoundWithTheirTagsCaseKept) {
    TestTerminal t;
    put(0, 71, "a Potion of Cure");
    put(1, 70, "a Scroll {@R1}");
    EXPECT_EQ(ask(t, "@cure\r", USE_INVEN).item, 0);
    // The first '@' opens the name prompt and the second belongs to the tag looked for. Plain
    // names ignore case, as "cure" finds "Cure", but "@r1" does not find "{@R1}", and ESC then
    // ends the question.
    EXPECT_EQ(ask(t, "@@R1\r", USE_INVEN).item, 1);
    EXPECT_FALSE(ask(t, "@@r1\r\x1b", USE_INVEN).chosen);
}

TEST(ItemChoice, TheSpellLimitIsClamped) {
    TestTerminal t;
    put(0, 71, "a Potion");
    // '#' opens the limit prompt, Enter ends the number and "a" chooses the item. 150 becomes 99,
    // and below -4 becomes 0.
    ask(t, "#150\ra", USE_INVEN | USE_LIMIT);
    EXPECT_EQ(hack_force_spell_level, 99);
    ask(t, "#-4\ra", USE_INVEN | USE_LIMIT);
    EXPECT_EQ(hack_force_spell_level, 0);
}

TEST(ItemChoice, ANameFindsOnlyWhatTheQuestionOffers) {
    TestTerminal t;
    put(0, 43, "a Dagger (1d4)");
    put(1, 44, "a Rapier (1d6)");
    put(INVEN_WIELD, 43, "a Dagger (1d4)");
    // Wielding asks for the pack: the worn dagger, found first, is not the answer.
    EXPECT_EQ(ask(t, "@dagger\r", USE_INVEN).item, 0);
    // Taking off asks for the equipment: the rapier in the pack is not offered.
    EXPECT_FALSE(ask(t, "@rapier\r\x1b", USE_EQUIP | USE_NAME).chosen);
    EXPECT_EQ(ask(t, "@dagger\r", USE_EQUIP | USE_NAME).item, INVEN_WIELD);

    // Whatever a name hook answers gets the same test.
    t.type("@");
    // Answers with the worn dagger although only the pack is offered. The answer is refused, and
    // the ESC typed next ends the question.
    item_name_hook = [](int& item, int) {
        item = INVEN_WIELD;
        return true;
    };
    t.type("\x1b");
    int item = 0;
    EXPECT_FALSE(c_get_item(item, "Use what? ", USE_INVEN));
    // The inventory is global and outlives the test, so the worn dagger is taken off again.
    inventory[INVEN_WIELD] = {};
    inventory_name[INVEN_WIELD].clear();
}

TEST(ItemChoice, AListShownInsideAMenuLeavesTheGameScreenAsItWas) {
    TestTerminal t;
    // Makes the question show its list without a key that asks for it.
    always_show_lists = true;
    put(0, TV_CONTAINER, "a Bag");
    inventory[0].pval = 4;
    subinventory[0][0] = {};
    subinventory[0][0].tval = 71;
    subinventory[0][0].number = 1;
    subinventory_name[0][0] = "a Potion";
    put(INVEN_WIELD, 23, "a Dagger");
    const struct {
        const char* list;
        int mode, container;
    } cases[] = {
        {"pack", USE_INVEN, MAIN_PACK},
        {"equipment", USE_EQUIP, MAIN_PACK},
        {"container", USE_INVEN, 0},
    };
    for (const auto& c : cases) {
        Term_clear();
        Term_putstr(0, 0, -1, TERM_WHITE, "You see a door.");
        Term_putstr(13, 5, -1, TERM_WHITE, "#.#");
        const std::string game = t.text();
        // The question opens inside a menu that has saved the game's screen. If its list saved or
        // restored once too often, the restore below would bring back the wrong picture.
        Term_save_screen();
        Term_clear();
        Term_putstr(5, 4, -1, TERM_WHITE, "(4) Paint house");
        subinventory_open = c.container;
        subinventory_size = 4;
        EXPECT_FALSE(ask(t, "\x1b", c.mode).chosen) << c.list;
        // Shows that the question itself used up the ESC.
        EXPECT_TRUE(t.all_typed()) << c.list;
        subinventory_open = MAIN_PACK;
        Term_restore_screen();
        EXPECT_EQ(t.text(), game) << c.list;
    }
}
