/*
 * Runs falling weather as moving characters over the map or the death screen, and puts back the
 * cells they leave. update_weather_display is the repeated entry: it takes the flags off the code
 * in weather_state, shifts the clouds, and on a new hundredth spawns, moves and draws particles.
 * Positions are world coordinates, which the panel fields turn into screen cells. Weather that the
 * client starts itself begins with start_falling_weather, which copies the screen, and ends with
 * stop_falling_weather, which draws the copy back.
 */
#include "screens/weather.h"

#include "common/random.h"
#include "common/term.h"
#include "net/connection.h"
#include "net/timing.h"
#include "state/audio.h"
#include "state/map_view.h"
#include "state/options.h"
#include "state/session.h"
#include "state/windows.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

// The world of one wilderness sector, in which particles live.
constexpr int WORLD_FIRST_COL = 1, WORLD_LAST_COL = 196;
constexpr int SPAWN_ROWS = 85, SPAWN_ROW_OFFSET = 20;
constexpr int RAIN_LAST_ROW = 63, SNOW_LAST_ROW = 64;
constexpr int CLOUD_STEP_TICKS = 10;
constexpr int CLOUD_ACCEPT_FACTOR = 4;

constexpr int DEATH_SCREEN_ROWS = 19, DEATH_SCREEN_COLS = 80;
/// On a 24-row map the particles stay above the status line.
constexpr int SMALL_MAP_LAST_ROW = 22;
constexpr int SMALL_MAP_VISIBLE_ROWS = 21;

constexpr int KIND_RAIN = 1, KIND_SNOW = 2, KIND_THIRD = 3;

struct Geometry {
    int rows, cols, start_col;
};

Geometry geometry() {
    if (death_screen_active) return {DEATH_SCREEN_ROWS, DEATH_SCREEN_COLS, 0};
    return {map_view_rows, map_view_cols, MAP_VIEW_LEFT};
}

bool visible(const Geometry& g, int x, int y) {
    const weather_state_type& w = weather_state;
    if (x < w.weather_panel_col || x >= w.weather_panel_col + g.cols) return false;
    if (y < w.weather_panel_row || y >= w.weather_panel_row + g.rows) return false;
    return map_row_last > SMALL_MAP_LAST_ROW || y <= w.weather_panel_row + SMALL_MAP_VISIBLE_ROWS;
}

// Does not clip, so callers test visible first. On the death screen, with weather_panel_col at 66,
// world column 70 lands on screen column 4.
Point screen_cell(const Geometry& g, int x, int y) {
    return {g.start_col + x - weather_state.weather_panel_col,
            MAP_VIEW_TOP + y - weather_state.weather_panel_row};
}

/// The cells of the screen under weather that the client started by itself; the map copy serves
/// the map view.
class Backdrop {
public:
    // Reads the active terminal, so the caller picks it. The copy is cut to the terminal's size.
    void copy(int rows, int cols) {
        const TermSize size = Term_get_size();
        rows_ = std::min(rows, size.h);
        cols_ = std::min(cols, size.w);
        cells_.clear();
        for (int y = 0; y < rows_; ++y)
            for (int x = 0; x < cols_; ++x) cells_.push_back(Term_get_cell(x, y).value_or(Cell{}));
    }
    bool holds(Point cell) const {
        return cell.x >= 0 && cell.x < cols_ && cell.y >= 0 && cell.y < rows_;
    }
    const Cell& at(Point cell) const {
        return cells_[static_cast<std::size_t>(cell.y) * cols_ + cell.x];
    }
    void draw_back() const {
        for (int y = 0; y < rows_; ++y)
            for (int x = 0; x < cols_; ++x) {
                const Cell& c = at({x, y});
                Term_draw(x, y, c.attr, c.ch);
            }
    }
    bool empty() const { return cells_.empty(); }
    void forget() {
        rows_ = cols_ = 0;
        cells_.clear();
    }

private:
    int rows_ = 0, cols_ = 0;
    std::vector<Cell> cells_;
};
struct BackdropState {
    Backdrop backdrop;
};
BackdropState backdrop_state;
auto& backdrop = backdrop_state.backdrop;

