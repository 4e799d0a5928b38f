// The commands on items and targets that the item screens and the store offer as well as the
// main keys: each asks what it needs and ends in one packet to the server, or in nothing.
#pragma once

#include "state/items.h"

/// A stack of ammunition goes whole, without asking how many, unless the player chose it by its
/// upper-case letter.
bool whole_ammo_goes(const object_type& o);

/// These take where the item may be: USE_EQUIP and/or USE_INVEN.
void cmd_drop(int mode);
void cmd_destroy(int mode);
void cmd_observe(int mode);
void cmd_inscribe(int mode);
void cmd_uninscribe(int mode);

void cmd_wield();
void cmd_wield_secondary();
void cmd_take_off();
void cmd_swap_item();
void cmd_inscribe_any();
void cmd_zap_rod();
void cmd_activate();
void cmd_raw_key(int key);
void cmd_target();
/// Targeting on the server; false when the player chose no target.
bool choose_target();
void cmd_load_pref();
