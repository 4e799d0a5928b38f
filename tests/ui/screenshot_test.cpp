/*
 * Saves screenshots of a small terminal as XHTML and checks the chosen file name, the message and
 * the markup. Most markup tests build the page in memory through page() and rows_of(), while the
 * others write files into the test's user folder. Saving records its name in last_screenshot_name,
 * which the PNG step needs, so a save has to come first. The last test hands a saved page to
 * Chromium.
 */
#include "ui/screenshot.h"

#include "common/paths.h"
#include "platform/files.h"
#include "platform/process.h"
#include "state/message_log.h"
#include "state/options.h"
#include "state/session.h"
#include "support/test_folders.h"
#include "support/test_terminal.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

class ScreenshotTest : public ::testing::Test {
protected:
    ScreenshotTest() {
        in_game = true;
        // The name is a global and would otherwise carry over from an earlier test in the same
        // run.
        last_screenshot_name.clear();
    }

    std::string page(int mode) {
        int rows = 0;
        return screenshot_page("shot", mode, rows);
    }
    /// The preformatted rows of a page.
    static std::string rows_of(const std::string& page) {
        // The marker is 12 characters long, so the search for '>' starts just behind it and finds
        // the end of the first span's tag. The result therefore begins with that span's text,
        // without its tag.
        const std::size_t pre = page.find("monospace\">\n");
        const std::size_t start = page.find('>', pre + 12) + 1;
        return page.substr(start, page.find("</span>\n</pre>") - start);
    }

    TestFolders folders;
    TestTerminal terminal{10, 8};
};

TEST_F(ScreenshotTest, NumberedNamesFollowTheHighestNumber) {
    for (const char* name : {"screenshot0001", "screenshot0002", "screenshot0003"}) {
        ASSERT_TRUE(save_screenshot_xhtml("screenshot????", 0));
        EXPECT_EQ(last_screenshot_name, name);
        EXPECT_TRUE(platform::file_exists(user_path(std::string(name) + ".xhtml")));
    }
    // An empty file is enough, as the name alone counts. The next number is the highest plus one,
    // 101, and the gap after 3 is not filled.
    put_file(user_path("screenshot0100.xhtml"), "");
    ASSERT_TRUE(save_screenshot_xhtml("screenshot????", 0));
    EXPECT_EQ(last_screenshot_name, "screenshot0101");
    EXPECT_EQ(message_get(0), "Screenshot saved to screenshot0101.xhtml");

    // The silence lasts for one screenshot: the flag is cleared again and the newest message is
    // still the earlier one.
    silent_screenshot = true;
    ASSERT_TRUE(save_screenshot_xhtml("mine", 0));
    EXPECT_FALSE(silent_screenshot);
    EXPECT_EQ(message_get(0), "Screenshot saved to screenshot0101.xhtml");
    EXPECT_EQ(last_screenshot_rows, 8);
}

TEST_F(ScreenshotTest, ANameOfOnesOwnIsOnlyCutUnlessItWouldLeaveTheUserFolder) {
    const struct {
        std::string given, saved;
    } cases[] = {
        {"what? 100% *mine* & <yours>", "what? 100% *mine* & <yours>"},
        {"why?????", "why?0001"},
        {"../up?", ".._up_"},
        {"~/home", "__home"},
        {"..", "__"},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(save_screenshot_xhtml(c.given, 0)) << c.given;
        EXPECT_EQ(last_screenshot_name, c.saved) << c.given;
        EXPECT_TRUE(platform::file_exists(user_path(c.saved + ".xhtml"))) << c.given;
    }
}

TEST_F(ScreenshotTest, TimeStampedNamesWhenTheOptionSaysSo) {
    screenshot_format = true;
    ASSERT_TRUE(save_screenshot_xhtml("shot????", 0));
    // The stamp's fields have fixed widths, so comparing lengths works at any time of day.
    EXPECT_EQ(last_screenshot_name.size(), std::string("shot_2026-01-01_00-00-00").size());
    EXPECT_EQ(last_screenshot_name[4], '_');
}

