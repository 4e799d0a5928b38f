/*
 * Feeds hand-packed character lists to the overview screen, types a choice and checks the name,
 * the screen and the creation choices that result. pack_overview writes into rbuf,
 * character_overview reads it from there, and the outcome lands in globals such as character_name
 * and birth_choices. The buffers have no socket except in the reordering test, where a second list
 * has to arrive over a connection. A character_name set before the call skips the menu, so the
 * fixture empties it.
 */
#include "client/character_overview.h"
#include "common/paths.h"
#include "common/report.h"
#include "net/connection.h"
#include "net/packet.h"
#include "platform/files.h"
#include "state/account.h"
#include "state/birth.h"
#include "state/login.h"
#include "state/server.h"
#include "state/session.h"
#include "support/net_support.h"
#include "support/test_folders.h"
#include "support/test_terminal.h"

#include <gtest/gtest.h>

namespace {

// The defaults describe a level 1 character with the first race and class, so a test names just
// what it cares about. race and cls are indexes into the two tables filled in SetUp.
struct Listed {
    std::string name;
    int flags = 0;
    int level = 1, race = 0, cls = 0;
    std::string note;
};

// Packs a head and one record per character. No count is sent: the closing record with an empty
// name is what ends the list, so a listed character must have a name. The head starts with a
// status byte, 0 here; a refused login has 4 in that place and a text after it.
void pack_overview(Sockbuf& into, std::uint32_t slots, std::uint32_t kind,
                   const std::vector<Listed>& list, std::uint32_t account = 2) {
    Packet_pack(into, "%c%d%d%d%d", 0, slots, 0, account, kind);
    for (const Listed& c : list)
        Packet_pack(into, "%c%hd%s%s%hd%hd%hd%s", 0, c.flags, "", c.name, c.level, c.race, c.cls,
                    c.note);
    Packet_pack(into, "%c%hd%s%s%hd%hd%hd%s", 0, 0, "", "", 0, 0, 0, "");
}

class Overview : public testing::Test {
protected:
    void SetUp() override {
        server_version = {4, 9, 1, 0, 0, 0};
        // Opened for writing too, because the tests pack the server's data straight into the read
        // buffer.
        Sockbuf_init(rbuf, -1, 8192, SOCKBUF_READ | SOCKBUF_WRITE);
        Sockbuf_init(wbuf, -1, 8192, SOCKBUF_WRITE);
        // Two entries each, so race 1 with class 1 reads "Elf Mage" and any other index than 0 or
        // 1 lies outside.
        race_table = {{"Human"}, {"Elf"}};
        class_table = {{"Warrior"}, {"Mage"}};
        character_name.clear();
        account_name = "Tester";
        first_start = false; // not a newcomer, unless a test says so
        // The table holds pointers to global flags; a server kind left on by an earlier test would
        // change the slots and the menu.
        for (bool* flag : server_kind_flags) *flag = false;
    }
    TestTerminal terminal;
};

TEST_F(Overview, TheCapacityLineAndTheSlotRowsFollowTheSlotWordAndTheServerKind) {
    struct Case {
        std::uint32_t kind;
        version_type version;
        std::string_view line;
        int slot_rows;
    };
    const Case cases[] = {
        {0, {4, 9, 1}, "(You can create up to 8 different characters to play with)", 8},
        {0xC0, {4, 9, 1}, "(You can create up to 8+3 different characters to play with)", 11},
        {0x01, {4, 9, 0, 4}, "(You can create only ONE characters at a time to play with)", 1},
    };
    for (const Case& c : cases) {
        // Run again by hand for each case. Besides giving fresh buffers it empties character_name:
        // a leftover "Alf" would be logged in at once and the list would not be shown.
        SetUp();
        server_version = c.version;
        pack_overview(rbuf, 0, c.kind, {{"Alf", 0, 7, 1, 1}});
        std::vector<std::string> rows;
        // Runs when the overview has drawn its list and waits for a key, before "a" is delivered.
        // After the call the rows could show something else.
        terminal.then([&] {
            for (int y = 0; y < 24; ++y) rows.push_back(terminal.row(y));
        });
        terminal.type("a");
        character_overview();
        EXPECT_EQ(character_name, "Alf");
        EXPECT_EQ(rows.at(1).substr(10), c.line);
        // Slots start at row 4. With 8 of them the last is row 11 and row 12 may hold no free
        // slot; with 11 the last is row 14.
        const int first = 4;
        EXPECT_NE(rows.at(first + c.slot_rows - 1), "") << c.line;
        EXPECT_EQ(rows.at(first + c.slot_rows).find("<free"), std::string::npos) << c.line;
    }
}

TEST_F(Overview, ShowsTheListSlotsAndMenu) {
    server_version = {4, 9, 1};
    // The flag 0x80 is what puts "PVP" in front of Alf's note. Kind 0xC0 adds three exclusive
    // slots and with them the E entry.
    pack_overview(rbuf, 0, 0xC0, {{"Alf", 0x80, 7, 1, 1, "tank"}, {"Bea", 0, 3, 0, 0}});
    std::string screen;
    terminal.then([&] { screen = terminal.text(); });
    terminal.type("b");
    character_overview();
    EXPECT_EQ(character_name, "Bea");
    EXPECT_NE(screen.find("Character Overview"), std::string::npos);
    EXPECT_NE(screen.find("(You can create up to 8+3 different characters to play with)"),
              std::string::npos);
    EXPECT_NE(screen.find("a) Alf (7), Elf Mage"), std::string::npos) << screen;
    EXPECT_NE(screen.find("PVP  tank"), std::string::npos) << screen;
    EXPECT_NE(screen.find("<free IDDC-exclusive slot>"), std::string::npos) << screen;
    EXPECT_NE(screen.find("N) Create a new character"), std::string::npos);
    EXPECT_NE(screen.find("E) Create a new slot-exclusive character (IDDC or PvP only)"),
              std::string::npos);
    EXPECT_NE(screen.find("Q) Quit the game"), std::string::npos);
    EXPECT_EQ(existing_character_count, 2);
}

TEST_F(Overview, RaceAndClassNumbersBeyondTheTablesNameNothing) {
    // One number lies above the table and one below zero, so a lookup that checks just one end
    // would read outside it. Each bad number becomes a question mark and the row is still drawn.
    pack_overview(rbuf, 0, 0, {{"Zed", 0, 4, 99, -1}});
    std::string screen;
    terminal.then([&] { screen = terminal.text(); });
    terminal.type("a");
    character_overview();
    EXPECT_NE(screen.find("a) Zed (4), ? ?"), std::string::npos) << screen;
}

TEST_F(Overview, ANameFromTheCommandLineIsLoggedInAsSoonAsItIsListed) {
    // No key is typed. The name matches without regard to case and takes the spelling of the list.
    // Bea is second of three, so Cid's record is still unread when the match is found.
    character_name = "bea";
    pack_overview(rbuf, 0, 0, {{"Alf"}, {"Bea"}, {"Cid"}});
    Packet_pack(rbuf, "%c", 3);
    character_overview();
    EXPECT_EQ(character_name, "Bea");
    EXPECT_EQ(rbuf.unread().size(), 1u) << "the rest of the list is consumed, the next byte kept";
}

TEST_F(Overview, AReincarnationFromItsBirthFileConsumesTheList) {
    TestFolders folders;
    // After the header the file holds sex, class, race, trait and six stats, so the second 1 is
    // the class checked below. The file is found as Bea.dna although the name was given as "bea",
    // and Bea is not in the list.
    put_file(user_path("Bea.dna"),
             "Character birth file for Cavrune v4.9.1\n1\n1\n0\n0\n10\n11\n12\n13\n14\n15\n");
    const ScopedValue reincarnate(auto_reincarnate, true);
    character_name = "bea";
    pack_overview(rbuf, 0, 0, {{"Alf"}, {"Cid"}});
    Packet_pack(rbuf, "%c", 3);
    character_overview();
    EXPECT_EQ(character_name, "Bea");
    EXPECT_EQ(birth_choices.pclass, 1);
    EXPECT_EQ(rbuf.unread().size(), 1u) << "the list is consumed, the status byte kept";
}

TEST_F(Overview, WithoutExclusiveSlotsEverySlotTakesANormalCharacter) {
    // Eight slots, six taken: the two IDDC and one PvP slot of the slot word are not enabled.
    pack_overview(rbuf, 0, 0, {{"Alf"}, {"Bea"}, {"Cid"}, {"Dan"}, {"Eve"}, {"Fay"}});
    std::string screen;
    terminal.then([&] { screen = terminal.text(); });
    terminal.type("a");
    character_overview();
    EXPECT_NE(screen.find("N) Create a new character"), std::string::npos) << screen;
    EXPECT_EQ(screen.find("E) Create"), std::string::npos) << screen;
}

TEST_F(Overview, ANewNameIsTrimmedAndCapitalised) {
    pack_overview(rbuf, 0, 0, {{"Alf"}});
    terminal.type("N");
    // Rubs out text that the name prompt may already hold; any of it left would end up in front of
    // "bob".
    terminal.type("\b\b\b\b\b\b\b\b");
    terminal.type(" bob \r");
    character_overview();
    EXPECT_EQ(character_name, "Bob");
}

TEST_F(Overview, AnExclusiveNewCharacterIsMarkedInTheCreationChoices) {
    pack_overview(rbuf, 0, 0xC0, {});
    // Cleared first so that the two mode bits can come from nowhere but the E entry.
    birth_choices.sex = 0;
    terminal.type("E");
    terminal.type("\b\b\b\b\b\b\b\bZed\r");
    character_overview();
    EXPECT_EQ(character_name, "Zed");
    EXPECT_EQ(birth_choices.sex & 0xC0, 0xC0);
}

TEST_F(Overview, ReorderingSendsTheLettersAndTheModeAndReadsTheListAgain) {
    SocketPair pair;
    rbuf.sock = wbuf.sock = pair.ours;
    pack_overview(rbuf, 0, 0, {{"Alf"}, {"Bea"}, {"Cid"}});
    Sockbuf answer;
    Sockbuf_init(answer, -1, 4096, SOCKBUF_WRITE);
    pack_overview(answer, 0, 0, {{"Alf"}, {"Cid"}, {"Bea"}});
    // The second list is sent before the overview runs and waits in the socket, so one thread can
    // play both ends without blocking.
    pair.send_from_peer({reinterpret_cast<char*>(answer.buf.get()), std::size_t(answer.len)});
    terminal.type("Ica");
    // In the first list b is Bea, in the second Cid; ending with Cid shows that the new list
    // replaced the old one.
    terminal.type("b");
    character_overview();
    EXPECT_EQ(pair.received_by_peer(), bytes({12, '*', '*', '*', 'c', 'a', 2, 0}));
    EXPECT_EQ(character_name, "Cid");
}

TEST_F(Overview, ARefusedLoginKeepsTheReason) {
    LoggedTexts log;
    // Status 4 comes with a reason instead of a list. The call returns without asking for a key
    // and empties account_name, which SetUp had filled.
    Packet_pack(rbuf, "%c%s", 4, "Please choose a different name.");
    character_overview();
    EXPECT_TRUE(quit_requested);
    EXPECT_TRUE(account_name.empty());
    EXPECT_TRUE(log.contains("Please choose a different name."));
}

} // namespace
