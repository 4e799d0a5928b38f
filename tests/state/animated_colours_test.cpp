/*
 * Checks how an animated colour number turns into a plain colour, and how a pass over the windows
 * repaints the cells that use one. flicker_colour picks by random draw, by the clock in `ticks` or
 * by the state of the lamp, depending on the number, and the server's version decides how numbers
 * are read. All of this is global state, so the fixture sets the random generator and the version
 * before each test, and the tests set the rest. The later tests attach recorders as windows and
 * read back what animate_window_colours painted.
 */
#include "state/animated_colours.h"

#include "common/random.h"
#include "state/options.h"
#include "state/server.h"
#include "state/session.h"
#include "state/windows.h"
#include "support/paint_recorder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

using testing::ElementsAre;

namespace {

/// How often each base colour comes out, in a number of draws.
std::map<int, int> shares(Attr attr, int draws) {
    std::map<int, int> counts;
    for (int i = 0; i < draws; ++i) ++counts[flicker_colour(attr)];
    return counts;
}

std::set<int> colours_of(Attr attr) {
    std::set<int> colours;
    // 2000 draws make it very unlikely that a colour with a small share is missed. The counts
    // themselves are dropped.
    for (const auto& [colour, count] : shares(attr, 2000)) colours.insert(colour);
    return colours;
}

class AnimatedColours : public testing::Test {
protected:
    void SetUp() override {
        rand_quick = false;
        // A fixed seed gives the same draws on every run, so the tolerances below do not fail by
        // chance now and then.
        seed_random(99);
        // Newer than the versions in OlderServersNumberedThemOtherwise, so the present numbering
        // holds unless a test changes it.
        server_version = {4, 9, 1, 0, 0, 0};
    }
    // The switch is global and would otherwise stay off for other tests in the same program.
    void TearDown() override { rand_quick = true; }
};

} // namespace

TEST_F(AnimatedColours, PaletteEntries) {
    EXPECT_EQ(attr_to_palette(70), 22);
    EXPECT_EQ(attr_to_palette(TERM_L_RED), TERM_L_RED);
    EXPECT_EQ(attr_to_palette(127), TERM_L_WHITE);
    EXPECT_EQ(attr_to_palette(250), TERM_L_WHITE);
    EXPECT_EQ(colours_of(TERM_POIS), (std::set<int>{TERM_GREEN, TERM_L_GREEN}));
}

TEST_F(AnimatedColours, SharesFollowTheTable) {
    // The shares in the table add up to 45 + 28 + 15 + 10 + 7 = 105, so each unit is worth 1000
    // draws. Blue is expected 45000 times, within 1050.
    constexpr int draws = 105000;
    const auto thunder = shares(TERM_THUNDER, draws);
    const std::pair<int, int> expected[] = {
        {TERM_BLUE, 45}, {TERM_YELLOW, 28}, {TERM_L_BLUE, 15}, {TERM_WHITE, 10}, {TERM_ORANGE, 7}};
    for (const auto& [colour, in_105] : expected)
        EXPECT_NEAR(thunder.at(colour), draws / 105.0 * in_105, draws / 100.0) << colour;

    const auto multi = shares(TERM_MULTI, 15000);
    EXPECT_EQ(multi.size(), 15u);
    // Dark is the one left out, as a cell in that colour could not be seen on a dark ground.
    EXPECT_EQ(multi.count(TERM_DARK), 0u);
}

TEST_F(AnimatedColours, CyclesFollowTheClock) {
    std::string selector;
    // No draw is involved: the tick alone decides, and tick 13 has come round to the same colour
    // as tick 2.
    for (const int tick : {0, 2, 4, 13}) {
        ticks = tick;
        selector += colour_attr_to_letter(flicker_colour(TERM_SELECTOR));
    }
    EXPECT_EQ(selector, "uoyo");

    // Without palette animation the selection colour is a palette entry of its own. With it, the
    // tick selects an ordinary colour.
    palette_animation = false;
    EXPECT_EQ(flicker_colour(TERM_SEL_BLUE), PALETTE_SELECTION_BLUE);
    palette_animation = true;
    ticks = 5;
    EXPECT_EQ(flicker_colour(TERM_SEL_BLUE), TERM_L_BLUE);
    ticks = 21;
    EXPECT_EQ(flicker_colour(TERM_SMOOTHPAL), TERM_L_BLUE);
    ticks = 26;
    EXPECT_EQ(flicker_colour(TERM_SMOOTHPAL), TERM_VIOLET);
}

