// The receive handlers for sounds, music, the audio loops, the weather and the palette.
#pragma once

/// A pause packet switched these off, so that the next resume switches them on again.
inline bool music_paused_by_server = false;
inline bool weather_paused_by_server = false;

int Receive_sound();
int Receive_music();
int Receive_music_vol();
int Receive_ambient_sound();
int Receive_audio_fade_target();
int Receive_audio_pause();
int Receive_weather();
int Receive_weather_colors();
int Receive_palette();
