// What changing an option does at once, beyond the byte that others read when they need it, and
// the switch between the normal and the doubled map.
#pragma once

/// Runs after the option's byte has taken its new value.
void apply_option_effects(int row, bool value = true, bool playing = true);

/// Sets an option by its row, its mirror too, and runs its effects.
void change_option(int row, bool on, bool playing);

enum BigMapMode { BIG_MAP_OFF = 0, BIG_MAP_ON = 1, BIG_MAP_TOGGLE = -1 };
/// Any other mode changes nothing but still fits the screen to the flag.
void set_big_map(int mode, bool verbose);
