// The pref files that every player starts with.

#include "common/paths.h"
#include "platform/clock.h"
#include "state/options.h"
#include "state/windows.h"
#include "support/test_folders.h"
#include "support/test_terminal.h"
#include "ui/key_reader.h"
#include "ui/line_editor.h"
#include "ui/macros.h"
#include "ui/pref_file.h"

#include <gtest/gtest.h>

namespace {

// Copies the two shipped files into the test's user folder and reads them there, so every test
// starts with their macros, keymaps and window flags in force. The folders are a member and thus
// exist before the constructor's body asks for user_path.
class ShippedPrefsTest : public ::testing::Test {
protected:
    ShippedPrefsTest() {
        for (const char* name : {"pref.prf", "pref-win.prf"})
            put_file(user_path(name), contents_of(shipped_path(std::string("lib/user/") + name)));
        EXPECT_EQ(process_prf_file("pref.prf"), 0);
        EXPECT_EQ(process_prf_file("pref-win.prf"), 0);
    }

    /// What a command read makes of a special key: the keys that come out, until none is left.
    std::string command_keys(std::string_view special) {
        terminal.type_at_once(special);
        std::string keys;
        for (;;) {
            // With scan set, read_key answers 0 when no key is waiting instead of blocking, and
            // that ends the loop. Both flags are set anew before each read.
            inkey_mode_bytes.command = true;
            inkey_mode_bytes.scan = true;
            const Key key = read_key();
            if (key == 0) return keys;
            keys += key;
        }
    }

    TestFolders folders;
    platform::ManualClock clock;
    TestTerminal terminal;
};

TEST_F(ShippedPrefsTest, TheyReadWithoutErrors) {
    // The constructor has read the files once already. This second reading is for the text printed
    // on the way.
    testing::internal::CaptureStdout();
    process_prf_file("pref.prf");
    process_prf_file("pref-win.prf");
    EXPECT_EQ(testing::internal::GetCapturedStdout().find("Error"), std::string::npos);
    EXPECT_EQ(window_flags[1], PW_MESSAGE);
    EXPECT_EQ(window_flags[2], PW_INVEN);
    EXPECT_EQ(window_flags[3], PW_PLAYER);
    EXPECT_EQ(window_flags[4], PW_CHAT);
    EXPECT_EQ(window_flags[5], PW_EQUIP);
}

TEST_F(ShippedPrefsTest, ArrowsWalkRunAndTunnelInBothKeysets) {
    for (const bool roguelike : {false, true}) {
        // The keyset has to be chosen before keymap_init, which fills the keymap for it.
        rogue_like_commands = roguelike;
        keymap_init();
        const std::string walk = command_keys("\x1Fx50\r");
        // A plain arrow yields a bare digit, which the keymap then turns into the command ';' with
        // that direction.
        ASSERT_EQ(walk, "2");
        EXPECT_EQ(keymap_cmd['2'], ';');
        EXPECT_EQ(keymap_dir['2'], 2);
        EXPECT_EQ(command_keys("\x1Fx47\r"), "7");
        // The backslash takes the command past the keymap; the digit gives the direction.
        EXPECT_EQ(command_keys("\x1FSx4B\r"), "\\.4");
        EXPECT_EQ(command_keys("\x1F"
                               "Cx49\r"),
                  "\\+9");
        EXPECT_EQ(keymap_dir['9'], 9);
    }
}

TEST_F(ShippedPrefsTest, MenusMoveAndTheEditorKeepsItsCursorKeys) {
    // In a menu a plain arrow still gives its digit, but a shifted one gives nothing, where the
    // command read above got a backslash, a command and a digit.
    menu_active = true;
    const struct {
        std::string_view special, keys;
    } menu_cases[] = {{"\x1Fx48\r", "8"}, {"\x1Fx50\r", "2"}, {"\x1Fx49\r", "9"},
                      {"\x1Fx51\r", "3"}, {"\x1Fx47\r", "7"}, {"\x1Fx4F\r", "1"},
                      {"\x1FSx50\r", ""}};
    for (const auto& c : menu_cases) {
        terminal.type_at_once(c.special);
        inkey_mode_bytes.scan = true;
        const Key key = read_key();
        EXPECT_EQ(key == 0 ? std::string() : std::string(1, key), c.keys);
    }

    // The editor must treat these as cursor keys although menu_active is still set. x4B steps back
    // between a and c, where b goes in, x48 adds no text, and x4F jumps to the end for the d.
    terminal.type("ac");
    terminal.type_at_once("\x1Fx4B\r");
    terminal.type("b");
    terminal.type_at_once("\x1Fx48\r");
    terminal.type_at_once("\x1Fx4F\r");
    terminal.type("d\r");
    std::string line;
    ASSERT_TRUE(input_line(line, 30, INPUT_PLAIN));
    EXPECT_EQ(line, "abcd");
}

} // namespace
