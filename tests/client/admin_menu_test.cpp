#include "client/admin_menu.h"

#include "../handlers/incoming.h"
#include "net/packet_types.h"
#include "state/message_log.h"
#include "state/options.h"
#include "state/player.h"
#include "state/session.h"
#include "support/test_terminal.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// Puts the packet type and command number in front of the text, so a case below states just the
// number and the text that differ.
std::string master(int command, std::string_view text) {
    return Bytes().c(PKT_MASTER).h(command).s(text).str();
}

class AdminMenu : public ::testing::Test {
protected:
    Incoming incoming{{4, 9, 1, 0, 0, 0}};
    TestTerminal terminal;

    void SetUp() override {
        ring_bell = true;
        in_game = true;
    }
    /// What the tree sent for the keys, typed from its main menu, which ESC then leaves.
    std::string sent_for(std::string_view keys) {
        // One test calls this many times; without the clear, the packets of earlier cases would
        // stand in front of the new one.
        Sockbuf_clear(wbuf);
        terminal.type(keys);
        // This escape is for the main menu alone, so the keys passed in have to leave the submenus
        // they open. "16hall\r\033" needs one escape of its own, while "31115\r\033\033" needs
        // two, for the placement and the summoning menu.
        terminal.type("\033");
        admin_menu();
        // Keys left over mean that the menu returned early, and the next case would read them as
        // its own.
        EXPECT_TRUE(terminal.all_typed()) << keys;
        return incoming.sent();
    }
};

TEST_F(AdminMenu, EachCommandSendsItsText) {
    // An empty packet means that the entry was cancelled or refused and must send nothing. Typed
    // numbers may travel as one byte: 20 typed after "15" arrives as \x14, and 12 after "34" as
    // \014. An octal escape ends after three digits, so "T\0010" is T, the byte 1 and the digit 0.
    // In the chat line "{r" becomes the byte \377 followed by r.
    struct Case {
        std::string keys;
        std::string packet;
    } cases[] = {
        {"11\033", master(1, "s")},
        {"15\x32\x30\r\033", master(1, "T\x14")},
        {"16hall\r\033", master(1, "Shall")},
        {"16\033\033", ""},
        {"19>\r\033", master(1, ">")},
        {"21\033", master(2, "\x38T")},
        {"28\x31\x32\r\033", master(2, "\x19T12")},
        {"20\033\033", ""},
        {"2a\033", master(2, "\001F")},
        {"31115\r\033\033", master(3, std::string("x\005o") + "Snaga")},
        {"3113\033\033", master(3, std::string("g\001o") + "Snaga")},
        {"35Smeagol\r5\033\033", master(3, std::string("T\001s") + "Smeagol")},
        {"35\r\033", ""},
        {"36\033", master(3, "T\0010")},
        {"4111\x32\x38\r\033\033", master(4, "v#\001")},
        {"4111\x32\x37\r\033\033", ""},
        {"412\r\033\033", ""},
        {"51\033\033", master(5, "E")},
        {"58hi {rthere\r\033", master(5, "Bhi \377rthere")},
        {"6eworld()\r\033", master(9, "world()")},
        {"6e\033\033", ""},
        {"12\033", master(1, "u")},
        {"14\033", master(1, "R")},
        {"17mod\r\033", master(1, "Lmod")},
        {"181x1-5x5\r\033", master(1, "B1x1-5x5")},
        {"22\033", master(2, "<T")},
        {"24\033", master(2, "\\T")},
        {"25\033", master(2, "YT")},
        {"26\033", master(2, "XT")},
        {"27\033", master(2, "\001T")},
        {"29Keep out\r\033", master(2, "\025TKeep out")},
        {"2060\r\033", master(2, "<T")},
        {"32a3\033\033", master(3, "g\001uMoaning spirit")},
        {"33e4\033\033", master(3, "G\001Urandom")},
        {"3412\r5\033\033", master(3, "T\001d\014")},
        {"37\033", master(3, "F\001\001")},
        // The placement menu stays for more, and ESC goes back to the summoning menu.
        {"31115\r3\0336\033", master(3, std::string("x\005o") + "Snaga") +
                                  master(3, std::string("g\001o") + "Snaga") + master(3, "T\0010")},
        {"411\033\033\033", master(4, "v#\201")},
        {"412Pit\r\033\033", master(4, "vnPit")},
        {"412\r\033\033", ""},
        {"52Ann\r\033", master(5, "AAnn")},
        {"53\033\033", master(5, "k")},
        {"54Bo\r\033", master(5, "SBo")},
        {"55Bo\r\033", master(5, "UBo")},
        {"56Bo\r\033", master(5, "rBo")},
        {"57Bo\r\033", master(5, "tBo")},
        {"61\033", Bytes().c(PKT_SPECIAL_LINE).c(8).d(0).s("").str()},
    };
    for (const Case& c : cases) EXPECT_EQ(sent_for(c.keys), c.packet) << c.keys;
}

