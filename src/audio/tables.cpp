/*
 * Finds events by number and empties both tables between uses. Clearing drops the sample and song
 * pointers without freeing them; the full reset clears first and then also puts back the own
 * volumes and the pack folders.
 */
#include "audio/tables.h"

#include "common/checked.h"
#include "state/audio.h"

sound_event* sound_event_at(int event) {
    return element_at(sound_events, event);
}

music_event* music_event_at(int event) {
    return element_at(music_events, event);
}

void reset_tables_state() {
    clear_event_tables();
    for (sound_event& event : sound_events) event.volume = DEFAULT_EVENT_VOLUME;
    for (music_event& event : music_events) event.volume = DEFAULT_EVENT_VOLUME;
    tables_state = {};
}

void clear_event_tables() {
    for (sound_event& event : sound_events) {
        // Only the slots below the count are visited, so the count may be zeroed only after this
        // loop. Slots above it are taken to be empty.
        for (int file = 0; file < event.file_count; ++file) {
            event.chunk[file] = nullptr;
            event.path[file].clear();
        }
        event.file_count = 0;
        event.channel = NO_CHANNEL;
        event.last_tick = -1;
        event.disabled = false;
        event.configured = false;
    }
    for (music_event& event : music_events) {
        // Follows the same order as for sounds: slots first, then their count.
        for (int song = 0; song < event.song_count; ++song) {
            event.music[song] = nullptr;
            event.path[song].clear();
            event.initial[song] = false;
        }
        event.song_count = 0;
        event.disabled = false;
        event.configured = false;
    }
    configured_sound_count = 0;
    configured_music_count = 0;
}
