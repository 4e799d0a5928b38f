// The inventory, equipment and container screens, which show a list and take item-command keys,
// and the map, locate and look screens, which step the server's view.
#pragma once

void cmd_inven();
void cmd_equip();
void container_screen(int pack_slot);
/// Browses a book or opens a container; -1 asks which.
void cmd_browse(int item);

void cmd_view_map(int mode);
void cmd_locate();
void cmd_look();
