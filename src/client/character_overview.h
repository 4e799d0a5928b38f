// The character overview: after the first login packet, the account's characters, from which the
// player picks one, names a new one, reorders the list, or quits.
#pragma once

/// Leaves the name to log in with in `character_name`; sets `quit_requested` when the login is to
/// be abandoned.
void character_overview();
