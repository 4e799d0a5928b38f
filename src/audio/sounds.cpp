// One-shot sound effects: the server's, the menus', and the bell, page and warning.
#include "audio/engine.h"
#include "audio/hooks.h"
#include "audio/playback.h"
#include "audio/volume.h"
#include "common/checked.h"
#include "common/random.h"
#include "common/report.h"
#include "net/timing.h"
#include "state/audio.h"
#include "state/options.h"
#include "state/session.h"

#include <SDL_mixer.h>

namespace {

constexpr int STOP_FADE_MS = 450;

// Whether a sound may play over itself, for the first six types.
constexpr bool* overlap_options[] = {
    &ovl_sfx_attack,     &ovl_sfx_command,   &ovl_sfx_misc,
    &ovl_sfx_mon_attack, &ovl_sfx_mon_spell, &ovl_sfx_mon_misc,
};

// Types 0 to 5 pick their option by position. Type 6 lies past the table and gets no option, which
// counts as a sound that must not overlap itself.
bool may_overlap(int type) {
    if (type == SOUND_TYPE_WEATHER || type == SOUND_TYPE_AMBIENT) return true;
    bool* const* option = element_at(overlap_options, type);
    return option && **option;
}

bool is_loop_channel(int channel) {
    return channel == weather_channel || channel == ambient_channel;
}

/// Playing a recorded sound, not a loop that took the channel over since.
bool plays_sound(int channel) {
    return channel_event[channel] != NO_EVENT && !is_loop_channel(channel) && Mix_Playing(channel);
}

// The same event from another player does not count, so two players can be heard making the same
// sound at once.
bool already_playing(int event, std::int32_t player) {
    for (int channel = 0; channel < allocated_channels; ++channel)
        if (channel_event[channel] == event && channel_player[channel] == player &&
            plays_sound(channel))
            return true;
    return false;
}

// With NO_EVENT this fades all of the player's sounds of type SOUND_TYPE_NEVER_OVERLAPS and leaves
// the other types alone. With an event it fades only the first channel that plays it for that
// player. The result tells whether anything was faded.
bool stop_sounds(int event, std::int32_t player) {
    bool stopped = false;
    for (int channel = 0; channel < allocated_channels; ++channel) {
        if (!plays_sound(channel) || channel_player[channel] != player) continue;
        if (event == NO_EVENT ? channel_type[channel] != SOUND_TYPE_NEVER_OVERLAPS
                              : channel_event[channel] != event)
            continue;
        // The channel stays busy during the fade. Its records are cleared by channel_finished()
        // once it has really stopped.
        Mix_FadeOutChannel(channel, STOP_FADE_MS);
        stopped = true;
        if (event != NO_EVENT) break;
    }
    return stopped;
}

/// The first channel that plays nothing; loops and sounds hold theirs until they end.
int free_channel() {
    for (int channel = 0; channel < allocated_channels; ++channel)
        if (!Mix_Playing(channel)) return channel;
    return NO_CHANNEL;
}

/// The sample of a randomly chosen file, or null. `skipped` tells a sound that the cache has not
/// reached from one that failed.
Mix_Chunk* chosen_sample(int event, bool& skipped) {
    // The event must be inside the table and have at least one file; the callers check both first.
    const sound_event& found = sound_events[event];
    const int file = rand_below(found.file_count);
    skipped = false;
    if (Mix_Chunk* chunk = found.chunk[file]) return chunk;
    if (audio_cache_enabled()) {
        // With the cache on, nothing is loaded here. The callers pass `skipped` on as their
        // result, so a sound that is not loaded yet counts as handled.
        skipped = true;
        return nullptr;
    }
    Mix_Chunk* chunk = load_sample(event, file);
    if (!chunk) log_format("SDL sound load failed (%d, %d).", event, file);
    return chunk;
}

// Ambient sounds use the sound slider and switch, and only weather has its own. The weather or
// ambient level then scales the finished mixer volume, after the curve: 15 at a level of 50
// becomes 7.
int sound_volume_for(int type, int request, int event_percent) {
    const bool weather = type == SOUND_TYPE_WEATHER;
    const int kind_volume =
        weather ? mixer_settings.volume[MIXER_WEATHER] : mixer_settings.volume[MIXER_SOUND];
    const bool on =
        mixer_settings.enabled[MIXER_MASTER] &&
        (weather ? mixer_settings.enabled[MIXER_WEATHER] : mixer_settings.enabled[MIXER_SOUND]);
    const int volume = mixer_volume(mixer_settings.volume[MIXER_MASTER],
                                    kind_term(request, kind_volume), event_percent, on);
    if (weather) return volume * weather_level / 100;
    if (type == SOUND_TYPE_AMBIENT) return volume * ambient_level / 100;
    return volume;
}

enum class Fixed { bell, page, warning };

// True means that the request is dealt with, even if nothing is heard because the event is
// disabled, already playing, not cached yet or without a free channel. False means that there is
// no such event, no file, or a file that failed to load.
bool play_fixed_sound(Fixed which, SpecialSound id) {
    constexpr int BELL_MAX_VOLUME = 42, BELL_TERM = 52, PAGE_TERM = 138;
    const int event = special_sound_ids[id];
    sound_event* found = sound_event_at(event);
    if (!found) return false;
    publish_audio_settings();
    if (found->disabled) return true;
    if (found->file_count == 0) return false;
    // The event's channel is cleared when the sound ends, so a bell or page that still rings is
    // not started a second time.
    if (found->channel != NO_CHANNEL) return true;

    bool skipped;
    Mix_Chunk* chunk = chosen_sample(event, skipped);
    if (!chunk) return skipped;
    const int channel = free_channel();
    if (channel == NO_CHANNEL) return true;

    channel_event[channel] = event;
    // With this type, a request to stop all of a player's sounds passes the channel by.
    channel_type[channel] = SOUND_TYPE_AMBIENT;
    channel_restores_volume[channel] = which != Fixed::bell;
    const bool bell = which == Fixed::bell;
    // The maximum option wins over the master option, and with neither the channel keeps the
    // volume it has. The fixed terms take the place of the sound slider: at master 100 the bell
    // reaches level 110 * 52 / 100 = 57, which the curve turns into 27, while the page's level of
    // 151 is limited to the curve's end, 128.
    if (paging_max_vol) Mix_Volume(channel, bell ? BELL_MAX_VOLUME : MIX_MAX_VOLUME_LEVEL);
    else if (paging_master_vol)
        Mix_Volume(channel,
                   mixer_volume(mixer_settings.volume[MIXER_MASTER], bell ? BELL_TERM : PAGE_TERM,
                                100, mixer_settings.enabled[MIXER_MASTER]));
    if (Mix_PlayChannel(channel, chunk, 0) < 0) {
        // Nothing started, so no end will be reported for this channel and the record has to be
        // taken back here.
        channel_event[channel] = NO_EVENT;
        return true;
    }
    found->channel = channel;
    return true;
}

} // namespace

