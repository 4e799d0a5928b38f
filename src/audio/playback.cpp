#include "audio/playback.h"

void reset_playback_state() {
    for (channel_record& channel : channels) {
        channel.event = -1;
        channel.type = 0;
        channel.volume = 0;
        channel.player = 0;
        channel.restore_volume = false;
    }
    current_music = -1;
    current_song = -1;
    queued_music = -1;
    queued_song = -1;
    for (loop_state* loop : {&weather_loop, &ambient_loop}) {
        loop->channel = -1;
        loop->event = -1;
        loop->request_volume = -1;
        loop->applied_volume = 100;
    }
}
