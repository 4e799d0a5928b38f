/*
 * Opens and closes the SDL mixer and loads the files of the event tables, on request or ahead of
 * time from a cache thread. init_audio and reinit_audio both go through init_audio_sdl, which
 * opens the device and fills the tables, and only then install the hooks and start the cache. The
 * cache and other callers meet in load_sample and load_song, which keep each loaded file in its
 * table slot under a lock. close_audio takes everything down again and waits for the cache first,
 * because the thread uses the tables, the locks and the mixer.
 */
#include "audio/engine.h"

#include "audio/config.h"
#include "audio/hooks.h"
#include "audio/names.h"
#include "audio/playback.h"
#include "common/format.h"
#include "common/report.h"
#include "common/scope.h"
#include "net/send.h"
#include "platform/files.h"
#include "platform/system.h"
#include "state/audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr int MIN_SAMPLE_RATE = 4000, MAX_SAMPLE_RATE = 48000;
constexpr int MIN_BUFFER_SIZE = 128, MAX_BUFFER_SIZE = 8192;
constexpr int MIN_CHANNELS = 4;
constexpr int STEREO = 2;
constexpr int REDRAW_AFTER_AUDIO_RELOAD = 2;

// Samples and songs have a pair each, so loading a long song does not hold up a sound.
SDL_mutex* sample_outer_lock = nullptr;
SDL_mutex* sample_inner_lock = nullptr;
SDL_mutex* music_outer_lock = nullptr;
SDL_mutex* music_inner_lock = nullptr;
// Null when no thread needs waiting for: caching is off, the thread could not be created, or
// close_audio has already waited.
SDL_Thread* cache_thread = nullptr;
// Set as soon as the mixer is open, before the packs are read, so that close_audio also undoes a
// start that fails on a pack.
bool layer_open = false;
/// The last start failed for want of a device, not for a fault of the packs.
bool no_device = false;
bool close_registered = false;

/// The lock handover of every load: a load of the main thread waits for at most the one file
/// that the cache thread is loading, and goes before the cache's next one.
class [[nodiscard]] LoadLock : Pinned {
public:
    // The outer lock is held only while waiting for the inner one. While a file loads, the next
    // caller holds the outer lock; when the cache finishes and wants another file, it stops at the
    // outer lock until that caller has the inner one.
    LoadLock(SDL_mutex* outer, SDL_mutex* inner) : inner_(inner) {
        SDL_LockMutex(outer);
        SDL_LockMutex(inner);
        SDL_UnlockMutex(outer);
    }
    ~LoadLock() { SDL_UnlockMutex(inner_); }

private:
    SDL_mutex* inner_;
};

// Tests only that the path exists and is no folder; a file the mixer can't decode shows up later
// as a null result.
bool readable(const std::string& path) {
    return platform::file_exists(path) && !platform::is_directory(path);
}

// The results are ignored because the load functions store them. A file that fails leaves its slot
// empty and is tried again when it is next asked for.
int SDLCALL audio_cache_thread(void*) {
    for (int event = 0; event < MAX_SOUND_EVENTS; ++event)
        for (int file = 0; file < sound_events[event].file_count; ++file) load_sample(event, file);
    for (int event = 0; event < MAX_MUSIC_EVENTS; ++event)
        for (int song = 0; song < music_events[event].song_count; ++song) load_song(event, song);
    return 0;
}

void start_cache() {
    if (audio_cache_disabled) return;
    cache_thread = SDL_CreateThread(audio_cache_thread, "audio cache", nullptr);
    if (!cache_thread) {
        log_format("Audio cache: Unable to create thread: %s\n", SDL_GetError());
        // Without a thread the same work is done at once, and the start waits until every file is
        // loaded.
        audio_cache_thread(nullptr);
    }
}

void register_close_at_exit() {
    if (close_registered) return;
    close_registered = true;
    std::atexit([] { close_audio(); });
}

// Walks the file counts, so it has to run before the tables are cleared. The exchange empties each
// slot as it is taken, so nothing is freed twice.
void free_loaded_files() {
    for (sound_event& event : sound_events)
        for (int file = 0; file < event.file_count; ++file)
            if (Mix_Chunk* chunk = event.chunk[file].exchange(nullptr)) Mix_FreeChunk(chunk);
    for (music_event& event : music_events)
        for (int song = 0; song < event.song_count; ++song)
            if (Mix_Music* music = event.music[song].exchange(nullptr)) Mix_FreeMusic(music);
}

// Setting the pointers to null matters: init_audio_sdl creates a lock only where there is none.
void destroy_locks() {
    for (SDL_mutex** lock :
         {&sample_outer_lock, &music_outer_lock, &sample_inner_lock, &music_inner_lock}) {
        if (*lock) SDL_DestroyMutex(*lock);
        *lock = nullptr;
    }
}

// Without a device the client plays on silently, so these go to standard error, not to a box.
void report_device_fault(std::string_view text) {
    platform::write_printable(stderr, std::string(text) + '\n');
    no_device = true;
}

// Relies on no_device from the latest init_audio_sdl call.
void report_start_failure(std::string_view text) {
    if (no_device) platform::write_printable(stderr, std::string(text) + '\n');
    else log_message(text);
}

} // namespace

