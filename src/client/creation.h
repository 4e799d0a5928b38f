// The account screen and the dialogue that creates a new character.
#pragma once

#include <string>

/// Asks for the account's name and password. Escape on the name ends the program.
void get_account_login();

/// Leaves the choices in `birth_choices` and saves them to the character's birth file. Returns
/// early, with `quit_requested` set, when the player quits.
void create_character();

/// A name for a new character, of at most 31 characters.
std::string random_character_name();