// Takes the cell from the backdrop on the death screen, otherwise from the map copy. A cell
// outside both is left alone.
void restore_cell(Point cell) {
    if (death_screen_active && backdrop.holds(cell)) {
        const Cell& c = backdrop.at(cell);
        Term_draw(cell.x, cell.y, c.attr, c.ch);
        return;
    }
    const int col = cell.x - MAP_VIEW_LEFT, row = cell.y - MAP_VIEW_TOP;
    if (col < 0 || col >= MAP_COPY_COLS || row < 0 || row >= MAP_COPY_ROWS) return;
    // A cell that the server never drew is blank.
    if (map_copy_char[col][row] == 0) {
        const Cell blank = active_term->blank();
        Term_draw(cell.x, cell.y, blank.attr, blank.ch);
        return;
    }
    Term_draw(cell.x, cell.y, map_copy_attr[col][row], map_copy_char[col][row]);
}

void draw_particle(Point cell, const weather_particle& p) {
    const int wind = weather_state.wind;
    switch (p.kind) {
    case KIND_RAIN:
        // The slant follows wind_drift: odd wind moves particles right as they fall, which is '\',
        // and even wind left, which is '/'.
        Term_draw(cell.x, cell.y, weather_colours.rain, wind == 0 ? '|' : wind % 2 ? '\\' : '/');
        break;
    case KIND_SNOW: Term_draw(cell.x, cell.y, weather_colours.snow, '*'); break;
    case KIND_THIRD:
        Term_draw(cell.x, cell.y, weather_colours.third,
                  static_cast<unsigned char>(weather_colours.third_symbol));
        break;
    default: break;
    }
}

/// The main window's terminal while drawing weather; the covered game screen under a menu.
class [[nodiscard]] OnGameScreen : Pinned {
public:
    OnGameScreen() : active_(window_terms[0]), under_menu_() {}

private:
    // Declared first so that the main window is already active when under_menu_ is built, and
    // still active when it is destroyed.
    ActiveTerm active_;
    DrawUnderMenu under_menu_;
};

void redraw_particles(const Geometry& g) {
    if (!window_terms[0]) return;
    {
        OnGameScreen screen;
        for (int i = 0; i < weather_state.particle_count; ++i) {
            const weather_particle& p = weather_state.particles[i];
            if (p.kind >= KIND_RAIN && p.kind <= KIND_THIRD && visible(g, p.x, p.y))
                draw_particle(screen_cell(g, p.x, p.y), p);
        }
    }
    ActiveTerm active(window_terms[0]);
    Term_fresh();
}

// Speeds are hundredths of a cell. At speed 30 the carry goes 30, 60, 90, 120; the cloud then
// moves one cell and keeps 20. Both points move together, which keeps the cloud's shape.
void move_clouds() {
    for (weather_cloud& cloud : weather_state.weather_clouds) {
        if (!cloud.used()) continue;
        cloud.carry_x += cloud.speed_x;
        if (const int cells = cloud.carry_x / 100) {
            cloud.x1 = weather_coordinate(std::int64_t(cloud.x1) + cells);
            cloud.x2 = weather_coordinate(std::int64_t(cloud.x2) + cells);
            cloud.carry_x %= 100;
        }
        cloud.carry_y += cloud.speed_y;
        if (const int cells = cloud.carry_y / 100) {
            cloud.y1 = weather_coordinate(std::int64_t(cloud.y1) + cells);
            cloud.y2 = weather_coordinate(std::int64_t(cloud.y2) + cells);
            cloud.carry_y %= 100;
        }
    }
}

// A distance without a square root: the longer side plus half the shorter, so 6 and 4 give 8.
int focus_distance(int x1, int y1, int x2, int y2) {
    const int dx = std::abs(x1 - x2), dy = std::abs(y1 - y2);
    return std::max(dx, dy) + std::min(dx, dy) / 2;
}

// A cloud is roughly an ellipse: its two points are the foci and size limits the sum of distances
// to them. Up to three quarters of size a particle is accepted for certain, then the chance falls
// by 4 in 100 for each further cell. At size 40, a sum of 30 always passes and a sum of 40 passes
// 60 times in 100.
bool some_cloud_accepts(int x, int y) {
    for (const weather_cloud& cloud : weather_state.weather_clouds) {
        if (!cloud.used()) continue;
        const int sum =
            focus_distance(x, y, cloud.x1, cloud.y1) + focus_distance(x, y, cloud.x2, cloud.y2);
        if (cloud.size < sum) continue;
        if (rand_below(100) >= CLOUD_ACCEPT_FACTOR * (sum - 3 * cloud.size / 4)) return true;
    }
    return false;
}

