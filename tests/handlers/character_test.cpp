/*
 * Feeds character, party, guild and player list packets as raw bytes and checks the state they
 * leave and the rows they draw. Bytes builds a packet field by field, and Incoming passes it to
 * the handlers for a given server version, tells how many bytes still wait and collects what is
 * sent back. A TestTerminal is made first in each test, since many handlers draw at once. Much of
 * the state is global and outlives a packet, so tests set the flags they rely on and often feed
 * several packets in a row to see what the later ones change.
 */
#include "handlers/incoming.h"

#include "common/scope.h"
#include "common/term.h"
#include "screens/subwindows.h"
#include "state/birth.h"
#include "state/character_sheet.h"
#include "state/character_status.h"
#include "state/login.h"
#include "state/options.h"
#include "state/party.h"
#include "state/player.h"
#include "state/session.h"
#include "support/test_terminal.h"
#include "ui/line_editor.h"

#include <gtest/gtest.h>

TEST(CharacterPackets, CharacterInfoByServerVersion) {
    TestTerminal t;
    {
        // The block ends this older version before the Incoming with the default one is made.
        Incoming in({4, 4, 4, 0, 0, 0});
        char_prefs_loaded = true;
        in.feed(Bytes().c(26).h(3).h(2).h(1).h(0x10));
        EXPECT_EQ(birth_choices.race, 3);
        EXPECT_EQ(birth_choices.pclass, 2);
        // The older packet has neither trait nor lives, so they take 0 and -1 instead of keeping
        // earlier values.
        EXPECT_EQ(birth_choices.trait, 0);
        EXPECT_EQ(birth_choices.lives, -1);
        EXPECT_EQ(player_ptr->lives, -1);
        EXPECT_EQ(player_ptr->mode, 0x10);
    }
    Incoming in;
    char_prefs_loaded = false;
    overview_startup = true;
    // 0x0E02 is split: the bits of 0x0E00 become the fruit bat and the two admin flags, and the 2
    // that is left is the mode.
    in.feed(Bytes().c(26).h(1).h(4).h(2).h(1).h(0x0E02).h(2).s("Hero"));
    EXPECT_EQ(character_name, "Hero");
    EXPECT_EQ(player_ptr->ptrait, 2);
    EXPECT_EQ(player_ptr->lives, 2);
    EXPECT_EQ(player_ptr->fruit_bat, 1);
    EXPECT_TRUE(player_ptr->admin_wiz && player_ptr->admin_dm);
    EXPECT_EQ(player_ptr->mode, 2);
    // The first after a login loads the character's files and may open the sheet on its boni.
    EXPECT_TRUE(char_prefs_loaded);
    EXPECT_EQ(char_sheet_mode, SHEET_BONI);
    char_sheet_mode = 0;
    // The same kind of packet again, but the files count as loaded by now, so the sheet's page
    // stays as it is.
    in.feed(Bytes().c(26).h(1).h(4).h(2).h(1).h(0).h(2).s("Hero"));
    EXPECT_EQ(char_sheet_mode, 0);
}

TEST(CharacterPackets, BodyHistoryAndUniques) {
    TestTerminal t;
    Incoming in;
    in.feed(Bytes().c(27).h(20).h(70).h(180).h(40).s("Player"));
    EXPECT_EQ(player_ptr->body_weight, 180);
    EXPECT_EQ(char_texts.body_name, "Player");
    // A history line keeps 59 characters of the 70 sent.
    in.feed(Bytes().c(29).h(3).s(std::string(70, 'x')).c(29).h(4).s("lost"));
    EXPECT_EQ(player_ptr->history[3], std::string(59, 'x'));
    // Only the low byte of the number counts as kills: 0x102 gives 2.
    in.feed(Bytes().c(176).d(299).d(0x102).s("Grip").c(176).d(300).d(1).s("Nobody"));
    EXPECT_EQ(unique_kills[299], 2);
    EXPECT_EQ(unique_names[299], "Grip");
    EXPECT_EQ(in.waiting(), 0u);
}

