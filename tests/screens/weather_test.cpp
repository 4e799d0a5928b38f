/*
 * Steps falling weather and the two palette effects by hand and checks that each leaves the screen
 * or the colours as it found them. Weather tests place particles or set a code, advance the tick,
 * and compare positions, cells and the whole terminal text. Palette tests hook up a small table in
 * place of the real colours, set a step counter to 1 to start an effect, and run it until the
 * counter is back at 0. Both work on globals, which is why the fixtures reset them.
 */
#include "net/connection.h"
#include "net/timing.h"
#include "screens/weather.h"
#include "state/audio.h"
#include "state/map_view.h"
#include "state/options.h"
#include "support/test_terminal.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

namespace {

// The tick runs from 0 to 9 and round again, so it differs at every update.
void step() {
    tick_hundredths = (tick_hundredths + 1) % 10;
    update_weather_display(false);
}

class Weather : public ::testing::Test {
protected:
    void SetUp() override {
        weather_state = {};
        // With the panel at 1, 1, world coordinates start at 1 in the view's corner: a particle at
        // x 14, y 5 is drawn 13 columns and 4 rows in.
        weather_state.weather_panel_col = 1;
        weather_state.weather_panel_row = 1;
        // The map copy and the screen get the same dots, so a cell put back from the copy matches
        // what stood there before.
        for (auto& column : map_copy_char) column.fill('.');
        for (auto& column : map_copy_attr) column.fill(TERM_L_UMBER);
        for (int x = 0; x < map_view_cols; ++x)
            for (int y = 0; y < map_view_rows; ++y)
                Term_draw(MAP_VIEW_LEFT + x, MAP_VIEW_TOP + y, TERM_L_UMBER, '.');
    }

    // Appends without looking at the room left, so callers must stay within the array.
    void add(int x, int y, int limit, int kind) {
        weather_state.particles[weather_state.particle_count++] = {x, y, limit, kind};
    }

