/*
 * Loads the shipped guide and opens it at each topic in a table, to catch a chapter that was
 * renamed or moved without its topic. Row 2 of the screen, the first line of guide text, must then
 * show the expected line.
 */
#include "menus/guide.h"

#include "common/paths.h"
#include "menus/guide_chapters.h"
#include "platform/clock.h"
#include "state/guide_index.h"
#include "support/test_folders.h"
#include "support/test_terminal.h"
#include "ui/guide_index.h"
#include "ui/macros.h"

#include <gtest/gtest.h>

namespace {

TEST(ShippedGuideTest, EveryTopicThatTheClientAsksForHasItsChapter) {
    program_dir = shipped_path("");
    const platform::ManualClock clock;
    TestTerminal terminal;
    keymap_init();
    init_guide();
    // Stops here if the guide did not load, as the checks below would say nothing.
    ASSERT_GT(guide_index.last_line, 100);
    EXPECT_GE(guide_index.chapters.size(), 20u);
    // A longer line would not fit on a screen row of 80 columns.
    for (const std::string& line : guide_index.lines) EXPECT_LE(line.size(), 79u) << line;

    const struct {
        std::string_view topic, heading;
    } cases[] = {
        {"races", "(2.1) Races"},
        {"classes", "(2.2) Classes"},
        {"traits", "Table of their traits: the server sends it with each race that has any, and"},
        {"body mod", "(2.4) Body modifications"},
        {"modes", "(2.5) Character modes"},
        {"attributes", "(2.6) Attributes"},
        {"keys", "(3.1) Command keys"},
        {"macros", "(5) Basic macros"},
        {"commands", "(7.1) Slash commands"},
        {"options", "(8) Client options"},
        {"-h", "WINDOWS COMMAND-LINE OPTIONS"},
        {"rescue", "(11) Getting Help"},
        {"10", "(10) Files"},
    };
    for (const auto& c : cases) {
        // The check and the ESC are queued first, because browse_guide keeps control until a key
        // closes it.
        terminal.then([&] { EXPECT_EQ(terminal.row(2), c.heading) << c.topic; });
        terminal.type("\x1B");
        browse_guide(GUIDE_CHAPTER_REQUEST, 0, c.topic);
    }
}

} // namespace
