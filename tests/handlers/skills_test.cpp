/*
 * Feeds skill and spell packets to an Incoming and checks the skill table, the player's values and
 * the reply code. Entries outside the tables must still be read to their end, or the packets
 * behind them would be lost.
 */
#include "handlers/incoming.h"

#include "screens/subwindows.h"
#include "state/player.h"
#include "state/skills.h"
#include "ui/key_reader.h"

#include <gtest/gtest.h>

TEST(SkillPackets, TreeEntriesReplaceTheirTexts) {
    Incoming in;
    in.feed(Bytes().c(154).h(12).h(-1).h(5).h(11).d(1 << 28).c(111).s("Magic").s("d").s(""));
    EXPECT_EQ(skill_table[12].name, "Magic");
    EXPECT_EQ(skill_table[12].father, -1);
    EXPECT_EQ(skill_table[12].order, 5);
    EXPECT_EQ(skill_table[12].activation_tval, 111);
    // An empty text in the packet leaves no activation text at all.
    EXPECT_FALSE(skill_table[12].activation_text);
    in.feed(Bytes().c(154).h(12).h(1).h(5).h(11).d(0).c(0).s("Magery").s("e").s("Cast a spell"));
    EXPECT_EQ(skill_table[12].name, "Magery");
    EXPECT_EQ(skill_table[12].activation_text, "Cast a spell");
    // Out of the table: read and dropped.
    in.feed(Bytes().c(154).h(128).h(1).h(5).h(11).d(0).c(0).s("x").s("y").s("z"));
    EXPECT_EQ(in.waiting(), 0u);
}

TEST(SkillPackets, ValuesAndFoldingByServerVersion) {
    Incoming in;
    player_ptr->s_info[7].dev = true;
    // Only the low 16 bits of the modifier are kept: 0x11500 becomes 0x1500.
    in.feed(Bytes().c(65).d(7).d(12345).d(0x11500).d(2).c(0x04).d(6));
    const skill_player& s = player_ptr->s_info[7];
    EXPECT_EQ(s.value, 12345);
    EXPECT_EQ(s.mod, 0x1500);
    EXPECT_TRUE(s.dev); // 2 keeps the player's own folding
    EXPECT_EQ(s.flags1, 0x04);
    EXPECT_EQ(skill_table[7].activation_code, 6);
    EXPECT_TRUE(skills_redraw_pending);
    // Unlike 2, a 0 sets the folding itself and closes the entry.
    in.feed(Bytes().c(65).d(7).d(1).d(0).d(0).c(0).d(0));
    EXPECT_FALSE(player_ptr->s_info[7].dev);
    // Skill 200 lies outside the table and is dropped.
    in.feed(Bytes().c(65).d(200).d(1).d(0).d(1).c(0).d(0));
    EXPECT_EQ(in.waiting(), 0u);

    Incoming old({4, 4, 4, 0, 0, 0});
    // Older servers send no flags byte but whole numbers, from which flags1 is put together: 0x05
    // is the bits 0x01 and 0x04.
    old.feed(Bytes().c(65).d(9).d(5).d(6).d(3).d(1).d(1).d(0));
    EXPECT_EQ(player_ptr->s_info[9].flags1, 0x05);
    EXPECT_TRUE(player_ptr->s_info[9].dev);
}

TEST(SkillPackets, SpellLinesAndPowersEndTheReplyWait) {
    Incoming in;
    reply_code = AWAITING_REPLY;
    // The first three numbers are innate spell flags, the next three the indexes of the line's
    // place in spell_info_lines.
    in.feed(Bytes().c(48).d(1).d(2).d(3).h(6).h(8).h(8).s("a) Magic Missile"));
    EXPECT_EQ(reply_code, REPLY_SPELL_INFO);
    EXPECT_EQ(spell_info_lines[6][8][8], "a) Magic Missile");
    EXPECT_EQ(player_ptr->innate_spells[2], 3);
    // The first index, 17, is out of range, so the text is read but not stored.
    in.feed(Bytes().c(48).d(0).d(0).d(0).h(17).h(0).h(0).s("outside"));
    EXPECT_EQ(in.waiting(), 0u);

    // Set again, because the spell line above has already ended the wait.
    reply_code = AWAITING_REPLY;
    // Three packets in one feed: four numbers of innate spells, the skill points and the melee
    // techniques.
    in.feed(Bytes().c(139).d(1).d(2).d(4).d(8).c(160).d(7).c(173).d(9).d(1));
    EXPECT_EQ(player_ptr->innate_spells[3], 8);
    EXPECT_EQ(reply_code, REPLY_SPELL_INFO);
    EXPECT_EQ(player_ptr->skill_points, 7);
    EXPECT_EQ(player_ptr->melee_techniques, 9);
}
