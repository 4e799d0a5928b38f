// The grid editor of what each sub-window shows: a column per window, a row per content.
#pragma once

#include "state/windows.h"

#include <array>
#include <cstdint>

void window_flags_menu();

/// Brings the windows up to date with flags that changed since `before`: a window that no longer
/// shows what it showed is cleared, every window draws its contents again, and the server learns
/// whether one shows the player list.
void show_window_flag_changes(const std::array<std::uint32_t, MAX_WINDOWS>& before);
