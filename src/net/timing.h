// The client's coarse clock, in tenths of a second, and what hangs on it: the keepalive, the
// colour animation, pings and the lag figures, the weather sound, volume fades and chat time
// stamps. The main loop and every key wait run these once a pass.
#pragma once

#include "platform/clock.h"

#include <array>
#include <cstdint>

// `ticks` itself is in state/session.h.

inline constexpr int PING_HISTORY = 60;
inline constexpr int PING_UNANSWERED = -1;
inline constexpr int PING_AVERAGE_WEIGHT_MAX = 600;

struct TimingState {
    /// The hundredths digit of the clock at the last update_ticks().
    int tick_hundredths = 0;
    /// `ticks` when Net_flush last sent something.
    std::int32_t last_send_tick = 0;
    std::int32_t last_animation_tick = 0;
    std::int32_t last_ping_tick = 0;
    /// Pings go out while set: from the start of play, and as the lag-o-meter switches them.
    bool lag_bar_enabled = false;
    /// While the lag-o-meter screen is open.
    bool lag_meter_shown = false;
    std::int32_t ping_sequence = 0;
    /// Answer times in milliseconds, newest first; PING_UNANSWERED for a ping still out, 0 unused.
    std::array<int, PING_HISTORY> ping_history{};
    int ping_average = 0;
    int ping_average_count = 0;
    int hunger_flash_countdown = 0;
    bool jukebox_open = false;
    bool meta_redraw_requested = false;
    /// Non-zero while the server list probes hosts; -1 when no ping command works.
    int meta_ping_count = 0;
    std::int32_t last_meta_ping_tick = 0;
    bool weather_sound_active = false;
    int weather_quiet_passes = 0;
    /// Percentages by which the audio layer scales ambient sound and the weather loop, the levels
    /// they fade to, and the step per pass.
    int ambient_level = 100, ambient_level_target = 100, ambient_level_step = 0;
    int weather_level = 100, weather_level_target = 100, weather_level_step = 0;
    int stamp_hour = -1, stamp_minute = -1;
    /// The clock's milliseconds; tests may replace it.
    std::int64_t (*clock_milliseconds)() = nullptr;
};
inline TimingState timing_state;
inline auto& tick_hundredths = timing_state.tick_hundredths;
inline auto& last_send_tick = timing_state.last_send_tick;
inline auto& last_animation_tick = timing_state.last_animation_tick;
inline auto& last_ping_tick = timing_state.last_ping_tick;
inline auto& lag_bar_enabled = timing_state.lag_bar_enabled;
inline auto& lag_meter_shown = timing_state.lag_meter_shown;
inline auto& ping_sequence = timing_state.ping_sequence;
inline auto& ping_history = timing_state.ping_history;
inline auto& ping_average = timing_state.ping_average;
inline auto& ping_average_count = timing_state.ping_average_count;
inline auto& hunger_flash_countdown = timing_state.hunger_flash_countdown;
inline auto& jukebox_open = timing_state.jukebox_open;
inline auto& meta_redraw_requested = timing_state.meta_redraw_requested;
inline auto& meta_ping_count = timing_state.meta_ping_count;
inline auto& last_meta_ping_tick = timing_state.last_meta_ping_tick;
inline auto& weather_sound_active = timing_state.weather_sound_active;
inline auto& weather_quiet_passes = timing_state.weather_quiet_passes;
inline auto& ambient_level = timing_state.ambient_level;
inline auto& ambient_level_target = timing_state.ambient_level_target;
inline auto& ambient_level_step = timing_state.ambient_level_step;
inline auto& weather_level = timing_state.weather_level;
inline auto& weather_level_target = timing_state.weather_level_target;
inline auto& weather_level_step = timing_state.weather_level_step;
inline auto& stamp_hour = timing_state.stamp_hour;
inline auto& stamp_minute = timing_state.stamp_minute;
inline auto& clock_milliseconds = timing_state.clock_milliseconds;

void update_ticks();
void animate_colours();
void idle_hook();
void process_timed_events();
/// Microseconds of one frame, at `client_fps`.
int frame_period();
/// Microseconds until the next frame boundary, from 1 to one frame period.
int frame_time_left();

/// Sets a fade's step: a thirtieth of the way, at least one.
int fade_step(int current, int target);

int Receive_ping();

/// A chat line with the date and time on each new hour and at half past; the first call only
/// notes the time.
void chat_time_stamp(const platform::LocalTime& now);

/// The mean of the answered pings, or -1 when none is.
int average_of_answered_pings();

/// The part of the state that one file keeps to itself.
void reset_tick_base_state();
/// Everything above as at start-up.
inline void reset_timing_state() {
    reset_tick_base_state();
    timing_state = {};
}
