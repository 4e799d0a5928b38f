/*
 * Derives `ticks` from the clock and compares it with stored tick values to decide which work is
 * due. update_ticks() has to run at least once a second, because it looks only at the clock's
 * position within the second. Send_ping() puts an unanswered mark at the front of `ping_history`,
 * and Receive_ping() finds the slot for an answer by its distance from the newest sequence number.
 * Packets made here are only packed into `wbuf` and leave with a later flush.
 */
#include "net/timing.h"

#include "common/report.h"
#include "common/term.h"
#include "common/upcalls.h"
#include "net/net_hooks.h"
#include "net/packet.h"
#include "net/packet_types.h"
#include "net/send.h"
#include "platform/clock.h"
#include "state/animated_colours.h"
#include "state/session.h"
#include "state/windows.h"

#include <algorithm>
#include <numeric>

namespace {

constexpr int TICKS_PER_SECOND = 10;
constexpr int KEEPALIVE_AFTER_TICKS = 20;
constexpr int PING_EVERY_TICKS = 10;
constexpr int META_PING_EVERY_TICKS = 5;
constexpr int LOST_PING_BAR = 9999;
/// Longer than any answer to a ping of ours takes, in milliseconds: ten minutes.
constexpr std::int64_t PING_TIME_MAX = 600'000;
constexpr int FADE_PASSES = 30;
/// Visible weather particles above which the weather loop plays, and at or below which it fades.
constexpr int LOUD_WEATHER = 7, QUIET_WEATHER = 3;
constexpr int QUIET_PASSES_MAX = 100;

// -1 is not a multiple of ten, so the first update_ticks() sees a new base.
struct TickBaseState {
    std::int32_t previous_base = -1;
    std::int32_t previous_candidate = -1;
};
TickBaseState tick_base_state;
auto& previous_base = tick_base_state.previous_base;
auto& previous_candidate = tick_base_state.previous_candidate;

std::int64_t now_milliseconds() {
    return clock_milliseconds ? clock_milliseconds() : platform::milliseconds();
}

void play_weather_sound() {
    const int type = net_hooks.weather_type();
    if (type == -1) return;
    const bool storm = net_hooks.weather_wind() == 1 || net_hooks.weather_wind() == 2;
    std::string_view name;
    // Only the last digit picks the sound, so types 1 and 11 sound alike; digits other than 1 to 3
    // play nothing.
    switch (type % 10) {
    case 1: name = storm ? "rain_storm" : "rain_soft"; break;
    case 2:
    case 3: name = storm ? "snow_storm" : "snow_soft"; break;
    default: return;
    }
    net_hooks.audio_play_weather(net_hooks.sound_index(name));
}

// Counts of 4 to 7 leave the active flag as it was and only restart the quiet count, so the sound
// does not flip on and off around a single threshold.
void weather_sound() {
    const int particles = net_hooks.weather_particles_in_view();
    if (particles > LOUD_WEATHER) {
        weather_sound_active = true;
        weather_quiet_passes = 0;
        play_weather_sound();
    } else if (particles > QUIET_WEATHER) {
        weather_quiet_passes = 0;
    } else {
        weather_sound_active = false;
        // At 60 frames a second the stop request goes out on the 60th quiet pass, and again after
        // each 60 more; above 100 frames a second, 100 passes are enough.
        if (++weather_quiet_passes == std::min(client_fps, QUIET_PASSES_MAX)) {
            weather_quiet_passes = 0;
            net_hooks.audio_play_weather(-1);
        }
    }
}

/// Moves a level one step towards its target; true when it moved.
bool fade(int& level, int target, int step) {
    if (level == target) return false;
    level += step;
    // Stops an overshoot: level 95 with target 100 and step 10 ends at 100. The step must point
    // towards the target, or the level jumps there at once.
    if ((step > 0 && level > target) || (step < 0 && level < target)) level = target;
    return true;
}

void record_ping_time(int rtt) {
    // An answer more than 30% faster restarts the average from itself: with an average of 100, a
    // time of 60 replaces it and counts as two samples.
    if (rtt < ping_average * 7 / 10) {
        ping_average = rtt;
        ping_average_count = 2;
        return;
    }
    // Once ten samples are counted, times over 130% of the average are ignored as outliers.
    if (rtt > ping_average * 13 / 10 && ping_average_count > 9) return;
    if (ping_average_count >= PING_AVERAGE_WEIGHT_MAX) {
        ping_average =
            (ping_average * (PING_AVERAGE_WEIGHT_MAX - 1) + rtt) / PING_AVERAGE_WEIGHT_MAX;
        ping_average_count = PING_AVERAGE_WEIGHT_MAX;
    } else {
        // A running mean: 100 over 4 samples and a new 125 give (400 + 125) / 5 = 105.
        ping_average = (ping_average * ping_average_count + rtt) / (ping_average_count + 1);
        ++ping_average_count;
    }
}

} // namespace

