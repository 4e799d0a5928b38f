/*
 * Runs the skills screen on a scripted terminal and checks the tree it draws, the packets it sends
 * and the text chart of the same skills. Keys and checks are queued before the screen is opened;
 * each check runs once the keys queued ahead of it are used up, so the order of type and then
 * calls is the scenario itself. The skill table and the player's skill values are globals that a
 * small tree fills for each test.
 */
#include "screens/skills_screen.h"

#include "handlers/incoming.h"
#include "screens/subwindows.h"
#include "state/player.h"
#include "state/skills.h"
#include "support/test_terminal.h"

#include <cstdio>
#include <gtest/gtest.h>

namespace {

void skill(int n, int father, int order, std::string name, int value = 0, int mod = 0) {
    // Values are in thousandths, so 12345 shows as 12.345 and a modifier of 1500 as [1.500]. The
    // false in the player's entry leaves the branch folded; a father of -1 puts the skill at the
    // top level.
    skill_table[n] = {.name = std::move(name),
                      .desc = "About it.\nMore.",
                      .father = static_cast<std::int16_t>(father),
                      .order = static_cast<std::int16_t>(order)};
    player_ptr->s_info[n] = {value, static_cast<std::uint16_t>(mod), false, 0};
}

/// Combat > Sword (trained) and Magic > Sorcery > Fire (trained); Misc alone.
void small_tree() {
    skill(1, -1, 1, "Combat");
    skill(3, 1, 2, "Sword", 12345, 1500);
    skill(12, -1, 3, "Magic");
    skill(14, 12, 4, "Sorcery");
    skill(51, 14, 5, "Fire", 2000, 0);
    skill(33, -1, 6, "Misc");
}

std::string chart() {
    char* data = nullptr;
    std::size_t size = 0;
    std::FILE* f = open_memstream(&data, &size);
    dump_skills(f);
    // The stream sets data and size reliably only when flushed or closed, so this must come before
    // the text is built. The buffer then belongs to the caller and is released with free.
    std::fclose(f);
    std::string text(data, size);
    std::free(data);
    return text;
}

} // namespace

TEST(SkillsScreen, TreeMarkersValuesAndFolding) {
    TestTerminal t;
    Incoming in;
    small_tree();
    t.then([&] {
        EXPECT_EQ(t.row(2), "About it.");
        EXPECT_EQ(t.row(4), "[+]Combat" + std::string(51, ' ') + "00.000 [-----]");
        EXPECT_EQ(t.row(6), " . Misc" + std::string(53, ' ') + "00.000 [-----]");
    });
    t.type("\r");
    t.then([&] {
        EXPECT_EQ(t.row(4), "[-]Combat" + std::string(51, ' ') + "00.000 [-----]");
        EXPECT_EQ(t.row(5), "     . Sword" + std::string(48, ' ') + "12.345 [1.500]");
    });
    // A search unfolds every folded branch above its hit.
    t.type("/fire\r");
    t.then([&] {
        // Magic, Sorcery and Fire now stand on rows 6 to 8, because Combat was unfolded before.
        // Each level indents by four columns, and the hit reads "[.]" where other leaves read " .
        // ".
        EXPECT_EQ(t.row(8), "        [.]Fire" + std::string(45, ' ') + "02.000 [-----]");
        EXPECT_TRUE(player_ptr->s_info[12].dev && player_ptr->s_info[14].dev);
    });
    // G moves to the last entry, Misc, so the point spent with 6 goes to skill 33.
    t.type("G6\x1b");
    in.feed("");
    do_skills_screen();
    const std::string sent = in.sent();
    // Enter on Combat, then Fire, Sorcery and Magic unfolded, then a point for Misc.
    EXPECT_EQ(sent, Bytes()
                        .c(128)
                        .d(1)
                        .c(1)
                        .c(128)
                        .d(51)
                        .c(1)
                        .c(128)
                        .d(14)
                        .c(1)
                        .c(128)
                        .d(12)
                        .c(1)
                        .c(65)
                        .d(33)
                        .str());
    EXPECT_FALSE(skills_screen_open);
}

TEST(SkillsScreen, TheCursorStaysInAShrunkenList) {
    TestTerminal t;
    small_tree();
    player_ptr->s_info[1].dev = true;
    // The open list has four entries, and G puts the cursor on the last. Folding Combat leaves
    // three, so the old position lies past the end when the next key is handled.
    t.type("G");
    // The tree folds under the cursor: the cursor follows the list's end.
    t.then([&] { player_ptr->s_info[1].dev = false; });
    t.type("c");
    t.then([&] { EXPECT_EQ(t.row(4).substr(0, 3), "[+]"); });
    t.type("\x1b");
    do_skills_screen();
}

TEST(SkillsScreen, ASkillPacketUnderTheGuideWaitsForTheScreenToShow) {
    TestTerminal t;
    small_tree();
    std::string under_guide;
    bool still_pending = false;
    t.then([&] {
        // The guide, opened with '?', covers the screen.
        Term_save_screen();
        Term_clear();
        Term_putstr(0, 4, -1, TERM_WHITE, "The guide");
        skills_redraw_pending = true;
        // Drawing now would overwrite the guide, so the request has to stay pending until a
        // refresh finds the screen uncovered.
        refresh_skills_screen();
        under_guide = t.row(4);
        still_pending = skills_redraw_pending;
        Term_restore_screen();
        refresh_skills_screen();
    });
    t.type("\x1b");
    do_skills_screen();
    EXPECT_EQ(under_guide, "The guide");
    EXPECT_TRUE(still_pending);
    EXPECT_FALSE(skills_redraw_pending);
}

TEST(SkillsScreen, HiddenSkillsCyclesAndTheChart) {
    TestTerminal t;
    small_tree();
    player_ptr->s_info[14].flags1 = SKILL_FLAG_HIDDEN;
    // A loop in the tree that the server sent ends.
    skill_table[60] = {.name = "Loop", .father = 61, .order = 7};
    skill_table[61] = {.name = "Pool", .father = 60, .order = 8};
    // 60 and 61 name each other as father, so a walk down the children has to notice the loop to
    // end at all. Neither has a value, hence false.
    EXPECT_FALSE(skill_has_value_in_subtree(60));
    SkillList list;
    build_skill_list(list, true);
    // Combat, Sword, Magic and Misc remain. Hiding Sorcery takes Fire out with it, and the loop
    // cannot be reached from a top-level skill.
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(list[2].skill, 12);
    EXPECT_EQ(chart(), "\nSkills (points left: 0)\n     . Sword" + std::string(38, ' ') +
                           "12.345 [1.500]\n . Misc" + std::string(43, ' ') + "00.000 [-----]\n");
    EXPECT_EQ(get_skill_value(3), 12);
    EXPECT_EQ(get_skill_value(500), 0);
    EXPECT_EQ(get_skill_scaled(*player_ptr, 3, 100), 24);
}
