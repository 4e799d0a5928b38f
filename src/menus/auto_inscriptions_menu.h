// The auto-inscription menu: 25 pages of 20 rules to edit, move, flag, paste to chat, and load
// from or save to ".ins" files.
#pragma once

void interact_auto_inscriptions();

/// Where the menu was left, as at start-up.
void reset_auto_inscriptions_menu_state();
