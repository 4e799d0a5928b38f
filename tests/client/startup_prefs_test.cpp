/*
 * Checks which preference files are read, in what order, and how names and counts from the server
 * are treated on the way. The fixture fills the global tables that file names are built from;
 * tests then write files through `put_file` and watch the one shared option `show_weights`, which
 * keeps the value of the last file read. The two remaining groups test table sizes and the
 * first-start question.
 */
#include "client/startup_prefs.h"

#include "common/paths.h"
#include "net/connection.h"
#include "state/birth.h"
#include "state/items.h"
#include "state/options.h"
#include "state/session.h"
#include "state/spell_tables.h"
#include "support/test_folders.h"
#include "support/test_terminal.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

class StartupPrefs : public ::testing::Test {
protected:
    TestFolders folders;
    TestTerminal terminal;

    void SetUp() override {
        // The name picks Hero.opt and Hero.prf; the race, class and trait indexes pick Elf, Mage
        // and Blue from tables whose sizes must agree with the counts set below.
        character_name = "Hero";
        race_table = {{"Elf"}};
        class_table = {{"Mage"}};
        trait_table = {{"N/A"}, {"Blue"}};
        server_setup.race_count = 1;
        server_setup.class_count = 1;
        server_setup.trait_count = 2;
        birth_choices.race = 0;
        birth_choices.pclass = 0;
        birth_choices.trait = 1;
    }
};

TEST_F(StartupPrefs, TheParticularOverridesTheGeneral) {
    put_file(user_path("global.opt"), "Y:show_weights\n");
    put_file(user_path("Hero.opt"), "X:show_weights\n");
    load_startup_prefs();
    EXPECT_TRUE(show_weights);
    load_char_prefs();
    EXPECT_FALSE(show_weights);
}

TEST_F(StartupPrefs, CharacterFilesFollowRaceTraitAndClass) {
    // Each file sets the option its own way: the last one read decides.
    const auto write = [](std::string_view name, bool on) {
        put_file(user_path(name), on ? "Y:show_weights\n" : "X:show_weights\n");
    };
    write("global.prf", true);
    write("Elf.prf", false);
    write("Blue.prf", true);
    write("Mage.prf", false);
    load_char_prefs();
    EXPECT_FALSE(show_weights);
    write("Hero.prf", true);
    load_char_prefs();
    EXPECT_TRUE(show_weights);

    // A number beyond what the server announced names no file.
    server_setup.class_count = 0;
    // With Hero.prf gone, Mage.prf would be last and turn the option off. It stays on only if
    // class 0 is refused against a count of 0, leaving Blue.prf as the last file.
    std::filesystem::remove(user_path("Hero.prf"));
    load_char_prefs();
    EXPECT_TRUE(show_weights);
}

TEST_F(StartupPrefs, NamesFromTheServerReachTheConsoleAsATerminalShowsThem) {
    // An 8-bit control sequence in the race's name, and Latin-1 letters in the class's.
    race_table = {{"Elf\x9b"
                   "2J\x85"}};
    class_table = {{"Ma\xefstro"}};
    testing::internal::CaptureStdout();
    load_char_prefs();
    const std::string said = testing::internal::GetCapturedStdout();
    EXPECT_NE(said.find("processing prf file Elf?2J?.prf\n"), std::string::npos) << said;
    EXPECT_NE(said.find("processing prf file Ma\xc3\xafstro.prf\n"), std::string::npos) << said;
}

TEST(ScriptTables, TakeTheLowSixteenBitsAsTheirCount) {
    EXPECT_TRUE(alloc_spells(70000));
    // 70000 - 65536 = 4464.
    EXPECT_EQ(spell_count, 4464);
    EXPECT_EQ(spell_table.size(), 4464u);
    EXPECT_FALSE(alloc_spells(0));
    EXPECT_TRUE(spell_table.empty());
    EXPECT_FALSE(alloc_schools(0xFFFF));
    // The count is signed, so 0xFFFF becomes -1 and the allocation is refused.
    EXPECT_EQ(school_count, -1);
    EXPECT_TRUE(alloc_schools(3));
    EXPECT_EQ(school_table.size(), 3u);
}

TEST(FirstStart, OnlyYesOrNoAnswers) {
    TestTerminal terminal;
    big_screen = true;
    // Escape and 'x' are passed over, so 'Y' is the first key to count.
    terminal.type("\x1bxY ");
    EXPECT_TRUE(ask_first_start_options());
    EXPECT_TRUE(big_screen);
    terminal.type("n ");
    EXPECT_FALSE(ask_first_start_options());
    EXPECT_FALSE(big_screen);
}

} // namespace
