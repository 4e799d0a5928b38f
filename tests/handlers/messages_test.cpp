/*
 * Feeds text, quit, flush, text page and dump packets to an Incoming and checks the top line, the
 * files written and the state left behind. Chat, notes and triggers all arrive as packet 46 and
 * are told apart by their text alone. Much of the state is global and outlives a packet, such as
 * the page being browsed, the flush count and the number of dumps taken. Tests therefore set what
 * they depend on first, and some put it back at the end.
 */
#include "handlers/incoming.h"

#include "common/paths.h"
#include "common/report.h"
#include "common/scope.h"
#include "common/term.h"
#include "net/connection.h"
#include "platform/files.h"
#include "state/animated_colours.h"
#include "state/login.h"
#include "state/message_log.h"
#include "state/options.h"
#include "state/session.h"
#include "state/text_pages.h"
#include "subjects.h"
#include "support/paint_recorder.h"
#include "support/test_folders.h"
#include "support/test_terminal.h"
#include "ui/screenshot.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

Bytes message(std::string_view text) {
    return Bytes().c(46).s(text);
}

/// The colour letters of the top line's text, from its first cell.
std::string top_colours(const TestTerminal& t) {
    return t.colours(0, 0, static_cast<int>(t.row(0).size()));
}

} // namespace

TEST(MessagePackets, OwnNameInAnotherPlayersChatIsHighlighted) {
    TestTerminal t;
    Incoming in;
    hilite_chat = 1;
    account_name = "Bob";
    character_name = "Zed III";
    struct Case {
        const char* text;
        const char* shown;
        const char* colours;
    };
    // \377 and a letter switch the colour and take no cell. Names match whole words in any case,
    // so "bob" finds Bob and "zedd" finds nothing. "zed" finds Zed III without the numeral, but
    // not in a line that the character sent.
    const Case cases[] = {
        {"\377B[Alice] hi bob", "[Alice] hi bob", "BBBBBBBBBBBRRR"},
        {"\377B[Alice] zed, look", "[Alice] zed, look", "BBBBBBBBRRRBBBBBB"},
        {"\377B[Alice] zedd", "[Alice] zedd", "BBBBBBBBBBBB"},
        {"\377B[Zed III] hi zed", "[Zed III] hi zed", "BBBBBBBBBBBBBBBB"},
        {"Alice [bob]", "Alice [bob]", "wwwwwwwwwww"}, // A letter in the third byte.
    };
    for (const Case& c : cases) {
        in.feed(message(c.text));
        EXPECT_EQ(t.row(0), c.shown);
        EXPECT_EQ(top_colours(t), c.colours) << c.text;
    }
}

// A text that is not shown leaves the old line in place, while a lone \377 counts as an empty
// message and clears it.
TEST(MessagePackets, MarksAndControlBytes) {
    TestTerminal t;
    Incoming in;
    in.feed(message("Hello"));
    EXPECT_EQ(t.row(0), "Hello");
    in.feed(message("x")); // Its second byte is the text's end.
    EXPECT_EQ(t.row(0), "Hello");
    in.feed(message("\001bad"));
    EXPECT_EQ(t.row(0), "Hello");
    in.feed(message("\377"));
    EXPECT_EQ(t.row(0), "");
    EXPECT_EQ(in.waiting(), 0u);
}

TEST(MessagePackets, TriggersOfTheLightAndTheMind) {
    TestTerminal t;
    Incoming in;
    in.feed(message("\377oYour light is growing faint."));
    EXPECT_EQ(light_faint_timer, LIGHT_FAINT_PASSES);
    // Put back to 0, so that the second message would be noticed if it started the timer despite
    // the option.
    light_faint_timer = 0;
    no_lite_fainting = 1;
    in.feed(message("\377oYour light is growing faint."));
    EXPECT_EQ(light_faint_timer, 0);
    in.feed(message("\377r\377RYou turn into an unthinking vegetable."));
    EXPECT_TRUE(insanity_death);
}

