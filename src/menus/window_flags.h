// The grid editor of what each sub-window shows: a column per window, a row per content.
#pragma once

void window_flags_menu();
