// The two endless background loops, weather and ambient, and the mixer update that applies every
// volume again.
#include "audio/engine.h"
#include "audio/hooks.h"
#include "audio/playback.h"
#include "audio/volume.h"
#include "common/random.h"
#include "common/report.h"
#include "net/timing.h"
#include "state/audio.h"

#include <SDL_mixer.h>

#include <array>
#include <numeric>

namespace {

constexpr int LOOP_FADE_OUT_MS = 2000;
constexpr int LOOP_FADE_IN_MS = 500;
constexpr int ENDLESSLY = -1;
// LOOP_HALT and LOOP_FADE arrive in place of an event number, so they must be handled before the
// event is looked up.
constexpr int LOOP_HALT = -2;
constexpr int LOOP_FADE = -1;

// The weather loop's own smoothing of requested volumes, apart from the server's fade levels.
constexpr int HISTORY_LENGTH = 20;
// While the average stays within this distance of the smoothed level, no new target is set.
constexpr int SMOOTHING_MARGIN = 20;
struct WeatherLoopState {
    std::array<int, HISTORY_LENGTH> weather_level_history{};
    // Named apart from the server's fade levels of the same kind, which scale the loops.
    int smoothed_weather_level = 0;
    int smoothed_weather_target = 0;
};
WeatherLoopState weather_loop_state;
// The references stay valid over a reset, because reset_weather_loop_state() assigns into the same
// object rather than replacing it.
auto& weather_level_history = weather_loop_state.weather_level_history;
auto& smoothed_weather_level = weather_loop_state.smoothed_weather_level;
auto& smoothed_weather_target = weather_loop_state.smoothed_weather_target;

/// One loop's words, and which mixer settings and scale apply to it.
struct LoopKind {
    // These members refer to the shared state, so even a const LoopKind changes the loop's event,
    // channel and applied volume.
    int& event;
    std::atomic<int>& channel;
    // Written by update_audio_volumes(); at 0, fade_or_halt() halts the loop at once, as a fade
    // could not be heard.
    int& applied_volume;
    bool weather;

