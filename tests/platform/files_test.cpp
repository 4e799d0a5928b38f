/*
 * Checks the file layer on real folders that each test sets up for itself: look-ups that ignore
 * case, reading lines, replacing and appending, and copying, moving and removing folders. Two
 * promises run through it. A name is found whatever its case, even after the folder has changed,
 * and a write that fails leaves the old contents in place with the reason in last_error().
 */
#include "platform/files.h"

#include "support/file_size_limit.h"
#include "support/test_folders.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <thread>

using testing::ElementsAre;

TEST(Files, ANameIsFoundWhateverItsCase) {
    const TestFolders folders;
    put_file(folders.root() + "/Xtra/Sound/Sound.CFG", "x");
    EXPECT_TRUE(platform::file_exists(folders.root() + "/xtra/sound/sound.cfg"));
    // The result has the spelling on the disk, not the one asked for, in every part of the path.
    EXPECT_EQ(platform::resolve_case(folders.root() + "/XTRA/sound/SOUND.cfg"),
              folders.root() + "/Xtra/Sound/Sound.CFG");
    EXPECT_EQ(contents_of(folders.root() + "/xtra/SOUND/sound.cfg"), "x");
    // What does not exist keeps its spelling after the part that does.
    EXPECT_EQ(platform::resolve_case(folders.root() + "/xtra/sound/New/File"),
              folders.root() + "/Xtra/Sound/New/File");
    EXPECT_TRUE(platform::is_directory(folders.root() + "/XTRA"));
}

TEST(Files, CaseBlindLookUpsFollowEveryChangeToAFolderTheyListed) {
    const TestFolders folders;
    const std::string dir = folders.root() + "/dumps";
    put_file(dir + "/Alpha.txt", "a");
    // This look-up makes the folder's names known; the steps below then change the folder, and an
    // outdated list of names would give wrong answers.
    EXPECT_EQ(contents_of(dir + "/ALPHA.txt"), "a");
    // The program's own new files and renames are seen at once.
    put_file(dir + "/Beta.txt", "b");
    EXPECT_EQ(contents_of(dir + "/beta.TXT"), "b");
    // The old name is given in the wrong case and must still be found, while the new name is taken
    // as spelled.
    ASSERT_TRUE(platform::rename_file(dir + "/alpha.txt", dir + "/Gamma.txt"));
    EXPECT_FALSE(platform::file_exists(dir + "/alpha.txt"));
    EXPECT_EQ(contents_of(dir + "/GAMMA.txt"), "a");
    // And so are those of others, once the folder's clock has moved on.
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    // The file is made with plain fopen, past the platform functions, so nothing tells them of the
    // change and they have to notice it on the folder itself.
    std::FILE* other = std::fopen((dir + "/Delta.TXT").c_str(), "w");
    ASSERT_TRUE(other);
    std::fclose(other);
    EXPECT_TRUE(platform::file_exists(dir + "/delta.txt"));
}

// The empty line between "two" and "last" counts as a line, and the last one needs no line end. A
// missing file gives no list at all, which differs from the list of an empty file.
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
    // The backup holds what the file had just before this write, so "old" moves to the .bak name
    // as "new" takes its place.
    ASSERT_TRUE(platform::write_file(path, "new", platform::Backup::keep_as_bak));
    EXPECT_EQ(contents_of(path), "new");
    EXPECT_EQ(contents_of(path + ".bak"), "old");
    ASSERT_TRUE(platform::append_to_file(path, "er"));
    EXPECT_EQ(contents_of(path), "newer");
    // Only a superset is asked for, as the test folder has entries of its own besides these two.
    EXPECT_THAT(platform::list_directory(folders.root()),
                testing::IsSupersetOf({"macros.prf", "macros.prf.bak"}));
}

TEST(Files, AFailedWriteLeavesTheOldFileAndSaysWhy) {
    const TestFolders folders;
    EXPECT_FALSE(platform::write_file(folders.root() + "/no/such/folder/file", "x"));
    EXPECT_EQ(platform::last_error(), ENOENT);
    EXPECT_FALSE(platform::last_error_text().empty());
    // The target is a folder here; the write must fail and not put a file in its place.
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

// The limit of 16 bytes stands in for a full disk and makes writes fail with EFBIG. It holds only
// inside the inner scope, so the checks after it run without it.
TEST(Files, ADiskThatFillsLeavesTheOldFileAndTheLogAsTheyWere) {
    const TestFolders folders;
    const std::string home = folders.root() + "/home";
    const std::string settings = home + "/cavrune.ini", log = home + "/notes.txt";
    put_file(settings, "[Base]\n");
    put_file(log, "first line\n");
    {
        const FileSizeLimit nearly_full(16);
        EXPECT_FALSE(platform::write_file(settings, std::string(100, 'x')));
        EXPECT_EQ(platform::last_error(), EFBIG);
        EXPECT_FALSE(
            platform::write_file(settings, std::string(100, 'x'), platform::Backup::keep_as_bak));
        // The log already has 11 bytes, so 5 more would fit before the limit. An append that
        // stopped there would leave part of a line, which is why the old length has to be
        // restored.
        EXPECT_FALSE(platform::append_to_file(log, "a line too long for the room left\n"));
        EXPECT_EQ(platform::last_error(), EFBIG);
    }
    EXPECT_EQ(contents_of(settings), "[Base]\n");
    EXPECT_EQ(contents_of(log), "first line\n") << "neither cut nor ending in part of a line";
    // The exact list shows that the failed writes left neither a half-written helper file nor a
    // backup behind.
    EXPECT_THAT(platform::list_directory(home), ElementsAre("cavrune.ini", "notes.txt"));
}

// The move merges two trees: a file with a namesake replaces it, one without is added, and one
// found only in the target stays.
TEST(Files, MovingAFolderInRenamesEachFileOverItsNamesake) {
    const TestFolders folders;
    const std::string from = folders.root() + "/new", to = folders.root() + "/xtra";
    put_file(from + "/sound_b/sound.cfg", "new cfg");
    put_file(from + "/sound_b/fx/hit.ogg", "new hit");
    put_file(to + "/sound_b/sound.cfg", "old cfg");
    put_file(to + "/sound_b/kept.ogg", "only in the old pack");
    ASSERT_TRUE(platform::move_directory_contents(from, to));
    EXPECT_EQ(contents_of(to + "/sound_b/sound.cfg"), "new cfg");
    EXPECT_EQ(contents_of(to + "/sound_b/fx/hit.ogg"), "new hit");
    EXPECT_EQ(contents_of(to + "/sound_b/kept.ogg"), "only in the old pack");
    // The files have left the source, but its folders remain, so "fx" is still listed.
    EXPECT_THAT(platform::list_directory(from + "/sound_b"), testing::ElementsAre("fx"));

    // A file where the pack has a folder stops the move, and says why.
    put_file(from + "/sound_b/kept.ogg/x", "x");
    EXPECT_FALSE(platform::move_directory_contents(from, to));
    EXPECT_NE(platform::last_error(), 0);
    // The file in the way must outlive the failed move.
    EXPECT_EQ(contents_of(to + "/sound_b/kept.ogg"), "only in the old pack");
}
