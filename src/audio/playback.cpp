/*
 * Puts the records of all channel slots, the music, its queue and both loops back to idle, without
 * a call to the mixer itself.
 */
#include "audio/playback.h"

void reset_playback_state() {
    for (int channel = 0; channel < MAX_MIXER_CHANNELS; ++channel) {
        channel_event[channel] = -1;
        channel_type[channel] = 0;
        channel_volume[channel] = 0;
        channel_player[channel] = 0;
        channel_restores_volume[channel] = false;
    }
    current_music = -1;
    current_song = -1;
    queued_music = -1;
    queued_song = -1;
    weather_channel = -1;
    ambient_channel = -1;
    loop_playback_state = {};
}
