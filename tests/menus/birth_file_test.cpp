/*
 * Saves and loads character birth files and checks the global birth_choices and the text on disk.
 * A file is a header with the version, then sex, class, race, trait and six stats, one to a line.
 * Saving takes the current choices, while loading fills the previous_ fields, so a round trip is
 * checked across the two sets. The header also decides whether the sex value is converted and the
 * file rewritten.
 */
#include "menus/birth_file.h"

#include "common/paths.h"
#include "net/connection.h"
#include "platform/files.h"
#include "state/birth.h"
#include "state/message_log.h"
#include "state/server.h"
#include "support/test_folders.h"
#include "support/test_terminal.h"

#include <gtest/gtest.h>

namespace {

class BirthFile : public ::testing::Test {
protected:
    TestFolders folders;

    void SetUp() override {
        birth_choices = {};
        class_table.assign(16, {});
        // Loading looks up the class by its number to get its name, so the table needs entries for
        // the numbers used in the files.
        for (int c = 0; c < 16; ++c) class_table[c].name = "Class" + std::to_string(c);
    }
    std::string path(std::string_view name) { return user_path(name); }
};

TEST_F(BirthFile, NamesGetTheExtensionOnce) {
    struct Case {
        std::string_view name, file;
    };
    // ".dna" has nothing before the extension, so it counts as a bare name and gets another one.
    // The slash becomes an underscore, which keeps the file inside the user folder.
    for (const Case c : {Case{"hero", "hero.dna"}, Case{"hero.dna", "hero.dna"},
                         Case{".dna", ".dna.dna"}, Case{"../evil", ".._evil.dna"}}) {
        save_birth_file(c.name, BirthSource::current);
        EXPECT_TRUE(platform::file_exists(path(c.file))) << c.name;
    }
}

TEST_F(BirthFile, SavedChoicesComeBackAsThePreviousCharacter) {
    // The two flags together are the 260 in the first line of the file. All values differ from
    // their neighbours, so a swapped pair of lines would be noticed.
    birth_choices.sex = SEX_MALE | MODE_NO_GHOST;
    birth_choices.pclass = 3;
    birth_choices.race = 5;
    birth_choices.trait = 2;
    birth_choices.stats = {17, 8, 9, 10, 11, 12};
    save_birth_file("hero", BirthSource::current);
    EXPECT_EQ(contents_of(path("hero.dna")),
              "Character birth file for Cavrune v4.9.1-Test\n260\n3\n5\n2\n17\n8\n9\n10\n11\n12\n");

    load_birth_file("hero");
    const birth_choices_type& b = birth_choices;
    EXPECT_TRUE(b.previous_known);
    EXPECT_EQ(b.previous_sex, SEX_MALE | MODE_NO_GHOST);
    EXPECT_EQ(b.previous_class, 3);
    EXPECT_EQ(b.previous_class_name, "Class3");
    EXPECT_EQ(b.previous_race, 5);
    EXPECT_EQ(b.previous_trait, 2);
    EXPECT_EQ(b.previous_stats, (StatArray{17, 8, 9, 10, 11, 12}));
}

TEST_F(BirthFile, OldLayoutIsConvertedAndRewritten) {
    // In this layout the sex is stored with other bits: 33 is read as male fruit bat, which the
    // current layout writes as 768. The file is rewritten under the new header, so that it is not
    // converted twice.
    put_file(path("old.dna"),
             "Character birth file for Cavrune v4.7.1\n33\n1\n2\n0\n10\n10\n10\n10\n10\n10\n");
    load_birth_file("old");
    EXPECT_TRUE(birth_choices.previous_known);
    EXPECT_EQ(birth_choices.previous_sex, SEX_MALE | SEX_FRUIT_BAT);
    EXPECT_TRUE(contents_of(path("old.dna"))
                    .starts_with("Character birth file for Cavrune v4.9.1-Test\n768\n"));

    // One letter later in the version the same 33 is taken as it stands, and the file is left
    // unchanged.
    const std::string newer =
        "Character birth file for Cavrune v4.7.1b\n33\n1\n2\n0\n10\n10\n10\n10\n10\n10\n";
    put_file(path("new.dna"), newer);
    load_birth_file("new");
    EXPECT_EQ(birth_choices.previous_sex, 33);
    EXPECT_EQ(contents_of(path("new.dna")), newer);
}

TEST_F(BirthFile, OnlyAWholeFileCounts) {
    // Only five of the six stats are there, so nothing in the file counts.
    put_file(path("short.dna"),
             "Character birth file for Cavrune v4.9.1\n256\n1\n2\n0\n10\n10\n10\n10\n10\n");
    load_birth_file("short");
    EXPECT_FALSE(birth_choices.previous_known);

    // The last line has no newline but is still a whole value.
    put_file(path("whole.dna"),
             "Character birth file for Cavrune v4.9.1\n256\n1\n2\n0\n10\n10\n10\n10\n10\n10");
    load_birth_file("whole");
    EXPECT_TRUE(birth_choices.previous_known);

    // The load before this one succeeded, so the flag has to be cleared by a file that fails and
    // not just left alone.
    put_file(path("foreign.dna"), "Something else\n256\n1\n2\n0\n10\n10\n10\n10\n10\n10\n");
    load_birth_file("foreign");
    EXPECT_FALSE(birth_choices.previous_known);
    load_birth_file("missing");
    EXPECT_FALSE(birth_choices.previous_known);
}

TEST_F(BirthFile, AClassThatStandsForAnotherIsStoredAsThatOne) {
    server_version = {4, 9, 1};
    // With has_colour set, the colour field names the class that is meant: 13 is stored as 6. The
    // name still comes from entry 13.
    class_table[13].has_colour = true;
    class_table[13].colour = 6;
    put_file(path("knight.dna"),
             "Character birth file for Cavrune v4.9.1\n256\n13\n16\n0\n10\n10\n10\n10\n10\n10\n");
    load_birth_file("knight");
    EXPECT_EQ(birth_choices.previous_class, 6);
    EXPECT_EQ(birth_choices.previous_class_name, "Class13");

    // For this server version class 13 leads to 6 even with has_colour off.
    server_version = {4, 7, 0, 1};
    class_table[13].has_colour = false;
    load_birth_file("knight");
    EXPECT_EQ(birth_choices.previous_class, 6);
}

TEST_F(BirthFile, AFailedWriteIsReported) {
    TestTerminal terminal;
    user_dir = join_path(folders.root(), "no/such/folder");
    save_birth_file("hero", BirthSource::current);
    EXPECT_EQ(message_get_nonchat(0), "Saving character birth dna failed!");
}

} // namespace
