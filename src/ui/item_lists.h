// The item lists drawn in a box at the right of the main window, over the map: the pack, one
// carried container, the equipment, and the inventory screen's heading.
#pragma once

#include <cstdint>
#include <string>

void show_inven();
void show_container(int container);
void show_equip();
void show_inven_header();

/// "Total: ..." for a total weight in tenths of a pound.
std::string total_weight_text(std::int64_t tenths);
