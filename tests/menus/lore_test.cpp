/*
 * Checks the monster and artifact lore: descriptions, stats and searches, and the two screens that
 * list them. The show functions write the same facts twice, wrapped on the terminal and as
 * coloured lines in a LorePage meant for chat, where wordings are shorter. The tests compare both,
 * since a change to one can leave the other behind. The data comes from small info files in a
 * fixture folder, which have to be loaded before an entry is looked up.
 */
#include "menus/lore.h"
#include "menus/lore_artifact.h"
#include "menus/lore_monster.h"

#include "common/paths.h"
#include "platform/clock.h"
#include "state/account.h"
#include "state/info_lists.h"
#include "state/session.h"
#include "support/test_folders.h"
#include "support/test_terminal.h"
#include "ui/info_files.h"
#include "ui/macros.h"
#include "ui/pref_file.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

class LoreTest : public ::testing::Test {
protected:
    // The folder has to be set before the lists are initialised, because they are filled from the
    // files in it. Doing this for each test also undoes changes that another test made to the
    // folder, the name or the lists.
    LoreTest() {
        keymap_init();
        game_dir = fixture_path("fixtures/game");
        character_name = "Tester";
        init_local_info_lists();
    }

    // Looks an entry up by its own index, which is not its position in the list. An unknown index
    // throws, so the test fails there instead of going on with a wrong race.
    const monster_race_entry& race(int index) const {
        for (const monster_race_entry& r : monster_race_list)
            if (r.index == index) return r;
        throw std::runtime_error("no race");
    }

    platform::ManualClock clock;
    TestTerminal terminal;
    LorePage page;
};

TEST_F(LoreTest, AMonsterDescriptionReadsOnScreenAndInChat) {
    show_monster_lore(1, race(1), page, false);
    EXPECT_EQ(terminal.row(5), "     Grey mouse (r, L1, 1)");
    EXPECT_EQ(terminal.row(7), " A small grey mouse");
    EXPECT_EQ(terminal.row(8), " that squeaks.");
    EXPECT_EQ(page[0], "\377yGrey mouse (\377sr\377y, L1, 1) ");
    // The description takes two rows on screen but is one line in chat. Pasting also drops the
    // blank that ends the title line in the page.
    EXPECT_EQ(lore_paste_lines(page, 0),
              (std::vector<std::string>{"\377yGrey mouse (\377sr\377y, L1, 1)",
                                        "\377uA small grey mouse that squeaks."}));
}

TEST_F(LoreTest, TheMappedCharacterShowsOnScreenButNeverInChat) {
    // The mapping belongs to this client's own display, so other players would not know the
    // character: the screen shows "r/M" and chat just "r".
    visual_maps.monster_char[1 + RACE_ENTRY_OFFSET] = 'M';
    show_monster_lore(1, race(1), page, false);
    EXPECT_EQ(terminal.row(5), "     Grey mouse (r/M, L1, 1)");
    // Emptied so that the title checked below can only come from the second call.
    page = {};
    show_monster_lore(1, race(1), page, true);
    EXPECT_EQ(page[0], "\377yGrey mouse (\377sr\377y, L1, 1) ");
}

