// The volume rule that every sound, song and loop follows, and the stereo position of a sound.
#pragma once

#include "state/audio.h"

#include <array>
#include <cstdint>

inline constexpr int VOLUME_CURVE_SIZE = 121;
inline constexpr int MIX_MAX_VOLUME_LEVEL = 128;

/// Mixer volumes, 1 to 128, by level - 1: loudness rises evenly to the ear.
extern const std::array<std::uint8_t, VOLUME_CURVE_SIZE> volume_curve;

/// The curve at a number from outside, limited to the table.
int volume_curve_at(std::int64_t index);

/// The mixer volume for master volume `master`, a kind term `term` (the kind's volume + 10, or a
/// request's share of it), the event's own percent and whether the master and kind switches are
/// both on.
int mixer_volume(int master, std::int64_t term, int event_percent, bool on);

/// A kind term from the kind's mixer volume and a request's percent of it.
constexpr std::int64_t kind_term(std::int64_t request_percent, int kind_volume) {
    return request_percent * kind_volume / 100 + 10;
}

struct Panning {
    std::uint8_t left = 255, right = 255;
    bool operator==(const Panning&) const = default;
};

/// Where a sound from `dx`, `dy` map cells away is heard; negative dx is to the left.
Panning stereo_position(std::int64_t dx, std::int64_t dy);

/// The mixer settings and the options that the mixer's own thread reads. The main thread copies
/// them here whenever it works the audio, so that the two never share a plain variable.
struct SharedAudioSettings {
    MixerSettings mixer;
    bool shuffle_music = false;
    bool play_all = false;
};
void publish_audio_settings();
SharedAudioSettings shared_audio_settings();
