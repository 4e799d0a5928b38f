// The weather over the map view: rain, snow and a third kind of particle that fall from drifting
// clouds and with the wind, and two palette effects, a white flash and a lightning tint that is
// followed by its thunder. The packets only store what the server says; this animates it.
#pragma once

#include "common/colours.h"

#include <algorithm>
#include <array>
#include <cstdint>

inline constexpr int MAX_WEATHER_PARTICLES = 1024;
inline constexpr int MAX_CLOUDS = 10;
/// The first focus's column of a cloud slot that is free.
inline constexpr int FREE_CLOUD = -9999;
inline constexpr int WEATHER_KINDS = 3;

/// Far beyond any world a server has. The weather adds and subtracts positions, speeds and the
/// wind; kept within this, no sum of them overflows.
inline constexpr int WEATHER_COORDINATE_LIMIT = 1 << 20;
constexpr int weather_coordinate(std::int64_t value) {
    return static_cast<int>(
        std::clamp<std::int64_t>(value, -WEATHER_COORDINATE_LIMIT, WEATHER_COORDINATE_LIMIT));
}

// The weather code: amount × 10 + kind, and optionally these flags.
inline constexpr int WEATHER_RESTART = 10000;      ///< Fall and wind counters start afresh.
inline constexpr int WEATHER_REDRAW = 20000;       ///< Particles are drawn again where they are.
inline constexpr int WEATHER_REDRAW_RESET = 30000; ///< Both.

struct weather_particle {
    int x = 0, y = 0; ///< World column and row.
    int limit_row = 0;
    int kind = 0;
};

struct weather_cloud {
    int x1 = FREE_CLOUD, y1 = 0, x2 = 0, y2 = 0; ///< The two foci.
    int size = 0;
    int speed_x = 0, speed_y = 0; ///< Hundredths of a cell per second.
    int carry_x = 0, carry_y = 0; ///< Hundredths not moved yet.

    bool used() const { return x1 != FREE_CLOUD; }
};

struct weather_state_type {
    int particle_count = 0;
    /// 0 none; odd values drift to the right, even ones to the left.
    int wind = 0;
    /// Steps between regular spawns.
    int spawn_interval = 0;
    int code = 0;
    /// The world row and column at the top left of the map view.
    int weather_panel_row = -1, weather_panel_col = -1;
    /// By kind, 1 to 3: steps between falls of one row.
    std::array<int, WEATHER_KINDS + 1> weather_fall_delay{999, 999, 999, 999};
    int weather_spawn_mult = 1;
    std::array<weather_particle, MAX_WEATHER_PARTICLES> particles{};
    std::array<weather_cloud, MAX_CLOUDS> weather_clouds{};
    /// The view moved: the cells under the particles are not restored, since the map is new.
    bool weather_panel_moved = false;

    int spawn_counter = 0;
    int cloud_step_counter = 0;
    std::int32_t last_tick = -1;
    std::array<int, WEATHER_KINDS + 1> fall_counter{};
    int wind_counter = 0;
    int last_hundredths = -1;
};

struct weather_colours_type {
    Attr rain = TERM_BLUE;
    Attr snow = TERM_WHITE;
    Attr third = TERM_L_UMBER;
    char third_symbol = '+';
};

struct WeatherScreenState {
    weather_state_type weather_state;
    /// The type of the last weather packet, -1 for none; its sound follows it.
    int weather_packet_type = -1;
    /// Particles drawn inside the map view by the last pass.
    int weather_visible_count = 0;
    weather_colours_type weather_colours;
    // The lightning: the thunder sound's packet asks for it.
    int tint_step = 0;
    std::int16_t tint_menu_depth = 0;
    int thunder_loudness = 100;
    int thunder_kind = 8;
};
inline WeatherScreenState weather_screen_state;
inline auto& weather_state = weather_screen_state.weather_state;
inline auto& weather_packet_type = weather_screen_state.weather_packet_type;
inline auto& weather_visible_count = weather_screen_state.weather_visible_count;
inline auto& weather_colours = weather_screen_state.weather_colours;
inline auto& tint_step = weather_screen_state.tint_step;
inline auto& tint_menu_depth = weather_screen_state.tint_menu_depth;
inline auto& thunder_loudness = weather_screen_state.thunder_loudness;
inline auto& thunder_kind = weather_screen_state.thunder_kind;

/// How the effects reach the palette; tests put their own here.
struct PaletteAccess {
    /// 0 to 31 stage a colour; 128 applies the staged colours and redraws.
    void (*set)(int index, int red, int green, int blue);
    /// False when the entry cannot be read.
    bool (*get)(int index, int& red, int& green, int& blue);
};
extern PaletteAccess& weather_palette;

/// Once a pass of the main loop and of every key wait; advances at most once per hundredth of a
/// second. With `palette_only` only the palette effects go on.
void update_weather_display(bool palette_only);

/// One step of the effect, or with `reset` its end: the palette's own colours come back.
void flash_palette_white(bool reset);
void palette_tint_step(bool reset);

/// Takes every particle off the map view, putting back the cells under them.
void remove_weather_particles();
/// Also ends the weather and its loop: when the option switches it off, and at a relogin.
void clear_weather();

/// Rain or snow that the client starts by itself over a screen that is not the map, such as the
/// tombstone. The values go where a weather packet would put them.
struct FallingWeather {
    int code; ///< Amount × 10 + kind, as in a weather packet.
    int wind;
    int density;    ///< Particles per spawn unit.
    int fall_delay; ///< Steps between one-row falls, for rain and snow alike.
    int spawn_interval;
};
/// Copies the screen's cells under the weather's area, so that a particle puts back what it
/// covered, and starts the weather.
void start_falling_weather(const FallingWeather& weather);
/// Ends the weather (code and particles 0) and draws the copied cells back.
void stop_falling_weather();

/// The part of the state that one file keeps to itself.
void reset_backdrop_state();
/// Everything above as at start-up.
inline void reset_weather_screen_state() {
    reset_backdrop_state();
    weather_screen_state = {};
}

/// The palette as the effects reach it, and no colour saved for a flash or a tint.
void reset_weather_palette_state();