    int volume() const {
        return weather ? mixer_settings.volume[MIXER_WEATHER] : mixer_settings.volume[MIXER_SOUND];
    }
    bool switched_on() const {
        return mixer_settings.enabled[MIXER_MASTER] &&
               (weather ? mixer_settings.enabled[MIXER_WEATHER]
                        : mixer_settings.enabled[MIXER_SOUND]);
    }
    // Leaves the master switch out, unlike switched_on(): start_loop() uses it to choose the
    // fade-in.
    bool kind_on() const {
        return weather ? mixer_settings.enabled[MIXER_WEATHER]
                       : mixer_settings.enabled[MIXER_SOUND];
    }
    int scale() const { return weather ? weather_level : ambient_level; }
};

const LoopKind weather{weather_event, weather_channel, weather_applied_volume, true};
const LoopKind ambient{ambient_event, ambient_channel, ambient_applied_volume, false};

// The scale is a percentage applied after the mixer's own calculation: a mixer volume of 60 at a
// weather level of 50 gives 60 * 50 / 100 = 30.
int loop_volume(const LoopKind& kind, int percent, std::int64_t term) {
    return mixer_volume(mixer_settings.volume[MIXER_MASTER], term, percent, kind.switched_on()) *
           kind.scale() / 100;
}

int event_loop_volume(const LoopKind& kind, int event, std::int64_t term) {
    const sound_event* found = sound_event_at(event);
    return loop_volume(kind, found ? event_volume_percent(found->volume) : 100, term);
}

std::int64_t plain_term(const LoopKind& kind) {
    return kind.volume() + 10;
}

// Channel -1 means every channel to the mixer: a loop without one halts nothing.
void halt(int channel) {
    if (is_mixer_channel(channel)) Mix_HaltChannel(channel);
}

bool fading(int channel, Mix_Fading how) {
    return is_mixer_channel(channel) && Mix_FadingChannel(channel) == how;
}

// The channel is atomic and may change meanwhile, so one copy serves both the checks and the call.
// A loop already fading out is left to finish its fade.
void fade_or_halt(const LoopKind& kind) {
    const int channel = kind.channel;
    if (!is_mixer_channel(channel) || fading(channel, MIX_FADING_OUT)) return;
    if (kind.applied_volume != 0) Mix_FadeOutChannel(channel, LOOP_FADE_OUT_MS);
    else halt(channel);
}

void stop_loop(const LoopKind& kind, int how) {
    if (how == LOOP_HALT) {
        if (kind.channel != NO_CHANNEL) {
            halt(kind.channel);
            kind.event = NO_EVENT;
        }
        return;
    }
    if (kind.channel == NO_CHANNEL) return;
    // The fade is kept for a loop that can be heard; one that is switched off or at volume 0 is
    // halted directly.
    if (kind.switched_on() && kind.volume() > 0) fade_or_halt(kind);
    else halt(kind.channel);
    // The event is cleared at once, although the channel may still be fading. A later request for
    // the same event therefore starts it again.
    kind.event = NO_EVENT;
}

/// Starts the event's loop; the term sets its volume. False when it changed nothing.
bool start_loop(const LoopKind& kind, int event, std::int64_t term) {
    // Indexed without a check: callers must have found the event through sound_event_at() and made
    // sure that it is enabled and has files.
    const sound_event& found = sound_events[event];
    const int file = rand_below(found.file_count);
    Mix_Chunk* chunk = found.chunk[file];
    if (!chunk) {
        // The loop playing before goes on, and since the event is not recorded, a repeated request
        // tries again.
        if (audio_cache_enabled()) return false;
        chunk = load_sample(event, file);
        if (!chunk) {
            log_format("SDL sound load failed (%d, %d).", event, file);
            return false;
        }
    }
    // Reusing the loop's own channel replaces the old sound in place; with -1 the mixer picks a
    // free channel.
    const int old_channel = kind.channel;
    int channel =
        Mix_PlayChannel(is_mixer_channel(old_channel) ? old_channel : -1, chunk, ENDLESSLY);
    if (!kind.weather) ambient_reapply_pending = true;
    if (channel < 0) {
        halt(kind.channel);
        return false;
    }
    // Set before the fade-in below, which rises to the volume that the channel has at that moment.
    const int volume = event_loop_volume(kind, event, term);
    Mix_Volume(channel, volume);
    if (kind.kind_on()) {
        const int faded = Mix_FadeInChannel(channel, chunk, ENDLESSLY, LOOP_FADE_IN_MS);
        if (faded < 0) {
            // Neither the old loop nor an untracked new one may play on.
            halt(kind.channel);
            halt(channel);
            return false;
        }
        channel = faded;
    }
    // Starting on a busy channel ended what played there, and the mixer cleared the loop's
    // channel meanwhile: read it again.
    const int now = kind.channel;
    // The channel is recorded again here, since the restart may have cleared it. If another
    // channel is recorded, it is halted first, so that two loops of one kind don't play together.
    if (channel != now) {
        halt(now);
        kind.channel = channel;
        Mix_Volume(channel, volume);
    }
    kind.event = event;
    return true;
}

void play_loop(const LoopKind& kind, int event) {
    publish_audio_settings();
    if (event == LOOP_HALT || event == LOOP_FADE) {
        stop_loop(kind, event);
        return;
    }
    // A repeated request leaves a running loop untouched, but one that is fading out is started
    // again.
    if (event == kind.event && kind.channel != NO_CHANNEL && !fading(kind.channel, MIX_FADING_OUT))
        return;
    const sound_event* found = sound_event_at(event);
    if (!found) return;
    // A disabled event is remembered though nothing starts. For weather, -1 marks a request that
    // came without a volume.
    if (found->disabled) {
        kind.event = event;
        if (kind.weather) weather_request_volume = -1;
        return;
    }
    // An event without files silences the loop before it; play_weather_loop_vol() lets that loop
    // play on instead.
    if (found->file_count == 0) {
        fade_or_halt(kind);
        return;
    }
    if (start_loop(kind, event, plain_term(kind)) && kind.weather) weather_request_volume = -1;
}

// Moves the level by at most one step a call. With a history of zeros and a level of 40, a sample
// of 40 first gives average 0, target 0 and level 39; on the next call the average is 40 / 20 = 2,
// so the target becomes 2 and the level 38.
void smooth_weather_volume(int volume) {
    const int sample = volume * mixer_settings.volume[MIXER_WEATHER] / 100;
    // Taken before the new sample is stored, so a sample first counts on the following call.
    const int average =
        std::accumulate(weather_level_history.begin(), weather_level_history.end(), 0) /
        HISTORY_LENGTH;
    // Shifts the history one place towards its end and drops the oldest entry. The ranges overlap,
    // so the copy has to run from the back.
    std::copy_backward(weather_level_history.begin(), weather_level_history.end() - 1,
                       weather_level_history.end());
    weather_level_history.front() = sample;

    // Outside the margin the target follows the average; inside it the level keeps walking to the
    // last target and then rests, so small changes don't make the volume waver.
    if (average - SMOOTHING_MARGIN > smoothed_weather_level) {
        smoothed_weather_target = average;
        ++smoothed_weather_level;
    } else if (average + SMOOTHING_MARGIN < smoothed_weather_level) {
        smoothed_weather_target = average;
        --smoothed_weather_level;
    } else if (smoothed_weather_level < smoothed_weather_target) {
        ++smoothed_weather_level;
    } else if (smoothed_weather_level > smoothed_weather_target) {
        --smoothed_weather_level;
    }
    Mix_Volume(weather_channel,
               event_loop_volume(weather, weather_event, smoothed_weather_level + 10));
}

void apply_loop_volume(const LoopKind& kind) {
    const int channel = kind.channel;
    if (!is_mixer_channel(channel)) {
        if (!kind.weather) ambient_reapply_pending = false;
        return;
    }
    // A volume set now would disturb the fade. For the ambient loop the pending flag stays set, so
    // the work remains marked as undone.
    if (Mix_FadingChannel(channel) != MIX_NO_FADING) return;
    Mix_Volume(channel, event_loop_volume(kind, kind.event, plain_term(kind)));
    if (!kind.weather) ambient_reapply_pending = false;
}

} // namespace