TEST_F(ScreenshotTest, CellsBecomeSpansAndEscapedCharacters) {
    const std::string plain = page(0);
    // The first span is also the last: a blank screen needs no change of colour.
    EXPECT_EQ(plain.find("<span"), plain.rfind("<span"));

    Term_putstr(0, 0, WHOLE_TEXT, TERM_WHITE, "<a&b>");
    Term_draw(5, 0, TERM_RED, 200);
    // The attribute 64 higher gives the same red, so both cells share a span. Neither 200 nor 1 is
    // copied as it is: they come out as '~' and '$'.
    Term_draw(6, 0, TERM_RED + 64, 1);
    const std::string page0 = page(0);
    EXPECT_EQ(rows_of(page0).substr(0, 53),
              "&lt;a&amp;b&gt;</span><span style=\"color: #b70000\">~$");
    EXPECT_NE(page0.find("<title>shot</title>"), std::string::npos);
}

TEST_F(ScreenshotTest, ModesChooseTheRows) {
    for (int y : {0, 2, 4, 5, 6})
        Term_putstr(0, y, WHOLE_TEXT, TERM_WHITE, "row" + std::to_string(y));
    EXPECT_EQ(rows_of(page(1)).find("row2 "), 0U);
    EXPECT_NE(rows_of(page(1)).find("row6"), std::string::npos); // one blank row is kept
    Term_erase(0, 5, REST_OF_ROW);
    Term_erase(0, 6, REST_OF_ROW);
    EXPECT_EQ(rows_of(page(1)).find("row6"), std::string::npos); // two end it
    // A row ends in one newline, so the count gives the rows: two in mode 3 although both are
    // blank now, and the terminal's full eight in mode 2.
    EXPECT_EQ(std::ranges::count(rows_of(page(3)), '\n'), 2);    // rows 5 and 6 always
    EXPECT_EQ(std::ranges::count(rows_of(page(2)), '\n'), 8);
}

TEST_F(ScreenshotTest, APageIsWellFormedXml) {
    Term_putstr(0, 1, WHOLE_TEXT, TERM_L_GREEN, "a<b & c>\"");
    ASSERT_TRUE(save_screenshot_xhtml("odd & <name>", 0));
    const std::optional<std::string> python = platform::find_program({"python3"});
    // The parser raises an error on malformed XML, which makes Python exit with a status other
    // than 0. The path goes in as an argument, so the '&' and '<' in it need no quoting.
    ASSERT_TRUE(python);
    std::optional<platform::Process> check = platform::Process::start(
        {*python, "-c", "import sys, xml.dom.minidom; xml.dom.minidom.parse(sys.argv[1])",
         user_path(last_screenshot_name + ".xhtml")});
    ASSERT_TRUE(check);
    EXPECT_EQ(check->wait(), 0) << check->output();
}

TEST_F(ScreenshotTest, AFailedWriteKeepsTheEarlierName) {
    ASSERT_TRUE(save_screenshot_xhtml("first", 0));
    user_dir = join_path(folders.root(), "missing/deeper");
    // A plain file stands where the path needs a folder, so the second save cannot succeed.
    put_file(join_path(folders.root(), "missing"), "a file in the way");
    EXPECT_FALSE(save_screenshot_xhtml("second", 0));
    EXPECT_EQ(last_screenshot_name, "first");
    EXPECT_EQ(message_get(0), "\377rScreenshot could not be written!");
}

TEST_F(ScreenshotTest, PngNeedsAScreenshotFirst) {
    EXPECT_FALSE(screenshot_to_png());
    EXPECT_EQ(message_get(0), "\377yYou have not made a screenshot yet this session (CTRL+T).");
}

TEST_F(ScreenshotTest, ChromiumMakesAPng) {
    if (!platform::find_program({"chromium"})) GTEST_SKIP() << "Chromium is not installed";
    // Characters that mean something in an address are part of the folder's name here.
    user_dir = join_path(folders.root(), "my #1? 100% shots");
    // Writing any file here brings the folder into being before the screenshot is saved.
    put_file(user_path("placeholder"), "");
    Term_putstr(0, 0, WHOLE_TEXT, TERM_YELLOW, "Hello");
    ASSERT_TRUE(save_screenshot_xhtml("picture", 0));
    ASSERT_TRUE(screenshot_to_png());
    const std::string png = contents_of(user_path("picture.png"));
    // A PNG file starts with the byte 0x89 and the letters PNG.
    EXPECT_EQ(png.substr(0, 4), "\x89PNG");
    EXPECT_EQ(message_get(0), "PNG screenshot via 'Chrome' saved to picture.png.");
}

} // namespace
