// How the player has set up audio: read from the settings file at start, changed by the audio
// screens and written back on quit.
#pragma once

#include <array>
#include <string>

/// Audio can be used at all. The settings file, -q and a failed start clear it.
inline bool audio_available = true;
/// The settings file's "Sound" as read, so that -q never changes the file.
inline bool ini_sound_on = true;
inline bool audio_cache_disabled = false;
inline int audio_sample_rate = 44100;
inline int audio_max_channels = 32;
inline int audio_buffer_size = 1024;

inline std::string sound_pack_folder = "sound";
inline std::string music_pack_folder = "music";

enum MixerPart { MIXER_MASTER, MIXER_MUSIC, MIXER_SOUND, MIXER_WEATHER, MIXER_PARTS };

inline constexpr int MAX_VOLUME = 100;
inline constexpr int DEFAULT_VOLUME = 70;

struct MixerSettings {
    std::array<bool, MIXER_PARTS> enabled{true, true, true, true};
    std::array<int, MIXER_PARTS> volume{DEFAULT_VOLUME, DEFAULT_VOLUME, DEFAULT_VOLUME,
                                        DEFAULT_VOLUME};
};
inline MixerSettings mixer_settings;

/// Everything above as at start-up.
inline void reset_audio_settings_state() {
    audio_available = true;
    ini_sound_on = true;
    audio_cache_disabled = false;
    audio_sample_rate = 44100;
    audio_max_channels = 32;
    audio_buffer_size = 1024;
    sound_pack_folder = "sound";
    music_pack_folder = "music";
    mixer_settings = MixerSettings{};
}
