/*
 * Checks the macro table, the escaped text form of keys, the keymaps and two small text helpers.
 * The macro tests share a fixture that holds a FreshKeyState, since the table is a set of parallel
 * global arrays. The keymap tests use no fixture, so what they set in the globals stays behind for
 * later tests.
 */
#include "ui/macros.h"

#include "common/keys.h"
#include "state/options.h"
#include "support/key_state.h"
#include "ui/pref_file.h"

#include <gtest/gtest.h>

namespace {

std::vector<std::string> triggers() {
    // Copies the part of the array that is in use, since slots from macro_count on hold no current
    // macro.
    return {macro_pattern.begin(), macro_pattern.begin() + macro_count};
}

class MacroTable : public ::testing::Test {
protected:
    FreshKeyState key_state;
};

TEST_F(MacroTable, ReplacingKeepsThePlaceAndDeletingKeepsTheOrder) {
    macro_set("a", "1", false, false);
    macro_set("b", "2", false, false);
    macro_set("c", "3", false, false);
    macro_set("b", "two", true, false);
    EXPECT_EQ(triggers(), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(macro_action[1], "two");
    EXPECT_TRUE(macro_cmd[1]);
    // After a normal and then a command macro on the same key, its entry carries both bits.
    EXPECT_EQ(macro_first_key['b'], FIRST_KEY_NORMAL | FIRST_KEY_COMMAND);

    EXPECT_TRUE(macro_delete("b"));
    // The entry after the deleted one moves down, so indexes into the table do not survive a
    // deletion.
    EXPECT_EQ(triggers(), (std::vector<std::string>{"a", "c"}));
    EXPECT_FALSE(macro_delete("b"));
    EXPECT_EQ(macro_count, 2);
}

TEST_F(MacroTable, HoldsNoMoreThanItsRoom) {
    for (int i = 0; i < MAX_MACROS + 1; ++i) macro_set("k" + std::to_string(i), "x", false, false);
    EXPECT_EQ(macro_count, MAX_MACROS);
    // The loop tries one trigger too many, and the last is refused. The name is written out, so it
    // fits the loop while MAX_MACROS is 512.
    EXPECT_EQ(macro_find_exact("k512"), -1);
    // A full table still accepts a new action for a trigger that it already holds.
    macro_set("k0", "changed", false, true);
    EXPECT_EQ(macro_action[0], "changed");
}

TEST_F(MacroTable, ClearingForgetsEverything) {
    macro_set("a", "1", false, true);
    macros_clear();
    EXPECT_EQ(macro_count, 0);
    EXPECT_EQ(macro_first_key['a'], 0);
}

TEST(KeysToText, WritesTheEscapedForm) {
    const struct {
        std::string_view keys, text;
    } cases[] = {
        {"\x1B x", "\\e\\sx"},        {"\xC8", "\\xC8"},      {"\x01", "^A"},
        {"\b\t\n\r", "\\b\\t\\n\\r"}, {"^`\\", "\\^\\w\\\\"}, {"\x1E\x7F", "\\W\\x7F"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(keys_to_text(c.keys), c.text);
        // The text must also decode back to the same bytes. This is why a space, a caret and a
        // backslash need escapes of their own.
        EXPECT_EQ(decode_escaped_text(c.text), c.keys) << c.text;
    }
}

TEST(Keymap, EachKeysetWalksRunsAndTunnels) {
    // Directions follow the number pad: 8 is up, 5 is staying in place and 0 means that the
    // command has none.
    const struct {
        bool roguelike;
        char key, command, direction;
    } cases[] = {
        {true, 'k', ';', 8},         {true, 'K', '.', 8},  {true, ctrl('K'), '+', 8},
        {true, '5', ',', 5},         {true, 'x', 'l', 0},  {false, ctrl('K'), 'Q', 0},
        {false, 'T', '+', 0},        {false, '2', ';', 2}, {false, 'k', 'k', 0},
        {false, ctrl('J'), '\r', 0},
    };
    for (const auto& c : cases) {
        rogue_like_commands = c.roguelike;
        // The table is built from the option, so changing the option has no effect until this
        // call.
        keymap_init();
        // A plain char may be signed, and a negative value would index before the table.
        EXPECT_EQ(keymap_cmd[static_cast<unsigned char>(c.key)], c.command) << int(c.key);
        EXPECT_EQ(keymap_dir[static_cast<unsigned char>(c.key)], c.direction) << int(c.key);
    }
}

TEST(Keymap, PrefFileEntriesOutliveARebuild) {
    // The numbers are character codes: 107 is 'k' and 59 is ';', with direction 8. With
    // rogue_like_commands off, a plain rebuild would map 'k' to itself with direction 0.
    ASSERT_EQ(process_prf_line("S:107:59:8"), 0);
    keymap_init();
    EXPECT_EQ(keymap_cmd['k'], ';');
    EXPECT_EQ(keymap_dir['k'], 8);
}

TEST(WildcardMatch, FindsThePiecesInOrderIgnoringCase) {
    EXPECT_TRUE(wildcard_match("Hello World", "hello*wor"));
    // The pattern may match in the middle of the text, without stars at its ends.
    EXPECT_TRUE(wildcard_match("Hello World", "LO W"));
    EXPECT_TRUE(wildcard_match("anything", ""));
    EXPECT_FALSE(wildcard_match("Hello World", "world*hello"));
    EXPECT_FALSE(wildcard_match("abc", "abcd"));
}

TEST(FontSizes, SortByWidthThenHeight) {
    // Widths compare as numbers; as text, "10x20" would come before "9x15".
    EXPECT_EQ(compare_font_size("9x15", "10x20"), -1);
    EXPECT_EQ(compare_font_size("8x13", "8x16"), -1);
    EXPECT_EQ(compare_font_size("8x16", "8x13"), 1);
    EXPECT_EQ(compare_font_size("8X13", "8x13"), 0);
    // A name that has no size in it sorts before every size tried here.
    EXPECT_EQ(compare_font_size("fixed", "5x8"), -1);
    EXPECT_EQ(compare_font_size("5x8", "fixed"), 1);
}

} // namespace
