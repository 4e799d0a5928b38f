#include "client/session_files.h"

#include "common/paths.h"
#include "state/guide_bookmarks.h"
#include "state/pending.h"
#include "state/session.h"
#include "support/test_folders.h"
#include "ui/line_editor.h"

#include <gtest/gtest.h>

namespace {

class SessionFiles : public ::testing::Test {
protected:
    TestFolders folders;
    void SetUp() override {
        account_name = "Ann";
        chat_history.clear();
        guide_bookmarks = {};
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

    guide_bookmarks[0] = {};
    save_guide_bookmarks();
    EXPECT_EQ(contents_of(user_path("bookmarks.tmp")), "7,Keys\n");
    guide_bookmarks = {};
    save_guide_bookmarks();
    EXPECT_EQ(contents_of(user_path("bookmarks.tmp")), "");
}

TEST_F(SessionFiles, BookmarksAreNotWrittenBeforeTheyWereRead) {
    put_file(user_path("bookmarks.tmp"), "120,Keys and macros\n");
    save_guide_bookmarks();
    EXPECT_EQ(contents_of(user_path("bookmarks.tmp")), "120,Keys and macros\n")
        << "a quit before the login keeps the player's bookmarks";

    load_guide_bookmarks();
    guide_bookmarks[1] = {300, "Chat"};
    save_guide_bookmarks();
    EXPECT_EQ(contents_of(user_path("bookmarks.tmp")), "120,Keys and macros\n300,Chat\n");
}

} // namespace
