// The client's option bytes, each 0 or 1, and the table that names, describes and orders them.
// The variables live here so that every layer from this one down can read them. A row's place in
// the table is its place on the wire, in the block that mirrors the options for the server.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

struct option_entry {
    bool* variable;
    std::uint8_t default_value;
    std::uint8_t page; ///< 1 to 9.
    int shown;         ///< 0 keeps the row off the pages and out of the option search.
    const char* name;
    const char* description;
};

inline constexpr int OPTION_COUNT = 153;
inline constexpr int OPTION_PAGES = 9;

// The options, in table order. The start-up reset gives them their defaults.

inline bool rogue_like_commands = false;
inline bool newbie_hints = false;
inline bool censor_swearing = false;
inline bool hilite_chat = false;
inline bool hibeep_chat = false;
inline bool page_on_privmsg = false;
inline bool page_on_afk_privmsg = false;
inline bool big_map = false;
inline bool font_map_solid_walls = false;
inline bool view_animated_lite = false;
inline bool wall_lighting = false;
inline bool view_lamp_walls = false;
inline bool view_shade_walls = false;
inline bool floor_lighting = false;
inline bool view_lamp_floor = false;
inline bool view_shade_floor = false;
inline bool view_lite_extra = false;
inline bool alert_hitpoint = false;
inline bool alert_mana = false;
inline bool alert_afk_dam = false;
inline bool alert_offpanel_dam = false;
inline bool exp_bar = false;
inline bool uniques_alive = false;
inline bool warn_unique_credit = false;
inline bool limit_chat = false;
inline bool no_afk_msg = false;
inline bool overview_startup = false;
inline bool allow_paging = false;
inline bool ring_bell = false;
inline bool linear_stats = false;
inline bool exp_need = false;
inline bool depth_in_feet = false;
inline bool newb_suicide = false;
inline bool show_weights = false;
inline bool time_stamp_chat = false;
inline bool hide_unusable_skills = false;
inline bool short_item_names = false;
inline bool keep_topline = false;
inline bool target_history = false;
inline bool taciturn_messages = false;
inline bool always_show_lists = false;
inline bool no_weather = false;
inline bool player_list = false;
inline bool player_list2 = false;
inline bool flash_player = false;
inline bool hilite_player = false;
inline bool consistent_players = false;
inline bool recall_flicker = false;
inline bool no_verify_sell = false;
inline bool no_verify_destroy = false;
inline bool auto_afk = false;
inline bool idle_starve_kick = false;
inline bool safe_float = false;
inline bool safe_macros = false;
inline bool auto_untag = false;
inline bool clear_inscr = false;
inline bool auto_inscribe = false;
inline bool stack_force_notes = false;
inline bool stack_force_costs = false;
inline bool stack_allow_items = false;
inline bool stack_allow_devices = false;
inline bool whole_ammo_stack = false;
inline bool always_repeat = false;
inline bool always_pickup = false;
inline bool use_old_target = false;
inline bool autooff_retaliator = false;
inline bool fail_no_melee = false;
inline bool wide_scroll_margin = false;
inline bool auto_target = false;
inline bool thin_down_flush = false;
inline bool disable_flush = false;
inline bool find_ignore_stairs = false;
inline bool find_ignore_doors = false;
inline bool find_cut = false;
inline bool find_examine = false;
inline bool disturb_move = false;
inline bool disturb_near = false;
inline bool disturb_panel = false;
inline bool disturb_state = false;
inline bool disturb_minor = false;
inline bool disturb_other = false;
inline bool view_perma_grids = false;
inline bool view_torch_grids = false;
inline bool view_reduce_lite = false;
inline bool view_reduce_view = false;
inline bool easy_open = false;
inline bool easy_disarm = false;
inline bool easy_tunnel = false;
inline bool audio_paging = false;
inline bool paging_master_vol = false;
inline bool paging_max_vol = false;
inline bool no_ovl_close_sfx = false;
inline bool ovl_sfx_attack = false;
inline bool no_combat_sfx = false;
inline bool no_magicattack_sfx = false;
inline bool no_defense_sfx = false;
inline bool half_sfx_attack = false;
inline bool cut_sfx_attack = false;
inline bool ovl_sfx_command = false;
inline bool ovl_sfx_misc = false;
inline bool ovl_sfx_mon_attack = false;
inline bool ovl_sfx_mon_spell = false;
inline bool ovl_sfx_mon_misc = false;
inline bool no_monsterattack_sfx = false;
inline bool positional_audio = false;
inline bool no_house_sfx = false;
inline bool quiet_house_sfx = false;
inline bool mute_when_idle = false;
inline bool alert_starvation = false;
inline bool use_color = false;
inline bool other_query_flag = false;
inline bool shuffle_music = false;
inline bool permawalls_shade = false;
inline bool topline_no_msg = false;
inline bool targetinfo_msg = false;
inline bool live_timeouts = false;
inline bool flash_insane = false;
inline bool last_words = false;
inline bool disturb_see = false;
inline bool diz_unique = false;
inline bool diz_death = false;
inline bool diz_death_any = false;
inline bool diz_first = false;
inline bool screenshot_format = false;
inline bool palette_animation = false;
inline bool play_all = false;
inline bool id_selection = false;
inline bool hp_bar = false;
inline bool mp_bar = false;
inline bool st_bar = false;
inline bool find_ignore_montraps = false;
inline bool quiet_os = false;
inline bool disable_lightning = false;
inline bool macros_in_stores = false;
inline bool item_error_beep = false;
inline bool keep_bottle = false;
inline bool easy_disarm_montraps = false;
inline bool no_house_magic = false;
inline bool no_lite_fainting = false;
inline bool auto_pickup = false;
inline bool auto_destroy = false;
inline bool destroy_all_unmatched = false;
inline bool mp_huge_bar = false;
inline bool sn_huge_bar = false;
inline bool hp_huge_bar = false;
inline bool clone_to_stdout = false;
inline bool clone_to_file = false;
inline bool first_song = false;
inline bool equip_text_colour = false;
inline bool equip_set_colour = false;
inline bool colourize_bignum = false;
inline bool flash_player2 = false;
inline bool load_form_macros = false;

/// Ends with a row whose every field is empty.
extern const std::array<option_entry, OPTION_COUNT + 1> option_table;

/// One byte per row, as the server is sent them. Whoever sets an option sets its byte here too.
inline std::array<std::uint8_t, OPTION_COUNT + 1> option_values{};

/// The row of the option with exactly this name.
std::optional<int> find_option(std::string_view name);

/// Sets the option and its mirror. No side effects run.
void set_option_value(int row, bool on);

/// Every option and its mirror back to the table's default.
void reset_options_to_defaults();

/// Every option and its mirror off, as at start-up before the defaults are applied.
void reset_options_state();
