// Calls into the sound engine and the server's settings that are not built yet. Until they are,
// src/pending.cpp stands in.
#pragma once

/// Makes the playing music follow a changed play mode, unless a music change is queued.
void restart_music_for_play_mode();

bool play_bell_sound();
bool play_page_sound();
bool play_warning_sound();