TEST(CharacterPackets, PartyKindAndChatMode) {
    TestTerminal t;
    Incoming in;
    chat_mode = CHAT_PARTY;
    // The mark in front of the name makes this kind 3; the same team without it is kind 1 below.
    in.feed(Bytes().c(63).s("\377rIron Team").s("Iron").s("Ann"));
    EXPECT_EQ(party_kind, 3);
    EXPECT_EQ(chat_mode, CHAT_PARTY);
    in.feed(Bytes().c(63).s("").s("").s(""));
    // Chatting to a party cannot outlast the party, so empty names bring back the normal mode,
    // while the named party above left it alone.
    EXPECT_EQ(chat_mode, CHAT_NORMAL);
    EXPECT_EQ(party_kind, 0);

    party_menu_open = true;
    // A name being typed on the menu's question row keeps its cursor while the lines change.
    Term_gotoxy(18, 19);
    in.feed(Bytes().c(63).s("Iron Team").s("Iron").s("Ann"));
    EXPECT_EQ(party_kind, 1);
    EXPECT_EQ(t.row(21), "Iron Team (Iron, Ann)");
    EXPECT_EQ(t.row(6).substr(40), "(0) Close your iron team");
    in.feed(Bytes().c(153).s("").s("").s(""));
    EXPECT_EQ(t.row(22), "(You are not in a guild.)");
    EXPECT_EQ(t.row(9).substr(5), "(b) Add yourself to guild");
    EXPECT_EQ(Term_get_cursor_pos(), (Point{18, 19}));
}

TEST(CharacterPackets, PartyNewsLeavesTheGuildSettingsPageAlone) {
    TestTerminal t;
    Incoming in;
    // Scoped, so that both flags return to their old values when the test ends.
    const ScopedValue menu(party_menu_open, true);
    const ScopedValue settings(guild_config_open, true);
    Term_putstr(5, 4, WHOLE_TEXT, TERM_WHITE, "adders     : YES");
    Term_putstr(5, 18, WHOLE_TEXT, TERM_WHITE, "(b) Add/remove 'adders'");
    in.feed(Bytes().c(63).s("Fellows").s("Normal").s("Ann"));
    in.feed(Bytes().c(153).s("Hall").s("Normal").s("Ann"));
    EXPECT_EQ(party_info.name, "Fellows");
    EXPECT_EQ(guild_info.name, "Hall");
    EXPECT_EQ(t.row(4), "     adders     : YES");
    EXPECT_EQ(t.row(18), "     (b) Add/remove 'adders'");
    // Rows 21 and 22 are where the menu writes the party and the guild; with the settings page
    // open they stay empty although both names were stored.
    EXPECT_EQ(t.row(21), "");
    EXPECT_EQ(t.row(22), "");
}

TEST(CharacterPackets, GuildSettingsWaitWholeAndShowTheHall) {
    TestTerminal t;
    Incoming in;
    guild_config_open = true;
    const Bytes packet =
        Bytes().c(132).d(1).d(8).d(25).d(6).d(10).d(20).d(7).s("A").s("B").s("C").s("D").s("E").s(
            "F");
    const std::string& bytes = packet.str();
    // Cut before the fourth name: nothing is kept, and the whole packet waits.
    const std::size_t cut = bytes.find('D');
    in.feed(std::string_view(bytes).substr(0, cut));
    EXPECT_EQ(in.waiting(), cut);
    // The level was already complete in the first part. That it is still 0 shows that fields are
    // stored only once the whole packet can be read.
    EXPECT_EQ(guild_minlev, 0);
    in.feed(std::string_view(bytes).substr(cut));
    EXPECT_EQ(in.waiting(), 0u);
    EXPECT_EQ(guild_hall_area, "unknown");
    EXPECT_TRUE(guild_is_master);
    EXPECT_EQ(guild_adders[4], "E");
    EXPECT_EQ(t.row(2).substr(5), "The guild hall is located in the unknown area of (10,20).");
    EXPECT_EQ(t.row(4).substr(5), "adders     : YES");
    EXPECT_EQ(t.row(9).substr(5), "minlev     : 25");
    EXPECT_EQ(t.colours(18, 9, 2), "y"
                                   "y");
    EXPECT_EQ(t.row(11).substr(5), "Adders are: A, B, C");
    // The fourth name starts the second row without a separator.
    EXPECT_EQ(t.row(12).substr(17), "D, E");

    // Settings that lose the hall and the adders leave nothing of the longer lines behind.
    in.feed(Bytes().c(132).d(1).d(8).d(25).d(0).d(-1).d(0).d(0));
    EXPECT_EQ(t.row(2), "     The guild does not own a guild hall.");
    EXPECT_EQ(t.row(11), "     Adders are:");
    EXPECT_EQ(t.row(12), "");
    in.feed(Bytes().c(132).d(1).d(8).d(25).d(0).d(-2).d(0).d(0));
    EXPECT_EQ(t.row(2), "");
}

