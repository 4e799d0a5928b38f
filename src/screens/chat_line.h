// The chat line: what the player types after ':' goes to the server as chat, with item names
// put in for references to them, unless it is one of the client's own slash commands.
#pragma once

#include <string>
#include <string_view>

/// Reads one line and sends or runs it.
void cmd_message();
/// Sends a ready-made line, such as an item's description, in the current chat mode.
void send_chat_message(std::string_view text);

/// The line with its item references replaced by the names of the items: "\\a" to "\\w" the pack,
/// "\\A" to "\\N" the equipment, "\\_" the floor, "\\\a" on the store's page.
std::string expand_item_references(std::string_view line);
