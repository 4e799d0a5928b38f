// The administrators' menus: levels, building, summoning, generation, players and the system.
#pragma once

/// Only for a character that the server made an administrator.
void admin_menu();
