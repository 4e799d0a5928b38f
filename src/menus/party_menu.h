// The party and guild menu and its guild settings page. The parts of the screen that the
// server's party, guild and guild-settings packets change are drawn by the functions below, from
// the menu and from the packets alike.
#pragma once

void party_guild_menu();

/// The party's rows of the menu: the prompt, the party line and the commands that depend on it.
void draw_party_lines();
/// The guild's rows of the menu.
void draw_guild_lines();
/// The guild settings page above its commands, over whatever it showed before. The settings
/// packet labels the adders' row even when there are none; the page itself leaves it empty then.
enum class AddersLabel { with_adders, always };
void draw_guild_settings(AddersLabel label);
