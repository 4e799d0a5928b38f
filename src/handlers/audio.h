// What the receive handlers for sounds, music, the audio loops and the weather remember between
// packets; the handlers themselves are declared with the others in handlers/receive.h.
#pragma once

struct ServerAudioState {
    /// A pause packet switched these off, so that the next resume switches them on again.
    bool music_paused_by_server = false;
    bool weather_paused_by_server = false;
};
inline ServerAudioState server_audio_state;
inline bool& music_paused_by_server = server_audio_state.music_paused_by_server;
inline bool& weather_paused_by_server = server_audio_state.weather_paused_by_server;

/// Everything above as at start-up.
inline void reset_server_audio_state() {
    server_audio_state = {};
}
