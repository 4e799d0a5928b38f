// The pref files of a login, read from the general to the particular so that a later one
// overrides an earlier one; and the first-start questions.
#pragma once

#include <string_view>

/// Options to their defaults, the visual tables cleared, then the general pref files.
void load_startup_prefs();
/// The character's own files, once the server has told its race, class and trait. The result of
/// the last file read.
int load_char_prefs();
int load_auto_inscription_files();

bool dir_exists(std::string_view path);

/// True when the player wants the double window size.
bool ask_first_start_options();
