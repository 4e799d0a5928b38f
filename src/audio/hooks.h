// The operations behind the audio hooks, and the switches that the client core flips.
#pragma once

#include <cstdint>

/// Fills the seven slots of `audio_hooks`.
void install_audio_hooks();

// Sound effects.

/// False when nothing could be played, so that the caller may try another event; true also when
/// the sound was skipped on purpose.
bool play_sound(int event, int type, int volume, std::int32_t player, int dx, int dy);
/// False when there is no such sound, so that the caller rings the terminal's bell instead.
bool play_bell_sound();
bool play_page_sound();
bool play_warning_sound();

// Music.

bool play_music_event(int event);
bool play_music(int event);
bool play_music_vol(int event, std::int8_t volume);
/// Plays the event's next song at once and endlessly, for the jukebox.
void jukebox_play_song(int event);
/// Over a second and a half: when the game is left or the client quits.
void fade_out_all_audio();
/// Stops the song at once, and starts no other.
void halt_music_quietly();
/// Makes the playing music follow a changed play mode, unless a music change is queued.
void restart_music_for_play_mode();
/// Sets the music's volume for an event from the mixer settings.
void set_music_volume(int event, std::int64_t kind_term);
/// As if the song's event had the highest volume of its own.
void set_music_volume_boosted(std::int64_t kind_term);

// Loops and the mixer.

void play_weather_loop(int event);
void play_weather_loop_vol(int event, int volume);
void play_ambient_loop(int event);
void update_audio_volumes();
void apply_ambient_volume();
void apply_weather_volume();

/// Stops the loops that play this event, keeping it as their event so that they can start again.
void halt_loops_playing(int event);

// The song that plays, for the jukebox.

bool music_is_playing();
/// Whole seconds, or -1 when nothing tells.
int music_position();
int music_length();
void set_music_position(int seconds);
void rewind_music();

// The switches. Unless quiet, the first two say what they did.

void toggle_audio(bool quiet);
void toggle_music(bool quiet);
void toggle_sound();
void toggle_weather();

/// The weather loop's smoothing as at start-up.
void reset_weather_loop_state();
