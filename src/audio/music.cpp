// Which song of which music event plays, and what follows when it ends.
#include "audio/engine.h"
#include "audio/hooks.h"
#include "audio/playback.h"
#include "audio/volume.h"
#include "common/format.h"
#include "common/report.h"
#include "state/audio.h"
#include "state/options.h"
#include "state/server.h"

#include <SDL_mixer.h>

#include <cstdio>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr int SWITCH_FADE_MS = 500;
constexpr int SLOW_FADE_MS = 2000;
constexpr int FADE_IN_MS = 1000;
constexpr int QUIT_FADE_MS = 1500;
constexpr int PLAY_ONCE = 0, REPEAT_ENDLESSLY = -1;
// Bounds the redraws, since an event with a single candidate can yield nothing but the current
// song.
constexpr int MAX_SHUFFLE_DRAWS = 100;

/// The music that makes some servers send their own next music packet, which is then ignored.
constexpr int MUSIC_WITH_SERVER_ECHO = 89;
constexpr version_type SERVER_ECHOES_MUSIC_FROM{4, 7, 4, 2};

// The song choices are made on both threads, so they have a generator of their own.
std::mutex random_lock;
std::minstd_rand generator(std::random_device{}());

int music_rand_below(int n) {
    // Also keeps the distribution's range valid, which needs an upper bound of at least 0.
    if (n < 2) return 0;
    std::lock_guard lock(random_lock);
    return std::uniform_int_distribution<int>(0, n - 1)(generator);
}

// A failure found on the mixer's thread is shown by the main thread: no box opens from there.
std::mutex report_lock;
std::vector<std::string> deferred_reports;
// Taken during static initialisation, so it holds the id of the thread that starts the program.
std::thread::id main_thread = std::this_thread::get_id();

void report_load_failure(int event, int song) {
    const std::string text = format_str("SDL music load failed (%d, %d).", event, song);
    std::fputs((text + "\n").c_str(), stdout);
    if (std::this_thread::get_id() == main_thread) {
        log_message(text);
        return;
    }
    std::lock_guard lock(report_lock);
    deferred_reports.push_back(text);
}

// The list is swapped out under the lock and shown after its release, so the mixer's thread never
// waits for log_message(). It runs with each music request, so a deferred failure appears at the
// next one.
void show_deferred_reports() {
    std::vector<std::string> reports;
    {
        std::lock_guard lock(report_lock);
        reports.swap(deferred_reports);
    }
    for (const std::string& text : reports) log_message(text);
}

/// Our own halts end the song without choosing the next one.
std::atomic<bool> halting{false};

// The mixer calls its finished hook from inside Mix_HaltMusic(), so the flag needs to be set just
// around that call for music_finished() to return early.
void halt_music() {
    halting = true;
    Mix_HaltMusic();
    halting = false;
}

bool music_fading_out() {
    return Mix_FadingMusic() == MIX_FADING_OUT;
}

// A song that is fading out doesn't count, so asking for it again queues it instead of letting it
// die away.
bool music_plays_steadily() {
    return Mix_PlayingMusic() && !music_fading_out();
}

int event_percent(int event) {
    const music_event* found = music_event_at(event);
    return found ? event_volume_percent(found->volume) : 100;
}

// Scales the music setting by the requested volume's place on the curve. A curve value equal to
// MIX_MAX_VOLUME_LEVEL with a setting of 60 gives 60 + 10 = 70.
std::int64_t request_term(std::int8_t volume) {
    return std::int64_t(volume_curve_at(volume)) * mixer_settings.volume[MIXER_MUSIC] /
               MIX_MAX_VOLUME_LEVEL +
           10;
}

// Songs marked initial go first: with songs 1 and 3 of four marked, one of these two is drawn, and
// with none marked, any of the four. The event must have at least one song.
int choose_song(const music_event& event) {
    if (first_song) return 0;
    std::vector<int> initial;
    for (int song = 0; song < event.song_count; ++song)
        if (event.initial[song]) initial.push_back(song);
    if (!initial.empty()) return initial[music_rand_below(static_cast<int>(initial.size()))];
    return music_rand_below(event.song_count);
}

void start_song(Mix_Music* music, int loops) {
    Mix_FadeInMusic(music, loops, FADE_IN_MS);
}

