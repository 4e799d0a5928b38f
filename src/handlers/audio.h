// What the receive handlers for sounds, music, the audio loops and the weather remember between
// packets; the handlers themselves are declared with the others in handlers/receive.h.
#pragma once

/// A pause packet switched these off, so that the next resume switches them on again.
inline bool music_paused_by_server = false;
inline bool weather_paused_by_server = false;

/// Everything above as at start-up.
inline void reset_server_audio_state() {
    music_paused_by_server = false;
    weather_paused_by_server = false;
}
