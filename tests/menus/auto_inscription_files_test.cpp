/*
 * Writes small rule files into a test folder, loads them and checks the global rule table, the
 * message log and the file left on disk. The header line decides how the rest is read: older
 * layouts have two lines for a rule, the current one four, for match, inscription and two flags.
 * An old file is converted and written back at once. Loading merges into the table instead of
 * replacing it, so the fixture empties it before each test.
 */
#include "menus/auto_inscription_files.h"

#include "common/paths.h"
#include "state/auto_inscriptions.h"
#include "state/message_log.h"
#include "support/test_folders.h"
#include "support/test_terminal.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Ends each row with a newline, the last one included, as the files written by the code do.
std::string lines(const std::vector<std::string>& rows) {
    std::string text;
    for (const std::string& row : rows) text += row + "\n";
    return text;
}

const std::string CURRENT_HEADER = "Auto-Inscriptions file for Cavrune v4.9.1-Test";

/// Whether a message holding the text was logged.
bool logged(std::string_view text) {
    // Age 0 is the newest message, and the search goes back through the whole log.
    for (int age = 0; age < message_count(); ++age)
        if (message_get(age).find(text) != std::string_view::npos) return true;
    return false;
}

class RuleFiles : public ::testing::Test {
protected:
    TestFolders folders;
    TestTerminal t;
    // The table is global and loading adds to it, so rules of an earlier test would take up the
    // first slots.
    void SetUp() override {
        in_game = true;
        clear_auto_inscriptions();
    }
    std::string path(std::string_view name) const { return join_path(user_dir, name); }
};

} // namespace

TEST_F(RuleFiles, OlderLayoutsAreReadByTheirHeaderAndRewrittenInTheCurrentOne) {
    struct Case {
        const char* header;
        std::vector<std::string> body;
        const char* match;
        const char* message;
    };
    // The first two headers differ by one letter, and that decides about the wildcard: "?" becomes
    // "#" for v4.7.1 but stays for v4.7.1b. The bodies have no flag lines, so both flags start as
    // 0.
    const Case cases[] = {
        {"Auto-Inscriptions file for Cavrune v4.7.1",
         {"Potion?Cure", "@q1"},
         "Potion#Cure",
         "Old auto-inscription wildcards ('?') have been converted to new version ('#')."},
        {"Auto-Inscriptions file for Cavrune v4.7.1b",
         {"Potion?Cure", "@q1"},
         "Potion?Cure",
         "Old auto-inscriptions were converted to new version supporting autopick/destroy."},
        {"Auto-Inscriptions file for Cavrune v4.7.3",
         {"Potion?Cure", "@q1"},
         "Potion?Cure",
         "Old auto-inscriptions were converted to new version supporting autopick/destroy."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.header);
        clear_auto_inscriptions();
        std::vector<std::string> file{c.header};
        file.insert(file.end(), c.body.begin(), c.body.end());
        put_file(path("old.ins"), lines(file));
        // The name is given without its extension, and old.ins is found all the same.
        load_auto_inscriptions("old");
        EXPECT_EQ(auto_inscription_table[0].match, c.match);
        EXPECT_EQ(auto_inscription_table[0].inscription, "@q1");
        EXPECT_TRUE(logged(c.message));
        const std::string written = contents_of(path("old.ins"));
        EXPECT_TRUE(written.starts_with(CURRENT_HEADER + "\n" + c.match + "\n@q1\n0\n0\n"));
        // One header line and four lines for each slot: empty rules are written too, so the length
        // does not depend on how many rules are in use.
        EXPECT_EQ(std::count(written.begin(), written.end(), '\n'), 1 + 4 * AUTO_INSCRIPTION_RULES);
    }
}

