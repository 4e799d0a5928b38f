/*
 * Builds sound packs out of sine tones, plays them through SDL's disk driver and measures the
 * loudness of what came out. A test puts files and configs into the pack folders, calls
 * open_audio(), waits with listen_for() while the device plays, then calls close_and_listen(),
 * which fills samples_. windows(), overall() and peak() read only samples_, so before that call
 * they report silence or nothing. Event names come from two maps shared by the process, filled
 * through use_event_names().
 */
#include "support/audio_pack.h"

#include "audio/engine.h"
#include "audio/names.h"
#include "audio/tables.h"
#include "common/paths.h"
#include "platform/process.h"
#include "state/audio.h"
#include "state/session.h"

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <stdexcept>
#include <thread>

namespace {

constexpr int WINDOW_MS = 50;

// Appends the low bytes of value, least significant first, as WAV wants them: 8000 is 0x1F40 and
// gives 40 1F 00 00 in four bytes.
void put_le(std::string& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

std::map<int, std::string> sound_names, music_names;

std::string table_name(EventKind kind, int event) {
    const auto& names = kind == EventKind::sound ? sound_names : music_names;
    const auto found = names.find(event);
    return found == names.end() ? std::string() : found->second;
}

int table_index(EventKind kind, std::string_view name) {
    for (const auto& [event, known] : kind == EventKind::sound ? sound_names : music_names)
        if (known == name) return event;
    return -1;
}

// Root mean square of one side (0 left, 1 right) over the frames from first up to but not
// including last, as a share of full scale. A sine of amplitude 0.5 gives about 0.35. A range past
// the end is cut short, and one without samples gives 0.
double rms(const std::vector<short>& samples, std::size_t first, std::size_t last, int side) {
    double sum = 0;
    std::size_t count = 0;
    for (std::size_t i = first * 2 + side; i < last * 2 && i < samples.size(); i += 2) {
        sum += double(samples[i]) * samples[i];
        ++count;
    }
    return count ? std::sqrt(sum / count) / 32768.0 : 0;
}

} // namespace

std::string wav_file(const Tone& tone) {
    const int frames = TEST_SAMPLE_RATE * tone.milliseconds / 1000;
    std::string data;
    for (int i = 0; i < frames; ++i) {
        const double t = double(i) / TEST_SAMPLE_RATE;
        const auto value = static_cast<std::int16_t>(
            std::lround(tone.amplitude * 32767 * std::sin(2 * std::numbers::pi * tone.hertz * t)));
        put_le(data, static_cast<std::uint16_t>(value), 2);
    }
    std::string out = "RIFF";
    // Counts what follows this field: 4 bytes for WAVE, 24 for the format chunk and 8 for the data
    // header make 36. A tone of 300 ms has 2400 frames, or 4800 bytes, and gives 4836.
    put_le(out, 36 + static_cast<std::uint32_t>(data.size()), 4);
    out += "WAVEfmt ";
    put_le(out, 16, 4);
    put_le(out, 1, 2); // PCM
    put_le(out, 1, 2); // mono
    put_le(out, TEST_SAMPLE_RATE, 4);
    put_le(out, TEST_SAMPLE_RATE * 2, 4);
    put_le(out, 2, 2);
    put_le(out, 16, 2);
    out += "data";
    put_le(out, static_cast<std::uint32_t>(data.size()), 4);
    return out + data;
}

void write_ogg(const std::string& path, const Tone& tone) {
    const std::string wav = path + ".wav";
    put_file(wav, wav_file(tone));
    auto encoder = platform::Process::start({"oggenc", "-Q", "-o", path, wav});
    if (!encoder || encoder->wait() != 0) throw std::runtime_error("oggenc failed for " + path);
}

void use_event_names(std::map<int, std::string> sounds, std::map<int, std::string> music) {
    sound_names = std::move(sounds);
    music_names = std::move(music);
    event_names = {table_name, table_index};
    // Comes after the maps are replaced, so that names looked up again are read from the new ones.
    forget_event_names();
}

AudioPackFixture::AudioPackFixture() {
    output_ = join_path(folders.root(), "device.raw");
    // SDL reads these variables when the audio starts, so they must be set before open_audio().
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", output_.c_str(), 1);
    setenv("HOME", folders.root().c_str(), 1);
    put_file(join_path(sound_dir(), "sound.cfg"), "");
    put_file(join_path(music_dir(), "music.cfg"), "");
    audio_sample_rate = TEST_SAMPLE_RATE;
    audio_buffer_size = 256;
    dont_move_user = false;
    // A reload keeps the events' own volumes; a new test starts without them.
    for (sound_event& event : sound_events) event.volume = DEFAULT_EVENT_VOLUME;
    for (music_event& event : music_events) event.volume = DEFAULT_EVENT_VOLUME;
}

AudioPackFixture::~AudioPackFixture() {
    close_audio();
}

std::string AudioPackFixture::sound_dir() const {
    return join_path(xtra_dir, "sound");
}

std::string AudioPackFixture::music_dir() const {
    return join_path(xtra_dir, "music");
}

void AudioPackFixture::put_sound(std::string_view name, const Tone& tone) {
    put_file(join_path(sound_dir(), name), wav_file(tone));
}

void AudioPackFixture::put_sound_config(std::string_view text) {
    put_file(join_path(sound_dir(), "sound.cfg"), text);
}

void AudioPackFixture::put_music_config(std::string_view text) {
    put_file(join_path(music_dir(), "music.cfg"), text);
}

void AudioPackFixture::open_audio() {
    audio_cache_disabled = true;
    if (init_audio() != 0) throw std::runtime_error("The audio did not open");
}

void AudioPackFixture::close_and_listen() {
    // Closing first ends the device's writing, so the file is complete when it is read.
    close_audio();
    const std::string raw = contents_of(output_);
    samples_.assign(raw.size() / 2, 0);
    // Joins two bytes, low one first: FE FF becomes 0xFFFE, which is -2. Without the unsigned
    // casts a low byte of 0x80 or more could be widened as negative and set all the high bits.
    for (std::size_t i = 0; i < samples_.size(); ++i)
        samples_[i] = static_cast<short>(static_cast<std::uint8_t>(raw[2 * i]) |
                                         (static_cast<std::uint8_t>(raw[2 * i + 1]) << 8));
}

std::vector<Loudness> AudioPackFixture::windows() const {
    const std::size_t frames = samples_.size() / 2;
    const std::size_t window = TEST_SAMPLE_RATE * WINDOW_MS / 1000;
    std::vector<Loudness> result;
    for (std::size_t first = 0; first < frames; first += window)
        result.push_back(
            {rms(samples_, first, first + window, 0), rms(samples_, first, first + window, 1)});
    return result;
}

Loudness AudioPackFixture::overall() const {
    return {rms(samples_, 0, samples_.size() / 2, 0), rms(samples_, 0, samples_.size() / 2, 1)};
}

Loudness AudioPackFixture::peak() const {
    Loudness loudest;
    for (const Loudness& window : windows())
        if (window.both() > loudest.both()) loudest = window;
    return loudest;
}

void listen_for(int milliseconds) {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}
