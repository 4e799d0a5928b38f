// Calls and records that the program already uses while their own subjects are still being built.
// Their stand-ins are in pending.cpp; each declaration here goes when its subject's header exists.
#pragma once

#include "common/keys.h"
#include "common/report.h"
#include "state/account.h"
#include "state/item_filter.h"
#include "state/items.h"
#include "state/player.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// ---- What the relogin clears of other subjects

void clear_weather();

// ---- The client's own sounds

enum SpecialSound {
    SOUND_INVENTORY,
    SOUND_THUNDER,
    SOUND_BROWSE_BOOK,
    SOUND_BROWSE,
    SOUND_SNOW_STORM,
    SOUND_SNOW_SOFT,
    SOUND_RAIN_STORM,
    SOUND_RAIN_SOFT,
    SOUND_WARNING,
    SOUND_PAGE,
    SOUND_BELL,
    SPECIAL_SOUND_COUNT
};
inline constexpr std::array<std::string_view, SPECIAL_SOUND_COUNT> special_sound_names{
    "inventory",  "thunder",   "browse_book", "browse", "snow_storm", "snow_soft",
    "rain_storm", "rain_soft", "warning",     "page",   "bell"};
extern std::array<int, SPECIAL_SOUND_COUNT> special_sound_ids;

// ---- Scripts and audio

// The script layer's own headers bring the interpreter's with them.
void ensure_lua_initialised();
/// Completes the interpreter after the first login.
void ensure_lua_opened();
int exec_lua(std::string_view code);
/// Empty when the script gives no text.
std::string string_exec_lua(std::string_view code);
void init_audio();
/// Closes the audio and starts it again with the packs as they are now. 0 when it started.
int reinit_audio();
void audio_update_mixer();
bool audio_play_music(int event);
/// True when it played, and while audio is off, so that no bell stands in for it.
bool audio_play_sound(int event, int type, int volume, std::int32_t player, int dx, int dy);
void audio_play_ambient(int event);
void fade_out_all_audio();
void toggle_music(int quiet);
void toggle_audio(int quiet);
void audio_mixer_menu();

// ---- Screens, items and menus of other subjects

void display_character_sheet(int mode);
extern int char_sheet_mode;
void refresh_skills_screen();
/// The own player's value of a skill scaled to 0 to `maximum`.
int get_skill_scaled(const player_type& player, int skill, int maximum);

// Item choice and the commands of other subjects.
/// Sends a line as chat, in the current chat mode.
/// The spell lines of a book of spells that the server describes.
void browse_spell_info(const object_type& book);
/// The spells of a book; a negative item number addresses stock entry -number - 1.
void browse_book_spells(int item, int sval, int pval);
struct skill_activation {
    std::uint8_t tool_tval{};
    std::int32_t activation_code{};
};
/// Null for a skill number outside the table.
const skill_activation* skill_activation_of(int skill);
void do_activate_skill(int skill, int item);
void do_use_trap_kit(int item);
void do_ghost_power();
void do_skills_screen();
void do_skill_menu();

/// Keeps the option bytes before a change, then redraws what the change affected.
void options_snapshot_or_apply(bool snapshot);
void interact_macros();
void options_menu();
void browse_character_sheet();
