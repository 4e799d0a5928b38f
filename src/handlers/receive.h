// The receive handlers: one per packet type that the server sends during play, each reading its
// whole packet from `rbuf` with its type byte. A handler answers 1 when done, 0 while the packet is
// not complete (nothing consumed), and -1 on a fatal fault.
#pragma once

#include "net/dispatch.h"

#include <span>

/// Every row of the handler table.
std::span<const ReceiveHandlerRow> receive_handler_table();

// ---- The character's status
int Receive_stat();
int Receive_stamina();
int Receive_ac();
int Receive_experience();
int Receive_gold();
int Receive_title();
int Receive_depth();
int Receive_afk();
int Receive_confused();
int Receive_poison();
int Receive_skill_notice();
int Receive_bpr();
int Receive_food();
int Receive_fear();
int Receive_speed();
int Receive_cut();
int Receive_blind_hallu();
int Receive_stun();
int Receive_state();
int Receive_extra_status();
int Receive_status_text();
int Receive_monster_health();
int Receive_party_stats();
int Receive_indicators();
int Receive_combat_bonus();
int Receive_skills();
int Receive_sanity();
int Receive_hp();
int Receive_mana();

// ---- The map
int Receive_map_char();
int Receive_map_row();
int Receive_minimap_pos();
int Receive_screen_flash();

// ---- Messages, text pages and leaving
int Receive_message();
int Receive_special_line();
int Receive_special_line_offset();
int Receive_quit();
int Receive_guide();
int Receive_char_dump();
/// The dumps, each a screenshot and a text, that one connection may have written.
inline constexpr int SERVER_DUMPS_MAX = 50;
/// No dump written yet: each connection starts so.
void reset_char_dump_state();
int Receive_flush();
int Receive_bell();
int Receive_page();

// ---- File transfer
int Receive_file();

// ---- Items and store stock
int Receive_inven();
int Receive_inven_wide();
int Receive_equip();
int Receive_equip_wide();
int Receive_subinven();
int Receive_store();
int Receive_store_wide();
int Receive_marked_item();
int Receive_floor_item();

// ---- Server requests
int Receive_item_request();
int Receive_choose_request();
int Receive_direction_request();
int Receive_request_key();
int Receive_request_amount();
int Receive_request_string();
int Receive_request_yes_no();
int Receive_request_abort();
int Receive_reply_code();
int Receive_pause();

// ---- Skills, spells and techniques
int Receive_skill_init();
int Receive_skill_info();
int Receive_skill_points();
int Receive_innate_spells();
int Receive_spell_info();
int Receive_techniques();

// ---- Auto-inscriptions
int Receive_auto_inscribe();

// ---- The store screen
int Receive_store_info();
int Receive_store_action();
int Receive_store_text();
int Receive_store_char();
int Receive_store_clear_rows();
int Receive_store_leave();
int Receive_confirm();
int Receive_sell();
int Receive_text_page_open();

// ---- Audio, weather and palette
int Receive_sound();
int Receive_music();
int Receive_music_vol();
int Receive_ambient_sound();
int Receive_audio_fade_target();
int Receive_audio_pause();
int Receive_weather();
int Receive_weather_colors();
int Receive_palette();

// ---- Character, party, guild, players and boni
int Receive_char_info();
int Receive_body_info();
int Receive_history();
int Receive_unique_monster();
int Receive_party_info();
int Receive_guild_info();
int Receive_guild_config();
int Receive_player_list();
int Receive_boni();
int Receive_account_info();
int Receive_target_info();
int Receive_martyr();
int Receive_value_echo();