TEST(MessagePackets, NotesAndTheirContinuationGoToTheNotesFile) {
    TestTerminal t;
    TestFolders folders;
    Incoming in;
    // The slashes and dots would lead out of the folder if the name were used as it is, so the
    // file is looked up under its plain form.
    account_name = "bob/../x";
    // The note is written without its colour codes and without "Note from". The second message
    // continues it; the third ends it, so the fourth is not written although it looks like a
    // continuation.
    in.feed(message("\377s\377o  Note from Ann: \377ymeet\377w at the gate"));
    in.feed(message("\377s  and bring a \374torch"));
    in.feed(message("Something else"));
    in.feed(message("\377s  not a note"));
    EXPECT_EQ(contents_of(user_path("notes-" + plain_file_name(account_name) + ".txt")),
              "Ann: meet at the gate\n  and bring a torch\n");
    EXPECT_FALSE(note_in_progress);
}

TEST(MessagePackets, ADeathLeadsBackToTheLogin) {
    // ignored
    TestTerminal t;
    // What the death leaves set is for the login loop, not for the tests after this one.
    const ScopedValue state(client_state, client_state);
    const ScopedValue deferred(quit_deferred, quit_deferred);
    const ScopedValue requested(quit_requested, quit_requested);
    Incoming in;
    net_connected = true;
    Term_save_screen();
    // The death record: acknowledged, then left at the tombstone.
    t.type("0\x1b");
    // Packet 4 ends the connection. The keys are typed beforehand because the death screens read
    // them during this call, and the saved screen is unwound to depth 0 before it returns.
    EXPECT_EQ(in.feed(Bytes().c(4).s("Killed by a jackal")), -1);
    EXPECT_EQ(client_state, ClientState::leaving_after_death);
    EXPECT_TRUE(quit_deferred);
    EXPECT_TRUE(quit_requested);
    EXPECT_FALSE(net_connected);
    EXPECT_EQ(screen_save_depth, 0);
}

TEST(MessagePackets, AnyOtherQuitEndsTheProgram) {
    // The quit ends the process, so it runs in a child. The last argument is a pattern that the
    // child's error output has to match.
    EXPECT_EXIT(
        {
            Incoming in;
            in.feed(Bytes().c(4).s("Server shutting down"));
        },
        testing::ExitedWithCode(255), "Server shutting down");
}

// The first ten signals each cause a delay and the eleventh causes none.
TEST(MessagePackets, FlushSignalsAreThinnedDown) {
    PaintRecorder recorder;
    Incoming in;
    thin_down_flush = 1;
    // take() hands over the calls made since the last take, so each count covers only the feeds
    // after the previous one.
    const auto delays = [&] {
        const auto calls = recorder.take();
        return std::ranges::count(calls, std::string("action 13 1"));
    };
    for (int i = 0; i < 10; ++i) in.feed(Bytes().c(150));
    EXPECT_EQ(delays(), 10);
    in.feed(Bytes().c(150));
    EXPECT_EQ(delays(), 0);
    // With the count left at its limit there would be no delay anyway, and the check of
    // disable_flush would prove nothing.
    flush_count = 0;
    disable_flush = 1;
    in.feed(Bytes().c(150));
    EXPECT_EQ(delays(), 0);
}

TEST(MessagePackets, TextPageHeightFromALineBeyondThePage) {
    TestTerminal t;
    Incoming in;
    // The fields are the total, the line's place on the page, the colour and the text. A place
    // past the page sets the height instead: 5 past it gives 20 rows, and 0 past it gives
    // MAP_VIEW_ROWS - 1.
    in.feed(Bytes().c(64).d(100).d(MAP_VIEW_ROWS - 2 + 5).c(TERM_WHITE).s(""));
    EXPECT_EQ(special_page_rows, 20);
    in.feed(Bytes().c(64).d(100).d(MAP_VIEW_ROWS - 2).c(TERM_WHITE).s("last"));
    EXPECT_EQ(special_page_rows, MAP_VIEW_ROWS - 1);
    EXPECT_EQ(special_line_count, 100);
    // Nothing is drawn while no page is browsed.
    EXPECT_EQ(t.text(), std::string(SCREEN_ROWS, '\n'));
}

