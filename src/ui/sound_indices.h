// The numbers of the client's own sounds: looked up in the scripts at start-up, and again with a
// restart of the audio after the sound or music pack has changed.
#pragma once

/// Thunder always; while audio is available, the audio starts and the other sounds follow.
void look_up_special_sounds();

/// Restarts the audio and looks every number up again, telling the server the new counts.
/// 0, or the audio layer's error code when it does not start again.
int refresh_sound_indices();
