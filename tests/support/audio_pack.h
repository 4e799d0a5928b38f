// Packs for the audio tests: generated tones as WAV and Ogg files, config files, a table of event
// names in place of the scripts, and SDL's disk driver so that a test can listen to what played.
#pragma once

#include "support/test_folders.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

inline constexpr int TEST_SAMPLE_RATE = 8000;

struct Tone {
    int hertz = 440;
    int milliseconds = 300;
    double amplitude = 0.5; ///< Of full scale.
};

/// A mono 16-bit WAV file.
std::string wav_file(const Tone& tone);
/// Encodes a WAV file as Ogg Vorbis with the system's encoder. Throws when it cannot.
void write_ogg(const std::string& path, const Tone& tone);

/// The names that the scripts would give: sound and music events by number.
void use_event_names(std::map<int, std::string> sounds, std::map<int, std::string> music);

/// Loudness of one stretch of what the device played.
struct Loudness {
    double left = 0, right = 0;
    double both() const { return (left + right) / 2; }
};

/// A fresh library tree with a sound and a music pack folder, and the disk driver writing into
/// it. Names in config texts are relative to the pack folders.
class AudioPackFixture {
public:
    AudioPackFixture();
    ~AudioPackFixture();

    std::string sound_dir() const;
    std::string music_dir() const;
    void put_sound(std::string_view name, const Tone& tone = {});
    void put_sound_config(std::string_view text);
    void put_music_config(std::string_view text);

    /// Opens the audio with the cache off, so that a file is loaded when first played.
    void open_audio();
    /// Closes it, and reads back what the device played.
    void close_and_listen();
    /// Windows of 50 ms, in order.
    std::vector<Loudness> windows() const;
    Loudness overall() const;
    /// The loudest window.
    Loudness peak() const;

    TestFolders folders;

private:
    std::string output_;
    std::vector<short> samples_; ///< Interleaved left and right.
};

/// Waits in real time, as the device plays.
void listen_for(int milliseconds);
