// How the player has set up audio: read from the settings file at start, changed by the audio
// screens and written back on quit.
#pragma once

#include <array>
#include <string>

enum MixerPart { MIXER_MASTER, MIXER_MUSIC, MIXER_SOUND, MIXER_WEATHER, MIXER_PARTS };

inline constexpr int MAX_VOLUME = 100;
inline constexpr int DEFAULT_VOLUME = 70;

struct MixerSettings {
    std::array<bool, MIXER_PARTS> enabled{true, true, true, true};
    std::array<int, MIXER_PARTS> volume{DEFAULT_VOLUME, DEFAULT_VOLUME, DEFAULT_VOLUME,
                                        DEFAULT_VOLUME};
};
struct AudioSettingsState {
    /// Audio can be used at all. The settings file, -q and a failed start clear it.
    bool audio_available = true;
    /// The settings file's "Sound" as read, so that -q never changes the file.
    bool ini_sound_on = true;
    bool audio_cache_disabled = false;
    int audio_sample_rate = 44100;
    int audio_max_channels = 32;
    int audio_buffer_size = 1024;
    std::string sound_pack_folder = "sound";
    std::string music_pack_folder = "music";
    MixerSettings mixer_settings{};
};
inline AudioSettingsState audio_settings_state;

inline bool& audio_available = audio_settings_state.audio_available;
inline bool& ini_sound_on = audio_settings_state.ini_sound_on;
inline bool& audio_cache_disabled = audio_settings_state.audio_cache_disabled;
inline int& audio_sample_rate = audio_settings_state.audio_sample_rate;
inline int& audio_max_channels = audio_settings_state.audio_max_channels;
inline int& audio_buffer_size = audio_settings_state.audio_buffer_size;
inline std::string& sound_pack_folder = audio_settings_state.sound_pack_folder;
inline std::string& music_pack_folder = audio_settings_state.music_pack_folder;
inline MixerSettings& mixer_settings = audio_settings_state.mixer_settings;

/// Everything above as at start-up.
inline void reset_audio_settings_state() {
    audio_settings_state = {};
}