// Continues the current event after a song has ended, under shuffle or play-all. Initial songs are
// left out because they serve as openings, so an event with nothing else falls silent.
void play_next_song_of_current(const SharedAudioSettings& settings) {
    const int event = current_music;
    const music_event* found = music_event_at(event);
    if (!found || found->disabled || found->song_count == 0) return;
    std::vector<int> candidates;
    for (int song = 0; song < found->song_count; ++song)
        if (!found->initial[song]) candidates.push_back(song);
    if (candidates.empty()) return;

    const int count = static_cast<int>(candidates.size());
    int song;
    // The settings come from the caller's copy, as this can run on the mixer's thread while the
    // main thread changes the live ones.
    if (settings.shuffle_music) {
        const int draws = found->song_count == 1 ? 1 : MAX_SHUFFLE_DRAWS;
        song = candidates[music_rand_below(count)];
        for (int draw = 1; draw < draws && song == current_song; ++draw)
            song = candidates[music_rand_below(count)];
    } else {
        // Candidates are in rising order, so the first one above the current song is next, else
        // the list starts over: with 1, 2 and 4, song 2 leads to 4, and 4 leads to 1.
        song = candidates.front();
        for (int candidate : candidates)
            if (candidate > current_song) {
                song = candidate;
                break;
            }
    }
    current_song = song;
    Mix_Music* music = load_song(event, song);
    if (!music) {
        report_load_failure(event, song);
        return;
    }
    // Played once, so that its end comes back through music_finished() and chooses another.
    start_song(music, PLAY_ONCE);
}

/// Both steps 7 and 8 of a request: restoring or setting the request's volume.
struct RequestVolume {
    std::int8_t volume;
    bool given; ///< Came with the request, rather than meaning "none".
};

// Mostly records what should play next; the start itself happens in music_finished(), either when
// the old song has faded out or directly when there is silence. False means that the event is
// unknown or has no songs.
bool request_music(int event, RequestVolume request) {
    publish_audio_settings();
    show_deferred_reports();
    if (event == MUSIC_KEEP) return true;
    // While the jukebox plays, the request is just remembered, special values such as fade-outs
    // included, and the latest one replaces those before it.
    if (jukebox_event != NO_EVENT) {
        jukebox_queued = event;
        return true;
    }
    if (event == MUSIC_FADE_OUT || event == MUSIC_FADE_OUT_SLOWLY) {
        if (music_plays_steadily())
            Mix_FadeOutMusic(event == MUSIC_FADE_OUT ? SWITCH_FADE_MS : SLOW_FADE_MS);
        // With no current event, the end of the fade finds nothing to continue under shuffle or
        // play-all.
        current_music = NO_EVENT;
        return true;
    }
    if (event == MUSIC_REPEAT) {
        // An empty queue makes music_finished() choose another song of the current event when the
        // fade ends. Without these modes the current song is queued, so that it starts again after
        // its own end.
        if (shuffle_music || play_all) {
            queued_music = NO_EVENT;
            queued_song = -1;
            Mix_FadeOutMusic(SWITCH_FADE_MS);
        } else {
            queued_music = current_music.load();
            queued_song = current_song.load();
        }
        return true;
    }
    const music_event* found = music_event_at(event);
    if (!found || found->song_count == 0) return false;
    if (event == MUSIC_WITH_SERVER_ECHO && !server_older_than(SERVER_ECHOES_MUSIC_FROM))
        skip_next_music_packet = true;

    // A request without a volume is stored as 100, but its term comes straight from the music
    // setting, not through the volume curve.
    const std::int8_t wanted = request.given ? request.volume : std::int8_t(100);
    const auto set_volume = [&] {
        set_music_volume(event, request.given ? request_term(wanted)
                                              : mixer_settings.volume[MIXER_MUSIC] + 10);
    };
    // The event already plays, so no song is chosen and at most the volume changes.
    if (event == current_music && music_plays_steadily()) {
        if (music_request_volume != wanted) {
            music_request_volume = wanted;
            set_volume();
        }
        return true;
    }
    queued_music = event;
    if (request.given || music_request_volume != wanted) {
        music_request_volume = wanted;
        set_volume();
    }
    const int song = choose_song(*found);
    queued_song = song;

    // Two events may share a song file. When the chosen file is the one playing, the new event
    // takes it over without a break; the range check guards the index, as the current song may be
    // -1.
    const music_event* playing = music_event_at(current_music);
    if (playing && current_song >= 0 && current_song < playing->song_count &&
        found->path[song] == playing->path[current_song]) {
        // The song plays on as the new event's: left queued, it would start again when a
        // fade-out ends it.
        current_music = event;
        current_song = song;
        queued_music = NO_EVENT;
        queued_song = -1;
        return true;
    }
    // The end of the fade starts what is queued. If a fade already runs, overwriting the queue is
    // enough, and the latest request wins.
    if (Mix_PlayingMusic()) {
        if (!music_fading_out()) Mix_FadeOutMusic(SWITCH_FADE_MS);
        return true;
    }
    // No song is there to end, so the step that follows an ending is taken by hand.
    music_finished();
    return true;
}

} // namespace

void set_music_volume(int event, std::int64_t term) {
    // Reads the published copy because music_finished() also calls this, possibly on the mixer's
    // thread.
    const MixerSettings settings = shared_audio_settings().mixer;
    Mix_VolumeMusic(mixer_volume(settings.volume[MIXER_MASTER], term, event_percent(event),
                                 settings.enabled[MIXER_MASTER] && settings.enabled[MIXER_MUSIC]));
}

