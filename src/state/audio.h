// What the audio shares with the rest of the client beside its settings (state/audio_settings.h):
// the hooks through which the client core asks for sounds and music. The levels that
// the server's fades move are with the clock, in net/timing.h.
#pragma once

#include "state/audio_settings.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

/// Set by the audio layer at start. A slot may stay empty; the client core's wrappers check.
struct audio_hooks_type {
    /// True when the event can be played. The volume indexes the volume curve.
    bool (*music_vol_hook)(int event, std::int8_t volume) = nullptr;
    bool (*music_hook)(int event) = nullptr;
    void (*weather_vol_hook)(int event, int volume) = nullptr;
    /// -1 fades the loop out, -2 stops it at once.
    void (*weather_hook)(int event) = nullptr;
    void (*ambient_hook)(int event) = nullptr;
    /// True when played, or skipped on purpose; false when the caller may try another event.
    bool (*sound_hook)(int event, int type, int volume, std::int32_t player, int dx,
                       int dy) = nullptr;
    /// Applies the mixer settings again.
    void (*mixer_hook)() = nullptr;
};

/// The sound events that the client plays by itself, looked up by name at start-up.
enum SpecialSound {
    SOUND_INVENTORY,
    SOUND_THUNDER,
    SOUND_BROWSE_BOOK,
    SOUND_BROWSE,
    SOUND_SNOW_STORM,
    SOUND_SNOW_SOFT,
    SOUND_RAIN_STORM,
    SOUND_RAIN_SOFT,
    SOUND_WARNING,
    SOUND_PAGE,
    SOUND_BELL,
    SPECIAL_SOUND_COUNT
};

struct AudioState {
    audio_hooks_type audio_hooks{};
    /// While set, the timed events apply the ambient loop's volume again on every pass, because a
    /// fade-in ends at the volume that was set before it.
    bool ambient_reapply_pending = false;
    /// The audio changed the music by itself: the next music packet is ignored once.
    bool skip_next_music_packet = false;
    /// Events with at least one file in the installed packs; the server is told both.
    int configured_sound_count = 0;
    int configured_music_count = 0;
    /// -1 for a sound that the scripts do not name.
    std::array<int, SPECIAL_SOUND_COUNT> special_sound_ids = [] {
        std::array<int, SPECIAL_SOUND_COUNT> ids{};
        ids.fill(-1);
        return ids;
    }();
};
inline AudioState audio_state;

inline audio_hooks_type& audio_hooks = audio_state.audio_hooks;
inline bool& ambient_reapply_pending = audio_state.ambient_reapply_pending;
inline bool& skip_next_music_packet = audio_state.skip_next_music_packet;
inline int& configured_sound_count = audio_state.configured_sound_count;
inline int& configured_music_count = audio_state.configured_music_count;
inline std::array<int, SPECIAL_SOUND_COUNT>& special_sound_ids = audio_state.special_sound_ids;

// The client core plays audio only through these. Each is harmless while audio is off; the sound
// and music ones then answer true, so that no caller falls back to the terminal's bell.
inline bool audio_play_sound(int event, int type, int volume, std::int32_t player, int dx, int dy) {
    if (!audio_available) return true;
    return audio_hooks.sound_hook && audio_hooks.sound_hook(event, type, volume, player, dx, dy);
}

inline bool audio_play_music(int event) {
    if (!audio_available) return true;
    return audio_hooks.music_hook && audio_hooks.music_hook(event);
}

inline bool audio_play_music_ex(int event, std::int8_t volume) {
    if (!audio_available) return true;
    return audio_hooks.music_vol_hook && audio_hooks.music_vol_hook(event, volume);
}

/// -1 fades the loop out.
inline void audio_play_weather(int event) {
    if (audio_available && audio_hooks.weather_hook) audio_hooks.weather_hook(event);
}

inline void audio_hook_two_values(int event, int volume) {
    if (audio_available && audio_hooks.weather_vol_hook)
        audio_hooks.weather_vol_hook(event, volume);
}

inline void audio_play_ambient(int event) {
    if (audio_available && audio_hooks.ambient_hook) audio_hooks.ambient_hook(event);
}

inline void audio_update_mixer() {
    if (audio_available && audio_hooks.mixer_hook) audio_hooks.mixer_hook();
}

inline constexpr std::array<std::string_view, SPECIAL_SOUND_COUNT> special_sound_names{
    "inventory",  "thunder",   "browse_book", "browse", "snow_storm", "snow_soft",
    "rain_storm", "rain_soft", "warning",     "page",   "bell"};

/// Everything above as at start-up.
inline void reset_audio_state() {
    audio_state = {};
}