// The result follows the same rule as for the fixed sounds: false only for a missing event, an
// event without files or a failed load. For SOUND_TYPE_STOP it tells whether a sound was stopped.
bool play_sound(int event, int type, int volume, std::int32_t player, int dx, int dy) {
    publish_audio_settings();
    // Comes before the table lookup because a stop request may carry NO_EVENT, which the lookup
    // would turn down.
    if (type == SOUND_TYPE_STOP) return stop_sounds(event, player);

    sound_event* found = sound_event_at(event);
    if (!found) return false;
    if (found->disabled) return true;
    if (found->file_count == 0) return false;
    if (!may_overlap(type) && already_playing(event, player)) return true;
    // Drops a second start of the event within one tick, whichever player it belongs to.
    if (no_ovl_close_sfx && found->last_tick == ticks) return true;

    bool skipped;
    Mix_Chunk* chunk = chosen_sample(event, skipped);
    if (!chunk) return skipped;

    const int channel = free_channel();
    if (channel == NO_CHANNEL) {
        found->channel = NO_CHANNEL;
        // The tick is noted although nothing plays, so with no_ovl_close_sfx a repeat in the same
        // tick is dropped as well.
        found->last_tick = ticks;
        return true;
    }
    // Recorded and set before it starts, since a short sound may end before this returns.
    channel_event[channel] = event;
    channel_player[channel] = player;
    channel_type[channel] = type;
    channel_volume[channel] = volume;
    // Weather one-shots are set by the weather slider, so the channel has to return to the
    // ordinary sound volume afterwards.
    channel_restores_volume[channel] = type == SOUND_TYPE_WEATHER;
    Mix_Volume(channel, sound_volume_for(type, volume, event_volume_percent(found->volume)));
    if (positional_audio) {
        const Panning panning = stereo_position(dx, dy);
        Mix_SetPanning(channel, panning.left, panning.right);
    }
    if (Mix_PlayChannel(channel, chunk, 0) < 0) {
        channel_event[channel] = NO_EVENT;
        return true;
    }
    found->channel = channel;
    found->last_tick = ticks;
    return true;
}

bool play_bell_sound() {
    return play_fixed_sound(Fixed::bell, SOUND_BELL);
}

bool play_page_sound() {
    return play_fixed_sound(Fixed::page, SOUND_PAGE);
}

bool play_warning_sound() {
    return play_fixed_sound(Fixed::warning, SOUND_WARNING);
}

// Loops are told apart first: for them only the loop's channel is cleared, and the sound records
// stay untouched.
void channel_finished(int channel) {
    if (channel == weather_channel) {
        weather_channel = NO_CHANNEL;
        return;
    }
    if (channel == ambient_channel) {
        ambient_channel = NO_CHANNEL;
        return;
    }
    if (channel < 0 || channel >= MAX_MIXER_CHANNELS) return;
    // Taking the flag and clearing it in one step makes the volume go back once for each sound
    // that asked for it.
    if (channel_restores_volume[channel].exchange(false)) {
        // The mixer's thread may run this, so it reads the shared copy and not the plain settings
        // of the main thread.
        const MixerSettings settings = shared_audio_settings().mixer;
        Mix_Volume(channel,
                   mixer_volume(settings.volume[MIXER_MASTER], settings.volume[MIXER_SOUND] + 10,
                                100,
                                settings.enabled[MIXER_MASTER] && settings.enabled[MIXER_SOUND]));
    }
    const int event = channel_event[channel].exchange(NO_EVENT);
    if (sound_event* found = sound_event_at(event)) {
        int expected = channel;
        // Cleared only if the event still names this channel. If it started on channel 3 and then
        // again on 5, the end of 3 must leave the 5 in place.
        found->channel.compare_exchange_strong(expected, NO_CHANNEL);
    }
}