TEST(MessagePackets, AnExtremeTotalLeavesThePageTopAtTheStart) {
    TestTerminal t;
    Incoming in;
    // The page height, then the lowest total there is: the last page's top lies below it.
    in.feed(Bytes().c(64).d(0).d(MAP_VIEW_ROWS - 2).c(0).s(""));
    // Taking a page's height from INT32_MIN gives a number that does not fit in 32 bits. A
    // negative total counts as 0 lines.
    in.feed(Bytes().c(64).d(INT32_MIN).d(0).c(0).s(""));
    EXPECT_EQ(special_line_count, 0);
    EXPECT_EQ(special_top_line, 0);
    // The top starts at the lowest number too, so a total of INT32_MIN + 5 lies only just above
    // it. The result still has to be 0.
    special_top_line = INT32_MIN;
    in.feed(Bytes().c(64).d(INT32_MIN + 5).d(0).c(0).s(""));
    EXPECT_EQ(special_top_line, 0);
}

TEST(MessagePackets, TextPageLinesWhileBrowsing) {
    TestTerminal t;
    Incoming in;
    // A number other than 0 means that a page is being browsed, which the drawing below depends
    // on.
    special_file_number = 5;
    special_page_rows = MAP_VIEW_ROWS - 1;
    special_top_line = 90;
    // The title replaces the top line whole, a longer message on it too.
    Term_putstr(0, 0, WHOLE_TEXT, TERM_WHITE, "Screenshot saved to screenshot0001.xhtml");
    in.feed(Bytes().c(64).d(95).d(-1).c(TERM_YELLOW).s("Unique monster kills"));
    EXPECT_EQ(t.row(0), "Unique monster kills");
    // The top of 90 is pulled back so that the last page is full. The prompt still gives the range
    // for the top the packet found: 90 + 1 up to the total of 95.
    EXPECT_EQ(special_top_line, 95 - special_page_rows);
    EXPECT_EQ(t.row(MAP_VIEW_ROWS + 1),
              "[Space/p/Enter/BkSpc/g/G/#/s/d/D/r navigate, ESC exit.] (91-95/95)");
    EXPECT_EQ(t.colours(0, MAP_VIEW_ROWS + 1, 1), "o");

    in.feed(Bytes().c(64).d(95).d(3).c(TERM_WHITE).s("\377ra \377gline"));
    EXPECT_EQ(t.row(4), "a line");
    // Scrolling counts shown characters, not colour codes. Two columns take away "a ", and the
    // green set behind them still applies to "line".
    special_hscroll = 2;
    in.feed(Bytes().c(64).d(95).d(3).c(TERM_WHITE).s("\377ra \377gline"));
    EXPECT_EQ(t.row(4), "line");
    EXPECT_EQ(t.colours(0, 4, 1), "g");

    // Older servers send the numbers in two bytes.
    Incoming old({4, 4, 7, 0, 0, 0});
    special_hscroll = 0;
    // Packet 206 behind the line sets the top directly, and its number has four bytes for this
    // version too.
    old.feed(Bytes().c(64).h(95).h(4).c(TERM_WHITE).s("old").c(206).d(7));
    EXPECT_EQ(t.row(5), "old");
    EXPECT_EQ(special_top_line, 7);
}

TEST(MessagePackets, ANewPageKeepsThePagerPromptAndShowsWhereTheSearchLeadTo) {
    TestTerminal t;
    Incoming in;
    special_file_number = 5;
    special_page_rows = MAP_VIEW_ROWS - 2;
    special_line_count = 95;
    // The height is 20 rows here, so the hit at 57 gives the range 57 + 1 to 57 + 20 in the
    // prompt.
    special_top_line = 20;
    // A search hit moves the first line; the page that follows starts with its line 0.
    in.feed(Bytes().c(206).d(57).c(64).d(95).d(-1).c(TERM_YELLOW).s("High Scores"));
    in.feed(Bytes().c(64).d(95).d(0).c(TERM_WHITE).s(" 58) Wyrmslayer"));
    EXPECT_EQ(t.row(2), " 58) Wyrmslayer");
    EXPECT_EQ(t.row(MAP_VIEW_ROWS + 1),
              "[Space/p/Enter/BkSpc/g/G/#/s/d/D/r navigate, ESC exit.] (58-77/95)");
    // Without this a page would still count as browsed in the tests that follow.
    special_file_number = 0;
}