// Fails in two ways: without a device it has already undone its own steps, while after a pack
// failure the mixer is still open. Callers therefore call close_audio on every failure.
bool init_audio_sdl() {
    no_device = false;
    for (SDL_mutex** lock :
         {&sample_outer_lock, &sample_inner_lock, &music_outer_lock, &music_inner_lock})
        if (!*lock) *lock = SDL_CreateMutex();

    audio_sample_rate = std::clamp(audio_sample_rate, MIN_SAMPLE_RATE, MAX_SAMPLE_RATE);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) < 0) {
        report_device_fault(format_str("Couldn't initialize SDL: %s", SDL_GetError()));
        destroy_locks();
        return false;
    }
    // Nothing reads device arrivals, and a queued event would cut every socket wait short.
    SDL_EventState(SDL_AUDIODEVICEADDED, SDL_IGNORE);
    SDL_EventState(SDL_AUDIODEVICEREMOVED, SDL_IGNORE);
    SDL_FlushEvents(SDL_AUDIODEVICEADDED, SDL_AUDIODEVICEREMOVED);
    audio_buffer_size = std::clamp(audio_buffer_size, MIN_BUFFER_SIZE, MAX_BUFFER_SIZE);
    if (Mix_OpenAudio(audio_sample_rate, AUDIO_S16SYS, STEREO, audio_buffer_size) < 0) {
        report_device_fault(format_str("Couldn't open mixer: %s", SDL_GetError()));
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        destroy_locks();
        return false;
    }
    Mix_Init(MIX_INIT_OGG);
    layer_open = true;

    audio_max_channels = std::clamp(audio_max_channels, MIN_CHANNELS, MAX_MIXER_CHANNELS);
    // Keeps the number the mixer really allocated, not the one asked for.
    allocated_channels = Mix_AllocateChannels(audio_max_channels);
    Mix_ChannelFinished(channel_finished);
    Mix_HookMusicFinished(music_finished);
    for (std::atomic<int>& event : channel_event) event = NO_EVENT;

    forget_event_names();
    if (!load_pack(EventKind::sound)) return false;
    // After the pack, since the player's settings apply to configured events only.
    read_user_audio_files(EventKind::sound);
    if (!load_pack(EventKind::music)) return false;
    read_user_audio_files(EventKind::music);
    return true;
}

int init_audio(std::span<const std::string_view> arguments) {
    for (std::string_view argument : arguments)
        if (argument.starts_with("-a")) {
            audio_cache_disabled = true;
            log_message("Audio cache disabled.");
        }
    if (!init_audio_sdl()) {
        close_audio();
        report_start_failure("Failed to initialise audio.");
        audio_available = false;
        return 1;
    }
    install_audio_hooks();
    register_close_at_exit();
    // Last, as the thread needs the open mixer and tables that no longer change.
    start_cache();
    audio_available = true;
    return 0;
}

void close_audio() {
    // Reached when no mixer is open, as at exit after an earlier close; the tables may still hold
    // entries.
    if (!layer_open) {
        clear_event_tables();
        return;
    }
    // The thread is not told to stop: it loads all remaining files first, so closing soon after a
    // start can take a while.
    if (cache_thread) SDL_WaitThread(cache_thread, nullptr);
    cache_thread = nullptr;
    // Emptied before anything is freed, so no call comes through them to files that are gone.
    audio_hooks = {};

    // Halting ends the song without starting the next one.
    Mix_HookMusicFinished(nullptr);
    Mix_HaltMusic();
    // Needs the mixer still open, and the song halted.
    free_loaded_files();
    clear_event_tables();
    Mix_ChannelFinished(nullptr);
    Mix_CloseAudio();
    Mix_Quit();
    allocated_channels = 0;
    destroy_locks();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    layer_open = false;
}

void shutdown_audio() {
    close_audio();
}

// Rebuilds everything from the files on disk. The exit handler is not registered twice, thanks to
// close_registered.
int reinit_audio() {
    close_audio();
    clear_event_tables();
    reset_playback_state();
    special_sound_ids.fill(NO_EVENT);

    if (!init_audio_sdl()) {
        close_audio();
        report_start_failure("Failed to re-initialise audio.");
        return 1;
    }
    install_audio_hooks();
    register_close_at_exit();
    start_cache();
    Send_redraw(REDRAW_AFTER_AUDIO_RELOAD);
    return 0;
}

// Gives null for an event or index out of range, a missing file or a failed load.
Mix_Chunk* load_sample(int event, int index) {
    sound_event* found = sound_event_at(event);
    if (!found || index < 0 || index >= found->file_count) return nullptr;
    LoadLock lock(sample_outer_lock, sample_inner_lock);
    // Looked up only under the lock: the other thread may have loaded this very file during the
    // wait, and a second load would overwrite its pointer and leak the first chunk.
    if (Mix_Chunk* loaded = found->chunk[index]) return loaded;
    if (!readable(found->path[index])) return nullptr;
    Mix_Chunk* chunk = Mix_LoadWAV(found->path[index].c_str());
    if (chunk) found->chunk[index] = chunk;
    return chunk;
}

// Follows the same steps as load_sample, with the music pair of locks.
Mix_Music* load_song(int event, int index) {
    music_event* found = music_event_at(event);
    if (!found || index < 0 || index >= found->song_count) return nullptr;
    LoadLock lock(music_outer_lock, music_inner_lock);
    if (Mix_Music* loaded = found->music[index]) return loaded;
    if (!readable(found->path[index])) return nullptr;
    Mix_Music* music = Mix_LoadMUS(found->path[index].c_str());
    if (music) found->music[index] = music;
    return music;
}
