// The client options that the audio and weather read, until the option table is in place.
#pragma once

#include <cstdint>

extern std::uint8_t rogue_like_commands, no_weather, disable_lightning;
extern std::uint8_t ovl_sfx_attack, ovl_sfx_command, ovl_sfx_misc, ovl_sfx_mon_attack,
    ovl_sfx_mon_spell, ovl_sfx_mon_misc, no_ovl_close_sfx, positional_audio;
extern std::uint8_t paging_master_vol, paging_max_vol, shuffle_music, play_all, first_song;