bool clouds_in_use() {
    return std::any_of(weather_state.weather_clouds.begin(), weather_state.weather_clouds.end(),
                       [](const weather_cloud& cloud) { return cloud.used(); });
}

void spawn_particles() {
    weather_state_type& w = weather_state;
    // The code is amount * 10 + kind. Code 32 asks for three units of snow at once and is then
    // stored as 2, so the burst comes once and later steps spawn only by the interval.
    const int amount = w.code / 10, kind = w.code % 10;
    w.code = kind;
    std::int64_t units = amount;
    if (++w.spawn_counter >= w.spawn_interval) {
        w.spawn_counter = 0;
        ++units;
    }
    // A particle of kind 0 would never move or be drawn, only hold a slot.
    if (kind < KIND_RAIN || kind > KIND_THIRD) return;
    const std::int64_t total = units * w.weather_spawn_mult;
    if (total <= 0 || w.particle_count + total > MAX_WEATHER_PARTICLES) return;

    const bool by_clouds = clouds_in_use() && !death_screen_active;
    for (std::int64_t i = 0; i < total; ++i) {
        const int x = WORLD_FIRST_COL + rand_below(WORLD_LAST_COL);
        const int r = rand_below(SPAWN_ROWS);
        // r is stored as the row where the fall ends, 20 below the start: r 30 starts at row 10,
        // and r 5 starts above the world at -15.
        const int y = r - SPAWN_ROW_OFFSET;
        if (by_clouds && !some_cloud_accepts(x, y)) continue;
        w.particles[w.particle_count++] = {x, y, r, kind};
    }
}

/// The columns that particles drift this step: 1, -1 or 0.
int wind_drift() {
    weather_state_type& w = weather_state;
    if (w.wind <= 0) return 0;
    // Higher numbers drift less often: wind 1 or 2 gives a period of 1, 3 or 4 gives 2, 5 or 6
    // gives 3.
    const int period = w.wind % 2 ? (w.wind + 1) / 2 : w.wind / 2;
    if (++w.wind_counter < period) return 0;
    w.wind_counter = 0;
    return w.wind % 2 ? 1 : -1;
}

// Rain disappears on reaching its limit row, while other kinds are still drawn there and go one
// row later. With limit 30, rain is gone at 30 and snow at 31.
bool removed(const weather_particle& p) {
    if (p.kind == KIND_RAIN) return p.y > RAIN_LAST_ROW || p.y >= p.limit_row;
    return p.y > SNOW_LAST_ROW || p.y > p.limit_row;
}

// The old cell is put back before the move and the new one drawn after it, or the particle would
// leave a trail.
void move_particles(const Geometry& g, const std::array<bool, WEATHER_KINDS + 1>& falls,
                    int drift) {
    weather_state_type& w = weather_state;
    weather_visible_count = 0;
    OnGameScreen screen;
    for (int i = 0; i < w.particle_count;) {
        weather_particle& p = w.particles[i];
        // After a panel move the old screen cells cannot be worked out from the new panel, so
        // nothing is put back.
        if (!w.weather_panel_moved && visible(g, p.x, p.y)) restore_cell(screen_cell(g, p.x, p.y));
        if (p.kind < KIND_RAIN || p.kind > KIND_THIRD) {
            ++i;
            continue;
        }
        if (visible(g, p.x, p.y)) ++weather_visible_count;
        if (falls[p.kind]) ++p.y;
        // Drift is nonzero only with wind above 0, so rand_below gets a positive range. Kinds
        // other than rain drift one time in w.wind.
        if (drift && (p.kind == KIND_RAIN || rand_below(w.wind) == 0)) p.x += drift;
        if (p.x < WORLD_FIRST_COL) p.x = WORLD_LAST_COL;
        if (p.x > WORLD_LAST_COL) p.x = WORLD_FIRST_COL;
        if (removed(p)) {
            // Closes the gap and keeps the order. The index stays, since the next particle now
            // sits at i.
            std::copy(w.particles.begin() + i + 1, w.particles.begin() + w.particle_count,
                      w.particles.begin() + i);
            --w.particle_count;
            continue;
        }
        if (visible(g, p.x, p.y)) draw_particle(screen_cell(g, p.x, p.y), p);
        ++i;
    }
}

