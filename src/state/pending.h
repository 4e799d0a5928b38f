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
/// A string literal of the scripts' dialect that stands for exactly these bytes.
std::string script_quote(std::string_view text);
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

/// Rain (type 51) or snow (52) falling over the whole view, as over the tombstone.
struct FallingWeather {
    int type, wind, intensity, horizontal_speed, vertical_speed;
};
void start_falling_weather(const FallingWeather& weather);
/// Ends falling weather: type and particles 0.
void stop_falling_weather();

// ---- Screens, items and menus of other subjects

void lagometer_screen();
/// Keeps the option bytes before a change, then redraws what the change affected.
void options_snapshot_or_apply(bool snapshot);
void interact_macros();
void options_menu();
