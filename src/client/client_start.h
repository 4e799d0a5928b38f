// The client's entry point: it prepares what needs no server, chooses the server, then logs in,
// plays and logs in again until the program ends.
#pragma once

#include <optional>
#include <string_view>

/// The server named on the command line, if any; whether the account is known already. Returns
/// only when ending the program returned.
void client_start(std::optional<std::string_view> server, bool auto_login);

/// Splits "host:port" into `server_name` and `game_port`. A name with two colons or more is a
/// name as it stands.
void take_server_argument(std::string_view argument);

/// Tiles on this connection: the player's choice, unless the server is too old to draw them. The
/// choice itself stays, for the next connection and the settings file.
void choose_tiles_for_server();
