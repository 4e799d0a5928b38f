/*
 * Turns slider values, request percents and map distances into mixer volumes and panning. It also
 * holds the atomic copy of the settings through which the main thread hands them to the mixer's
 * thread: one side publishes, the other takes a snapshot.
 */
#include "audio/volume.h"

#include "state/options.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>

const std::array<std::uint8_t, VOLUME_CURVE_SIZE> volume_curve{
    1,  1,  2,  2,  2,  3,  3,   4,   4,   4,   5,   5,   6,   6,   6,   7,   7,  8,  8,  8,  9,
    9,  10, 10, 10, 11, 11, 12,  12,  13,  13,  14,  14,  14,  15,  15,  16,  16, 17, 17, 18, 18,
    19, 19, 20, 20, 21, 21, 22,  23,  23,  24,  24,  25,  25,  26,  27,  27,  28, 29, 29, 30, 31,
    31, 32, 33, 34, 35, 35, 36,  37,  38,  39,  40,  40,  41,  42,  43,  44,  45, 46, 48, 49, 50,
    51, 52, 53, 55, 56, 57, 59,  60,  62,  63,  65,  66,  68,  70,  71,  73,  75, 77, 79, 81, 83,
    85, 87, 90, 92, 95, 97, 100, 103, 105, 108, 111, 114, 118, 121, 124, 128,
};

namespace {

/// floor(sqrt(r2)) for the distances that are panned by angle.
constexpr int MAX_ANGLED_DISTANCE_SQUARED = 370;
constexpr std::int64_t EDGE_ROW_DISTANCE = 20;

// Counts up from zero, which is short enough because n is at most 370 here and the root at most
// 19.
int integer_sqrt(std::int64_t n) {
    int root = 0;
    while (std::int64_t(root + 1) * (root + 1) <= n) ++root;
    return root;
}

} // namespace

int volume_curve_at(std::int64_t index) {
    return volume_curve[std::clamp<std::int64_t>(index, 0, VOLUME_CURVE_SIZE - 1)];
}

int mixer_volume(int master, std::int64_t term, int event_percent, bool on) {
    std::int64_t level;
    if (event_percent <= 100) {
        // For master 50, term 60 and 100 % the level is 60 * 60 * 100 / 10000 = 36, and the curve
        // gives 15.
        level = (master + 10) * term * event_percent / 10000;
    } else {
        // Above 100 % both factors grow, by up to 20 at 200 %. For master 50 and term 60 that is
        // 80 * 80 / 100 = 64, and the curve gives 31. At 101 % the boost is still 0, so the two
        // branches meet.
        const std::int64_t boost = (4 * std::int64_t(event_percent) - 400) / 20;
        level = (master + 10 + boost) * (term + boost) / 100;
    }
    // A level of 0 is limited to the first entry, which is 1. Only a switch that is off gives 0.
    return on ? volume_curve_at(level - 1) : 0;
}

Panning stereo_position(std::int64_t dx, std::int64_t dy) {
    constexpr std::uint8_t FULL = 255;
    if (dx == 0) return {FULL, FULL};
    // A server's distances may be anything: limit them before they are squared.
    dx = std::clamp<std::int64_t>(dx, -1000000, 1000000);
    dy = std::clamp<std::int64_t>(dy, -1000000, 1000000);
    const std::int64_t r2 = dx * dx + dy * dy;
    const std::int64_t ady = std::abs(dy);
    if (r2 > MAX_ANGLED_DISTANCE_SQUARED) {
        // A sound exactly 20 rows away and off to one side is heard in the middle; other distant
        // ones come from one side only.
        if (ady == EDGE_ROW_DISTANCE) return {FULL, FULL};
        return dx < 0 ? Panning{FULL, 0} : Panning{0, FULL};
    }
    if (dy == 0) return dx < 0 ? Panning{FULL, 0} : Panning{0, FULL};
    // dx is not 0 here, so the root is at least 1. For dx -3 and dy 4 the root is 5, the share 40
    // / 5 = 8 tenths, and the right side gets 204. The share never exceeds 10, so the result fits
    // a byte.
    const auto far_side = static_cast<std::uint8_t>((ady * 10 / integer_sqrt(r2)) * 255 / 10);
    return dx < 0 ? Panning{FULL, far_side} : Panning{far_side, FULL};
}

namespace {

struct AtomicSettings {
    std::array<std::atomic<int>, MIXER_PARTS> volume{};
    std::array<std::atomic<bool>, MIXER_PARTS> enabled{};
    std::atomic<bool> shuffle_music{false}, play_all{false};
};
AtomicSettings shared;

} // namespace

// Each value is atomic by itself, but not the set: a reader may see some new values beside old
// ones.
void publish_audio_settings() {
    for (int part = 0; part < MIXER_PARTS; ++part) {
        shared.volume[part] = mixer_settings.volume[part];
        shared.enabled[part] = mixer_settings.enabled[part];
    }
    shared.shuffle_music = ::shuffle_music;
    shared.play_all = ::play_all;
}

SharedAudioSettings shared_audio_settings() {
    SharedAudioSettings settings;
    for (int part = 0; part < MIXER_PARTS; ++part) {
        settings.mixer.volume[part] = shared.volume[part];
        settings.mixer.enabled[part] = shared.enabled[part];
    }
    settings.shuffle_music = shared.shuffle_music;
    settings.play_all = shared.play_all;
    return settings;
}
