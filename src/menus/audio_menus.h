// The audio screens: the mixer, the pack selector, the sound-effects menu and the jukebox.
#pragma once

#include "state/audio.h"
#include "ui/sound_indices.h"

void audio_mixer_menu();
void audio_pack_menu();
void do_sound_menu();
void do_music_menu();
/// While the jukebox shows a song, its play position on that song's row.
void print_music_position();

struct AudioMenusState {
    /// The control that the mixer selects, kept between openings: the four switches, then the four
    /// sliders.
    int mixer_menu_control = 0;
};
inline AudioMenusState audio_menus_state;
inline auto& mixer_menu_control = audio_menus_state.mixer_menu_control;

/// Reloads the packs; true only when a reload happened. Without audio the refresh looks up the
/// thunder and nothing else, which is no success to report.
inline bool reloaded_audio() {
    const bool had_audio = audio_available;
    return refresh_sound_indices() == 0 && had_audio;
}

/// The packs' and the lists' cursors and the jukebox's song position, kept between openings.
void reset_audio_packs_state();
void reset_audio_lists_state();
/// Everything above as at start-up.
inline void reset_audio_menus_state() {
    reset_audio_packs_state();
    reset_audio_lists_state();
    audio_menus_state = {};
}
