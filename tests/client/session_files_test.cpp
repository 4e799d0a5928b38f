/*
 * Checks what is kept between sessions: the chat history, the guide bookmarks and the message log
 * saved on leaving. Each test runs in its own TestFolders, fills the global state or puts a file,
 * calls the load and save functions and compares the bytes on disk. Bookmarks must be loaded
 * before they can be saved, while the history needs no load first. save_session_files does all
 * three saves and may ask about the log, so tests that reach the question give it a TestTerminal
 * with queued keys.
 */
#include "client/session_files.h"

#include "client/quit_hooks.h"
#include "common/paths.h"
#include "menus/guide.h"
#include "menus/guide_chapters.h"
#include "platform/files.h"
#include "state/guide_bookmarks.h"
#include "state/guide_index.h"
#include "state/message_log.h"
#include "state/session.h"
#include "support/test_folders.h"
#include "support/test_terminal.h"
#include "ui/line_editor.h"
#include "ui/macros.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

namespace {

class SessionFiles : public ::testing::Test {
protected:
    TestFolders folders;
    // These are globals that outlive a test. Clearing the loaded flag matters most, since a true
    // left by an earlier test would let an unread bookmark list be saved.
    void SetUp() override {
        account_name = "Ann";
        chat_history.clear();
        guide_bookmarks = {};
        guide_bookmarks_loaded = false;
    }
};

TEST_F(SessionFiles, ALongChatHistoryFillsTheRingAndWraps) {
    std::string text;
    for (int i = 0; i < 2005; ++i) text += "line " + std::to_string(i) + "\n";
    put_file(user_path("chathist-Ann.tmp"), text);
    load_chat_history();
    EXPECT_TRUE(chat_history.wrapped);
    EXPECT_EQ(chat_history.count, 0);
    EXPECT_EQ(chat_history.lines[1999], "line 1999");

    chat_history.lines[0] = "newest";
    chat_history.count = 1;
    save_chat_history();
    const std::string saved = contents_of(user_path("chathist-Ann.tmp"));
    EXPECT_TRUE(saved.starts_with("line 1\nline 2\n"));
    EXPECT_TRUE(saved.ends_with("line 1999\nnewest\n"));
}

TEST_F(SessionFiles, AnEmptyHistoryWritesNoFile) {
    save_chat_history();
    EXPECT_EQ(contents_of(user_path("chathist-Ann.tmp")), "<missing>");
}

TEST_F(SessionFiles, BookmarksKeepTheirWholeDescription) {
    put_file(user_path("bookmarks.tmp"), "120,Races and classes\n7,Keys\n");
    load_guide_bookmarks();
    EXPECT_EQ(guide_bookmarks[0].line, 120);
    EXPECT_EQ(guide_bookmarks[0].description, "Races and classes");
    EXPECT_EQ(guide_bookmarks[1].description, "Keys");

    // An emptied slot is skipped when saving, so the second bookmark becomes the first line of the
    // file. With all slots empty the file is still rewritten, to nothing, or removed bookmarks
    // would come back.
    guide_bookmarks[0] = {};
    save_guide_bookmarks();
    EXPECT_EQ(contents_of(user_path("bookmarks.tmp")), "7,Keys\n");
    guide_bookmarks = {};
    save_guide_bookmarks();
    EXPECT_EQ(contents_of(user_path("bookmarks.tmp")), "");
}

TEST_F(SessionFiles, BookmarksAreNotWrittenBeforeTheyWereRead) {
    put_file(user_path("bookmarks.tmp"), "120,Keys and macros\n");
    // SetUp left the list empty and marked as not loaded. Saving it now would wipe the file, so
    // the call must leave the file alone.
    save_guide_bookmarks();
    EXPECT_EQ(contents_of(user_path("bookmarks.tmp")), "120,Keys and macros\n")
        << "a quit before the login keeps the player's bookmarks";

    load_guide_bookmarks();
    guide_bookmarks[1] = {300, "Chat"};
    save_guide_bookmarks();
    EXPECT_EQ(contents_of(user_path("bookmarks.tmp")), "120,Keys and macros\n300,Chat\n");
}

/// The saved message logs in the user folder whose names begin so.
int saved_logs(std::string_view prefix = "cavrune-") {
    int found = 0;
    for (const std::string& name : platform::list_directory(user_dir))
        found += name.starts_with(prefix) ? 1 : 0;
    return found;
}

TEST_F(SessionFiles, LeavingSavesTheLogAsTheSwitchesSayThenTheHistoryAndBookmarks) {
    const auto logs = [] { return saved_logs("cavrune-chat_"); };
    in_game = true;
    // The literal is split because A is a hex digit: written in one piece, the escape would run on
    // into "Ann".
    message_add("\xfd"
                "Ann: hello");
    chat_history.lines[0] = "hello";
    chat_history.count = 1;
    load_guide_bookmarks();
    guide_bookmarks[0] = {5, "Keys"};

    chatlog_mode = ChatlogMode::save_nothing; // -x
    save_session_files();
    EXPECT_EQ(logs(), 0);
    // The log switch governs the message log alone; the history and bookmarks are saved even when
    // it says to save nothing.
    EXPECT_EQ(contents_of(user_path("chathist-Ann.tmp")), "hello\n");
    EXPECT_EQ(contents_of(user_path("bookmarks.tmp")), "5,Keys\n");

    chatlog_mode = ChatlogMode::save_chat; // -v: saved without a question
    save_session_files();
    EXPECT_EQ(logs(), 1);

    chatlog_mode = ChatlogMode::ask; // no is the default: Escape, as a player leaving presses
    {
        TestTerminal terminal;
        terminal.then([&] { EXPECT_EQ(terminal.row(0), "Save chat log/all messages? [y/a/N]"); });
        terminal.type("\x1b");
        save_session_files();
        EXPECT_TRUE(terminal.all_typed());
    }
    EXPECT_EQ(logs(), 1);

    // A yes, and then Escape at the file name or the name erased: nothing saved, nothing said.
    static int warnings = 0;
    message_hook = [](std::string_view) { ++warnings; };
    // Two ways to back out at the file name: Escape, or enough backspaces to erase the offered
    // name followed by Enter.
    for (const std::string& name_keys : {std::string("\x1b"), std::string(40, '\b') + "\r"}) {
        chatlog_mode = ChatlogMode::ask;
        TestTerminal terminal;
        terminal.type("y");
        terminal.then([&] { EXPECT_EQ(terminal.row(0).substr(0, 9), "Filename:"); });
        terminal.type(name_keys);
        save_session_files();
        EXPECT_TRUE(terminal.all_typed());
    }
    message_hook = nullptr;
    // Still the one log from the save_chat step, so neither way out wrote another.
    EXPECT_EQ(logs(), 1);
    EXPECT_EQ(warnings, 0);
}

TEST_F(SessionFiles, ToldToEndBySignalItAsksNothingAndAFailedSaveIsWarned) {
    const auto logs = [] { return saved_logs(); };
    static std::vector<std::string> warnings;
    message_hook = [](std::string_view text) { warnings.emplace_back(text); };
    in_game = true;
    message_add("\xfd"
                "Ann: hello");
    {
        // Nobody types: a question would throw.
        TestTerminal terminal;
        chatlog_mode = ChatlogMode::ask;
        // Turns the question into its default answer, no. It is reset before the next save, which
        // needs no question because save_all already decides.
        quit_without_questions = true;
        save_session_files();
        quit_without_questions = false;
        EXPECT_EQ(logs(), 0) << "no is the answer";

        chatlog_mode = ChatlogMode::save_all;
        platform::set_write_fault(platform::WriteFault{ENOSPC, 10});
        save_session_files();
        platform::set_write_fault(std::nullopt);
    }
    // The fault let 10 bytes through, yet no cut-off log may remain in the folder.
    EXPECT_EQ(logs(), 0);
    // Just the log can fail here: the empty history writes no file, and the bookmarks were never
    // loaded, so they are not written either.
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_TRUE(warnings[0].starts_with("Could not write " + user_path("cavrune-messages_")));
    EXPECT_TRUE(warnings[0].ends_with(".txt: No space left on device.")) << warnings[0];
}

TEST_F(SessionFiles, ABookmarkAddedInTheGuideSurvivesARestart) {
    TestTerminal terminal;
    keymap_init();
    guide_index = {};
    for (int i = 1; i <= 60; ++i) guide_index.lines.push_back("line " + std::to_string(i));
    // Counted from 0, so the last of the 60 lines is 59.
    guide_index.last_line = 59;
    load_guide_bookmarks();

    terminal.type("#21\rBKeys, macros and chat\r\x1B");
    browse_guide(GUIDE_AT_TOP_LINE, 0, {});
    save_guide_bookmarks();

    // Emptied so that what is checked next can have come only from the file. The description has a
    // comma of its own, so the line must be split at the first comma alone.
    guide_bookmarks = {};
    load_guide_bookmarks();
    EXPECT_EQ(guide_bookmarks[0].line, 20);
    EXPECT_EQ(guide_bookmarks[0].description, "Keys, macros and chat");

    terminal.then([&] { EXPECT_EQ(terminal.row(2), "line 21"); });
    terminal.type("\x1B");
    // Asking for chapter "a" opens the first bookmark, with its line at the top of the text in row
    // 2.
    browse_guide(GUIDE_CHAPTER_REQUEST, 0, "a");
}

} // namespace
