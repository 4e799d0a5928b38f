// Placeholders for functions that are already called but not built yet. Whoever builds one deletes
// its placeholder; the file goes when the last one has.

// Weak, so that work in progress on a real definition links beside its placeholder.
#define PENDING [[gnu::weak]]

// ---- Front end

// ----

// ---- Keys, prompts and messages

// ----

// ---- Pref files, options and screenshots

// ----

// ---- Scripts

// ----

// ---- Connection and senders

// ----

// ---- Login and main loop

// ----

// ---- Sidebar, status line and sub-windows

// ----

// ---- Items, targets and server requests

// ----

// ---- Stores and auto-inscriptions

// ----

// ---- Script bindings, file transfer and the server list

// ----

// ---- Character sheet and death

// ----

// ---- Skills, spells and powers

// ----

// ---- Chat, recall, server pages, parties and administration

// ----

// ---- Macro and option menus

// ----

// ---- Guide, lore and knowledge

// ----

// ---- Audio and weather

#include "audio/options_used.h"

#include <cstdint>
#include <string>
#include <string_view>

PENDING int exec_lua(int, std::string_view) {
    return 0;
}
PENDING std::string string_exec_lua(int, std::string_view) {
    return {};
}
PENDING void message_add(std::string_view) {}

PENDING std::uint8_t rogue_like_commands = 0, no_weather = 0, disable_lightning = 0;
PENDING std::uint8_t ovl_sfx_attack = 1, ovl_sfx_command = 1, ovl_sfx_misc = 1,
                     ovl_sfx_mon_attack = 1, ovl_sfx_mon_spell = 1, ovl_sfx_mon_misc = 1,
                     no_ovl_close_sfx = 1, positional_audio = 1;
PENDING std::uint8_t paging_master_vol = 0, paging_max_vol = 0, shuffle_music = 0, play_all = 0,
                     first_song = 0;

// ----
