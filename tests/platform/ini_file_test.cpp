/*
 * Checks that settings files are read leniently and written back with as little change as
 * possible. Each test puts a small file on the disk, loads it into an IniFile, and either asks for
 * values or sets some, saves, and compares the whole file byte for byte. Changes made with set()
 * reach the disk only through save(), whose result tells whether they did.
 */
#include "platform/ini_file.h"
#include "support/test_folders.h"

#include <gtest/gtest.h>

namespace {

// The odd parts are on purpose: blanks around one equals sign, a key the program doesn't know, a
// comment below the keys and an empty line. The test of writing relies on each of them coming back
// unchanged.
constexpr std::string_view sample = "; the player's own notes\n"
                                    "[Base]\n"
                                    "LibPath = lib\n"
                                    "Graphics=1\n"
                                    "Mystery=kept\n"
                                    "; a comment after the keys\n"
                                    "\n"
                                    "[Main window]\n"
                                    "Rows=46\n";

TEST(IniFile, ReadsWithoutRegardToCaseAndBlanks) {
    TestFolders folders;
    const std::string path = folders.root() + "/a.ini";
    put_file(path, sample);
    const platform::IniFile ini(path);
    EXPECT_EQ(ini.get_text("base", "libpath", "x"), "lib");
    EXPECT_EQ(ini.get_int("MAIN WINDOW", "rows", 24), 46);
    // The default serves only for a key that is missing; a key that is there but holds no number
    // gives 0, as the next check shows.
    EXPECT_EQ(ini.get_int("Base", "Missing", 7), 7);
    EXPECT_EQ(ini.get_int("Base", "Mystery", 7), 0) << "text that is no number reads as 0";
    // Rows exists in another section, which must not answer for this one.
    EXPECT_FALSE(ini.get("Nowhere", "Rows"));
}

// Quotes are taken off only as a matching pair around the whole value, and blanks inside them are
// kept. A quote left open or closed by the other kind stays part of the text. Numbers are read
// after the quotes are gone, so "12" in quotes gives 12.
TEST(IniFile, EnclosingQuotesAreNoPartOfTheValue) {
    TestFolders folders;
    const std::string path = folders.root() + "/a.ini";
    put_file(path, "[Base]\nA=\"lib\"\nB = ' spaced '\nC=\"\nD=\"open\nE=\"mixed'\nF=\"12\"\n");
    const platform::IniFile ini(path);
    EXPECT_EQ(ini.get("Base", "A"), "lib");
    EXPECT_EQ(ini.get("Base", "B"), " spaced ");
    EXPECT_EQ(ini.get("Base", "C"), "\"") << "one quote encloses nothing";
    EXPECT_EQ(ini.get("Base", "D"), "\"open");
    EXPECT_EQ(ini.get("Base", "E"), "\"mixed'");
    EXPECT_EQ(ini.get_int("Base", "F", 0), 12);
}

TEST(IniFile, AByteOrderMarkIsKeptButIsNoPartOfTheFirstSection) {
    TestFolders folders;
    const std::string path = folders.root() + "/a.ini";
    put_file(path, "\xEF\xBB\xBF[Base]\nHintSound=0\n");
    platform::IniFile ini(path);
    // If the mark counted as part of the first line, the section would not be found and the
    // default 1 would come back; the 0 shows that it was.
    EXPECT_EQ(ini.get_int("Base", "HintSound", 1), 0);
    ini.set("Base", "HintSound", "1");
    ini.set("Base", "Sound", "1");
    ASSERT_TRUE(ini.save());
    EXPECT_EQ(contents_of(path), "\xEF\xBB\xBF[Base]\nHintSound=1\nSound=1\n");
}

// The section "[ ]" and the key before "= blank" both shrink to an empty name, which can be asked
// for like others.
TEST(IniFile, NamelessSectionsAndKeysAreNamesToo) {
    TestFolders folders;
    const std::string path = folders.root() + "/a.ini";
    put_file(path, "[ ]\n = blank\n[Base]\nx=1\n");
    const platform::IniFile ini(path);
    EXPECT_EQ(ini.get_text("", "", "missing"), "blank");
    // An empty section name is no wildcard: x stands under Base and isn't found here.
    EXPECT_EQ(ini.get_text("", "x", "missing"), "missing");
}

// Blanks in front, a sign and the 0x form are accepted, and reading stops at the first character
// that doesn't fit, so "7abc" is 7. Text without a leading number gives 0.
TEST(IniFile, NumbersReadAsASettingsReaderDoes) {
    const struct {
        std::string_view text;
        int value;
    } cases[] = {{"12", 12},  {" -3", -3}, {"+4", 4}, {"0x1F", 31},
                 {"7abc", 7}, {"abc", 0},  {"", 0}};
    for (const auto& c : cases) EXPECT_EQ(platform::read_setting_int(c.text), c.value) << c.text;
}

// A key that exists keeps its place and its spelling, so setting "graphics" changes the line
// "Graphics=1". A new key goes behind the last key of its section, ahead of the comment there, and
// a new section goes to the end after an empty line.
TEST(IniFile, WritesKeepCommentsOrderAndUnknownKeys) {
    TestFolders folders;
    const std::string path = folders.root() + "/a.ini";
    put_file(path, sample);
    platform::IniFile ini(path);
    ini.set("Base", "graphics", "0");
    ini.set("Base", "Sound", "1");
    ini.set("Online", "nick", "Alice");
    ASSERT_TRUE(ini.save());
    EXPECT_EQ(contents_of(path), "; the player's own notes\n"
                                 "[Base]\n"
                                 "LibPath = lib\n"
                                 "Graphics=0\n"
                                 "Mystery=kept\n"
                                 "Sound=1\n"
                                 "; a comment after the keys\n"
                                 "\n"
                                 "[Main window]\n"
                                 "Rows=46\n"
                                 "\n"
                                 "[Online]\n"
                                 "nick=Alice\n");
}

// Adding a line end would change a byte that nobody set.
TEST(IniFile, AFileWithoutALastLineEndStaysSo) {
    TestFolders folders;
    const std::string path = folders.root() + "/a.ini";
    put_file(path, "[Base]\nA=1");
    platform::IniFile ini(path);
    ini.set("Base", "A", "2");
    ASSERT_TRUE(ini.save());
    EXPECT_EQ(contents_of(path), "[Base]\nA=2");
}

TEST(IniFile, AFailedWriteIsReported) {
    TestFolders folders;
    // The folder doesn't exist, yet making the object is no error; only saving fails. The changes
    // still count as unsaved afterwards, so they aren't lost and a later save can try again.
    platform::IniFile ini(folders.root() + "/no/such/folder/a.ini");
    ini.set("Base", "A", "1");
    EXPECT_FALSE(ini.save());
    EXPECT_TRUE(ini.changed());
}

} // namespace
