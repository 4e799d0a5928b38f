/*
 * Runs the options menu, and the account page reached from it, against queued keys and checks the
 * options, the files written and the packets sent. Callbacks queued between keys look at the
 * screen while the menu is open; everything else is checked after options_menu() returns. The
 * fixture gives each test default options and an empty send buffer, and the account tests use it
 * unchanged.
 */
#include "menus/options_menu.h"

#include "common/paths.h"
#include "common/term.h"
#include "net/net_hooks.h"
#include "net/packet_types.h"
#include "net/scramble.h"
#include "net/sockbuf.h"
#include "screens/account_info.h"
#include "state/account.h"
#include "state/message_log.h"
#include "state/options.h"
#include "state/party.h"
#include "state/server.h"
#include "state/session.h"
#include "state/windows.h"
#include "support/test_folders.h"
#include "support/test_terminal.h"
#include "ui/macros.h"

#include <gtest/gtest.h>

namespace {

class OptionsMenu : public ::testing::Test {
protected:
    OptionsMenu() {
        Sockbuf_init(wbuf, -1, 4096, SOCKBUF_WRITE);
        // The hook hands out a view of the live option values rather than a copy, so the packet
        // carries whatever the menu last set.
        net_hooks.option_bytes = [] { return std::span<const std::uint8_t>(option_values); };
        server_version = {4, 9, 1, 0, 0, 0};
        reset_options_to_defaults();
        keymap_init();
        character_name = "Hero";
    }

    std::string sent() const {
        return std::string(reinterpret_cast<const char*>(wbuf.buf.get()), wbuf.len);
    }

