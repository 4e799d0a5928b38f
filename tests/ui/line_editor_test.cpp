/*
 * Types key scripts into the line editor and checks the text it returns, along with the history,
 * the chat modes and the clipboard. Most tests go through the fixture's answer(), which queues the
 * keys, draws a prompt and runs input_line to its end in one call. Histories build up across the
 * calls within a test, so the order of the answers matters. The clipboard is replaced by hooks
 * that work on two file-level variables.
 */
#include "ui/line_editor.h"

#include "platform/clock.h"
#include "state/options.h"
#include "state/party.h"
#include "support/key_state.h"
#include "support/test_terminal.h"
#include "ui/clipboard.h"
#include "ui/key_reader.h"
#include "ui/prompts.h"

#include <gtest/gtest.h>

namespace {

std::string clipboard_contents;
// What a paste will find; an empty optional means that there is nothing to paste.
std::optional<std::string> clipboard_offer;

class LineEditorTest : public ::testing::Test {
protected:
    LineEditorTest() {
        // The hooks capture nothing and reach the file-level variables directly. Their contents
        // outlive a fixture, so a test that depends on an empty clipboard clears it first.
        clipboard = {[](std::string_view text) {
                         clipboard_contents = text;
                         return true;
                     },
                     [] { return clipboard_offer; }};
    }

    /// The answer to a prompt after these keys, or "<ESC>".
    std::string answer(std::string initial, std::string_view keys, int length = 30,
                       int flags = INPUT_PLAIN) {
        // Queued beforehand, because input_line does not return until the line is entered or
        // abandoned.
        terminal.type(keys);
        Term_gotoxy(0, 0);
        Term_addstr(WHOLE_TEXT, TERM_WHITE, "Name: ");
        const bool entered = input_line(initial, length, flags);
        // A key left over would be taken by the next prompt and spoil its result.
        EXPECT_TRUE(terminal.all_typed()) << keys;
        return entered ? initial : "<ESC>";
    }