/// Takes the flags off the code. True when the call ends there.
bool obey_code_flags(const Geometry& g) {
    weather_state_type& w = weather_state;
    bool redraw = false;
    if (w.code >= WEATHER_REDRAW_RESET) {
        w.fall_counter = {};
        w.wind_counter = 0;
        w.code -= WEATHER_REDRAW_RESET;
        redraw = true;
    }
    if (w.code >= WEATHER_REDRAW) {
        w.code -= WEATHER_REDRAW;
        redraw = true;
    }
    if (redraw) {
        redraw_particles(g);
        w.weather_panel_moved = false;
        // Particles just redrawn are not moved in the same call; a restart left in the code waits
        // for the next one.
        if (w.particle_count > 0) return true;
    }
    if (w.code >= WEATHER_RESTART) {
        w.fall_counter = {};
        w.wind_counter = 0;
        w.code -= WEATHER_RESTART;
    }
    return false;
}

} // namespace

// Steps happen only when the clocks have changed. A palette_only call uses up the current
// hundredth, so a full call within it does not move particles.
void update_weather_display(bool palette_only) {
    weather_state_type& w = weather_state;
    const Geometry g = geometry();
    const bool new_step = tick_hundredths != w.last_hundredths;
    if (new_step) {
        w.last_hundredths = tick_hundredths;
        if (flash_step) flash_palette_white(false);
        if (tint_step) palette_tint_step(false);
    }
    if (palette_only) return;
    if (obey_code_flags(g)) return;
    if (w.code == 0 && w.particle_count == 0) {
        weather_visible_count = 0;
        return;
    }
    if (ticks != w.last_tick) {
        w.last_tick = ticks;
        if (++w.cloud_step_counter >= CLOUD_STEP_TICKS) {
            w.cloud_step_counter = 0;
            move_clouds();
        }
    }
    if (!new_step) return;

    spawn_particles();
    const int drift = wind_drift();
    std::array<bool, WEATHER_KINDS + 1> falls{};
    bool any_fall = false;
    for (int kind = KIND_RAIN; kind <= KIND_THIRD; ++kind)
        if (++w.fall_counter[kind] >= w.weather_fall_delay[kind]) {
            w.fall_counter[kind] = 0;
            falls[kind] = any_fall = true;
        }
    if (!any_fall && !drift) return;
    if (!window_terms[0]) return;
    move_particles(g, falls, drift);
    ActiveTerm active(window_terms[0]);
    Term_fresh();
    w.weather_panel_moved = false;
}

void remove_weather_particles() {
    weather_state_type& w = weather_state;
    if (window_terms[0]) {
        const Geometry g = geometry();
        OnGameScreen screen;
        for (int i = 0; i < w.particle_count; ++i) {
            const weather_particle& p = w.particles[i];
            if (visible(g, p.x, p.y)) restore_cell(screen_cell(g, p.x, p.y));
        }
    }
    w.particle_count = 0;
}

void clear_weather() {
    remove_weather_particles();
    weather_state.code = 0;
    weather_packet_type = -1;
    audio_play_weather(-2);
}

void start_falling_weather(const FallingWeather& weather) {
    if (window_terms[0]) {
        ActiveTerm active(window_terms[0]);
        // Has to be taken before the first particle is drawn, or the copy would contain it.
        backdrop.copy(map_view_rows + 1, map_view_cols + MAP_VIEW_LEFT + 1);
    }
    weather_state_type& w = weather_state;
    w.code = weather.code;
    w.wind = weather.wind;
    w.weather_spawn_mult = weather.density;
    w.weather_fall_delay[KIND_RAIN] = w.weather_fall_delay[KIND_SNOW] = weather.fall_delay;
    w.spawn_interval = weather.spawn_interval;
    w.spawn_counter = w.wind_counter = 0;
    w.fall_counter = {};
}

// Draws the whole copy back, so particles need not be removed one by one, but anything drawn there
// since the start is also overwritten.
void stop_falling_weather() {
    weather_state.code = 0;
    weather_state.particle_count = 0;
    if (window_terms[0] && !backdrop.empty()) {
        ActiveTerm active(window_terms[0]);
        backdrop.draw_back();
        Term_fresh();
    }
    backdrop.forget();
}

// Assigns in place, so the reference backdrop stays bound.
void reset_backdrop_state() {
    backdrop_state = {};
}
