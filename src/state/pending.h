// Calls and records that the program already uses while their own subjects are still being built.
// Their stand-ins are in pending.cpp; each declaration here goes when its subject's header exists.
#pragma once

#include "common/keys.h"
#include "common/report.h"
#include "state/account.h"
#include "state/items.h"
#include "state/player.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// ---- The character overview and the password

void do_xfers();

// ---- What the relogin clears of other subjects

void clear_weather();
void clear_inventory_name_marks();
extern int marked_item;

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

// ---- Messages, pref files and inscriptions of other subjects

/// Writes the newest `count` messages of the main log, oldest first.
void write_messages_to_file(std::FILE* file, int count, bool chat_only, bool fold);
void load_auto_inscriptions(std::string_view name);
void clear_auto_inscriptions();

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

bool item_passes_tester(const object_type& item);
/// By equipment slot from the weapon on: how many items of a set it completes.
extern std::array<std::uint8_t, INVEN_TOTAL - INVEN_WIELD> equip_set_index;
void show_inven();
void show_container(int container);
void show_equip();
void show_lag_meter(bool full_screen);
void redraw_store_stock();
void choose_server_list(std::string& name, int& port, bool& chosen);

// Item choice and the commands of other subjects.
inline constexpr int USE_EQUIP = 1, USE_INVEN = 2, USE_NAME = 8, USE_CHARGED = 512,
                     USE_QUIET = 1024, USE_SUBINVEN = 4096;
using ItemTester = bool (*)(const object_type&);
extern ItemTester item_tester_hook;
extern int item_tester_tval;
extern bool (*item_name_hook)(int& item);
extern std::string item_name_prompt;
bool get_item_by_name(int& item);
bool c_get_item(int& item, std::string_view prompt, int mode);
bool item_tester_edible(const object_type& item);
bool item_tester_refill(const object_type& item);
bool item_tester_quaffable(const object_type& item);
bool item_tester_readable(const object_type& item);
void apply_auto_inscription(int item, bool forced);

void lagometer_screen();
void show_important_message_recall();
void show_message_recall();
void cmd_load_pref();
void cmd_target();
void cmd_message();
/// A line for the chat, as if typed on the chat line.
void send_chat_message(std::string_view text);
void cmd_activate();
void cmd_locate();
void cmd_view_map(int mode);
void cmd_browse(int item);
void cmd_drop(int mode);
void cmd_equip();
void cmd_inven();
void cmd_destroy(int mode);
void cmd_look();
void cmd_take_off();
void cmd_swap_item();
void cmd_zap_rod();
void cmd_inscribe_any();
void browse_special_file();
void interact_macros();
void interact_auto_inscriptions();
void options_menu();
void party_guild_menu();
void house_menu();
void admin_menu();