    TestTerminal terminal;
};

TEST_F(Weather, RainEndsAtItsLimitRowAndSnowOneRowLater) {
    // Rain and snow both fall one row per step here.
    weather_state.weather_fall_delay = {999, 1, 1, 1};
    add(10, 10, 30, 1);
    add(20, 10, 30, 2);
    // From row 10, 19 steps lead to row 29. The 20th brings both to 30, where the rain goes at
    // once; the snow moves to the front of the array and goes on the 21st.
    for (int i = 0; i < 19; ++i) step();
    EXPECT_EQ(weather_state.particle_count, 2);
    step();
    ASSERT_EQ(weather_state.particle_count, 1) << "the rain reached row 30";
    EXPECT_EQ(weather_state.particles[0].y, 30);
    step();
    EXPECT_EQ(weather_state.particle_count, 0);
}

TEST_F(Weather, WindDriftsAndSlantsTheRain) {
    struct Case {
        int wind, steps, x, shown_x;
        // Winds 3 and 4 move a drop one column every second step, to the right and to the left, so
        // 12 becomes 14 and 8 becomes 6. Wind 1 moves it every step, and the drop at 196 comes
        // round to column 1. The fall delay stays 0, so the drops keep row 5.
        char32_t symbol;
    } cases[] = {{3, 4, 12, 14, U'\\'}, {4, 4, 8, 6, U'/'}, {1, 1, 196, 1, U'\\'}};
    for (const Case& c : cases) {
        weather_state.particle_count = 0;
        weather_state.wind = c.wind;
        weather_state.wind_counter = 0;
        add(c.x, 5, 80, 1);
        for (int i = 0; i < c.steps; ++i) step();
        EXPECT_EQ(weather_state.particles[0].x, c.shown_x) << c.wind;
        if (c.shown_x < 60) {
            const auto cell = Term_get_cell(MAP_VIEW_LEFT + c.shown_x - 1, MAP_VIEW_TOP + 4);
            EXPECT_EQ(cell->ch, c.symbol) << c.wind;
        }
    }
}

TEST_F(Weather, ABatchThatDoesNotFitSpawnsNothing) {
    // The code's tens give the number of batches and the multiplier the size of one. One batch of
    // 5 would make 1025 particles, and it is dropped whole instead of being cut down to what fits.
    for (int i = 0; i < 1020; ++i) add(100, 0, 80, 1);
    weather_state.code = 11;
    weather_state.spawn_interval = 100;
    weather_state.weather_spawn_mult = 5;
    step();
    EXPECT_EQ(weather_state.particle_count, 1020);
    // Nine batches of this size come to 18,000,000,000, far past a 32-bit int; a wrapped product
    // could look small enough to fit.
    weather_state.weather_spawn_mult = 2'000'000'000;
    weather_state.code = 91;
    step();
    EXPECT_EQ(weather_state.particle_count, 1020) << "no overflow either";
}

TEST_F(Weather, CloudsDecideWhereParticlesAppear) {
    // Splits into an amount of 2 and kind 1, so 2 * 10 particles appear. The code is then cut down
    // to its kind, or the amount would be spawned again at the next step.
    weather_state.code = 21;
    weather_state.spawn_interval = 100;
    weather_state.weather_spawn_mult = 10;
    step();
    EXPECT_EQ(weather_state.particle_count, 20) << "no cloud: every candidate";
    EXPECT_EQ(weather_state.code, 1) << "an amount counts once";

    weather_state.particle_count = 0;
    // A single cloud far from the map is enough to rule out every candidate, even with the slots
    // before it empty.
    weather_state.weather_clouds[3] = {-500, -500, -500, -500, 1, 0, 0};
    weather_state.code = 21;
    step();
    EXPECT_EQ(weather_state.particle_count, 0);
}

TEST_F(Weather, RainFallsOverTheMapAndLeavesItIntact) {
    const std::string map_before = terminal.text();
    weather_state.weather_fall_delay = {999, 1, 1, 1};
    weather_state.code = 51;
    weather_state.spawn_interval = 1;
    weather_state.weather_spawn_mult = 20;
    for (int i = 0; i < 30; ++i) step();
    EXPECT_GT(weather_visible_count, 0);
    EXPECT_NE(terminal.text().find('|'), std::string::npos) << terminal.text();
    // The corner lies outside the map view, so rain must not have touched it.
    EXPECT_EQ(terminal.colours(0, 0, 1), "w");

    remove_weather_particles();
    EXPECT_EQ(weather_state.particle_count, 0);
    EXPECT_EQ(terminal.text(), map_before);
}

TEST_F(Weather, RainOverCellsTheServerNeverDrewLeavesNoTrail) {
    // The left part of the view holds nothing from the server yet.
    for (int col = 0; col < 20; ++col) map_copy_char[col].fill(0);
    for (int y = 0; y < map_view_rows; ++y) Term_erase(MAP_VIEW_LEFT, MAP_VIEW_TOP + y, 20);
    const std::string map_before = terminal.text();
    weather_state.weather_fall_delay = {999, 1, 1, 1};
    // Three drops fall five rows over blank cells. Exactly three strokes may remain, one for each
    // drop; cells that were not cleared behind them would add more.
    for (int x = 2; x <= 10; x += 4) add(x, 1, 40, 1);
    for (int i = 0; i < 5; ++i) step();
    const std::string text = terminal.text();
    EXPECT_EQ(std::count(text.begin(), text.end(), '|'), 3) << text;
    remove_weather_particles();
    EXPECT_EQ(terminal.text(), map_before);
}

TEST_F(Weather, SnowOverTheTombstonePutsBackWhatItCovered) {
    // A screen that is not the map: every cell differs from the map copy, the left columns too.
    for (int y = 0; y < 24; ++y)
        Term_putstr(0, y, -1, TERM_L_UMBER, std::string(80, static_cast<char>('A' + y)));
    const std::string before = terminal.text();
    death_screen_active = true;
    // The ones digit of the code is the kind, here 2 for snow.
    start_falling_weather({52, 0, 3, 1, 1});
    bool snowed = false;
    for (int i = 0; i < 60; ++i) {
        // The whole screen is checked after every step, so a cell must get its letter back as soon
        // as the flake leaves it, not only when the weather ends.
        step();
        const std::string now = terminal.text();
        ASSERT_EQ(now.size(), before.size());
        for (std::size_t at = 0; at < now.size(); ++at)
            if (now[at] != before[at]) {
                ASSERT_EQ(now[at], '*') << now;
                snowed = true;
            }
    }
    // Without this the loop would also pass if no flake ever appeared.
    EXPECT_TRUE(snowed);

    stop_falling_weather();
    death_screen_active = false;
    EXPECT_EQ(weather_state.particle_count, 0);
    EXPECT_EQ(weather_state.code, 0);
    EXPECT_EQ(terminal.text(), before);
}

// ---- The palette effects

std::array<std::array<int, 3>, 32> palette;

// Writes outside the 32 entries are ignored, while get_entry indexes directly and relies on its
// caller for the range.
void set_entry(int index, int red, int green, int blue) {
    if (index >= 0 && index < 32) palette[index] = {red, green, blue};
}
bool get_entry(int index, int& red, int& green, int& blue) {
    red = palette[index][0];
    green = palette[index][1];
    blue = palette[index][2];
    return true;
}

class PaletteEffects : public ::testing::Test {
protected:
    void SetUp() override {
        weather_palette = {set_entry, get_entry};
        // Green is 0 in every entry, so any green seen later comes from an effect; red differs
        // from entry to entry, which would show a mix-up on restoring.
        for (int i = 0; i < 32; ++i) palette[i] = {i, 0, 2 * i};
        original = palette;
        palette_animation = true;
    }
    void run_palette_steps() {
        // The cap of 200 makes an effect that never finishes fail a comparison instead of hanging
        // the run.
        for (int i = 0; i < 200 && (flash_step || tint_step); ++i) {
            tick_hundredths = (tick_hundredths + 1) % 10;
            update_weather_display(true);
        }
    }
    std::array<std::array<int, 3>, 32> original;
};

TEST_F(PaletteEffects, TheFlashFadesFromWhiteBack) {
    flash_step = 1;
    flash_palette_white(false);
    EXPECT_EQ(palette[5][1], 255);
    EXPECT_EQ(palette[0], original[0]);
    EXPECT_EQ(palette[16], original[16]);
    // Step 10 is partway through the fade: entry 5 has come down from 255 to 134, on its way to
    // its own 0.
    for (int s = 2; s <= 10; ++s) flash_palette_white(false);
    EXPECT_EQ(palette[5][1], 134);
    run_palette_steps();
    EXPECT_EQ(palette, original);
}

TEST_F(PaletteEffects, InterruptedOrOverlappingEffectsRestoreThePalette) {
    flash_step = 1;
    flash_palette_white(false);
    // Switching the option off in the middle must not leave the whitened colours behind.
    palette_animation = false;
    run_palette_steps();
    EXPECT_EQ(palette, original) << "switched off midway";

    palette_animation = true;
    tint_step = 1;
    palette_tint_step(false);
    // The flash starts while the tint is in the palette. If it took the tinted colours for the
    // real ones, it would put those back at the end.
    flash_step = 1;
    run_palette_steps();
    EXPECT_EQ(palette, original) << "flash over a tint";

    flash_step = 1;
    flash_palette_white(false);
    // The true argument ends an effect at once. Both are ended, though only the flash is running.
    palette_tint_step(true);
    flash_palette_white(true);
    EXPECT_EQ(palette, original) << "ended by a cleared screen";
}

// Kept outside the test because the hook is a lambda without captures and can reach only globals.
int thunder_heard_at = -1;
int palette_step_count = 0;

TEST_F(PaletteEffects, ThunderFollowsTheTintByItsLoudness) {
    audio_available = true;
    special_sound_ids[SOUND_THUNDER] = 7;
    audio_hooks.sound_hook = [](int event, int type, int volume, std::int32_t, int, int) {
        EXPECT_EQ(event, 7);
        EXPECT_EQ(type, 8);
        EXPECT_EQ(volume, thunder_loudness);
        thunder_heard_at = palette_step_count;
        return true;
    };
    // Louder thunder comes sooner: at step 1 for 100, at step 86 for 0. The tint takes 12 steps,
    // and tint_step stays set beyond them while the thunder is still due, hence the maximum of the
    // two below.
    for (const auto& [loudness, heard] : {std::pair{100, 1}, std::pair{0, 86}}) {
        thunder_loudness = loudness;
        thunder_heard_at = -1;
        palette_step_count = 0;
        tint_step = 1;
        while (tint_step) {
            ++palette_step_count;
            palette_tint_step(false);
        }
        EXPECT_EQ(thunder_heard_at, heard) << loudness;
        EXPECT_EQ(palette_step_count, std::max(heard, 12)) << loudness;
        EXPECT_EQ(palette, original);
    }
}

} // namespace
