// Calls and records that the program already uses while their own subjects are still being built.
// Their stand-ins are in pending.cpp; each declaration here goes when its subject's header exists.
#pragma once

#include "common/keys.h"
#include "common/report.h"
#include "state/account.h"
#include "state/audio.h"
#include "state/item_filter.h"
#include "state/items.h"
#include "state/player.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// ---- The client's own sounds

// Now with the audio, in state/audio.h, and ui/sound_indices.h.

// ---- Scripts and audio

// The script layer's own headers bring the interpreter's with them.
void ensure_lua_initialised();
/// Completes the interpreter after the first login.
void ensure_lua_opened();
int exec_lua(std::string_view code);
/// Empty when the script gives no text.
std::string string_exec_lua(std::string_view code);

// ---- Screens, items and menus of other subjects

void display_character_sheet(int mode);
extern int char_sheet_mode;
void refresh_skills_screen();
/// The own player's value of a skill scaled to 0 to `maximum`.
int get_skill_scaled(const player_type& player, int skill, int maximum);

// Item choice and the commands of other subjects.
/// Sends a line as chat, in the current chat mode.
/// The spell lines of a book of spells that the server describes.
void browse_spell_info(const object_type& book);
/// The spells of a book; a negative item number addresses stock entry -number - 1.
void browse_book_spells(int item, int sval, int pval);
struct skill_activation {
    std::uint8_t tool_tval{};
    std::int32_t activation_code{};
};
/// Null for a skill number outside the table.
const skill_activation* skill_activation_of(int skill);
void do_activate_skill(int skill, int item);
void do_use_trap_kit(int item);
void do_ghost_power();
void do_skills_screen();
void do_skill_menu();

void browse_character_sheet();
