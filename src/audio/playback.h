// What plays where: the mixer channels' bookkeeping, the music's current and queued songs and the
// two loops. The mixer's thread ends channels and songs, so what it touches is atomic.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>

inline constexpr int MAX_MIXER_CHANNELS = 32;

// Sound types: what a request is, and which overlap option and volume apply.
inline constexpr int SOUND_TYPE_NEVER_OVERLAPS = 6;
inline constexpr int SOUND_TYPE_WEATHER = 7;
inline constexpr int SOUND_TYPE_AMBIENT = 8;
inline constexpr int SOUND_TYPE_STOP = 9;

// By mixer channel. The audio start marks every channel free.
template <typename T>
using ChannelWords = std::array<std::atomic<T>, MAX_MIXER_CHANNELS>;
/// The sound event playing, or -1.
inline ChannelWords<int> channel_event;
inline ChannelWords<std::int32_t> channel_player;
inline ChannelWords<int> channel_type;
/// The request's percent.
inline ChannelWords<int> channel_volume;
/// The sound played louder than sounds do, so the channel's volume goes back when it ends.
inline ChannelWords<bool> channel_restores_volume;

// The music. Events -1 to -4 of a request ask for changes rather than songs.
inline constexpr int MUSIC_KEEP = -1;
inline constexpr int MUSIC_FADE_OUT = -2;
inline constexpr int MUSIC_REPEAT = -3;
inline constexpr int MUSIC_FADE_OUT_SLOWLY = -4;

inline std::atomic<int> current_music{-1}, current_song{-1};
inline std::atomic<int> queued_music{-1}, queued_song{-1};

// The two loops. A loop's channel is -1 while it has none; the mixer's thread clears it when the
// channel ends.
inline std::atomic<int> weather_channel{-1};
inline std::atomic<int> ambient_channel{-1};
struct LoopPlaybackState {
    int weather_event = -1;
    /// -1 when the loop was asked for without a volume.
    int weather_request_volume = -1;
    /// What the last mixer update gave the channel.
    int weather_applied_volume = 100;
    int ambient_event = -1;
    int ambient_applied_volume = 100;
};
inline LoopPlaybackState loop_playback_state;
inline int& weather_event = loop_playback_state.weather_event;
inline int& weather_request_volume = loop_playback_state.weather_request_volume;
inline int& weather_applied_volume = loop_playback_state.weather_applied_volume;
inline int& ambient_event = loop_playback_state.ambient_event;
inline int& ambient_applied_volume = loop_playback_state.ambient_applied_volume;

struct PlaybackState {
    /// The channels that the mixer was given; 0 while the audio is closed.
    int allocated_channels = 0;
    /// The volume of the last music request; 100 when it came without one.
    std::int8_t music_request_volume = 100;
    /// The event that the jukebox plays by hand, and the last request made meanwhile.
    int jukebox_event = -1;
    int jukebox_queued = -1;
};
inline PlaybackState playback_state;
inline int& allocated_channels = playback_state.allocated_channels;
inline std::int8_t& music_request_volume = playback_state.music_request_volume;
inline int& jukebox_event = playback_state.jukebox_event;
inline int& jukebox_queued = playback_state.jukebox_queued;

/// Nothing plays, and nothing is queued or recorded.
void reset_playback_state();

// The mixer calls these when a channel or the music stops, for any reason.
void channel_finished(int channel);
void music_finished();

/// Whether the mixer has this channel.
inline bool is_mixer_channel(int channel) {
    return channel >= 0 && channel < allocated_channels;
}

/// Everything above as a fresh start has it: no channel in use, nothing playing or asked for.
inline void reset_playback_records() {
    reset_playback_state();
    playback_state = {};
}
