// The message of the day that the server sent with its setup block.
#pragma once

/// Shows it over the whole main window until a key is pressed. Keys are taken only after the
/// delay, in hundredths of a second.
void show_motd(int delay);
