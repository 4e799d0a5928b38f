/*
 * Feeds scripted keys to a test terminal and checks what read_key makes of them: macros, delays,
 * special key sequences and the one-shot input modes. Keys queued with type_at_once are there
 * together, while then() puts a step between keys, which matters wherever the reader looks ahead.
 * A macro's action comes out one key per call, so a test reads as many times as it expects keys.
 * The mode flags and macro table are globals shared with the reader.
 */
#include "ui/key_reader.h"

#include "platform/clock.h"
#include "state/options.h"
#include "support/key_state.h"
#include "support/test_terminal.h"
#include "ui/macros.h"

#include <gtest/gtest.h>

namespace {

class KeyReaderTest : public ::testing::Test {
protected:
    std::string read_keys(int n) {
        std::string keys;
        for (int i = 0; i < n; ++i) keys += read_key();
        return keys;
    }

    // Members are destroyed in reverse order, so the terminal goes while the clock and the key
    // state still exist.
    FreshKeyState key_state;
    platform::ManualClock clock;
    TestTerminal terminal;
};

TEST_F(KeyReaderTest, LongestTriggerWinsOnlyWhenItIsAlreadyQueued) {
    macro_set("a", "X", false, false);
    macro_set("ab", "Y", false, false);

    terminal.type_at_once("ab");
    EXPECT_EQ(read_key(), 'Y');

    terminal.type("a");
    terminal.then([] {}); // Nothing more is queued while the engine looks for a longer trigger.
    terminal.type("b");
    // With just "a" queued its macro fires, and the "b" that comes later starts no trigger, so it
    // passes through unchanged.
    EXPECT_EQ(read_keys(2), "Xb");
}

TEST_F(KeyReaderTest, KeysTypedAfterTheTriggerFollowTheAction) {
    macro_set("a", "XY", false, false);
    terminal.type_at_once("ac");
    // The "c" was queued before the action began, yet it must wait until both action keys have
    // been read.
    EXPECT_EQ(read_keys(3), "XYc");
    EXPECT_FALSE(macro_running);
}

TEST_F(KeyReaderTest, GraveAccentIsEscapeUnlessAMacroPlaysIt) {
    terminal.type("`");
    EXPECT_EQ(read_key(), ESCAPE);

    // Inside an action the grave accent starts a delay of two digits in tenths of a second: 05 is
    // 500 ms. The delay itself yields no key, so the first one read is 'z'.
    macro_set("d", "`05z", false, false);
    const std::int64_t start = platform::milliseconds();
    terminal.type("d");
    EXPECT_EQ(read_key(), 'z');
    EXPECT_GE(platform::milliseconds() - start, 500);
}

TEST_F(KeyReaderTest, LongDelayEndsEarlyOnSpaceAndKeepsTheRest) {
    // The literal is split because the digits after \x1E would otherwise be read as part of the
    // hex escape. The four digits count tenths of a second, so 0020 is 2000 ms.
    macro_set("d",
              "\x1E"
              "0020xy",
              false, false);
    terminal.type("d");
    // The space ends the delay and is used up. The "q" typed before it is kept and follows the
    // rest of the action.
    terminal.type("q ");
    const std::int64_t start = platform::milliseconds();
    EXPECT_EQ(read_keys(3), "xyq");
    EXPECT_LT(platform::milliseconds() - start, 2000);
}

TEST_F(KeyReaderTest, LongDelayEndsOnEscapeAndDropsTheRest) {
    macro_set("d",
              "\x1E"
              "0020xy",
              false, false);
    terminal.type("d");
    // Escape discards the pending "xy", the "q" typed during the delay and itself, so the next key
    // read is the "k".
    terminal.type("q\x1B");
    terminal.type("k");
    EXPECT_EQ(read_key(), 'k');
}

TEST_F(KeyReaderTest, LongDelayRunsItsTimeWithoutKeys) {
    macro_set("d",
              "\x1E"
              "0020x",
              false, false);
    terminal.type("d");
    const std::int64_t start = platform::milliseconds();
    EXPECT_EQ(read_key(), 'x');
    EXPECT_GE(platform::milliseconds() - start, 2000);
}

TEST_F(KeyReaderTest, UnboundSpecialKeysVanishOutsideTheEditorAndEditInside) {
    terminal.type_at_once("\x1F"
                          "x3B\r");
    // Gives the read something to return. Had any part of the unbound sequence leaked through,
    // that would have come first.
    terminal.type("z");
    EXPECT_EQ(read_key(), 'z');

    key_line_mode = true;
    const struct {
        std::string_view code;
        Key key;
    } editor_keys[] = {{"47", KEY_EDIT_START},
                       {"4F", KEY_EDIT_END},
                       {"53", KEY_EDIT_DELETE},
                       {"4B", KEY_EDIT_LEFT},
                       {"4D", KEY_EDIT_RIGHT}};
    for (const auto& [code, key] : editor_keys) {
        terminal.type_at_once("\x1Fx" + std::string(code) + "\r");
        EXPECT_EQ(read_key(), key) << code;
    }
    // With a modifier it is no editing key.
    terminal.type_at_once("\x1F"
                          "Cx47\r");
    terminal.type("z");
    EXPECT_EQ(read_key(), 'z');
}

TEST_F(KeyReaderTest, EditingKeysReachTheEditorPastTheirMacros) {
    macro_set("\x1Fx4B\r", "4", false, false);
    terminal.type_at_once("\x1Fx4B\r");
    EXPECT_EQ(read_key(), '4');

    // In line mode the editing key is recognised ahead of the macro table, so a macro bound to the
    // same sequence no longer hides it.
    key_line_mode = true;
    terminal.type_at_once("\x1Fx4B\r");
    EXPECT_EQ(read_key(), KEY_EDIT_LEFT);
}

TEST_F(KeyReaderTest, EachKindOfMacroFiresWhereItMay) {
    // The two flags decide where a trigger works: "c" needs a command wait, "h" works in any plain
    // key wait but not in menus or stores, and "n" fires in all four cases. An upper case letter
    // in the result means that the macro fired.
    macro_set("c", "C", true, false);
    macro_set("h", "H", false, true);
    macro_set("n", "N", false, false);

    const struct {
        bool command, menu, store;
        std::string_view expected;
    } cases[] = {
        {true, false, false, "CHN"},  // reading a command
        {false, false, false, "cHN"}, // another key wait
        {true, true, false, "chN"},   // a menu or text prompt
        {true, false, true, "chN"},   // a store, without macros_in_stores
    };
    for (const auto& c : cases) {
        std::string keys;
        terminal.type_at_once("c");
        terminal.type_at_once("h");
        terminal.type_at_once("n");
        menu_active = c.menu;
        store_screen_open = c.store;
        for (int i = 0; i < 3; ++i) {
            // Set before each read, so all three keys meet the same mode even if a read clears the
            // flag.
            inkey_mode_bytes.command = c.command;
            keys += read_key();
        }
        EXPECT_EQ(keys, c.expected) << c.command << c.menu << c.store;
    }
    menu_active = false;
    // The last case left store_screen_open on, so this read still happens in a store.
    macros_in_stores = true;
    terminal.type_at_once("c");
    inkey_mode_bytes.command = true;
    EXPECT_EQ(read_key(), 'C');
}

TEST_F(KeyReaderTest, LiteralBracketKeepsKeysFromMacros) {
    macro_set("a", "X", false, false);
    // Split because "a" is a hex digit. The first "a" stands between the brackets and stays
    // itself, the second fires the macro, and the brackets yield no keys.
    terminal.type("\x1C"
                  "a\x1C"
                  "a");
    EXPECT_EQ(read_keys(2), "aX");
}

TEST_F(KeyReaderTest, ABellDuringAMacroThrowsAwayTheRestOfIt) {
    macro_set("a", "XYZ", false, false);
    terminal.type_at_once("a");
    EXPECT_EQ(read_key(), 'X');
    // Rings after 'X', with "YZ" still pending. The next read drops those two and goes on to the
    // typed key.
    sound_bell();
    EXPECT_TRUE(macro_bell_rung);
    terminal.type("k");
    EXPECT_EQ(read_key(), 'k');
    EXPECT_FALSE(macro_running);
}

TEST_F(KeyReaderTest, ScanModeAnswersAtOnce) {
    inkey_mode_bytes.scan = true;
    // Nothing is queued, so an ordinary read would wait here; a scan returns 0 instead.
    EXPECT_EQ(read_key(), 0);
    EXPECT_FALSE(inkey_mode_bytes.scan);
}

TEST_F(KeyReaderTest, RawModeTakesKeysAsTheyAre) {
    macro_set("a", "X", false, false);
    terminal.type("`a");
    inkey_mode_bytes.raw = true;
    EXPECT_EQ(read_key(), '`');
    // Raw mode has to be asked for again before each read. Without it these keys would come back
    // as ESCAPE and 'X'.
    inkey_mode_bytes.raw = true;
    EXPECT_EQ(read_key(), 'a');
}

TEST_F(KeyReaderTest, ItemAnswersOfAMacroAreSkipped) {
    macro_set("a", "1x@name\ry", false, false);
    terminal.type_at_once("a");
    EXPECT_EQ(read_key(), '1');
    // The action continues with 'x', neither a digit nor a name, so this request skips nothing.
    macro_skip_state = SKIP_DIGIT_OR_NAME;
    EXPECT_EQ(read_key(), 'x');
    // Now "@name" is next: it is skipped up to the carriage return, which is itself kept.
    macro_skip_state = SKIP_DIGIT_OR_NAME;
    EXPECT_EQ(read_keys(2), "\ry");
}

TEST_F(KeyReaderTest, TheActiveTerminalAndCursorComeBack) {
    TestTerminal other(80, 24, 1);
    Term_activate(&other.term);
    Term_set_cursor(false);
    // The key is queued on the fixture's terminal while another one is active, so the reader has
    // to switch over to get it and then switch back.
    terminal.type("k");
    EXPECT_EQ(read_key(), 'k');
    EXPECT_EQ(active_term, &other.term);
    EXPECT_FALSE(Term_get_cursor_visible());
}

} // namespace
