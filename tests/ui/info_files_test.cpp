/*
 * Checks the readers that turn the game's info files into global lists of monsters, object kinds,
 * artifacts and symbols. Some tests read fixture files and compare chosen entries; others write
 * small or broken texts into a temporary folder. The helpers for line prefixes, rarity scores and
 * text pieces are tested directly, without files.
 */
#include "ui/info_files.h"

#include "state/info_lists.h"
#include "support/test_folders.h"

#include <gtest/gtest.h>

namespace {

// Whether a line survives depends on the reader too: "$TEST_SERVER$D:x" is dropped for monsters
// but kept for object kinds. Prefixes can follow one another, so "$A$$B!G:x:y" leaves "G:x:y", and
// one without an end mark drops the line.
TEST(InfoFilesTest, ConditionPrefixesAreTakenOffOrDropTheLine) {
    const struct {
        std::string_view line;
        InfoReader reader;
        std::optional<std::string_view> kept;
        bool halloween = false;
    } cases[] = {
        {"%ANY$D:text", InfoReader::monsters, "D:text"},
        {"$TEST_SERVER$D:x", InfoReader::monsters, std::nullopt},
        {"$TEST_SERVER$D:x", InfoReader::object_kinds, "D:x"},
        {"$RPG_SERVER!D:x", InfoReader::artifacts, "D:x"},
        {"$HALLOWEEN!N:9:JOKEDUNMIRE", InfoReader::monsters, std::nullopt},
        {"$HALLOWEEN!N:9:JOKEDUNMIRE", InfoReader::features, "N:9:JOKEDUNMIRE"},
        {"$HALLOWEEN$W:5:1", InfoReader::monsters, "W:5:1", true},
        {"$A$$B!G:x:y", InfoReader::features, "G:x:y"},
        {"$NOEND G:x", InfoReader::features, std::nullopt},
        {"%X$D:", InfoReader::features, std::nullopt},
    };
    for (const auto& c : cases) {
        const std::optional<InfoLine> info = strip_info_prefixes(c.line, c.reader);
        // Stops the test on a mismatch, so that below neither optional is read while empty.
        ASSERT_EQ(info.has_value(), c.kept.has_value()) << c.line;
        if (!info) continue;
        EXPECT_EQ(info->text, *c.kept) << c.line;
        EXPECT_EQ(info->halloween, c.halloween) << c.line;
    }
}

TEST(InfoFilesTest, MonstersKeepTheirLooksAndLoseTheDropped) {
    read_monster_races(fixture_path("fixtures/game/r_info.txt"));
    // List positions are not race numbers: the entry at position 3 is race 5.
    ASSERT_EQ(monster_race_list.size(), 4u);
    const monster_race_entry& mouse = monster_race_list[1];
    EXPECT_EQ(mouse.name, "Grey mouse");
    EXPECT_EQ(mouse.level, 1);
    EXPECT_FALSE(mouse.multi_colour) << "ATTR_BASE cancels ATTR_MULTI";
    const monster_race_entry& dragon = monster_race_list[2];
    EXPECT_EQ(dragon.index, 2);
    EXPECT_EQ(dragon.level, 30) << "the Halloween level line is ignored";
    EXPECT_EQ(dragon.colour, 'R');
    EXPECT_EQ(dragon.symbol, 'd');
    EXPECT_TRUE(dragon.any_colour);
    EXPECT_FALSE(dragon.multi_colour);
    const monster_race_entry& kobold = monster_race_list[3];
    EXPECT_EQ(kobold.index, 5) << "the pet, the blob and race 1152 take no slot";
    EXPECT_FALSE(kobold.any_colour);

    read_monster_symbols(fixture_path("fixtures/game/r_info.txt"));
    EXPECT_EQ(monster_symbols[5], 'k');
    // This table is indexed by race number and keeps race 1152, which the list above leaves out. A
    // number without a symbol, such as 6, reads 0.
    EXPECT_EQ(monster_symbols[1152], 'h');
    EXPECT_EQ(monster_symbols[6], 0);
}

TEST(InfoFilesTest, ObjectKindsAndArtifactsBuildTheirLines) {
    read_object_kinds(fixture_path("fixtures/game/k_info.txt"));
    ASSERT_EQ(object_kind_list.size(), 6u);
    EXPECT_EQ(object_kind_list[0].name, "Potion of Speed");
    EXPECT_EQ(object_kind_list[0].rarity, 2);
    EXPECT_EQ(object_kind_list[1].name, "Wooden Trap Kit");
    EXPECT_EQ(object_kind_list[1].rarity, 0);
    EXPECT_EQ(object_kind_attr(23, 17), 9);
    // No kind has this pair, and -1 says so.
    EXPECT_EQ(object_kind_attr(1, 1), -1);

    read_artifacts(fixture_path("fixtures/game/a_info.txt"));
    ASSERT_EQ(artifact_list.size(), 4u) << "the unfindable one is not listed";
    EXPECT_EQ(artifact_list[0].lore_line, "\377W|\377-  L20   The Long Sword of Lanternglow");
    EXPECT_FALSE(artifact_list[0].special);
    // An artifact whose object kind is not found still gets a line, with blanks in front of its
    // name.
    EXPECT_EQ(artifact_list[2].lore_line, "         of the Missing Kind");
    EXPECT_EQ(artifact_list[2].rarity_score, 40000);
    EXPECT_TRUE(artifact_list[3].special);
    EXPECT_EQ(artifact_list[3].index, 5);
}

TEST(InfoFilesTest, RarityScoresFollowTheKind) {
    EXPECT_EQ(artifact_rarity_score(10, 0), 10000);
    EXPECT_EQ(artifact_rarity_score(1, 0), 1000000);
    EXPECT_EQ(artifact_rarity_score(0, 0), 1000000);
    // Each division drops its remainder, so the order of steps counts: 714 * 1000 / 100 is 7140.
    // The next case gives 166 * 153 / 100, which is 253.
    EXPECT_EQ(artifact_rarity_score(10, 4), (10000 / 14) * (10000 / 10) / 100);
    EXPECT_EQ(artifact_rarity_score(10, 50), (10000 / 60) * (10000 / 65) / 100);
    // Rarities that a damaged file may hold: huge, or naming no positive divisor.
    EXPECT_EQ(artifact_rarity_score(75000, 75000), 0);
    // The sum of these two does not fit a 32-bit int.
    EXPECT_EQ(artifact_rarity_score(INT32_MAX, INT32_MAX), 0);
    // -5 + 3 is -2 and 1 + -1 is 0, so neither sum can serve as a divisor.
    EXPECT_EQ(artifact_rarity_score(-5, 3), 0);
    EXPECT_EQ(artifact_rarity_score(1, -1), 0);
}

TEST(InfoFilesTest, TruncatedGarbageAndOldFilesDoNoHarm) {
    const TestFolders folders;
    const std::string path = folders.root() + "/x.txt";
    // Covers an empty file, data before the version or the first N line, a number too large for 32
    // bits, a negative one, a last line cut short, stray marks, and an old version.
    const std::string_view garbage[] = {
        "",
        "G:x:y\nW:5\nF:PET\nN:1:Early\n",
        "V:4.0.0\nW:5:1\nG:x:y\nF:PET\nI:1\nN:99999999999:x\nG:a:b\nN:-5:neg\nG:c:d\n",
        "V:4.0.0\nN:1:cut\nG:a",
        "\377\377\377$$$$!!!%%%\n%\n$\nN:\nN:\nG:\n",
        "V:1.0.0\nN:1:Too old\nG:a:b\n",
    };
    // Every text goes through all five readers, whatever kind of file it resembles. Getting
    // through is most of the test; the names show only that the old file added nothing.
    for (std::string_view text : garbage) {
        put_file(path, text);
        read_monster_races(path);
        read_monster_symbols(path);
        read_object_kinds(path);
        read_artifacts(path);
        read_feature_symbols(path);
        for (const monster_race_entry& race : monster_race_list) EXPECT_NE(race.name, "Too old");
    }
    // The first G and W lines come before any N line and belong to no race. Race 7 alone is
    // listed, with level 3 from its own W line.
    put_file(path, "V:4.0.0\nG:x:y\nW:5:1\nN:7:Late\nG:l:w\nW:3\n");
    read_monster_races(path);
    ASSERT_EQ(monster_race_list.size(), 1u);
    EXPECT_EQ(monster_race_list[0].level, 3);
}

TEST(InfoFilesTest, PiecesAreAtMostEightyCharactersWithTheirLineEnd) {
    // 85 characters split into 80 and 5. A line of exactly 80 leaves no room for its line end,
    // which then forms an empty piece of its own.
    const std::string long_line(85, 'x');
    const std::string exact(80, 'y');
    const std::string text = "a\r\nb\n" + long_line + "\n" + exact + "\nlast";
    const std::vector<std::string_view> pieces = text_pieces(text, 80);
    // The view is cut from a view: long_line.substr() would return a temporary string and leave
    // the element dangling.
    const std::vector<std::string_view> expected{
        "a", "b", std::string_view(long_line).substr(0, 80), "xxxxx", exact, "", "last"};
    EXPECT_EQ(pieces, expected);
}

} // namespace
