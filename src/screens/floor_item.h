// The sentence about the item underfoot, cut into messages that fit the top line.
#pragma once

#include <string_view>

void show_floor_item(std::string_view name, bool dimmed, bool felt, bool pile);
