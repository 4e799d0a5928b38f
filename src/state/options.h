// The client's option bytes, each 0 or 1. The options table gives each its name, default and page;
// the variables live here so that every layer from this one down can read them.
#pragma once

#include <cstdint>

/// "Shade world surface colours depending on daytime"
inline bool palette_animation = false;
/// "Show animated text colours in sub-windows"
inline bool recall_flicker = false;

// The options of the sidebar, the status line, the map and the messages.
inline std::uint8_t newbie_hints = 0;
inline std::uint8_t hilite_chat = 0;
inline std::uint8_t hibeep_chat = 0;
inline std::uint8_t font_map_solid_walls = 0;
inline std::uint8_t alert_hitpoint = 0;
inline std::uint8_t alert_mana = 0;
inline std::uint8_t alert_offpanel_dam = 0;
inline std::uint8_t exp_bar = 0;
inline std::uint8_t allow_paging = 0;
inline std::uint8_t linear_stats = 0;
inline std::uint8_t exp_need = 0;
inline std::uint8_t depth_in_feet = 0;
inline std::uint8_t thin_down_flush = 0;
inline std::uint8_t disable_flush = 0;
inline std::uint8_t hilite_player = 0;
inline std::uint8_t hp_bar = 0;
inline std::uint8_t mp_bar = 0;
inline std::uint8_t st_bar = 0;
inline std::uint8_t no_lite_fainting = 0;
inline std::uint8_t mp_huge_bar = 0;
inline std::uint8_t sn_huge_bar = 0;
inline std::uint8_t hp_huge_bar = 0;
inline std::uint8_t colourize_bignum = 0;
