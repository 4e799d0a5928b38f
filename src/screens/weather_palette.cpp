// The white flash and the lightning tint. Both change palette entries for a few hundredths of a
// second and then put them back; they share one saved copy, so that overlapping effects leave the
// palette's own colours behind.
#include "frontend/win/palette.h"
#include "screens/weather.h"
#include "state/audio.h"
#include "state/map_view.h"
#include "state/options.h"

#include <array>

namespace {

constexpr int PALETTE_ENTRIES = 32;
constexpr int APPLY_AND_REDRAW = 128;
// Step 1 is full white and step 20 puts the colours back, which leaves 19 intervals for the fade.
constexpr int FLASH_STEPS = 20;
constexpr int TINT_END_STEP = 12;
// Louder thunder comes sooner: loudness 30 sounds at step 86 - 30 = 56, while 85 and above sound
// at step 1, together with the tint.
constexpr int THUNDER_LATEST_STEP = 86, THUNDER_LOUDEST = 85;
constexpr int WHITE = 255;

struct Rgb {
    int red = 0, green = 0, blue = 0;
};

struct TintRow {
    int entry;
    Rgb colour;
};
// Rows must name entries from 17 to 31. restore(TINT) writes back that range alone, so a row
// outside it would keep its lightning colour.
constexpr TintRow lightning_tint[] = {
    {18, {204, 204, 255}}, {20, {255, 119, 136}}, {21, {51, 255, 51}},
    {22, {68, 102, 255}},  {23, {173, 136, 51}},  {24, {136, 136, 136}},
    {25, {238, 238, 238}}, {29, {187, 255, 187}}, {31, {247, 205, 133}},
};

enum Effect { FLASH, TINT, EFFECTS };

struct SavedPalette {
    std::array<Rgb, PALETTE_ENTRIES> colours{};
    std::array<bool, EFFECTS> held{};

    bool any_held() const { return held[FLASH] || held[TINT]; }
};
struct WeatherPaletteState {
    PaletteAccess weather_palette{set_palette_entry, get_palette_entry};
    SavedPalette saved;
};
WeatherPaletteState weather_palette_state;
auto& saved = weather_palette_state.saved;

/// The entries that an effect changes: 1 to 15 and 17 to 31 for the flash, 17 to 31 for the tint.
bool changes(Effect effect, int entry) {
    if (entry == 0 || entry == 16) return false;
    return effect == FLASH || entry > 16;
}

// Stages one colour; nothing shows until apply() is called.
void set_entry(int entry, const Rgb& colour) {
    weather_palette.set(entry, colour.red, colour.green, colour.blue);
}

void apply() {
    weather_palette.set(APPLY_AND_REDRAW, 0, 0, 0);
}

/// The palette's own colours, kept once for both effects.
void save(Effect effect) {
    // While one effect runs, the palette holds its changed colours. Reading it again for the
    // second effect would store those as the palette's own.
    if (!saved.any_held())
        for (int entry = 1; entry < PALETTE_ENTRIES; ++entry) {
            Rgb& colour = saved.colours[entry];
            weather_palette.get(entry, colour.red, colour.green, colour.blue);
        }
    saved.held[effect] = true;
}

void restore(Effect effect) {
    // Makes a second restore do nothing, so a reset or an end step may come when the effect never
    // showed.
    if (!saved.held[effect]) return;
    for (int entry = 1; entry < PALETTE_ENTRIES; ++entry)
        if (changes(effect, entry)) set_entry(entry, saved.colours[entry]);
    apply();
    saved.held[effect] = false;
}

int fade_from_white(int own, int step) {
    // Integer arithmetic from white to the own value: for own 55, step 2 gives 55 + 200 * 18 / 19
    // = 244 and step 19 gives 55 + 200 / 19 = 65.
    return own + (WHITE - own) * (FLASH_STEPS - step) / (FLASH_STEPS - 1);
}

} // namespace

void flash_palette_white(bool reset) {
    if (reset) {
        // The step counter is left as it is, but with the mark gone later calls draw nothing until
        // a new step 1.
        restore(FLASH);
        return;
    }
    const int step = flash_step;
    const bool shown = flash_menu_depth == 0 && palette_animation;
    if (shown && step == 1) {
        save(FLASH);
        for (int entry = 1; entry < PALETTE_ENTRIES; ++entry)
            if (changes(FLASH, entry)) set_entry(entry, {WHITE, WHITE, WHITE});
        apply();
    } else if (shown && step < FLASH_STEPS && saved.held[FLASH]) {
        for (int entry = 1; entry < PALETTE_ENTRIES; ++entry) {
            if (!changes(FLASH, entry)) continue;
            const Rgb& own = saved.colours[entry];
            set_entry(entry, {fade_from_white(own.red, step), fade_from_white(own.green, step),
                              fade_from_white(own.blue, step)});
        }
        apply();
    } else if (step >= FLASH_STEPS) {
        // Also when the flash stopped showing midway: what it changed goes back.
        restore(FLASH);
    }
    // The count goes on while nothing is shown, so a flash hidden at step 1 runs out unseen
    // instead of starting late.
    flash_step = step >= FLASH_STEPS ? 0 : step + 1;
}

void palette_tint_step(bool reset) {
    if (reset) {
        restore(TINT);
        return;
    }
    const int step = tint_step;
    // These conditions are tested at step 1 alone; a tint once shown stays until step 12.
    if (!disable_lightning && tint_menu_depth == 0 && palette_animation && step == 1) {
        save(TINT);
        for (const TintRow& row : lightning_tint) set_entry(row.entry, row.colour);
        apply();
    }
    if (step == TINT_END_STEP) restore(TINT);

    const int thunder_step = THUNDER_LATEST_STEP - std::min(thunder_loudness, THUNDER_LOUDEST);
    // The sound does not depend on the tint having been shown.
    if (step == thunder_step && audio_available && audio_hooks.sound_hook)
        audio_hooks.sound_hook(special_sound_ids[SOUND_THUNDER], thunder_kind, thunder_loudness, 0,
                               0, 0);
    // Runs to the later of the two ends: loudness 80 sounds at step 6 and ends at 12, loudness 40
    // sounds and ends at 46.
    tint_step = step >= std::max(thunder_step, TINT_END_STEP) ? 0 : step + 1;
}

PaletteAccess& weather_palette = weather_palette_state.weather_palette;

void reset_weather_palette_state() {
    // Assigned in place, so the references `weather_palette` and `saved` stay bound. No colour is
    // written to the palette.
    weather_palette_state = {};
}