void set_music_volume_boosted(std::int64_t term) {
    const MixerSettings settings = shared_audio_settings().mixer;
    Mix_VolumeMusic(mixer_volume(settings.volume[MIXER_MASTER], term, MAX_EVENT_VOLUME,
                                 settings.enabled[MIXER_MASTER] && settings.enabled[MIXER_MUSIC]));
}

bool play_music_event(int event) {
    // The special requests are negative, with MUSIC_FADE_OUT_SLOWLY the lowest accepted; anything
    // below it or past the table is refused.
    if (event < MUSIC_FADE_OUT_SLOWLY || event >= MAX_MUSIC_EVENTS) return false;
    return play_music(event);
}

bool play_music(int event) {
    return request_music(event, {100, false});
}

bool play_music_vol(int event, std::int8_t volume) {
    if (event < MUSIC_FADE_OUT_SLOWLY || event >= MAX_MUSIC_EVENTS) return false;
    return request_music(event, {volume, true});
}

// Decides what follows a song: a queued event goes first, and with an empty queue shuffle or
// play-all moves on within the current event. Otherwise the music stops.
void music_finished() {
    if (halting) return;
    const SharedAudioSettings settings = shared_audio_settings();
    if ((settings.shuffle_music || settings.play_all) && queued_music == NO_EVENT) {
        play_next_song_of_current(settings);
        return;
    }
    const int event = queued_music;
    const music_event* found = music_event_at(event);
    if (!found) return;
    const int song = queued_song;
    // The disabled event still becomes the current one, and the queue is emptied, so that it isn't
    // tried again.
    if (found->disabled) {
        current_music = event;
        current_song = song;
        queued_music = NO_EVENT;
        queued_song = -1;
        return;
    }
    if (song < 0 || song >= found->song_count) return;
    Mix_Music* music = load_song(event, song);
    if (!music) {
        report_load_failure(event, song);
        return;
    }
    // The volume set with the request stays for events of default volume; others get theirs from
    // the plain music setting.
    if (found->volume != DEFAULT_EVENT_VOLUME)
        set_music_volume(event, settings.mixer.volume[MIXER_MUSIC] + 10);
    current_music = event;
    current_song = song;
    queued_music = NO_EVENT;
    queued_song = -1;
    // A song that should give way to another must end; the rest loop until a request replaces
    // them.
    const bool once = found->initial[song] || settings.shuffle_music || settings.play_all;
    start_song(music, once ? PLAY_ONCE : REPEAT_ENDLESSLY);
}

void jukebox_play_song(int event) {
    publish_audio_settings();
    halt_music();
    const music_event* found = music_event_at(event);
    if (!found) return;
    if (found->disabled) {
        current_music = NO_EVENT;
        return;
    }
    if (found->song_count == 0) return;
    // Asking for the same event again steps through its songs: with three songs, song 2 is
    // followed by (2 + 1) % 3 = 0. Another event begins at its first song.
    const int song = event == current_music ? (current_song + 1) % found->song_count : 0;
    current_music = event;
    current_song = song;
    Mix_Music* music = load_song(event, song);
    if (!music) {
        report_load_failure(event, song);
        return;
    }
    set_music_volume(event, mixer_settings.volume[MIXER_MUSIC] + 10);
    Mix_PlayMusic(music, REPEAT_ENDLESSLY);
}

void halt_music_quietly() {
    halt_music();
}

void fade_out_all_audio() {
    if (allocated_channels == 0) return;
    // Nothing follows the fade: the game is being left.
    current_music = NO_EVENT;
    // Cleared before the fade begins, because its end runs music_finished(), which would start a
    // queued song.
    queued_music = NO_EVENT;
    queued_song = -1;
    Mix_FadeOutMusic(QUIT_FADE_MS);
    // Every channel, the loops included: -1 means all of them here.
    Mix_FadeOutChannel(-1, QUIT_FADE_MS);
}

bool music_is_playing() {
    return allocated_channels > 0 && Mix_PlayingMusic();
}

int music_position() {
    if (!music_is_playing()) return -1;
    // A null music means the one now playing. The fraction is cut off, so 61.9 seconds become 61.
    const double seconds = Mix_GetMusicPosition(nullptr);
    return seconds < 0 ? -1 : static_cast<int>(seconds);
}

// An unknown length is 0, while music_position() answers -1.
int music_length() {
    if (!music_is_playing()) return 0;
    const double seconds = Mix_MusicDuration(nullptr);
    return seconds < 0 ? 0 : static_cast<int>(seconds);
}

void set_music_position(int seconds) {
    if (music_is_playing()) Mix_SetMusicPosition(seconds);
}

void rewind_music() {
    if (music_is_playing()) Mix_RewindMusic();
}