    FreshKeyState key_state;
    platform::ManualClock clock;
    TestTerminal terminal;
};

TEST_F(LineEditorTest, TheFirstKeyDecidesWhatBecomesOfTheInitialText) {
    // A printable first key replaces the initial text, so "12" becomes "5", while an editing key
    // keeps it with the cursor at the end. In "hello world", two \x01 step back to before "ld" and
    // \x05 then removes "wor"; \x16 goes to the start and \x17 moves past the first word.
    const struct {
        std::string_view initial, keys, result;
    } cases[] = {
        {"12", "5\r", "5"},
        {"12",
         "\x02"
         "5\r",
         "125"},
        {"12", "\r", "12"},
        {"12", "\x1B", "<ESC>"},
        {"hello world", "\x16\x04\r", "ello world"},
        {"hello world", "\x01\x01\x05\r", "hello ld"},
        {"hello world", "\x16\x17!\r", "hello! world"},
        {"abc", "\x08\r", "ab"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(answer(std::string(c.initial), c.keys), c.result) << c.keys;
}

TEST_F(LineEditorTest, SpecialKeysMoveTheCursor) {
    // The prompt has to switch line mode on by itself, since these special keys would vanish
    // outside it.
    key_line_mode = false;
    terminal.type("x");
    terminal.type_at_once("\x1Fx47\r");
    terminal.type("a");
    terminal.type_at_once("\x1Fx4F\r");
    terminal.type("z\r");
    std::string line;
    ASSERT_TRUE(input_line(line, 20, INPUT_PLAIN));
    // "x" is typed, "a" goes in at the start, and "z" at the end after the second special key.
    EXPECT_EQ(line, "axz");
}

TEST_F(LineEditorTest, AFullLineRingsAndKeepsWhatItHas) {
    ring_bell = true;
    // The "d" finds no room and rings once; the return key still enters the three letters.
    EXPECT_EQ(answer("", "abcd\r", 3), "abc");
    EXPECT_EQ(terminal.bells, 1);
}

TEST_F(LineEditorTest, MaskedInputOffersTheDefaultAndShowsLetters) {
    // The step is queued ahead of the keys that answer() adds, so it looks at the screen while the
    // prompt is still open.
    terminal.then([&] { EXPECT_EQ(terminal.row(0), "Name: (default)"); });
    EXPECT_EQ(answer("secret", "\r", 20, INPUT_MASKED), "secret");

    terminal.then([] {});
    terminal.type("pw");
    terminal.then([&] { EXPECT_EQ(terminal.row(0), "Name: xx"); });
    EXPECT_EQ(answer("secret", "\r", 20, INPUT_MASKED), "pw");
}

TEST_F(LineEditorTest, OnlyLongEnoughFieldsEnterTheHistory) {
    // The width of the field decides, not the length of the text: "short" in a field of 19 is left
    // out, while "a" in one of 20 is kept.
    answer("", "short\r", 19);
    EXPECT_EQ(line_history.count, 0);
    answer("", "a\r", 20);
    EXPECT_EQ(line_history.count, 1);
    // Older and newer lines come back with Ctrl-P and Ctrl-N.
    answer("", "bb\r", 20);
    // The first Ctrl-P brings "bb" and the second "a". Entering "a" then moves it to the newest
    // place, which the next check relies on.
    EXPECT_EQ(answer("", "\x10\x10\r", 20), "a");
    // "a" is the newest again; past the newest, Ctrl-N comes round to the oldest.
    EXPECT_EQ(answer("", "\x10\x0E\r", 20), "bb");
}

TEST_F(LineEditorTest, ARepeatedLineIsKeptOnceAsTheNewest) {
    for (const char* line : {"one", "two", "one"}) {
        std::string chat;
        terminal.type(std::string(line) + "\r");
        ASSERT_TRUE(input_line(chat, 60, INPUT_CHAT));
    }
    // Three lines were entered, but the second "one" takes the place of the first instead of
    // adding an entry.
    EXPECT_EQ(chat_history.count, 2);
    EXPECT_EQ(chat_history.lines[chat_history.slot_of_age(0)], "one");
    EXPECT_EQ(chat_history.lines[chat_history.slot_of_age(1)], "two");
}

TEST_F(LineEditorTest, HistorySearchFindsOlderMatches) {
    for (const char* line : {"alpha one", "beta", "alpha two"})
        answer("", std::string(line) + "\r");
    // The first return accepts the match that was found and the second enters the line.
    EXPECT_EQ(answer("", "al\x03\r\r"), "alpha two");
    EXPECT_EQ(answer("", "al\x03\x03\r\r"), "alpha one");
    // Each answer became the newest line: Ctrl-F goes back to the newer match.
    EXPECT_EQ(answer("", "al\x03\x03\x06\r\r"), "alpha one");
}

TEST_F(LineEditorTest, ChatModesPrefixTheirLines) {
    // With a party name set, the modes include a party stop. Three tabs then go from normal to
    // party, to floor and back to normal.
    party_info.name = "Fellows";
    // A line that starts with a slash, or that already has a prefix of its own, is entered without
    // the mode's prefix.
    const struct {
        std::string_view keys, result;
    } cases[] = {
        {"\x19hi\r", "!:hi"},
        {"\x19/who\r", "/who"},
        {"\x19#:x\r", "#:x"},
        {"\x06hi\r", "#:hi"},
        {"\x12hi\r", "hi"},
        {"\thi\r", "!:hi"},
        // Without a guild the modes skip it: Ctrl-U goes from normal to floor.
        {"\x15hi\r", "#:hi"},
        {"\t\t\thi\r", "hi"},
    };
    for (const auto& c : cases) {
        // The mode carries over from one prompt to the next, so each case has to start from
        // normal.
        chat_mode = CHAT_NORMAL;
        std::string line;
        terminal.type(c.keys);
        ASSERT_TRUE(prompt_string("Message: ", line, 60)) << c.keys;
        EXPECT_EQ(line, c.result) << c.keys;
    }
    EXPECT_EQ(chat_history.lines[chat_history.slot_of_age(0)], "hi");

    // Now that there is a guild, the same Ctrl-U from normal stops at the guild mode instead of
    // passing on to floor.
    guild_info.name = "Smiths";
    chat_mode = CHAT_NORMAL;
    std::string line;
    terminal.type("\x15hi\r");
    ASSERT_TRUE(prompt_string("Message: ", line, 60));
    EXPECT_EQ(line, "$:hi");
}

TEST_F(LineEditorTest, CopyingTwiceTakesOnlyTheAddress) {
    const std::string line = "[Bob] see https://example.org/page. now";
    // After three copies of the same line the clipboard holds the whole line; the copy that
    // follows takes the address, without the full stop behind it.
    for (int i = 0; i < 3; ++i) answer(line, "\x0B\x1B", 60);
    EXPECT_EQ(clipboard_contents, "[Bob] see https://example.org/page. now");
    copy_to_clipboard(line);
    EXPECT_EQ(clipboard_contents, "https://example.org/page");

    // A password is never copied.
    clipboard_contents.clear();
    answer("pw", "\x0B\r", 20, INPUT_MASKED);
    EXPECT_EQ(clipboard_contents, "");
}

TEST_F(LineEditorTest, AddressesAreFoundInTheirThreeForms) {
    // A trailing full stop is dropped but a comma stays. Text without an address comes back whole.
    const struct {
        std::string_view text, address;
    } cases[] = {
        {"go to www.example.com, now", "www.example.com,"},
        {"mail cavrune.example/news.", "cavrune.example/news"},
        {"http:no address here", "http:no address here"},
        {"plain words", "plain words"},
    };
    for (const auto& c : cases) EXPECT_EQ(clipboard_address(c.text), c.address) << c.text;
    // The marks and the colour code go, and doubled braces and colons become single again, undoing
    // what a paste doubles.
    EXPECT_EQ(clean_for_clipboard("\376\377rred {{x}: a::b"), "red {x}: a:b");
}

TEST_F(LineEditorTest, PastingEscapesAndDoublesEarlyColons) {
    clipboard_offer = "a:b{c\x01" + std::string(30, ':');
    const std::optional<std::string> pasted = paste_from_clipboard(true);
    ASSERT_TRUE(pasted);
    // The colon and the brace are doubled and the control character is dropped, which gives eight
    // characters up to the first of the thirty colons.
    EXPECT_EQ(pasted->substr(0, 8), "a::b{{c:");
    // The field's limit applies to the escaped text, so six characters hold just "a:b{" of the
    // original.
    EXPECT_EQ(answer("", "\x0C\r", 6), "a::b{{");
    clipboard_offer.reset();
    EXPECT_EQ(answer("", "\x0C\r", 6), "");
}

TEST_F(LineEditorTest, QuantityModeTakesSpaceForAll) {
    quantity_input_mode = true;
    // The space replaces the offered "1" with "a", and the finished prompt switches the mode off
    // by itself.
    EXPECT_EQ(answer("1", " \r"), "a");
    EXPECT_FALSE(quantity_input_mode);
}

} // namespace