TEST_F(AdminMenu, AScriptLineKeepsWhatThePacketCarries) {
    // Ninety characters are more than the line holds: the first 79 are sent and the other 11
    // dropped, without refusing the line.
    const std::string typed(90, 'x');
    EXPECT_EQ(sent_for("6e" + typed + "\r\033"), master(9, std::string(79, 'x')));
}

TEST_F(AdminMenu, AThemeOfAHundredOrMoreSendsTheShortDungeonRecord) {
    // The theme is the one answer typed here; base level, depth and flags are not asked. The
    // record ends after eight bytes, and its last byte is \373 (251), not the theme plus 1 as for
    // smaller themes.
    EXPECT_EQ(sent_for("13105\r"), master(1, std::string("D\001\177d\001\001\001\373")));
}

TEST_F(AdminMenu, TheDungeonRecordFollowsTheAnswers) {
    // An old server asks no theme and no flag texts: the record ends after its seventh byte.
    server_version = {4, 5, 0, 0, 0, 0};
    // Base 5, depth 0 (3), no tower, hellish, mappable, not ironman, simple stores disallowed,
    // and the hidden library.
    const std::string answers = "5\r0\r"
                                "n"
                                "y"
                                "n"
                                "n"
                                "y"
                                "y";
    EXPECT_EQ(sent_for("13" + answers + "\033"),
              master(1, std::string("D\005\003d") + char(1 + 8 + 4) + char(1 + 4) + char(1)));

    // A new one adds the theme (plus 1) and the three flag texts.
    server_version = {4, 9, 1, 0, 0, 0};
    const std::string ironman = "2\r"
                                "1\r0\r"
                                "y"
                                "n"
                                "n"
                                "\r" // theme 2, base 1, tower
                                "y"
                                "y"
                                "3\r"
                                "y"
                                "n"
                                "n" // recall, random, 3, towns fixed
                                "n"
                                "n"
                                "n" // stores, misc iron, library
                                "ff\r\r\r";
    // Theme 2 is sent as 3. The flag texts are padded on the left to eight digits, so ff becomes
    // 000000ff and a blank answer eight zeros.
    EXPECT_EQ(sent_for("13" + ironman + "\033"),
              master(1, std::string("D\001\003t\001") + char(1 + 16 + 128) + char(1 + 8 + 64) +
                            char(3) + "000000ff" + "00000000" + "00000000"));
}

TEST_F(AdminMenu, TheTestEntriesReportTheRecord) {
    player_ptr->admin_dm = true;
    sent_for("b");
    EXPECT_EQ(message_get(3), "admin_dm=1");
    EXPECT_EQ(message_get(0), "ghost=0");
    // Counting starts afresh here, so the single ring belongs to z, a key without an entry; the
    // closing escape must stay silent.
    terminal.bells = 0;
    sent_for("z");
    EXPECT_EQ(terminal.bells, 1);
}

} // namespace