void update_ticks() {
    const std::int64_t t = now_milliseconds();
    const auto m = static_cast<std::int32_t>(t % 1000);
    const std::int32_t base = ticks / TICKS_PER_SECOND * TICKS_PER_SECOND;
    if (base != previous_base) {
        previous_base = base;
        if (jukebox_open) net_hooks.print_music_position();
    }
    if (meta_redraw_requested) {
        meta_redraw_requested = false;
        if (active_term) active_term->full_redraw = true;
        net_hooks.meta_display_refresh();
        if (active_term) Term_park_cursor();
    }
    // `ticks` still has its value from the previous call here, as this function assigns it only at
    // the end.
    if (meta_ping_count != 0 && ticks != last_meta_ping_tick && ticks % META_PING_EVERY_TICKS == 0)
        net_hooks.meta_ping_servers();

    std::int32_t candidate = base + m / 100;
    // At 347 ms into the second the tenth is 3 and this digit is 4.
    tick_hundredths = m / 10 % 10;
    if (candidate != previous_candidate) {
        previous_candidate = candidate;
        if (hunger_flash_countdown != 0) {
            --hunger_flash_countdown;
            if (hunger_flash_countdown == 0) net_hooks.show_hunger(-1);
        }
    }
    // A candidate behind `ticks` means that the second has turned over: from 19, at 50 ms, base 10
    // gives 10, which becomes 20.
    if (ticks > candidate) candidate += TICKS_PER_SECOND;
    ticks = candidate;
}

int Send_keepalive() {
    // Anything Net_flush sends puts this off, so it is due only after two seconds of silence. Not
    // being due also returns 1.
    if (ticks - last_send_tick < KEEPALIVE_AFTER_TICKS) return 1;
    const int packed = Packet_pack(wbuf, "%c", PKT_KEEPALIVE);
    return packed > 0 ? 1 : packed;
}

void animate_colours() {
    if (ticks <= last_animation_tick) return;
    // The lamp flickers with the wind while the weather can be heard.
    animate_window_colours(weather_sound_active ? net_hooks.weather_wind() : 0);
    last_animation_tick = ticks;
}

void idle_hook() {}

int frame_period() {
    return 1000000 / std::max(client_fps, 1);
}

int frame_time_left() {
    const int period = frame_period();
    const auto u = static_cast<int>(now_milliseconds() % 1000 * 1000);
    // On a boundary the result is a whole period, never 0. With a period of 16666, 20 ms into the
    // second gives 20000 % 16666 = 3334 and so 13332 left.
    return period - u % period;
}

int fade_step(int current, int target) {
    const int step = (target - current) / FADE_PASSES;
    // Integer division turns a distance under 30 into 0, and such a fade would never arrive. From
    // 100 to 10 the step is -3, from 100 to 90 it is -1.
    if (step != 0 || current == target) return step;
    return target > current ? 1 : -1;
}

void process_timed_events() {
    if (lag_bar_enabled && ticks - last_ping_tick > PING_EVERY_TICKS - 1) {
        // Noted before sending, so a ping that fails to pack also waits a full second for the next
        // try.
        last_ping_tick = ticks;
        net_hooks.update_lag_meter();
        Send_ping();
    }
    const bool weather_off = no_weather_mode || net_hooks.no_weather();
    net_hooks.update_weather_display(weather_off);
    if (!weather_off) weather_sound();

    if (net_hooks.ambient_volume_pending()) net_hooks.apply_ambient_volume();

    if (ticks != last_ping_tick) {
        // Both fades run before the test below; inside its `||`, a moving ambient level would hold
        // back the weather level.
        const bool ambient_moved = fade(ambient_level, ambient_level_target, ambient_level_step);
        const bool weather_moved = fade(weather_level, weather_level_target, weather_level_step);
        if ((ambient_moved || weather_moved) && net_hooks.audio_available())
            net_hooks.audio_update_mixer();
    }
    if (net_hooks.time_stamp_chat()) chat_time_stamp(platform::local_time());
}

