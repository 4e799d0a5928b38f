/*
 * Checks the arithmetic of loudness and panning as pure functions, without a mixer.
 */
#include "audio/volume.h"

#include <gtest/gtest.h>

namespace {

// A switch that is off gives 0, while the lowest level with it on is 1. However large the term,
// the result stops at 128.
TEST(AudioVolume, TheRuleAndItsLimits) {
    struct Case {
        int master;
        std::int64_t term;
        int percent;
        bool on;
        int volume;
    } cases[] = {
        {70, 80, 100, true, 31},
        {100, 110, 100, true, 128},
        {70, 80, 150, true, 46},
        {70, 80, 100, false, 0},
        {0, 0, 100, true, 1},
        {100, 138, 100, true, 128},
        {70, 1'000'000'000, 200, true, 128},
    };
    for (const Case& c : cases)
        EXPECT_EQ(mixer_volume(c.master, c.term, c.percent, c.on), c.volume)
            << c.master << " " << c.term << " " << c.percent;
    EXPECT_EQ(volume_curve_at(-5), 1);
    EXPECT_EQ(volume_curve_at(500), 128);
}

// The sign of dx picks the side that is lowered: 3, 4 gives 204 and 255, while -3, 4 gives 255 and
// 204.
TEST(AudioVolume, PanningBySide) {
    struct Case {
        std::int64_t dx, dy;
        Panning panning;
    } cases[] = {
        {3, 4, {204, 255}}, {-3, 4, {255, 204}}, {5, 0, {0, 255}},
        {-5, 0, {255, 0}},  {0, 7, {255, 255}},  {1, 20, {255, 255}},
        {15, 15, {0, 255}}, {-15, 15, {255, 0}}, {2'000'000'000, 2'000'000'000, {0, 255}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(stereo_position(c.dx, c.dy), c.panning) << c.dx << " " << c.dy;
}

} // namespace
