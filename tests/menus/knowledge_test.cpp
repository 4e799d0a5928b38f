/*
 * Covers the knowledge menu and two helpers for the texts it deals with: web addresses with a
 * query, and a config path split over two rows. The helpers are plain functions checked by their
 * results. The menu runs on a test terminal, where queued keys and checks are worked off in order
 * once it opens.
 */
#include "menus/knowledge.h"

#include "common/paths.h"
#include "frontend/win/settings_file.h"
#include "platform/clock.h"
#include "state/message_log.h"
#include "state/options.h"
#include "support/test_folders.h"
#include "support/test_terminal.h"
#include "ui/macros.h"

#include <gtest/gtest.h>

namespace {

TEST(KnowledgeTest, WebAddressesCarryTheModeAndAnEncodedServerName) {
    EXPECT_EQ(address_with_query("https://x.example/", true, "game.example"),
              "https://x.example/?mode=el&server=game.example");
    // An address that already has a query gets its next part after "&" instead of "?". The server
    // name must be encoded, because a bare "&" would end the value and a bare "#" the whole query.
    EXPECT_EQ(address_with_query("https://x.example/?a=1", false, "a b&c=d/#"),
              "https://x.example/?a=1&mode=nel&server=a%20b%26c%3Dd%2F%23");
}

TEST(KnowledgeTest, LongConfigPathsSplitAtAFolder) {
    // The split falls after a slash if it can, and the slash stays on the first part. A folder of
    // 35 characters, as in the last row, still fits there. In the third row the last slash comes
    // after only 9 characters, so the file name itself is cut.
    const struct {
        std::string_view path, first, rest;
    } cases[] = {
        {"/short/cavrune.ini", "/short/cavrune.ini", ""},
        {"/home/player/games/cavrune/build/cavrune.ini", "/home/player/games/cavrune/build/",
         "cavrune.ini"},
        {"/home/pl/xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx.ini",
         "/home/pl/xxxxxxxxxxxxxxxxxxxxxxxxxx", "xxxxxxxxxxxxxxxxx.ini"},
        {"/home/player/games/cavrune/buildxx/cavrune.ini", "/home/player/games/cavrune/buildxx/",
         "cavrune.ini"},
    };
    for (const auto& c : cases) {
        const auto [first, rest] = split_config_path(c.path);
        EXPECT_EQ(first, c.first) << c.path;
        EXPECT_EQ(rest, c.rest) << c.path;
    }
}

TEST(KnowledgeTest, TheMenuShowsItsEntriesAndSaysWhatIsMissing) {
    const TestFolders folders;
    const platform::ManualClock clock;
    TestTerminal terminal;
    keymap_init();
    ini_file_path = "/tmp/cavrune.ini";
    // Without this the count of bells at the end would depend on the option's default.
    ring_bell = true;
    terminal.then([&] {
        EXPECT_EQ(terminal.row(0).substr(0, 25), "Display current knowledge");
        EXPECT_EQ(terminal.row(12).substr(0, 53),
                  "     (?) Help                           (g) The Guide");
        EXPECT_EQ(terminal.row(13).substr(40), "(l) Spoiler files (in lib/game)");
        EXPECT_EQ(terminal.row(23), "         - no screenshot taken -");
        EXPECT_EQ(terminal.row(22).substr(40), "    /tmp/cavrune.ini");
        EXPECT_EQ(terminal.colours(6, 1, 1), "y");
    });
    // M asks for the music folder, which the test folders do not have, and z is no entry of the
    // menu. Only z may ring the bell.
    terminal.type("Mz");
    terminal.then([&] {
        EXPECT_EQ(message_log_main.get(0),
                  "\377yA folder 'music' doesn't exist. Press 'X' instead to go to the 'xtra' "
                  "folder.");
    });
    terminal.type("l");
    terminal.then([&] {
        EXPECT_EQ(terminal.row(0), "Browse spoiler files (in Cavrune's lib/game folder)");
        EXPECT_EQ(terminal.row(4), "          (r) r_info.txt  - Monsters (races)");
    });
    // The first escape leaves the spoiler list, the second the menu.
    terminal.type("\x1B\x1B");
    knowledge_menu();
    EXPECT_EQ(terminal.bells, 1) << "for the unknown key";
}

} // namespace