TEST_F(LoreTest, MonsterStatsReadOnScreenAndInChat) {
    show_monster_stats(2, race(2), page, false);
    const std::vector<std::string> rows{
        " Speed: Fast +10. HP: 20d10. Radius: 20. AC: 60. Sleeps.",
        " Level (depth): 30. Less common (2). Super-heavy (3000 lb). XP: 400.",
        " Usable limbs (mimicry users): Torso, head, legs.",
        " Usual drops: 10% treasure, 20% combat, 30% magic items, 40% junk.",
        " Melee attacks (see guide for explanation):",
        "  CLAW:HURT:2d8 BITE:FIRE:3d10",
        " Flags: DRAGON EVIL DRAGONRIDER IM_FIRE UNIQUE UNIQUE ATTR_ANY ATTR_MULTI",
        " Abilities (~1 in 5 turns): BR_FIRE SCARE CONF",
    };
    for (std::size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(terminal.row(7 + i), rows[i]) << i;
    // Column 8 of row 13 is where DRAGON begins: six letters in orange, then the blank back in the
    // normal colour.
    EXPECT_EQ(terminal.colours(8, 13, 7), "oooooos");
    EXPECT_TRUE(page[6].find("\377oDRAGONRIDER\377s") != std::string::npos) << page[6];
    // Chat uses shorter words than the screen, such as "L.common" for "Less common" and "S-heavy"
    // for "Super-heavy".
    EXPECT_EQ(page[2],
              "\377u\377uLevel (depth): \377s30\377u. \377sL.common (2)\377u. \377sS-heavy (3000 "
              "lb)\377u. XP: \377s400\377u.");
    EXPECT_EQ(page[3], "\377uLimbs (mimicry): \377sTorso\377u, \377shead\377u, \377slegs.");
    EXPECT_EQ(page[5], "\377sCLAW:HURT:2d8 BITE:FIRE:3d10 ");
    EXPECT_EQ(page[6].substr(0, 21), "\377uFlags: \377s\377oDRAGON\377s");
    EXPECT_EQ(page[7], "\377uAbilities (1 in 5): \377sBR_FIRE SCARE CONF ");
}

TEST_F(LoreTest, StatsWordingsFollowTheNumbers) {
    const TestFolders folders;
    game_dir = folders.root();
    put_file(join_path(game_dir, "r_info.txt"),
             "N:1:A\nG:a:w\nI:100:1d1:1:1:0\nW:1:1:1009:1\nE:0:0:0:5:0:0\nO:0:60:0:0\n"
             "F:EVIL\n$TEST_SERVER$D:x\n"
             "N:2:B\nG:~:w\nI:110:1d1:1:1:121\nW:1:255:20009:1\nE:2:1:2:10:1:2\nO:0:0:0:0\n"
             "N:3:C\nG:S:w\nW:1:5:4509:1\nE:2:1:0:10:1:2\nO:50:0:50:0\n");
    // These entries are made by hand and are not in the loaded list. The index ties each to its
    // record in the file just written.
    const monster_race_entry a{1, "A", 1, 'w', 'a'}, b{2, "B", 1, 'w', '~'}, c{3, "C", 1, 'w', 'S'};
    const struct {
        const monster_race_entry& race;
        int row;
        std::string_view text;
    } cases[] = {
        {a, 7, " Speed: Slow -10. HP: 1d1. Radius: 1. AC: 1. Awake."},
        {a, 8, " Level (depth): 1. Common. Light (100 lb). XP: 1."},
        {a, 9, " Usable limbs (mimicry users): Hand, fingers."},
        {a, 10, " Usual drops: 60% combat, 40% junk."},
        {a, 11, " No melee attacks."},
        {a, 12, " Flags: EVIL"},
        {b, 7, " Speed: Normal. HP: 1d1. Radius: 1. AC: 1. Sleeps deeply."},
        {b, 8, " Level (depth): 1. Unfindable (255). Heavy (2000 lb). XP: 1."},
        {b, 9, " Usable limbs (mimicry users): Tentacles, torso, head, legs."},
        {b, 10, " Usual drops: Nothing or any item."},
        {c, 7, " Level (depth): 1. Rare (5). Medium (450 lb). XP: 1."},
        {c, 8, " Usable limbs (mimicry users): Hands, torso, head, legs."},
        {c, 9, " Usual drops: 50% treasure, 50% magic items."},
    };
    for (const auto& k : cases) {
        page = {};
        // The races fill different numbers of rows, so rows left from the one before could pass
        // for output of this one.
        Term_clear();
        show_monster_stats(k.race.index, k.race, page, false);
        EXPECT_EQ(terminal.row(k.row), k.text) << k.race.name;
    }
}

TEST_F(LoreTest, ArtifactsReadOnScreenAndInChat) {
    // The assertion ends the test here if the list did not load, before its first entry is used.
    ASSERT_FALSE(artifact_list.empty());
    const artifact_entry& sword = artifact_list[0];
    show_artifact_lore(sword.index, sword, page);
    EXPECT_EQ(terminal.row(5), "     |  L20   The Long Sword of Lanternglow");
    EXPECT_EQ(terminal.row(7), " A long blade that glows  like a lantern.");
    // The file's double blank stays on the screen but shrinks to one in chat.
    EXPECT_EQ(page[1], "\377uA long blade that glows like a lantern. It was made in the south. ");

    page = {};
    Term_clear();
    show_artifact_stats(sword.index, sword, page);
    EXPECT_EQ(terminal.row(7), " Rare. Magical bonus (to stats and/or abilities): (+3).");
    EXPECT_EQ(terminal.row(8), " Found around depth: 20. Weight: 12.0 lb. Value: 5000 Au.");
    EXPECT_EQ(terminal.row(9), " Damage dice: (3d5). To-hit/to-dam: (+10,+12). AC bonus: [+2].");
    EXPECT_EQ(terminal.row(10), " Flags: STR CON SPEED IM_FIRE ACTIVATE");
    // The first flag is STR, shown in green as the bonus is +3. The third artifact has a bonus of
    // -2, and there the same three columns are red.
    EXPECT_EQ(terminal.colours(8, 10, 3), "GGG");
    EXPECT_EQ(terminal.row(11), " When equipped, it can be activated for..");

    const artifact_entry& sling = artifact_list[1];
    page = {};
    Term_clear();
    show_artifact_stats(sling.index, sling, page);
    EXPECT_EQ(terminal.row(8), " Damage/range multiplier: (x3). To-hit/to-dam: (+15,+10).")
        << "x2, and one more for the extra might read after it";
    // The multiplier in chat must include the extra might as well, so both outputs show x3.
    EXPECT_EQ(page[2].substr(0, 33), "\377uDamage/range multiplier: \377s(x3)");

    const artifact_entry& odd = artifact_list[2];
    page = {};
    Term_clear();
    show_artifact_stats(odd.index, odd, page);
    EXPECT_EQ(terminal.row(7), " Uncommon. Magical bonus (to stats and/or abilities): (-2).");
    EXPECT_EQ(terminal.row(9), " To-hit/to-dam: (-3,+0).");
    EXPECT_EQ(terminal.colours(8, 10, 3), "RRR");
    EXPECT_EQ(terminal.row(11), " It can be activated for..");

    const artifact_entry& shield = artifact_list[3];
    server_flags.account = 4;
    page = {};
    Term_clear();
    show_artifact_stats(shield.index, shield, page);
    EXPECT_EQ(terminal.row(7),
              " Uncommon. Carried by a dungeon boss. Weight: 6.0 lb. Value: 3000 Au.");
    EXPECT_EQ(terminal.row(8), " Base block chance: 12%.");
}

TEST_F(LoreTest, SearchesListByNameIndexSymbolAndLevel) {
    // "#" searches by index, "!" by symbol and "$" by level, where a range may be open at either
    // end and includes its limits: "$2-30" still finds the dragon at level 30. Plain text ignores
    // case, and an empty search lists the three races.
    const struct {
        std::string_view text;
        std::vector<int> indices;
    } cases[] = {
        {"", {1, 2, 5}},  {"MOUSE", {1}},    {"#5", {5}},      {"#0", {}},  {"!d", {2}},
        {"!dm", {2}},     {"!dR", {}},       {"!rs", {1}},     {"$5", {5}}, {"$5-", {2, 5}},
        {"$-10", {1, 5}}, {"$2-30", {2, 5}}, {"O", {1, 2, 5}},
    };
    for (const auto& c : cases) {
        std::vector<int> indices;
        // The matches are positions in the list, so they are turned into race indices before the
        // comparison.
        for (int row : monster_lore_matches(c.text))
            indices.push_back(monster_race_list[row].index);
        EXPECT_EQ(indices, c.indices) << c.text;
    }
    EXPECT_EQ(artifact_lore_matches("L20").size(), 1u);
    EXPECT_EQ(artifact_lore_matches("").size(), 4u);
}

TEST_F(LoreTest, NoRaceIsLostOrRepeatedBetweenPages) {
    // The list gets 38 numbered bats, BAT and BATTLE, which makes 40 matches, and one entry that
    // must not match. The exact name stands near the end, so it comes first only if the search
    // puts it there.
    monster_race_list.clear();
    monster_race_list.push_back({1, "First"});
    for (int i = 2; i < 40; ++i) monster_race_list.push_back({i, "Bat " + std::to_string(i)});
    monster_race_list.push_back({99, "BAT"});
    monster_race_list.push_back({98, "BATTLE"});
    const std::vector<int> rows = monster_lore_matches("BAT");
    ASSERT_EQ(rows.size(), 40u);
    EXPECT_EQ(monster_race_list[rows[0]].index, 99) << "the exact match first";
    EXPECT_EQ(monster_race_list[rows[1]].index, 2) << "then the first that begins with it";
    std::vector<int> sorted = rows;
    // Equal values are neighbours only after sorting. It is done on a copy because the order of
    // rows is itself checked above. Forty rows without a repeat mean that no match was lost.
    std::ranges::sort(sorted);
    EXPECT_EQ(std::ranges::adjacent_find(sorted), sorted.end());
}

TEST_F(LoreTest, ChatLinesStayWithinTheirLimits) {
    character_name = std::string(20, 'n');
    LoreChatLines chat(page, false);
    // 400 times 12 characters are 4800, more than 27 lines of 172 could hold, so the line at index
    // 17 must have been reached.
    for (int i = 0; i < 400; ++i) chat.add("wordy words ");
    for (const std::string& line : page) EXPECT_LE(line.size(), 172u);
    EXPECT_FALSE(page[17].empty());

    page = {};
    show_monster_stats(2, race(2), page, true);
    for (const std::string& line : page) EXPECT_LE(line.size(), LORE_LINE_MAX);
}

TEST_F(LoreTest, TheLoreScreenOpensAnEntryAndTogglesToStats) {
    // Letters go into the search field, which shows them as capitals, and the list narrows to the
    // one dragon.
    terminal.type("dragon");
    terminal.then([&] {
        EXPECT_EQ(terminal.row(2).substr(53), "DRAGON");
        EXPECT_EQ(terminal.row(5), "     (   2, L30 , d  )  Cave dragon");
    });
    terminal.type("\r");
    terminal.then([&] { EXPECT_EQ(terminal.row(7), " A fiery dragon of the deep caves."); });
    // The space bar swaps the description for the stats of the same monster. Of the two escapes
    // after it, one closes the entry and one the list.
    terminal.type(" ");
    terminal.then(
        [&] { EXPECT_EQ(terminal.row(11), " Melee attacks (see guide for explanation):"); });
    terminal.type("\x1B\x1B");
    browse_monster_lore();
}

TEST_F(LoreTest, AfterAHashTheArtifactListTakesDigitsAsTextAndOpensTheMatch) {
    // Without the hash, '2' would move the cursor instead.
    terminal.type("#2");
    terminal.then([&] {
        EXPECT_EQ(terminal.row(2).substr(54), "#2");
        EXPECT_NE(terminal.row(5).find("Skystring"), std::string::npos);
        // An empty row below the first match shows that the digit narrowed the list to a single
        // artifact.
        EXPECT_EQ(terminal.row(6).find_first_not_of(' '), std::string::npos);
    });
    terminal.type("\r");
    terminal.then([&] { EXPECT_EQ(terminal.row(7), " A sling of the clouds."); });
    terminal.type("\x1B\x1B");
    browse_artifact_lore();
}

} // namespace
