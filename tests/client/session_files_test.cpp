#include "client/session_files.h"
#include "common/paths.h"
#include "state/guide_bookmarks.h"
#include "support/test_folders.h"

#include <gtest/gtest.h>

namespace {

TEST(GuideBookmarks, AreNotWrittenBeforeTheyWereRead) {
    TestFolders folders;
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