void play_weather_loop(int event) {
    play_loop(weather, event);
}

void play_ambient_loop(int event) {
    play_loop(ambient, event);
}

void play_weather_loop_vol(int event, int volume) {
    publish_audio_settings();
    if (event == LOOP_HALT || event == LOOP_FADE) {
        stop_loop(weather, event);
        return;
    }
    // When the loop already plays, the request merely feeds the smoothing; any other event starts
    // at its full level below.
    if (event == weather_event && weather_channel != NO_CHANNEL &&
        !fading(weather_channel, MIX_FADING_OUT)) {
        smooth_weather_volume(volume);
        return;
    }
    const sound_event* found = sound_event_at(event);
    if (!found) return;
    if (found->disabled) {
        weather_event = event;
        weather_request_volume = volume;
        return;
    }
    if (found->file_count == 0) return;
    // A volume of 50 with a weather setting of 80 gives level 40 and term 50. Smoothing then
    // continues from this level, and a failed start leaves it unchanged.
    const int level = volume * mixer_settings.volume[MIXER_WEATHER] / 100;
    if (start_loop(weather, event, level + 10)) {
        smoothed_weather_level = level;
        weather_request_volume = volume;
    }
}

void apply_ambient_volume() {
    apply_loop_volume(ambient);
}

void apply_weather_volume() {
    apply_loop_volume(weather);
}

void update_audio_volumes() {
    publish_audio_settings();
    const MixerSettings& settings = mixer_settings;
    for (int channel = 0; channel < allocated_channels; ++channel) {
        // The loops have no request volume of their own in channel_volume, so they are handled
        // after the single sounds.
        if (channel == weather_channel || channel == ambient_channel) continue;
        const int type = channel_type[channel];
        const bool weather_sound = type == SOUND_TYPE_WEATHER;
        const int kind_volume =
            weather_sound ? settings.volume[MIXER_WEATHER] : settings.volume[MIXER_SOUND];
        const bool on =
            settings.enabled[MIXER_MASTER] &&
            (weather_sound ? settings.enabled[MIXER_WEATHER] : settings.enabled[MIXER_SOUND]);
        int volume = mixer_volume(settings.volume[MIXER_MASTER],
                                  kind_term(channel_volume[channel], kind_volume), 100, on);
        // Weather and ambient sounds follow the same fade levels as the loops, while other types
        // skip this step.
        if (weather_sound) volume = volume * weather_level / 100;
        else if (type == SOUND_TYPE_AMBIENT) volume = volume * ambient_level / 100;
        Mix_Volume(channel, volume);
    }
    set_music_volume(current_music, kind_term(music_request_volume, settings.volume[MIXER_MUSIC]));

    for (const LoopKind* kind : {&weather, &ambient}) {
        const int channel = kind->channel;
        // A loop that is fading out keeps its falling volume, and applied_volume keeps its last
        // value.
        if (!is_mixer_channel(channel) || fading(channel, MIX_FADING_OUT)) continue;
        const int volume = loop_volume(*kind, 100, plain_term(*kind));
        Mix_Volume(channel, volume);
        kind->applied_volume = volume;
    }
}

void halt_loops_playing(int event) {
    for (const LoopKind* kind : {&weather, &ambient})
        if (kind->event == event) halt(kind->channel);
}

void reset_weather_loop_state() {
    weather_loop_state = {};
}
