// What the character overview calls in other parts of the client, declared here until their
// own headers are in.
#pragma once

#include "common/keys.h"

#include <string>
#include <string_view>

Key read_key();
bool input_line(std::string& buffer, int length, int flags);
std::string random_character_name();
void save_login_ini();
void ensure_lua_opened();
int exec_lua(std::string_view code);
bool audio_play_music(int event);
void audio_play_ambient(int event);
bool save_screenshot_xhtml(std::string_view name, int mode);

/// Reads the character's birth file; true when its choices became the current ones.
bool reincarnate_from_birth_file(std::string_view name);
bool overview_audio_available();
bool overview_first_start();
/// Marks the character being named as slot-exclusive in the creation choices.
void mark_slot_exclusive();
