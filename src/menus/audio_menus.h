// The audio screens: the mixer, the pack selector, the sound-effects menu and the jukebox.
#pragma once

void audio_mixer_menu();
void audio_pack_menu();
void do_sound_menu();
void do_music_menu();
/// While the jukebox shows a song, its play position on that song's row.
void print_music_position();

/// The control that the mixer selects, kept between openings: the four switches, then the four
/// sliders.
inline int mixer_menu_control = 0;
