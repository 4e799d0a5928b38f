// The client's option bytes, each 0 or 1. The options table gives each its name, default and page;
// the variables live here so that every layer from this one down can read them.
#pragma once

/// "Shade world surface colours depending on daytime"
inline bool palette_animation = false;
/// "Show animated text colours in sub-windows"
inline bool recall_flicker = false;