TEST(CharacterPackets, PlayerListModes) {
    TestTerminal t;
    Incoming in;
    Bytes all = Bytes().c(198).d(1);
    // 120 entries for a list that holds 100. The 20 beyond it are read and dropped up to the empty
    // key that ends the list, so nothing is left waiting.
    for (int i = 0; i < 120; ++i) all.s("k" + std::to_string(i)).s("line " + std::to_string(i));
    all.s("");
    in.feed(all);
    EXPECT_EQ(players_online.count, 100);
    EXPECT_EQ(players_online.names[99], "line 99");
    EXPECT_EQ(in.waiting(), 0u);

    // Mode 3 removes by key and moves the later entries up, so k1 is now first and the last place
    // is cleared.
    in.feed(Bytes().c(198).d(3).s("k0"));
    EXPECT_EQ(players_online.count, 99);
    EXPECT_EQ(players_online.keys[0], "k1");
    EXPECT_TRUE(players_online.keys[99].empty());
    in.feed(Bytes().c(198).d(3).s("nobody"));
    EXPECT_EQ(players_online.count, 99);
    // Mode 2 changes the entry with that key or, for an unknown key, adds one at the end. k5 sits
    // at index 4 since k0 left, and the new entry fills index 99.
    in.feed(Bytes().c(198).d(2).s("k5").s("changed").c(198).d(2).s("new").s("fresh"));
    EXPECT_EQ(players_online.names[4], "changed");
    EXPECT_EQ(players_online.keys[99], "new");
    EXPECT_EQ(players_online.count, 100);
    in.feed(Bytes().c(198).d(0));
    EXPECT_EQ(players_online.count, 0);
}

TEST(CharacterPackets, BoniByLayout) {
    TestTerminal t;
    {
        Incoming in;
        Bytes b = Bytes().c(133).c(3);
        // Each byte's value is its own index, so a layout shifted by one would show.
        for (int i = 1; i <= 37; ++i) b.c(i);
        b.c(11).d(0x41);
        in.feed(b);
        EXPECT_EQ(char_boni[3].bytes[21], 21);
        EXPECT_EQ(char_boni[3].bytes[37], 37);
        EXPECT_EQ(char_boni[3].symbol_attr(), 11);
        EXPECT_EQ(char_boni[3].symbol, U'A');
    }
    Incoming in({4, 5, 0, 0, 0, 0});
    Bytes b = Bytes().c(133).c(14);
    // The older layout has 32 bytes, which fill 1 to 19 and then 22 to 34, so 20 and 35 stay 0.
    // One more byte follows but no symbol.
    for (int i = 1; i <= 19 + 13; ++i) b.c(7);
    b.c(4);
    in.feed(b);
    EXPECT_EQ(char_boni[14].bytes[19], 7);
    EXPECT_EQ(char_boni[14].bytes[20], 0);
    EXPECT_EQ(char_boni[14].bytes[22], 7);
    EXPECT_EQ(char_boni[14].bytes[35], 0);
    EXPECT_EQ(char_boni[14].symbol, 0u);
    EXPECT_EQ(in.waiting(), 0u);
}

TEST(CharacterPackets, TargetTextMartyrAndEcho) {
    TestTerminal t;
    Incoming in;
    in.feed(Bytes().c(53).c(5).c(7).s("a kobold"));
    EXPECT_EQ(t.row(0), "a kobold");
    EXPECT_EQ(Term_get_cursor_pos().x, 5);
    EXPECT_EQ(Term_get_cursor_pos().y, 7);
    // Two packets in one feed. The second is answered with the same type and number, which sent()
    // shows.
    in.feed(Bytes().c(136).c(1).c(178).d(77));
    EXPECT_EQ(player_ptr->martyr, 1);
    EXPECT_EQ(player_ptr->echo_value, 77);
    EXPECT_EQ(in.sent(), Bytes().c(178).d(77).str());
}

TEST(CharacterPackets, AFormNameNamesAPrefFileOnlyAsAPlainName) {
    TestTerminal t;
    Incoming in;
    load_form_macros = true;
    character_name = "Hero";
    // A different form from the one the packet brings.
    char_texts.body_name = "Player";
    testing::internal::CaptureStdout();
    in.feed(Bytes().c(27).h(1).h(1).h(1).h(1).s("../../secret"));
    const std::string said = testing::internal::GetCapturedStdout();
    // The file name is made of the character's name, a ^ and the form with each slash turned into
    // an underscore, so it cannot lead into another directory. The stored form name keeps its
    // slashes.
    EXPECT_NE(said.find("processing prf file Hero^.._.._secret.prf"), std::string::npos) << said;
    EXPECT_EQ(char_texts.body_name, "../../secret");
}
