/*
 * Builds the character dump as text, writes it to a file and opens it from the character viewer.
 * The items, kills and skills it lists are global tables filled by the tests. write_char_dump
 * returns 0 or -1, and its second argument decides whether the result is also reported as a
 * message. The viewer test queues its keys and checks before it opens the sheet, which stays open
 * until the Escape at the end.
 */
#include "menus/char_dump.h"

#include "common/paths.h"
#include "common/settings.h"
#include "menus/character_viewer.h"
#include "state/character_sheet.h"
#include "state/character_status.h"
#include "state/items.h"
#include "state/login.h"
#include "state/message_log.h"
#include "state/player.h"
#include "state/session.h"
#include "state/skills.h"
#include "support/test_folders.h"
#include "support/test_terminal.h"

#include <gtest/gtest.h>

TEST(CharDump, SectionsInOrderAndWrittenWhole) {
    TestFolders folders;
    TestTerminal t;
    in_game = true;
    character_name = "Hero";
    // The colour code in front of the name must not reach the file, where the line reads "a) a
    // Dagger".
    inventory_name[INVEN_WIELD] = "\377ya Dagger";
    // An empty slot is left out, but the letters are not moved up: the ration in slot 1 is still
    // b).
    inventory_name[0] = "(nothing)";
    inventory_name[1] = "a Ration";
    // An assisted kill has its own sentence and does not count as one by the player.
    unique_kills[3] = UNIQUE_ASSISTED;
    unique_names[3] = "Grip";
    skill_table[SKILL_MISC] = {.name = "Misc", .order = 1};
    t.then([] {});
    const std::string text = char_dump_text();
    EXPECT_TRUE(text.starts_with("  [Cavrune 4.9.1-Test @  Character Dump]\n\n Name : Hero"));
    for (std::string_view part : {"\n  [Skill Chart]\n\nSkills (points left: 0)\n . Misc",
                                  "\na) a Dagger\n", "\nb) a Ration\n",
                                  "You have not slain any unique monsters yourself.\n"
                                  "You have assisted in slaying Grip.\n"})
        EXPECT_NE(text.find(part), std::string::npos) << part;
    EXPECT_EQ(text.find("(nothing)"), std::string::npos);

    // Called with true, it writes the file without touching the message line. The call with false
    // reports the success.
    EXPECT_EQ(write_char_dump("Hero.txt", true), 0);
    EXPECT_EQ(t.row(0), "");
    EXPECT_EQ(contents_of(user_path("Hero.txt")), char_dump_text());
    EXPECT_EQ(write_char_dump("Hero.txt", false), 0);
    EXPECT_EQ(message_get(0), "Character dump successful.");
}

TEST(CharDump, AFailedWriteIsNotCalledSuccessful) {
    TestFolders folders;
    TestTerminal t;
    in_game = true;
    EXPECT_EQ(write_char_dump("no/such/folder/x.txt", false), -1);
    EXPECT_EQ(message_get(0), "Character dump failed!");
    // The quiet call has to return the failure as well, since it shows no message.
    EXPECT_EQ(write_char_dump("~x.txt", true), -1);
}

TEST(CharacterViewer, SelectionModesAndDump) {
    TestFolders folders;
    TestTerminal t;
    character_name = "Hero";
    // No trait and the body "Player" make the viewer skip two fields, which explains the jumps
    // below.
    player_ptr->ptrait = 0;
    char_sheet_mode = 0;
    char_sheet_selection = 3;
    char_texts.body_name = "Player";
    // The body field of a character in its own form is passed over, as is a missing trait.
    t.then([&] { EXPECT_EQ(t.row(7)[0], '>'); });
    // The cursor goes from row 7 to row 5, over the body field in between.
    t.type("8");
    t.then([&] { EXPECT_EQ(t.row(5)[0], '>'); });
    t.type("888");
    t.then([&] { EXPECT_EQ(t.row(2)[0], '>'); });
    // Up from the first field wraps round to the last one, in the right-hand column.
    t.type("8");
    t.then([&] { EXPECT_EQ(t.row(18)[54], '>'); });
    // The 2 wraps back to the top, h changes to the next page, and 8 then moves the cursor there.
    t.type("2h8");
    t.then([&] {
        EXPECT_EQ(t.row(6)[60], '>');
        EXPECT_EQ(char_sheet_mode, 1);
    });
    t.type("h");
    t.then([&] { EXPECT_NE(t.row(22).find("v: toggle horizontal view"), std::string::npos); });
    t.type("vf");
    // The prompt offers the same ladder site as the knowledge menu.
    t.then([&] {
        // 28 is the length of the prompt text before the address.
        EXPECT_EQ(t.row(0).substr(0, 28 + settings::ladder_url.size()),
                  "Filename(you can post it to " + std::string(settings::ladder_url));
    });
    // RETURN accepts the proposed name, which is made from the character's name.
    t.type("\r");
    t.type("\x1b");
    browse_character_sheet();
    EXPECT_TRUE(char_boni_horizontal);
    // contents_of returns this text for a file that does not exist.
    EXPECT_NE(contents_of(user_path("Hero.txt")), "<missing>");
    EXPECT_TRUE(t.all_typed());
}