TEST_F(AnimatedColours, LampsDimAndFade) {
    lamp_bright = true;
    EXPECT_EQ(flicker_colour(TERM_LAMP), TERM_YELLOW);
    EXPECT_EQ(flicker_colour(TERM_LAMP_DARK), TERM_L_UMBER);
    // Any time left on this timer makes the light faint. It combines with lamp_bright, so each
    // lamp colour has four states, and TERM_LAMP runs from yellow (bright) over orange (dim) and
    // light umber (bright but faint) to umber (dim and faint).
    light_faint_timer = LIGHT_FAINT_PASSES;
    EXPECT_EQ(flicker_colour(TERM_LAMP), TERM_L_UMBER);
    EXPECT_EQ(flicker_colour(TERM_LAMP_DARK), TERM_UMBER);
    lamp_bright = false;
    EXPECT_EQ(flicker_colour(TERM_LAMP), TERM_UMBER);
    EXPECT_EQ(flicker_colour(TERM_LAMP_DARK), TERM_L_DARK);
    light_faint_timer = 0;
    EXPECT_EQ(flicker_colour(TERM_LAMP), TERM_ORANGE);
    EXPECT_EQ(flicker_colour(TERM_LAMP_DARK), TERM_UMBER);
}

TEST_F(AnimatedColours, OlderServersNumberedThemOtherwise) {
    const std::set<int> bnwsr{TERM_WHITE, TERM_BLUE, TERM_L_DARK};
    server_version = {4, 7, 2, 0, 0, 0};
    EXPECT_EQ(colours_of(250), bnwsr);
    // A version of all zeros is read like 4.7.2 and not as the oldest one, so a plain "older than"
    // comparison would go wrong here.
    server_version = {};
    EXPECT_EQ(colours_of(250), bnwsr);

    // The numbering changes between 4.7.1 and 4.7.2. Up to here, three quite different present-day
    // colours all come out as the same white and dark grey mix.
    server_version = {4, 7, 1, 0, 0, 0};
    for (const Attr attr : {TERM_MULTI, TERM_FIRE, TERM_SEL_BLUE})
        EXPECT_EQ(colours_of(attr), (std::set<int>{TERM_WHITE, TERM_L_DARK}));
    EXPECT_EQ(flicker_colour(128), TERM_L_WHITE);
}

TEST_F(AnimatedColours, APassRepaintsOnlyAnimatedCells) {
    PaintRecorder recorder(6, 1);
    window_terms[0] = &recorder.term;
    Term_putstr(0, 0, -1, TERM_WHITE, "a");
    Term_draw(1, 0, TERM_FIRE, 'b');
    Term_draw(2, 0, TERM_FIRST_EXTRA, 'c');
    Term_draw(3, 0, TERM_PVP, 'd');
    // Throws away the calls made by the drawing above, so that the next take() holds the pass
    // alone.
    recorder.take();

    in_game = true;
    light_faint_timer = 2;
    animate_window_colours(0);
    // Only cells 1 and 3 are painted again. The plain white `a' and the cell in TERM_FIRST_EXTRA
    // stay untouched, and one closing action ends the pass.
    EXPECT_THAT(recorder.take(), ElementsAre("text 1,0 f b", "text 3,0 w d", "action 6 0"));
    // Each pass takes one off the faint light timer, here from 2 to 1.
    EXPECT_EQ(light_faint_timer, 1);
}

TEST_F(AnimatedColours, FlamesChangeShapeBeforeLogin) {
    PaintRecorder recorder(1, 1);
    window_terms[0] = &recorder.term;
    Term_draw(0, 0, TERM_FIRE, '*');
    std::set<std::string> shapes;
    for (int i = 0; i < 100; ++i) {
        animate_window_colours(0);
        shapes.insert(recorder.take().front());
    }
    // The character varies between three shapes, including the one drawn, while the colour letter
    // stays f. A hundred passes are enough for each shape to turn up.
    EXPECT_EQ(shapes, (std::set<std::string>{"text 0,0 f 0", "text 0,0 f o", "text 0,0 f *"}));
}

TEST_F(AnimatedColours, SubWindowsFlickerOnlyWhenAsked) {
    PaintRecorder main(2, 1), recall(2, 1);
    window_terms[0] = &main.term;
    window_terms[2] = &recall.term;
    Term_activate(&main.term);
    Term_draw(0, 0, TERM_FIRE, 'r');
    // Counts finished passes by their closing action. take() empties the recorder, so each count
    // covers only the time since the last one.
    const auto passes = [](PaintRecorder& recorder) {
        const auto calls = recorder.take();
        return std::count(calls.begin(), calls.end(), "action 6 0");
    };

    animate_window_colours(0);
    EXPECT_EQ(passes(main), 1);
    EXPECT_EQ(passes(recall), 0);

    recall_flicker = true;
    animate_window_colours(0);
    EXPECT_EQ(passes(main), 1);
    EXPECT_EQ(passes(recall), 1);
    // A pass that goes through several windows has to make the earlier one active again, or later
    // drawing would land in the wrong window.
    EXPECT_EQ(active_term, &main.term);
}

TEST_F(AnimatedColours, WindMakesTheLampFlicker) {
    // A light wind: 2 * (1 + 1) - 1 = 3 chances, one of them dim.
    int dim = 0;
    for (int i = 0; i < 3000; ++i) {
        animate_window_colours(1);
        dim += !lamp_bright;
    }
    // One chance in three over 3000 passes gives 1000 dim ones.
    EXPECT_NEAR(dim, 1000, 100);
    // A wind whose rate falls below two always dims it.
    animate_window_colours(-1);
    EXPECT_FALSE(lamp_bright);
}
