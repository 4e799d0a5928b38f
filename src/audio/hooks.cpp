/*
 * Fills the hook table and flips the on and off flags in the mixer settings. Each toggle changes
 * its flag first, so that the message shows the new state, and runs the mixer hook last, so that
 * the volumes follow the change.
 */
#include "audio/hooks.h"

#include "audio/playback.h"
#include "audio/tables.h"
#include "common/format.h"
#include "state/audio.h"
#include "state/message_log.h"
#include "state/session.h"

#include <string_view>

namespace {

void run_mixer_hook() {
    if (audio_available && audio_hooks.mixer_hook) audio_hooks.mixer_hook();
}

// The first reason that applies is the one named: with quiet mode on and the master off, the text
// speaks of quiet mode.
std::string_view state_text(bool on, bool master_off) {
    if (!on) return "OFF";
    if (quiet_mode) return "ON (but client is running in quiet mode)";
    if (master_off) return "ON (but master mixer is set to off)";
    return "ON";
}

} // namespace

void install_audio_hooks() {
    audio_hooks.music_vol_hook = play_music_vol;
    audio_hooks.music_hook = play_music_event;
    audio_hooks.weather_vol_hook = play_weather_loop_vol;
    audio_hooks.weather_hook = play_weather_loop;
    audio_hooks.ambient_hook = play_ambient_loop;
    audio_hooks.sound_hook = play_sound;
    audio_hooks.mixer_hook = update_audio_volumes;
}

void toggle_audio(bool quiet) {
    mixer_settings.enabled[MIXER_MASTER] = !mixer_settings.enabled[MIXER_MASTER];
    if (!quiet)
        message_add(format_str("\377yAudio is now %s.",
                               state_text(mixer_settings.enabled[MIXER_MASTER], false)));
    run_mixer_hook();
}

void toggle_music(bool quiet) {
    mixer_settings.enabled[MIXER_MUSIC] = !mixer_settings.enabled[MIXER_MUSIC];
    if (!quiet)
        message_add(
            format_str("\377yMusic is now %s.", state_text(mixer_settings.enabled[MIXER_MUSIC],
                                                           !mixer_settings.enabled[MIXER_MASTER])));
    run_mixer_hook();
}

void toggle_sound() {
    mixer_settings.enabled[MIXER_SOUND] = !mixer_settings.enabled[MIXER_SOUND];
    run_mixer_hook();
}

void toggle_weather() {
    mixer_settings.enabled[MIXER_WEATHER] = !mixer_settings.enabled[MIXER_WEATHER];
    run_mixer_hook();
}

// A queued change is left alone, because MUSIC_REPEAT overwrites the queue: it puts the current
// song there, or clears it under shuffle or play-all and fades the song out so that another
// follows.
void restart_music_for_play_mode() {
    if (queued_music == NO_EVENT && audio_available && audio_hooks.music_hook)
        audio_hooks.music_hook(MUSIC_REPEAT);
}
