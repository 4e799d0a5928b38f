// The client's coarse clock, in tenths of a second, and what hangs on it: the keepalive, the
// colour animation, pings and the lag figures, the weather sound, volume fades and chat time
// stamps. The main loop and every key wait run these once a pass.
#pragma once

#include "platform/clock.h"

#include <array>
#include <cstdint>

// `ticks` itself is in state/session.h.

/// The hundredths digit of the clock at the last update_ticks().
inline int tick_hundredths = 0;
/// `ticks` when Net_flush last sent something.
inline std::int32_t last_send_tick = 0;
inline std::int32_t last_animation_tick = 0;
inline std::int32_t last_ping_tick = 0;

/// Pings go out while set: from the start of play, and as the lag-o-meter switches them.
inline bool lag_bar_enabled = false;
/// While the lag-o-meter screen is open.
inline bool lag_meter_shown = false;
inline std::int32_t ping_sequence = 0;

inline constexpr int PING_HISTORY = 60;
inline constexpr int PING_UNANSWERED = -1;
/// Answer times in milliseconds, newest first; PING_UNANSWERED for a ping still out, 0 unused.
inline std::array<int, PING_HISTORY> ping_history{};
inline int ping_average = 0;
inline int ping_average_count = 0;
inline constexpr int PING_AVERAGE_WEIGHT_MAX = 600;

inline int hunger_flash_countdown = 0;
inline bool jukebox_open = false;
inline bool meta_redraw_requested = false;
/// Non-zero while the server list probes hosts; -1 when no ping command works.
inline int meta_ping_count = 0;
inline std::int32_t last_meta_ping_tick = 0;

inline bool weather_sound_active = false;
inline int weather_quiet_passes = 0;

/// Percentages by which the audio layer scales ambient sound and the weather loop, the levels
/// they fade to, and the step per pass.
inline int ambient_level = 100, ambient_level_target = 100, ambient_level_step = 0;
inline int weather_level = 100, weather_level_target = 100, weather_level_step = 0;

inline int stamp_hour = -1, stamp_minute = -1;

/// The clock's milliseconds; tests may replace it.
inline std::int64_t (*clock_milliseconds)() = nullptr;

void update_ticks();
void animate_colours();
void idle_hook();
void process_timed_events();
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

/// Everything above as at start-up.
inline void reset_timing_state() {
    clock_milliseconds = nullptr;
    tick_hundredths = 0;
    last_send_tick = 0;
    last_animation_tick = 0;
    last_ping_tick = 0;
    lag_bar_enabled = false;
    lag_meter_shown = false;
    ping_sequence = 0;
    ping_history = {};
    ping_average = 0;
    ping_average_count = 0;
    hunger_flash_countdown = 0;
    jukebox_open = false;
    meta_redraw_requested = false;
    meta_ping_count = 0;
    last_meta_ping_tick = 0;
    weather_sound_active = false;
    weather_quiet_passes = 0;
    ambient_level = 100;
    ambient_level_target = 100;
    ambient_level_step = 0;
    weather_level = 100;
    weather_level_target = 100;
    weather_level_step = 0;
    stamp_hour = -1;
    stamp_minute = -1;
}
