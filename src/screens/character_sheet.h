// The character sheet: one 80-column page in three modes (skill ratings, history, the boni grid),
// drawn from the records on the active terminal. The viewer, the sub-windows and the character dump
// all draw it through here.
#pragma once

#include "common/colours.h"

#include <string_view>

/// Erases the active terminal and draws the sheet in the mode (0 ratings, 1 history, 2 boni).
void display_character_sheet(int mode);
/// The boni grid alone, in the layout of `char_boni_horizontal`.
void display_boni_grid();

/// The word for a skill level, and the colour it goes with in `skill_rating_attr`.
std::string_view skill_rating_text(int value, int divisor, int cap);
struct CharacterSheetScreenState {
    Attr skill_rating_attr = TERM_WHITE;
};
inline CharacterSheetScreenState character_sheet_screen_state;
inline auto& skill_rating_attr = character_sheet_screen_state.skill_rating_attr;

/// The stat value v with d points of a temporary change taken off, on the stat scale (18, 18/10
/// ... stored as 18 + tenths).
int stat_without_temporary(int v, int d);

/// Everything above as at start-up.
inline void reset_character_sheet_screen_state() {
    character_sheet_screen_state = {};
}
