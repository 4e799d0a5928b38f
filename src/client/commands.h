// Command keys: reading one through the keymap, and doing what it stands for.
#pragma once

#include <cstdint>

struct CommandsState {
    /// The command of the current key; 0 for none.
    std::uint16_t command_key = 0;
    /// The direction that the key brings with it, 1 to 9; 0 when the command asks for one.
    std::int16_t command_dir = 0;
};
inline CommandsState commands_state;
inline auto& command_key = commands_state.command_key;
inline auto& command_dir = commands_state.command_dir;

/// Takes the next key without waiting and leaves its command in `command_key`, or 0 there when no
/// key is waiting. A backslash passes the next key by the keymap, and '^' makes a control key.
void read_command();

/// Does what `command_key` stands for. A key that no command claims goes to the server.
void process_command();

/// The commands of the main keys, for screens that offer them.
/// Asks the server for the whole view again; the side bars are drawn whole with the next values.
void cmd_redraw();
void cmd_quit_to_login();
void cmd_suicide();
/// Claims the land the character stands on, once the player confirms.
void cmd_king();
void cmd_use_any_item();

/// Everything above as at start-up.
inline void reset_commands_state() {
    commands_state = {};
}
