// The packet senders: each packs one command packet into `wbuf`, where it waits for the next
// Net_flush. Each returns 1 when the packet was packed, else the packing result (0 or less: no
// room). A packet that the connected server does not know is not packed and counts as sent,
// except where a comment says -1.
//
// Items are item numbers (pack and equipment slots, or 100 × (container + 1) + slot), directions
// the command direction codes.
#pragma once

#include <string_view>

// ---- Moving and acting in a direction
int Send_walk(int dir);
int Send_run(int dir);
int Send_tunnel(int dir);
int Send_fire(int dir);
int Send_open(int dir);
int Send_close(int dir);
int Send_bash(int dir);
int Send_disarm(int dir);
int Send_steal(int dir);
int Send_spike(int dir);
int Send_locate(int dir);
int Send_stay();
int Send_search();
int Send_toggle_search();
int Send_rest();
int Send_go_up();
int Send_go_down();
int Send_pickup();
/// A look step: a direction or a mode code.
int Send_look(int step);
/// A targeting step: 0 starts, then a direction or a selection code.
int Send_target(int step);
int Send_target_friendly(int step);
/// A map mode (a signed byte).
int Send_map(int mode);

// ---- Items
int Send_item(int item);
int Send_quaff(int item);
int Send_read(int item);
int Send_use(int item);
int Send_wield(int item);
int Send_wield2(int item);
int Send_take_off(int item);
int Send_take_off_amount(int item, int amount);
int Send_zap(int item);
int Send_zap_dir(int item, int dir);
int Send_aim(int item, int dir);
int Send_activate(int item);
int Send_activate_dir(int item, int dir);
int Send_eat(int item);
int Send_fill(int item);
int Send_observe(int item);
int Send_drop(int item, int amount);
int Send_destroy(int item, int amount);
int Send_throw(int item, int dir);
int Send_inscribe(int item, std::string_view inscription);
int Send_uninscribe(int item);
int Send_autoinscribe(int item);
int Send_force_stack(int item);
int Send_stow(int item);
int Send_unstow(int item);
int Send_drop_gold(int amount);
int Send_swap_alt();

// ---- Stores and houses
int Send_store_purchase(int item, int amount);
int Send_store_sell(int item, int amount);
int Send_store_examine(int item);
int Send_store_command(int action, int item, int value, int value2, int gold);
int Send_store_leave();
int Send_store_confirm();
int Send_purchase_house(int command);
int Send_admin_house(int command, std::string_view text);

// ---- Talking, parties and guilds
int Send_msg(std::string_view text);
int Send_party(int command, std::string_view name);
int Send_guild(int command, std::string_view name);
int Send_guild_config(int setting, int value, std::string_view text);
/// Asks for a line of a server text page, or a search in it; kind 0 says that the pager closed.
int Send_special_line(int kind, int line, std::string_view text = {});

// ---- Skills and powers
int Send_skill_mod(int skill);
/// Only to servers that know it; skill -1 folds or unfolds all.
int Send_skill_expand(int skill, int state);
int Send_activate_skill(int action, int first, int second, int dir, int third, int fourth);
int Send_ghost(int power);
int Send_telekinesis();

// ---- Commands of single keys
int Send_raw_key(int key);
int Send_King(int command);
int Send_master(int command, std::string_view text);
int Send_cmd_underscore();
int Send_cmd_bang();
int Send_cmd_V();
int Send_cmd_ctrl_g();
int Send_suicide();
int Send_clear_buffer();
int Send_clear_actions();
int Send_redraw(int mode);

// ---- Answers to server requests (the request handlers pack their own)
int Send_choice_answer(int first, int second);
int Send_value_echo(int value);
int Send_request_key_answer(int id, int key);
int Send_request_amount_answer(int id, int amount);
int Send_request_string_answer(int id, std::string_view text);
int Send_request_yes_no_answer(int id, int answer);

// ---- The client's own settings
int Send_options();
int Send_screen_dimensions();
/// -1 to servers that do not know it.
int Send_visual_maps();
/// -1 to servers that do not know it.
int Send_audio_info();
/// -1 to servers that do not know it.
int Send_graphics_info();
int Send_client_info();
int Send_playerlist_window(bool shown);
int Send_account_info_request();
/// Both passwords already scrambled where the server wants that. -1 to servers that do not know
/// it, so that the caller keeps the old password.
int Send_change_password(std::string_view old_password, std::string_view new_password);

// ---- Timing
/// Packs a keepalive once nothing has been sent for two seconds.
int Send_keepalive();
int Send_ping();

/// The handler of the server's request for the client's information.
int Receive_client_info_request();
