/*
 * Checks that the two counters over lore text match whole names and count a repeated name once: in
 * these rows each name found adds 4, so UNIQUE EVIL UNIQUE gives 8 and not 12.
 */
#include "state/lore_flags.h"

#include <gtest/gtest.h>

namespace {

TEST(LoreFlagsTest, CountsEachWholeNameOnce) {
    const struct {
        std::string_view text;
        int monster, artifact;
    } cases[] = {
        {"", 0, 0},
        {"UNIQUE EVIL UNIQUE", 8, 0},
        {"DRAGONRIDER", 4, 0},
        {"NOT_EVIL EVILISH", 0, 0},
        {"\377oDRAGON\377s |IM_FIRE", 8, 4},
        {"STR CON SPEED IM_POIS", 4, 12},
        {"IM_POISON", 0, 4},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(count_monster_flags(c.text), c.monster) << c.text;
        EXPECT_EQ(count_artifact_flags(c.text), c.artifact) << c.text;
    }
}

} // namespace
