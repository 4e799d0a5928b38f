// Opening and closing the audio device and the mixer, the cache thread that loads every sample
// and song ahead of its use, and the reload after the packs have changed.
#pragma once

#include "audio/tables.h"
#include "state/audio.h"

#include <span>
#include <string_view>

/// 0 on success. An argument beginning with "-a" disables the cache.
int init_audio(std::span<const std::string_view> arguments = {});
/// Opens the device and the mixer and reads the packs. False after a report.
bool init_audio_sdl();
/// Leaves the layer closed; a second call does nothing. Only the audio part of SDL is shut down,
/// since SDL also runs the windows.
void close_audio();
void shutdown_audio();
/// Closes and starts again with freshly read packs. 0 on success, 1 on failure.
int reinit_audio();

/// The handle, loaded now if need be; null when it cannot be loaded.
Mix_Chunk* load_sample(int event, int index);
Mix_Music* load_song(int event, int index);

/// While the cache loads the files, the players skip what is not loaded yet rather than wait.
inline bool audio_cache_enabled() {
    return !audio_cache_disabled;
}
