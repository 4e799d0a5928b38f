/*
 * Checks how a topic typed by the player becomes a place in the guide, using a small hand-made
 * guide_index and no terminal. An alias pass may first rewrite the text and switch the kind of
 * request. The chapter search then turns the text into a target, a heading or a text to look for,
 * and the heading search finds the line where such a heading stands. The colouring of chapter
 * references within a line is tested apart, as it needs no index. The index is global state, so
 * the fixture rebuilds it for each test.
 */
#include "menus/guide_chapters.h"

#include "state/guide_index.h"

#include <gtest/gtest.h>

namespace {

using Kind = ChapterTarget::Kind;

class GuideChaptersTest : public ::testing::Test {
protected:
    // The names overlap on purpose, so that the order of the lookups shows: "fire" fits both a
    // school and the spell Fireball, and "magic" fits both a skill and the spell Magic Missile.
    // Emptying the index first keeps lines set by another test out of this one.
    GuideChaptersTest() {
        guide_index = {};
        guide_index.chapters = {{"1", "Starting out"}, {"2", "Client options"}, {"3", "Races"}};
        guide_index.races = {"Human", "Half-Elf"};
        guide_index.classes = {"Warrior", "Mage"};
        guide_index.skills = {"+Sword", "Magic"};
        guide_index.schools = {"Fire -"};
        guide_index.spells = {"Fireball", "Magic Missile"};
    }
};

TEST_F(GuideChaptersTest, TypedTopicsLeadWhereTheRulesSay) {
    // The two flags default to false, so a row names them only where the search has to be strict
    // or start from the top.
    const struct {
        std::string_view typed;
        Kind kind;
        std::string_view text;
        bool strict = false, from_start = false;
    } cases[] = {
        {"", Kind::nothing, ""},
        {"3.1", Kind::heading, "(3.1)"},
        {"(3.1)", Kind::heading, "(3.1)"},
        {"(3.1", Kind::heading, "(3.1)"},
        {"12", Kind::heading, "(12)"},
        {"(12)", Kind::heading, "(12)"},
        {"123456", Kind::nothing, ""},
        {"@@", Kind::text, "ITEM POWER INSCRIPTION", true, true},
        {"str", Kind::text, "Strength (STR)"},
        {"prob 3", Kind::text, "PROBLEM 3", true},
        {"prb", Kind::nothing, ""},
        {"p3", Kind::text, "PROBLEM 3:"},
        {"moria", Kind::heading, "The Mines of Moria   "},
        {"mom", Kind::heading, "The Mines of Moria   "},
        {"bags", Kind::text, "Subinventory:", true},
        {"demolition", Kind::text, "DEMOLITIONIST", true, true},
        {"trap kit", Kind::text, "ABOUT TRAP KITS:", true},
        {"trap bag", Kind::text, "Trap Kit Bag"},
        {"cloak", Kind::text, "'cloaking mode'", false, true},
        {"wor", Kind::text, "WORD OF RECALL", true},
        {"io", Kind::text, "Item orders"},
        {"goi", Kind::text, "GOI ", true},
        {"ma", Kind::heading, ".Martial Arts"},
        {"fire", Kind::heading, "- Fire -"},
        {"sword", Kind::heading, "+Sword"},
        {"magic", Kind::heading, "Magic"},
        {"fireball", Kind::heading, "    Fireball  "},
        {"hum", Kind::heading, "- Human"},
        {"war", Kind::heading, "- Warrior"},
        {"elf", Kind::heading, "- Half-Elf"},
        {"missile", Kind::heading, "    Magic Missile"},
        {"options", Kind::heading, "(2)"},
        {"races", Kind::heading, "(3)"},
        {"start", Kind::heading, "(1)"},
        {"out", Kind::heading, "(1)"},
        {"lineage", Kind::heading, "    Lineage"},
        {"command line", Kind::text, "WINDOWS COMMAND-LINE OPTIONS", true},
        {"boss", Kind::heading, "Dungeon, sorted by depth"},
        {"dun", Kind::heading, "Lothlorien  "},
        {"dung", Kind::heading, "Dungeon                 "},
        {"zzzzq", Kind::nothing, ""},
        {"assass", Kind::heading, "    Assassinate"},
        {"precision", Kind::heading, "    Precision Shot"},
    };
    // Some results depend on which rule comes first. "fire" gives the school and "magic" the
    // skill, while the full word "fireball" gives the spell. "elf" is found inside Half-Elf, and
    // "options" inside the title of the second chapter, which gives "(2)". Lineage, Assassinate
    // and Precision Shot are not in the fixture's index, so those topics must be found without it.
    for (const auto& c : cases) {
        const ChapterTarget target = chapter_search_target(c.typed);
        // A target of kind nothing comes with an empty text and both flags false, as for "123456"
        // or "zzzzq".
        EXPECT_EQ(target.kind, c.kind) << c.typed;
        EXPECT_EQ(target.text, c.text) << c.typed;
        EXPECT_EQ(target.strict, c.strict) << c.typed;
        EXPECT_EQ(target.from_start, c.from_start) << c.typed;
    }
}

TEST_F(GuideChaptersTest, RequestsPassTheirAliasesFirst) {
    // The kind of request matters as much as the text: "tab" and "color" are rewritten in a
    // chapter request but stay as they are in a text request. The switch goes both ways, as "prob
    // 4" becomes a text request for "PROBLEM 4", and the text request "problem" becomes a chapter
    // request.
    const struct {
        std::string_view asked;
        int kind;
        std::string_view text;
        int new_kind;
    } cases[] = {
        {"races", GUIDE_CHAPTER_REQUEST, "races", GUIDE_CHAPTER_REQUEST},
        {"prob 4", GUIDE_CHAPTER_REQUEST, "PROBLEM 4", GUIDE_TEXT_REQUEST},
        {"problem", GUIDE_TEXT_REQUEST, "Troubleshooting", GUIDE_CHAPTER_REQUEST},
        {"probably", GUIDE_TEXT_REQUEST, "probably", GUIDE_TEXT_REQUEST},
        {"guild config", GUIDE_CHAPTER_REQUEST, "/GUILD_CFG", GUIDE_TEXT_REQUEST},
        {"respec", GUIDE_CHAPTER_REQUEST, "/UNDOSKILLS", GUIDE_TEXT_REQUEST},
        {"race boni", GUIDE_CHAPTER_REQUEST, "Race        STR", GUIDE_TEXT_REQUEST},
        {"tab", GUIDE_CHAPTER_REQUEST, "Race        STR", GUIDE_TEXT_REQUEST},
        {"tab", GUIDE_TEXT_REQUEST, "tab", GUIDE_TEXT_REQUEST},
        {"class tab", GUIDE_CHAPTER_REQUEST, "Class         STR", GUIDE_TEXT_REQUEST},
        {"color", GUIDE_CHAPTER_REQUEST, "colour", GUIDE_CHAPTER_REQUEST},
        {"color", GUIDE_TEXT_REQUEST, "color", GUIDE_TEXT_REQUEST},
        {"town dungeon list", GUIDE_CHAPTER_REQUEST, "town dungeons", GUIDE_CHAPTER_REQUEST},
        {"dungeon town", GUIDE_CHAPTER_REQUEST, "IDDC", GUIDE_CHAPTER_REQUEST},
        {"crit mon", GUIDE_CHAPTER_REQUEST, "Critical hits by monsters", GUIDE_CHAPTER_REQUEST},
        {"tech fight", GUIDE_CHAPTER_REQUEST, "Fighting techniques", GUIDE_TEXT_REQUEST},
        {"tech", GUIDE_CHAPTER_REQUEST, "tech", GUIDE_CHAPTER_REQUEST},
        {"macros", GUIDE_CHAPTER_REQUEST, "basic macros", GUIDE_CHAPTER_REQUEST},
        {"fighting", GUIDE_CHAPTER_REQUEST, "FIGHTING", GUIDE_TEXT_REQUEST},
        {"OoD", GUIDE_CHAPTER_REQUEST, "OOD  ", GUIDE_CHAPTER_REQUEST},
    };
    for (const auto& c : cases) {
        // The aliases change both arguments in place, so they work on copies and the row keeps
        // what was asked for the failure message.
        std::string text(c.asked);
        int kind = c.kind;
        apply_topic_aliases(text, kind);
        EXPECT_EQ(text, c.text) << c.asked;
        EXPECT_EQ(kind, c.new_kind) << c.asked;
    }
}

TEST_F(GuideChaptersTest, HeadingsMatchLineStartsAndChapterLinesAfterTheContents) {
    // The heading "(3.1) Keys" stands at index 1 within the contents and again at index 4 in the
    // guide itself. With contents_end at 2 the search has to pass over the first and return 4.
    guide_index.lines = {"Contents",          "(3.1) Keys",    "",
                         "  The Maze   deep", "(3.1) Keys",    "Mazes and more",
                         "- Humane",          "- Human rules", "(4) Four. More"};
    // This is the index of the last line and not the number of lines: nine lines end at 8.
    guide_index.last_line = 8;
    guide_index.contents_end = 2;
    EXPECT_EQ(find_guide_heading("(3.1)"), 4);
    // Blanks before the heading are skipped, but the three after it belong to the search text, so
    // "Mazes and more" cannot match.
    EXPECT_EQ(find_guide_heading("The Maze   "), 3);
    EXPECT_EQ(find_guide_heading("- Human"), 7) << "a letter may not follow the heading";
    EXPECT_EQ(find_guide_heading("(4)"), -1) << "a point after the bracket is no heading";
    EXPECT_EQ(find_guide_heading("Nowhere"), -1);
}

TEST(GuideChapterColoursTest, ChapterReferencesTurnLightGreen) {
    // A whole chapter such as "(3)" is coloured only at the start of the line, a section such as
    // "(3.1)" anywhere. Letters may follow the section digit, as in "(3.1ab)", but "(3.123)" stays
    // plain, and so does "(12)". The code \377G switches to light green and \377w back to white.
    const struct {
        std::string_view line, shown;
    } cases[] = {
        {"(3) Top", "\377G(3)\377w Top"},
        {"see (3)", "see (3)"},
        {"see (3.1) and (3.2a)", "see \377G(3.1)\377w and \377G(3.2a)\377w"},
        {"(3.1ab) (3.123)", "\377G(3.1ab)\377w (3.123)"},
        {"(12)", "(12)"},
    };
    for (const auto& c : cases) EXPECT_EQ(colour_chapter_references(c.line), c.shown) << c.line;
}

} // namespace
