// The loop that runs while a character plays, and the end of a connection.
#pragma once

/// Serves timers, uploads, the socket, the screen and the player's commands until the connection
/// ends.
void run_main_loop();

/// Closes the connection. True when a new login follows; false when the program was to end but
/// ending returned.
bool end_connection();
