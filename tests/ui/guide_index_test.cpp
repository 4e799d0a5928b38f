/*
 * Feeds init_guide() small, absent, empty and oversized guides and checks the index it builds.
 * Each test makes its own folders first, so that program_dir leads to a guide the test controls.
 * Results are read from the global guide_index, and complaints from the terminal or the message
 * log.
 */
#include "ui/guide_index.h"

#include "common/paths.h"
#include "state/guide_index.h"
#include "state/message_log.h"
#include "support/test_folders.h"
#include "support/test_terminal.h"

#include <gtest/gtest.h>

namespace {

// Age 0 is the newest message and 1 the one before it.
std::string last_message(int age = 0) {
    return std::string(message_log_main.get(age));
}

TEST(GuideIndexTest, ChaptersComeFromTheContentsListing) {
    const TestFolders folders;
    put_file(join_path(program_dir, GUIDE_FILE_NAME),
             "Guide\n(0) not yet\nContents\n--------\n(1) Starting out\n  (1.1) Keys\n"
             "(2)   \n (12a)  Far   \n\n(1) Starting out\n(1.1) Keys\n");
    init_guide();
    EXPECT_EQ(guide_index.last_line, 10);
    EXPECT_EQ(guide_index.contents_end, 8);
    ASSERT_EQ(guide_index.chapters.size(), 3u);
    EXPECT_EQ(guide_index.chapters[0].code, "1");
    EXPECT_EQ(guide_index.chapters[0].title, "Starting out");
    EXPECT_EQ(guide_index.chapters[1].code, "1.1");
    EXPECT_EQ(guide_index.chapters[2].code, "12a");
    EXPECT_EQ(guide_index.chapters[2].title, "Far   ");
    EXPECT_EQ(guide_index.lines[10], "(1.1) Keys");
}

TEST(GuideIndexTest, MissingEmptyAndTooBigGuidesSaySo) {
    const TestFolders folders;
    const TestTerminal terminal;
    init_guide();
    EXPECT_EQ(guide_index.last_line, -1);
    // The system's error number for a file that does not exist.
    EXPECT_EQ(guide_index.open_error, 2);
    EXPECT_EQ(terminal.row(0), "The file Cavrune-Guide.txt wasn't found in your Cavrune folder.");

    put_file(join_path(program_dir, GUIDE_FILE_NAME), "");
    init_guide();
    EXPECT_EQ(guide_index.last_line, -1);
    EXPECT_EQ(guide_index.open_error, 0);
    EXPECT_EQ(last_message(1), "\377yThe file Cavrune-Guide.txt seems to be empty.");
    EXPECT_TRUE(guide_index.chapters.empty());
    EXPECT_EQ(guide_index.contents_end, -1);

    std::string big;
    // With <= this writes one line more than fits, so the last index kept is GUIDE_LINES_MAX - 1.
    for (int i = 0; i <= GUIDE_LINES_MAX; ++i) big += "line\n";
    put_file(join_path(program_dir, GUIDE_FILE_NAME), big);
    init_guide();
    EXPECT_EQ(guide_index.last_line, GUIDE_LINES_MAX - 1);
    EXPECT_EQ(guide_index.lines.size(), std::size_t(GUIDE_LINES_MAX));
    EXPECT_EQ(
        last_message(1),
        "\377yThe file Cavrune-Guide.txt was too big (35000/35000 lines) to load completely!");
}

} // namespace
