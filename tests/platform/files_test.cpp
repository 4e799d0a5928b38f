#include "platform/files.h"

#include "support/test_folders.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using testing::ElementsAre;

TEST(Files, ANameIsFoundWhateverItsCase) {
    const TestFolders folders;
    put_file(folders.root() + "/Xtra/Sound/Sound.CFG", "x");
    EXPECT_TRUE(platform::file_exists(folders.root() + "/xtra/sound/sound.cfg"));
    EXPECT_EQ(platform::resolve_case(folders.root() + "/XTRA/sound/SOUND.cfg"),
              folders.root() + "/Xtra/Sound/Sound.CFG");
    EXPECT_EQ(contents_of(folders.root() + "/xtra/SOUND/sound.cfg"), "x");
    // What does not exist keeps its spelling after the part that does.
    EXPECT_EQ(platform::resolve_case(folders.root() + "/xtra/sound/New/File"),
              folders.root() + "/Xtra/Sound/New/File");
    EXPECT_TRUE(platform::is_directory(folders.root() + "/XTRA"));
}

TEST(Files, LinesLoseBothKindsOfLineEnd) {
    const TestFolders folders;
    const std::string path = folders.root() + "/text.txt";
    put_file(path, "one\r\ntwo\n\nlast");
    EXPECT_THAT(*platform::read_lines(path), ElementsAre("one", "two", "", "last"));
    EXPECT_FALSE(platform::read_lines(folders.root() + "/missing"));
    EXPECT_EQ(platform::last_error(), ENOENT);
}

TEST(Files, ReplacingKeepsABackupWhenAsked) {
    const TestFolders folders;
    const std::string path = folders.root() + "/macros.prf";
    ASSERT_TRUE(platform::write_file(path, "old"));
    ASSERT_TRUE(platform::write_file(path, "new", platform::Backup::keep_as_bak));
    EXPECT_EQ(contents_of(path), "new");
    EXPECT_EQ(contents_of(path + ".bak"), "old");
    ASSERT_TRUE(platform::append_to_file(path, "er"));
    EXPECT_EQ(contents_of(path), "newer");
    EXPECT_THAT(platform::list_directory(folders.root()),
                testing::IsSupersetOf({"macros.prf", "macros.prf.bak"}));
}

TEST(Files, AFailedWriteLeavesTheOldFileAndSaysWhy) {
    const TestFolders folders;
    EXPECT_FALSE(platform::write_file(folders.root() + "/no/such/folder/file", "x"));
    EXPECT_EQ(platform::last_error(), ENOENT);
    EXPECT_FALSE(platform::last_error_text().empty());
    EXPECT_FALSE(platform::write_file(folders.root() + "/lib", "x"));
    EXPECT_TRUE(platform::is_directory(folders.root() + "/lib"));
}

TEST(Files, FoldersAreCopiedAndRemovedWhole) {
    const TestFolders folders;
    put_file(folders.root() + "/from/a/b.txt", "b");
    ASSERT_TRUE(platform::copy_directory(folders.root() + "/from", folders.root() + "/to"));
    EXPECT_EQ(contents_of(folders.root() + "/to/a/b.txt"), "b");
    EXPECT_TRUE(platform::remove_path(folders.root() + "/to"));
    EXPECT_FALSE(platform::is_directory(folders.root() + "/to"));
}
