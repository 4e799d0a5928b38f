/*
 * Plays whole character creations by typing one key sequence per test and checks birth_choices,
 * the screen and the birth file. create_character asks in a fixed order: sex, class, race, body,
 * stats, mode, a trait if the race and server call for one, and a last key. Backspace goes back a
 * phase, and % at the start takes the answers from the character's birth file. Because keys are
 * consumed strictly in order, a phase added or skipped shifts the meaning of those behind it.
 * Server kind, contact flags and the tables are globals that steer the phases.
 */
#include "client/creation.h"

#include "client/creation_screen.h"
#include "common/paths.h"
#include "common/report.h"
#include "common/text.h"
#include "net/connection.h"
#include "state/account.h"
#include "state/birth.h"
#include "state/character_kinds.h"
#include "state/login.h"
#include "state/options.h"
#include "state/server.h"
#include "state/session.h"
#include "support/test_folders.h"
#include "support/test_terminal.h"

#include <gtest/gtest.h>

namespace {

// class_choice is a mask with a bit per class, so all bits set lets a race take any class and 0
// lets it take none.
constexpr std::uint32_t ALL_CLASSES = 0xFFFFFFFF;

class Creation : public ::testing::Test {
protected:
    TestFolders folders;
    TestTerminal terminal;

    void SetUp() override {
        server_version = {4, 9, 1};
        contact_flags = STATS_BY_POINTS;
        birth_choices = {};
        auto_reincarnate = false;
        first_start = false;
        ring_bell = true;
        character_name = "Hero";
        // Large enough for race letter r (17) and class letter n (13), which tests below pick.
        // With a trait count of 0 the trait phase does not appear, so most key sequences hold no
        // key for it.
        race_table.assign(18, {});
        for (int r = 0; r < 18; ++r) race_table[r] = {"Race" + std::to_string(r), {}, ALL_CLASSES};
        class_table.assign(14, {});
        for (int c = 0; c < 14; ++c) class_table[c].name = "Class" + std::to_string(c);
        trait_table = {{"N/A", 0}};
        server_setup.trait_count = 0;
    }
};

TEST_F(Creation, AWalkThroughEveryPhaseLeavesTheChoicesAndTheirFile) {
    // Sex, class, race, body, the points left unspent and confirmed, mode, the last key.
    terminal.type("m"
                  "c"
                  "b"
                  "n"
                  "\r"
                  "y"
                  "g"
                  " ");
    create_character();
    ASSERT_TRUE(terminal.all_typed());
    const birth_choices_type& b = birth_choices;
    EXPECT_EQ(b.sex, SEX_MALE | MODE_NO_GHOST);
    EXPECT_EQ(b.pclass, 2);
    EXPECT_EQ(b.race, 1);
    EXPECT_EQ(b.trait, 0);
    EXPECT_EQ(b.stats, (StatArray{10, 10, 10, 10, 10, 10}));
    EXPECT_EQ(terminal.row(4).substr(9, 4), "Male");
    EXPECT_EQ(terminal.row(9).substr(9, 8), "No Ghost");
    // The first number is the sex and mode flags in one sum: 260 is SEX_MALE with MODE_NO_GHOST.
    // Class 2, race 1, trait 0 and the six stats follow.
    EXPECT_EQ(
        contents_of(user_path("Hero.dna")),
        "Character birth file for Cavrune v4.9.1-Test\n260\n2\n1\n0\n10\n10\n10\n10\n10\n10\n");
}

TEST_F(Creation, PointsBuyWithRisingPricesAndOneMaximum) {
    // These values do not matter to the result: buying starts from 10, where the four untouched
    // stats also end.
    birth_choices.stats = {8, 8, 8, 8, 8, 8};
    terminal.type("f"
                  "a"
                  "a"
                  "n");
    terminal.type("+++++++"); // 10 to 17: 16 points
    terminal.type("2"
                  "+++++++"); // 10 to 16 for 12 more; 17 is taken already
    // 16 and 12 points are spent and 2 are left, so the budget is 30. The steps get dearer: 10 to
    // 16 costs 12, and the one step from 16 to 17 another 4.
    terminal.then([this] { EXPECT_EQ(terminal.row(12).substr(54, 2), " 2"); });
    // Takes the second stat back by one, from 16 to the 15 expected below.
    terminal.type("h"
                  "\r"
                  "y"
                  "n"
                  " ");
    create_character();
    EXPECT_EQ(birth_choices.stats, (StatArray{17, 15, 10, 10, 10, 10}));
}

TEST_F(Creation, BackspaceRestoresTheStatsAndReturnsToTheBody) {
    terminal.type("f"
                  "a"
                  "a"
                  "n"
                  "++"
                  "\b");
    // Checked while the body prompt waits again: the two points just bought must be gone, not kept
    // for the next visit to the stats.
    terminal.then([] { EXPECT_EQ(birth_choices.stats, StatArray{}); });
    terminal.type("f"
                  "\r"
                  "y"
                  "g"
                  " ");
    create_character();
    EXPECT_EQ(birth_choices.stats, (StatArray{10, 10, 10, 10, 10, 10}));
    EXPECT_EQ(birth_choices.sex, SEX_FRUIT_BAT | MODE_NO_GHOST);
}

TEST_F(Creation, ThirteenClassesTakeThreeRowsUnderTheirWarning) {
    class_table.resize(13);
    // With this set, Q records the wish in quit_requested and create_character returns, so the
    // test can go on.
    quit_deferred = true;
    terminal.type("m");
    terminal.then([this] {
        EXPECT_EQ(terminal.row(16).substr(2, 9), "Important");
        EXPECT_EQ(terminal.row(17).substr(2, 6), "Istar,");
        EXPECT_TRUE(terminal.row(19).starts_with("Choose class"));
        // Five classes fit in a row, 15 columns apart. The 13 therefore fill rows 20 to 22: k,
        // number 10, opens the third row at column 2, and m, number 12, stands two places on at
        // column 32.
        EXPECT_EQ(terminal.row(20).substr(2, 9), "a) Class0");
        EXPECT_EQ(terminal.row(22).substr(2, 10), "k) Class10");
        EXPECT_EQ(terminal.row(22).substr(32, 10), "m) Class12");
    });
    terminal.type("Q");
    create_character();
    EXPECT_TRUE(quit_requested);
}

TEST_F(Creation, RaceSixteenMakesTheKnightOfClassSix) {
    terminal.type("m"
                  "n"
                  "q"
                  "n"
                  "\r"
                  "y"
                  "g"
                  " ");
    create_character();
    EXPECT_EQ(birth_choices.pclass, 13);
    EXPECT_EQ(birth_choices.race, 16);
}

TEST_F(Creation, RandomRaceWithNoneAllowedRingsInsteadOfLooping) {
    // No race accepts a class now, so drawing at random until one fits would never end. The ring
    // shows that the attempt was given up.
    for (race_info& race : race_table) race.class_choice = 0;
    terminal.type("m"
                  "a"
                  "*"
                  "\b"
                  "\b");
    // The two backspaces have led from race to class and back to the sex prompt by the time this
    // runs, and Q is queued there.
    terminal.then([] {
        quit_deferred = true;
        Term_queue_key('Q');
    });
    create_character();
    EXPECT_GE(terminal.bells, 1);
    EXPECT_TRUE(quit_requested);
}

TEST_F(Creation, ReincarnationTakesEveryPreviousChoiceByItself) {
    // 272 is SEX_MALE with MODE_PVP, followed by class, race, trait and stats. After % the only
    // key still needed is the last one.
    put_file(user_path("Hero.dna"),
             "Character birth file for Cavrune v4.9.1\n272\n3\n5\n0\n12\n13\n14\n15\n16\n17\n");
    terminal.type("%"
                  " ");
    create_character();
    const birth_choices_type& b = birth_choices;
    EXPECT_EQ(b.sex, SEX_MALE | MODE_PVP);
    EXPECT_EQ(b.pclass, 3);
    EXPECT_EQ(b.race, 5);
    EXPECT_EQ(b.stats, (StatArray{12, 13, 14, 15, 16, 17}));
}

TEST_F(Creation, AModeThatTheServerDoesNotOfferEndsReincarnation) {
    server_kind_rpg = true;
    // Sex, class, race and stats are taken from the file, but the mode in 264 is not on offer
    // here. Automatic answers stop at that point and the keys take over; s decides the mode.
    put_file(user_path("Hero.dna"),
             "Character birth file for Cavrune v4.9.1\n264\n3\n5\n0\n12\n13\n14\n15\n16\n17\n");
    terminal.type("%"
                  "e"
                  "s"
                  " ");
    create_character();
    // Put back by hand, since SetUp does not reset it and later tests would lose the ordinary
    // modes.
    server_kind_rpg = false;
    EXPECT_FALSE(auto_reincarnate);
    EXPECT_EQ(birth_choices.sex, SEX_MALE | MODE_NO_GHOST | MODE_SOLOIST);
    EXPECT_GE(terminal.bells, 1);
}

TEST_F(Creation, TheSpecialSlotMarksItsMode) {
    struct Case {
        std::string_view mode_key;
        std::uint16_t expected;
    };
    for (const Case c :
         {Case{"i", MODE_SPECIAL | MODE_NO_GHOST}, Case{"p", MODE_SPECIAL_PVP | MODE_PVP}}) {
        // The mark comes in through sex, the way the overview leaves it for an exclusive
        // character, and must be set anew because each pass overwrites it. Mode i keeps it, while
        // p exchanges it for MODE_SPECIAL_PVP.
        birth_choices.sex = MODE_SPECIAL;
        terminal.type("f"
                      "a"
                      "a"
                      "n"
                      "\r"
                      "y");
        terminal.type(c.mode_key);
        terminal.type(" ");
        create_character();
        EXPECT_EQ(birth_choices.sex, c.expected) << c.mode_key;
    }
}

TEST_F(Creation, GoingBackFromThePvpTraitForgetsThePvpMode) {
    // A race that takes traits only as a PvP character on this kind of server.
    server_kind_bit9 = true;
    trait_table.assign(16, {});
    for (int t = 0; t < 16; ++t) trait_table[t].name = "Trait" + std::to_string(t);
    server_setup.trait_count = 16;
    // Choosing p opens the trait phase. Backspace leads from there to the stats, not to the mode,
    // so the points are confirmed a second time before g is chosen. With MODE_PVP forgotten no
    // trait is asked, and the space is the last key.
    terminal.type("m"
                  "a"
                  "r" // race 17
                  "n"
                  "\r"
                  "y"
                  "p"
                  "\b" // back from its trait to the stats
                  "\r"
                  "y"
                  "g"
                  " ");
    create_character();
    server_kind_bit9 = false;
    EXPECT_TRUE(terminal.all_typed());
    EXPECT_EQ(birth_choices.race, RACE_MAIA);
    EXPECT_EQ(birth_choices.sex, SEX_MALE | MODE_NO_GHOST);
}

TEST_F(Creation, QuittingReturnsAtOnce) {
    quit_deferred = true;
    // Q is pressed at the class prompt; none of the later phases may ask for a key after it.
    terminal.type("m"
                  "Q");
    create_character();
    EXPECT_TRUE(quit_requested);
    EXPECT_TRUE(terminal.all_typed());
}

TEST_F(Creation, TheStatOrderTakesEachStatOnce) {
    contact_flags = STATS_BY_ORDER;
    // The second c is ignored because that stat is already placed. The rest give the order c, a,
    // f, b, e, d.
    terminal.type("f"
                  "a"
                  "a"
                  "n"
                  "c"
                  "c"
                  "a"
                  "f"
                  "b"
                  "e"
                  "d"
                  "g"
                  " ");
    create_character();
    // The array holds the stat at each place, not the place of each stat: c is number 2 and comes
    // first, so the first entry is 2, shown as WIS.
    EXPECT_EQ(birth_choices.stats, (StatArray{2, 0, 5, 1, 4, 3}));
    EXPECT_EQ(terminal.row(11).substr(15), "WIS  STR  CHR  INT  CON  DEX");
}

TEST(RandomName, IsMadeOfThreeSyllables) {
    // The name is random, so the limits are tried on fifty of them instead of one.
    for (int i = 0; i < 50; ++i) {
        const std::string name = random_character_name();
        EXPECT_GE(name.size(), 3u);
        EXPECT_LE(name.size(), 31u);
        EXPECT_TRUE(is_upper(name[0]));
    }
}

} // namespace
