// Every subject's reset in one table: what the tests start each case from, and what a relogin
// starts the next character from, apart from what a relogin keeps.
#pragma once

/// Every subject's state as at start-up. Closes the interpreter and the audio first.
void reset_every_subject();

/// What a new character starts from after a connection has ended: every subject as at start-up,
/// except what a relogin keeps (the account, the server, the command line's and the settings
/// file's choices, the windows, the loaded packs and scripts, the message history).
void reset_for_relogin();