TEST(MessagePackets, ADeathSplitAcrossReadsIsStillADeath) {
    TestTerminal t;
    Incoming in;
    const std::string quit = Bytes().c(4).s("Killed by a jackal").str();
    // The five bytes are the type and "Kill", too little to tell a death from another quit.
    // Nothing may be acted on yet, and no key is needed until the rest has come.
    EXPECT_EQ(in.feed(quit.substr(0, 5)), 0);
    EXPECT_EQ(in.waiting(), 5u);
    EXPECT_EQ(client_state, ClientState::logging_in);
    t.type("0\x1b");
    EXPECT_EQ(in.feed(quit.substr(5)), -1);
    EXPECT_EQ(client_state, ClientState::leaving_after_death);
}

TEST(MessagePackets, AStoreScreenShowsItsMessagesItself) {
    TestTerminal t;
    Incoming in;
    Term_save_screen();
    store_screen_open = true;
    in.feed(message("You have no room."));
    EXPECT_EQ(t.row(0), "You have no room.");
    // With a text page over the store, the message goes to the game screen underneath and is seen
    // only after the restore.
    special_file_open = true;
    in.feed(message("Elsewhere."));
    EXPECT_EQ(t.row(0), "You have no room.");
    store_screen_open = special_file_open = false;
    Term_restore_screen();
    EXPECT_EQ(t.row(0), "Elsewhere.");
}

TEST(MessagePackets, ServerDumpsStopAtTheBoundOfOneLogin) {
    TestTerminal t;
    TestFolders folders;
    Incoming in;
    character_name = "Alf";
    // This asks SERVER_DUMPS_MAX + 6 times. Each suffix differs, so no dump overwrites another and
    // the files can be counted.
    for (int i = 0; i <= SERVER_DUMPS_MAX + 5; ++i)
        in.feed(Bytes().c(157).s("-" + std::to_string(i)));
    const std::vector<std::string> names = platform::list_directory(user_dir);
    EXPECT_EQ(
        std::ranges::count_if(
            names, [](const std::string& name) { return name.ends_with("_screenshot.xhtml"); }),
        SERVER_DUMPS_MAX);
    EXPECT_EQ(std::ranges::count_if(names,
                                    [](const std::string& name) { return name.ends_with(".txt"); }),
              SERVER_DUMPS_MAX);
    // The player is told once, not once for each refused request.
    int told = 0;
    for (int age = 0; age < message_log_main.count(); ++age)
        told += std::string_view(message_log_main.get(age)).starts_with("\377yThe server asked");
    EXPECT_EQ(told, 1);

    // The next login's server may ask again.
    reset_for_relogin();
    // Another name keeps the new dump apart from the earlier ones, so that the count has to rise
    // by one.
    character_name = "Bea";
    Incoming next;
    next.feed(Bytes().c(157).s("-again"));
    EXPECT_EQ(std::ranges::count_if(platform::list_directory(user_dir),
                                    [](const std::string& name) { return name.ends_with(".txt"); }),
              SERVER_DUMPS_MAX + 1);
}

TEST(MessagePackets, ADumpRequestSavesAScreenshotUnderAPlainName) {
    TestTerminal t;
    TestFolders folders;
    Incoming in;
    character_name = "Alf";
    in.feed(Bytes().c(157).s("/../x"));
    EXPECT_FALSE(silent_screenshot);
    // The slash in the suffix becomes an underscore, so the name stays a single file in the user
    // folder.
    EXPECT_TRUE(last_screenshot_name.starts_with("Alf_.._x_")) << last_screenshot_name;
    EXPECT_TRUE(last_screenshot_name.ends_with("_screenshot"));
    EXPECT_TRUE(platform::file_exists(user_path(last_screenshot_name + ".xhtml")));
    EXPECT_EQ(in.waiting(), 0u);

    // Older servers send no suffix: the dump is named for a death.
    Incoming old({4, 4, 2, 4, 0, 0});
    // The 150 is a packet of its own. A handler that expected a suffix here would read it as text
    // and leave bytes waiting.
    old.feed(Bytes().c(157).c(150));
    EXPECT_TRUE(last_screenshot_name.starts_with("Alf-death_")) << last_screenshot_name;
    EXPECT_EQ(old.waiting(), 0u);
}