TEST_F(RuleFiles, ALongInscriptionLineKeepsTheFlagsOfTheRulesAfterIt) {
    // The rest of the overlong line has to be skipped. If it were left in the stream, it would be
    // read as the pickup flag and shift every line after it. The empty line is the inscription of
    // the second rule and counts as a line.
    put_file(path("long.ins"), lines({CURRENT_HEADER, "Potion", std::string(40, 'x'), "1", "0",
                                      "Dagger", "", "0", "1", "!Rod", "@z", "0", "0"}));
    load_auto_inscriptions("long.ins");
    EXPECT_EQ(auto_inscription_table[0].inscription, std::string(AUTO_INSCRIPTION_MAX, 'x'));
    EXPECT_TRUE(auto_inscription_table[0].pickup);
    EXPECT_EQ(auto_inscription_table[1].match, "Dagger");
    EXPECT_FALSE(auto_inscription_table[1].pickup);
    EXPECT_TRUE(auto_inscription_table[1].destroy);
    // The leading "!" is not part of the match. It is taken off and becomes the force flag.
    EXPECT_EQ(auto_inscription_table[2].match, "Rod");
    EXPECT_TRUE(auto_inscription_table[2].force);
}

TEST_F(RuleFiles, AKnownMatchIsUpdatedInPlaceAndAFullTableIsOverwrittenFromTheStart) {
    // No slot stays free, so a rule with an unknown match has nowhere to go but over an existing
    // one.
    for (int i = 0; i < AUTO_INSCRIPTION_RULES; ++i)
        auto_inscription_table[i].match = "rule " + std::to_string(i);
    // Of two rules with the same match, the first is the one updated.
    auto_inscription_table[9].match = "rule 7";
    put_file(path("more.ins"), lines({CURRENT_HEADER, "rule 7", "@seven", "0", "1", "new one", "@a",
                                      "0", "0", "new two", "@b", "0", "0"}));
    // "rule 7" finds its slot by its match, while the two new rules go to slots 0 and 1 in the
    // order of the file. Slot 2 is untouched.
    load_auto_inscriptions("more");
    EXPECT_EQ(auto_inscription_table[7].inscription, "@seven");
    EXPECT_TRUE(auto_inscription_table[7].destroy);
    EXPECT_EQ(auto_inscription_table[9].inscription, "");
    EXPECT_FALSE(auto_inscription_table[9].destroy);
    EXPECT_EQ(auto_inscription_table[0].match, "new one");
    EXPECT_EQ(auto_inscription_table[1].match, "new two");
    EXPECT_EQ(auto_inscription_table[2].match, "rule 2");
}

TEST_F(RuleFiles, AnInvalidExpressionIsMarkedAndReported) {
    // The "$" makes the match a regular expression, and its bracket is never closed. The rule is
    // kept but marked, and the message counts from 1, so slot 0 is reported as #1.
    put_file(path("bad.ins"), lines({CURRENT_HEADER, "$Potion[", "@q", "0", "0"}));
    load_auto_inscriptions("bad");
    EXPECT_TRUE(auto_inscription_table[0].invalid);
    EXPECT_TRUE(logged("Invalid regular expression in auto-inscription #1."));
}

TEST_F(RuleFiles, SavingRoundTripsAndAFailedWriteIsReported) {
    auto_inscription_table[3] = {"Cure", "@q1", true, true, false, false};
    save_auto_inscriptions("mine");
    EXPECT_TRUE(logged("Auto-inscriptions saved to file 'mine'."));
    clear_auto_inscriptions();
    load_auto_inscriptions("mine.ins");
    // The rule was saved from slot 3 and comes back in slot 0, because the empty rules before it
    // in the file take no slot.
    EXPECT_EQ(auto_inscription_table[0].match, "Cure");
    EXPECT_TRUE(auto_inscription_table[0].force);
    EXPECT_TRUE(auto_inscription_table[0].pickup);

    // The folder does not exist, so the file cannot be opened for writing, and the newest message
    // has to say so.
    user_dir = join_path(user_dir, "missing/folder");
    save_auto_inscriptions("mine");
    EXPECT_EQ(message_get(0), "Saving Auto-inscriptions failed!");
}