    TestFolders folders;
    TestTerminal terminal;
};

TEST_F(OptionsMenu, AnOptionToggledOnAPageReachesTheServerOnClosing) {
    ASSERT_FALSE(rogue_like_commands);
    // The audio mixer's shortcut depends on the keyset, so this row shows CTRL+U before the option
    // is switched on and CTRL+F after it.
    terminal.then([&] {
        EXPECT_EQ(terminal.row(15).substr(0, 47),
                  "  (x/X) Audio mixer (also accessible via CTRL+U");
    });
    terminal.type("1A");
    terminal.then([&] { EXPECT_EQ(wbuf.len, 0) << "nothing goes out while the menu is open"; });
    terminal.type("\033");
    terminal.then([&] {
        EXPECT_EQ(terminal.row(15).substr(0, 47),
                  "  (x/X) Audio mixer (also accessible via CTRL+F");
    });
    // This is Ctrl+Q, which closes the menu.
    terminal.type("\021");
    options_menu();
    EXPECT_TRUE(rogue_like_commands);
    EXPECT_EQ(option_values[0], 1);
    EXPECT_EQ(keymap_cmd['h'], ';') << "the keymap follows the keyset";
    const std::string packet = sent();
    ASSERT_GE(packet.size(), 2u);
    EXPECT_EQ(static_cast<unsigned char>(packet[0]), PKT_OPTIONS);
    // The option bytes start right after the packet type, so this is option_values[0].
    EXPECT_EQ(packet[1], 1);
}

// The search ignores case, so BAR finds exp_bar. Seven options match, and the eighth stop is
// exp_bar again, which shows that the search wraps round.
TEST_F(OptionsMenu, TheSearchCyclesThroughEveryMatchAcrossPages) {
    std::vector<std::string> names;
    // Finds the cursor by the colour of its row, then cuts the option's name out of the last pair
    // of parentheses. Searching from the right skips parentheses in the description.
    const auto note_cursor_row = [&] {
        for (int row = 2; row < 24; ++row) {
            if (terminal.colours(0, row, 1) != "B") continue;
            const std::string line = terminal.row(row);
            names.push_back(
                line.substr(line.rfind('(') + 1, line.rfind(')') - line.rfind('(') - 1));
        }
    };
    terminal.type("/BAR\r");
    for (int i = 0; i < 8; ++i) {
        terminal.then(note_cursor_row);
        // Repeats the search seven times after the first hit; the eighth round leaves the page
        // instead.
        terminal.type(i < 7 ? "/" : "\033");
    }
    terminal.type("/big_map\r\033");
    options_menu();
    EXPECT_EQ(names,
              (std::vector<std::string>{"exp_bar", "hp_bar", "mp_bar", "st_bar", "mp_huge_bar",
                                        "sn_huge_bar", "hp_huge_bar", "exp_bar"}));
    EXPECT_EQ(message_log_main.get(0), "\377yOption 'big_map' not found.");
    EXPECT_EQ(option_search_text, "big_map");
}

TEST_F(OptionsMenu, SavesAndLoadsOptionFiles) {
    // An existing file is needed to see that a save keeps the old contents as a .bak copy.
    put_file(user_path("global.opt"), "old");
    terminal.type("S\r");
    // Three backspaces turn the offered "Hero.opt" into "Hero.", so the file becomes Hero.mine.
    terminal.type("s\b\b\bmine\r");
    terminal.type("\033");
    options_menu();
    EXPECT_NE(contents_of(user_path("global.opt")).find("Y:newbie_hints"), std::string::npos);
    EXPECT_EQ(contents_of(user_path("global.opt.bak")), "old");
    EXPECT_NE(contents_of(user_path("Hero.mine")).find("X:rogue_like_commands"), std::string::npos);

    // A Y line switches an option on and an X line switches it off.
    put_file(user_path("Hero.opt"), "Y:rogue_like_commands\n");
    terminal.type("l\r\033");
    options_menu();
    EXPECT_TRUE(rogue_like_commands);
}

TEST_F(OptionsMenu, TheOwnFileIsTheOneTheLoginReads) {
    // A login reads the character's options from its name made a plain file name.
    character_name = "Ann&Bee^Fire";
    terminal.type("s\r");
    terminal.type("\033");
    options_menu();
    EXPECT_NE(contents_of(user_path("Ann_Bee_Fire.opt")).find("X:rogue_like_commands"),
              std::string::npos);

    put_file(user_path("Ann_Bee_Fire.opt"), "Y:rogue_like_commands\n");
    terminal.type("l\r\033");
    options_menu();
    EXPECT_TRUE(rogue_like_commands);
}

TEST_F(OptionsMenu, LoadedWindowFlagsShowInTheWindowsAtOnce) {
    TestTerminal sub_window(80, 24, 2);
    window_flags = {};
    window_flags[2] = PW_MINIMAP;
    Term_activate(&sub_window.term);
    Term_putstr(0, 3, WHOLE_TEXT, TERM_WHITE, "#..@..#");
    Term_activate(&terminal.term);
    // The line sets the flags of window 2 to 1, which is PW_EQUIP, and so takes the map away from
    // it.
    put_file(user_path("Hero.opt"), "W:2:1\n");
    terminal.type("l\r");
    // Checked with the menu still open, as a redraw on closing would hide a late update.
    terminal.then([&] {
        EXPECT_EQ(window_flags[2], PW_EQUIP);
        EXPECT_EQ(sub_window.row(3), "") << "the map it no longer shows is gone at once";
    });
    terminal.type("\033");
    options_menu();
}

TEST_F(OptionsMenu, AFailedSaveIsReported) {
    // Creating a file below Hero.opt makes that name a folder, so the save can't write there.
    put_file(user_path("Hero.opt/inside"), "a folder stands where the file would go");
    terminal.type("s\r\033");
    options_menu();
    EXPECT_EQ(message_log_main.get(0), "\377oCouldn't save the options to 'Hero.opt'.");
}

class AccountScreen : public OptionsMenu {};

TEST_F(AccountScreen, APasswordChangeIsSentAndKeptForTheNextLogin) {
    account_password = "secret1";
    // The password is held scrambled in memory, and the change is sent and stored in that form
    // too.
    scramble_buffer(account_password);
    terminal.type("A");
    terminal.then([&] { EXPECT_EQ(terminal.row(3), "  Retrieving data..."); });
    terminal.type("C");
    terminal.then([&] { EXPECT_EQ(terminal.row(3), "  Length must be from 6 to 15 characters"); });
    // The two new passwords differ on purpose. The form then asks again for those only, so the old
    // one isn't typed a second time.
    terminal.type("selyla8\rnzhgmkb2\rszrswtq0\r");
    terminal.then([&] { EXPECT_EQ(terminal.row(8).substr(0, 24), "  Passwords don't match!"); });
    terminal.type("newpass1\rnewpass1\r\033\033");
    options_menu();

    std::string expected_new = "newpass1", expected_old = "secret1";
    scramble_buffer(expected_new);
    scramble_buffer(expected_old);
    EXPECT_EQ(account_password, expected_new);
    const std::string packet = sent();
    // The packet is its type, then the old and the new password, each ended by a zero byte. It is
    // searched for because the buffer holds everything sent since the test began.
    EXPECT_NE(packet.find(std::string(1, static_cast<char>(PKT_CHANGE_PASSWORD)) + expected_old +
                          '\0' + expected_new + '\0'),
              std::string::npos);
    EXPECT_FALSE(account_page_open);
}

TEST_F(AccountScreen, FlagsArrivingDuringAPasswordChangeWaitForTheAccountPage) {
    account_flags = 0;
    terminal.type("AC");
    // Plays the part of the server's answer arriving while the password form is open. The form's
    // rows must stay as they are, and the account page shows the flags once ESC leads back to it.
    terminal.then([&] {
        account_flags_known = true;
        show_account_info_if_open();
        EXPECT_EQ(terminal.row(3), "  Length must be from 6 to 15 characters");
        EXPECT_EQ(terminal.row(6), "  Old password:");
    });
    terminal.type("\033");
    terminal.then([&] { EXPECT_EQ(terminal.row(3), "  Your account is valid."); });
    terminal.type("\033\033");
    options_menu();
}

TEST_F(AccountScreen, AServerTooOldKeepsTheOldPassword) {
    // For this version the request can't be sent, so the stored password has to stay the one the
    // server still knows.
    server_version = {4, 4, 2, 2, 0, 0};
    account_password = "secret1";
    terminal.type("AC");
    terminal.type("sekjoz7\rarvgmin5\rbqzkvsl0\r");
    terminal.then([&] {
        EXPECT_EQ(message_log_main.get(0), "\377yFailed to send password change request.");
    });
    terminal.type("C\r");
    terminal.then([&] { EXPECT_EQ(terminal.row(17), "  Password must not be empty"); });
    terminal.type("\033\033");
    options_menu();
    EXPECT_EQ(account_password, "secret1");
}

} // namespace
