#include "screens/item_screens.h"

#include "common/term.h"
#include "state/items.h"
#include "support/test_terminal.h"

#include <gtest/gtest.h>

// Browsing from the inventory screen closes it first; its own exit must not close it again and
// take the screen beneath with it.
TEST(InventoryScreen, EveryExitRestoresTheScreenOnce) {
    TestTerminal t;
    inventory[0].tval = 111;
    inventory[0].number = 1;
    inventory_name[0] = "a Book of Magic Spells [Magic for Beginners]";
    inventory[1].tval = 71;
    inventory[1].number = 1;
    inventory_name[1] = "a Potion of Cure";
    // Browsing a book ends with its own ESC.
    const char* exits[] = {"\x1b", "ba\x1b\x1b", "b\x1b", "A", "z"};
    for (const char* keys : exits) {
        SCOPED_TRACE(keys);
        Term_putstr(0, 5, -1, TERM_WHITE, "the screen beneath");
        Term_save_screen();
        const int depth = screen_save_depth;
        t.type(keys);
        cmd_inven();
        EXPECT_TRUE(t.all_typed());
        EXPECT_EQ(screen_save_depth, depth);
        Term_restore_screen();
    }
}
