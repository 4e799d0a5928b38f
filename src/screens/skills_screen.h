// The skills screen: the character's skills as a foldable tree with values and modifiers, moved
// through, searched, folded (the folds mirrored to the server) and trained; and the same tree walk
// for the skill chart of the character dump.
#pragma once

#include "state/player.h"

#include <cstdio>
#include <vector>

/// One line of the tree as shown.
struct skill_list_entry {
    int skill;
    int depth;
};
using SkillList = std::vector<skill_list_entry>;

/// In display order; with `all` every branch counts as unfolded.
void build_skill_list(SkillList& list, bool all);
/// Appends the visible children of `father` at `depth`, and theirs below each unfolded one.
void add_skill_children(SkillList& list, int father, int depth, bool all);
/// Whether any skill below this one has a value or a modifier.
bool skill_has_value_in_subtree(int skill);

void do_skills_screen();
void draw_skills_screen(const SkillList& list, int cursor, int top);
/// Draws the open screen again with its list as it is.
void refresh_skills_screen();
/// The skill chart of the character dump.
void dump_skills(std::FILE* file);

struct SkillsScreenState {
    bool skills_screen_open = false;
};
inline SkillsScreenState skills_screen_state;
inline auto& skills_screen_open = skills_screen_state.skills_screen_open;

/// The player's level in the skill: its value in whole levels; 0 for a number outside the table.
int get_skill_value(int skill);
/// The value scaled to `max` at the top level.
int get_skill_scaled(const player_type& player, int skill, int max);

/// The part of the state that one file keeps to itself.
void reset_skills_view_state();
/// Everything above as at start-up.
inline void reset_skills_screen_state() {
    reset_skills_view_state();
    skills_screen_state = {};
}