void chat_time_stamp(const platform::LocalTime& now) {
    // After a stamp at 14:00, 14:30 passes and is noted, the rest of that hour is skipped, and
    // 15:00 passes by its new hour.
    if (now.hour == stamp_hour && (now.minute != 30 || stamp_minute == 30)) return;
    if (stamp_hour != -1)
        upcalls.show_message(format_str("\374\376\377y[%04d/%02d/%02d - %02d:%02dh]", now.year,
                                        now.month, now.day, now.hour, now.minute));
    stamp_hour = now.hour;
    stamp_minute = now.minute;
}

int average_of_answered_pings() {
    int sum = 0, count = 0;
    for (int time : ping_history)
        if (time > 0) sum += time, ++count;
    return count ? sum / count : -1;
}

int Send_ping() {
    const std::int64_t t = now_milliseconds();
    const auto seconds = static_cast<std::int32_t>(t / 1000);
    const auto microseconds = static_cast<std::int32_t>(t % 1000 * 1000);
    // The front entry is still the previous ping here, so this reports that one as unanswered.
    if (ping_history[0] == PING_UNANSWERED) net_hooks.show_lag_bar(LOST_PING_BAR);
    ++ping_sequence;
    // The send time travels in the packet and comes back with the answer, so it is not stored
    // here.
    const int packed =
        Packet_pack(wbuf, "%c%c%d%d%d%S", PKT_PING, 0, ping_sequence, seconds, microseconds, "");
    if (packed <= 0) return packed;
    std::shift_right(ping_history.begin(), ping_history.end(), 1);
    ping_history[0] = PING_UNANSWERED;
    return 1;
}

int Receive_ping() {
    std::uint8_t answer;
    std::int32_t sequence, seconds, microseconds;
    std::string text;
    if (int n =
            Packet_scan(rbuf, "%c%c%d%d%d%S", skip, answer, sequence, seconds, microseconds, text);
        n <= 0)
        return n;

    // A request from the other side is echoed with its own sequence, time stamp and text, and
    // touches none of our figures.
    if (answer == 0) {
        const int packed =
            Packet_pack(wbuf, "%c%c%d%d%d%S", PKT_PING, 1, sequence, seconds, microseconds, text);
        return packed > 0 ? 1 : packed;
    }

    const std::int64_t t = now_milliseconds();
    // Sent at 5 s 900000 µs and answered at 6 s 150000 µs: 1000 - 750 = 250 ms.
    const std::int64_t elapsed =
        (t / 1000 - seconds) * 1000 + (t % 1000 * 1000 - microseconds) / 1000;
    // At least 1, because 0 in the history marks an unused slot and average_of_answered_pings()
    // skips it.
    const int rtt = static_cast<int>(std::clamp<std::int64_t>(elapsed, 1, PING_TIME_MAX));
    // With 12 the newest sequence, an answer to 10 belongs in slot 2. The 64-bit subtraction
    // cannot overflow, whatever number arrives.
    const std::int64_t index = std::int64_t{ping_sequence} - sequence;
    // An answer to no ping of ours, or with a time stamp that none of ours had, is not timed.
    if (index < 0 || index >= PING_HISTORY || elapsed < 0 || elapsed > PING_TIME_MAX) {
        net_hooks.update_lag_meter();
        return 1;
    }
    ping_history[index] = rtt;
    record_ping_time(rtt);
    net_hooks.update_lag_meter();
    // Late answers to older pings fill their slot but leave the bar alone. With pings a second
    // apart, the sum below is the time between the last two answers: 250 after 300 gives 950 and
    // shows 250, while 250 after 700 gives 550 and shows LOST_PING_BAR.
    if (index == 0) {
        if (ping_history[1] == PING_UNANSWERED) net_hooks.show_lag_bar(-1);
        else if (ping_history[0] + 1000 - ping_history[1] > 599) net_hooks.show_lag_bar(rtt);
        else net_hooks.show_lag_bar(LOST_PING_BAR);
    }
    return 1;
}

void reset_tick_base_state() {
    tick_base_state = {};
}
