// The sound and music events of the installed packs: the files of each, the samples and songs
// loaded from them, and how the player has set each event.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <string>

// The mixer's own types, kept opaque so that the layers above need not see the mixer.
struct Mix_Chunk;
struct _Mix_Music; // NOLINT(bugprone-reserved-identifier): the mixer's own name for it
using Mix_Music = _Mix_Music;

inline constexpr int MAX_SOUND_EVENTS = 400;
inline constexpr int MAX_MUSIC_EVENTS = 200;
inline constexpr int MAX_EVENT_FILES = 100;

inline constexpr int NO_EVENT = -1;
inline constexpr int NO_CHANNEL = -1;

/// An event's own volume: 0 stands for 100 %, otherwise 1 to 200.
inline constexpr std::uint8_t DEFAULT_EVENT_VOLUME = 0;
inline constexpr int MAX_EVENT_VOLUME = 200;
constexpr int event_volume_percent(std::uint8_t volume) {
    return volume == DEFAULT_EVENT_VOLUME ? 100 : volume;
}

// The mixer's threads read what the main thread changes, so the words they share are atomic.

struct sound_event {
    int file_count = 0;
    /// Filled only under the sample lock, by the cache or by a first playing.
    std::array<std::atomic<Mix_Chunk*>, MAX_EVENT_FILES> chunk{};
    std::array<std::string, MAX_EVENT_FILES> path;
    /// The channel on which the event last started, while it plays.
    std::atomic<int> channel{NO_CHANNEL};
    /// `ticks` when the event last started; none before that.
    int last_tick = -1;
    std::atomic<bool> disabled{false};
    bool configured = false;
    std::atomic<std::uint8_t> volume{DEFAULT_EVENT_VOLUME};
};

struct music_event {
    int song_count = 0;
    /// Filled only under the music lock.
    std::array<std::atomic<Mix_Music*>, MAX_EVENT_FILES> music{};
    std::array<std::string, MAX_EVENT_FILES> path;
    /// A song that opens the event and is never picked as the next one.
    std::array<bool, MAX_EVENT_FILES> initial{};
    std::atomic<bool> disabled{false};
    bool configured = false;
    std::atomic<std::uint8_t> volume{DEFAULT_EVENT_VOLUME};
};

inline std::array<sound_event, MAX_SOUND_EVENTS> sound_events;
inline std::array<music_event, MAX_MUSIC_EVENTS> music_events;

struct TablesState {
    /// The folders of the packs in use: the xtra folder joined with the pack folder names.
    std::string sound_pack_dir;
    std::string music_pack_dir;
};
inline TablesState tables_state;
inline std::string& sound_pack_dir = tables_state.sound_pack_dir;
inline std::string& music_pack_dir = tables_state.music_pack_dir;

/// Null for a number outside the table.
sound_event* sound_event_at(int event);
music_event* music_event_at(int event);

/// Counts, paths, samples and songs gone; the handles must have been freed. Own volumes stay.
void clear_event_tables();

/// Everything above as at start-up, own volumes too; the handles must have been freed.
void reset_tables_state();
