// Choosing a spell from a book, reading a book's spells, and choosing a ghost's power. Books of
// the scripts' spells ask the scripts; books of other kinds, and a ghost's powers, show the lines
// that the server sent.
#pragma once

#include "state/items.h"

#include <string_view>

/// Asks for a book when `item` is negative, then a spell: the spell plus 1000 times the level
/// limit the player set, with the book in `item`; -1 when nothing was chosen.
int get_spell_from_book(std::string_view verb, int& item);
/// The book prompt's name entry: a spell by its name, highest castable level unless one is typed.
bool get_spell_by_name(int& item, int mode);
struct SpellMenusState {
    /// The spell found by the name entry, or -1.
    int named_spell = -1;
};
inline SpellMenusState spell_menus_state;
inline auto& named_spell = spell_menus_state.named_spell;

void browse_book_spells(int item, int sval, int pval);
void print_spell_info_lines(const object_type& book);
void browse_spell_info(const object_type& book);
/// A line of the book in pack slot `item` (a ghost's powers for a ghost): its position, or its
/// position + 64 for a capital letter.
bool get_power_choice(int& index, std::string_view verb, int item);
void do_ghost_power();

/// The level that a spell name's Roman suffix gives, 0 without one.
int spell_name_level(std::string_view name);

/// The part of the state that one file keeps to itself.
void reset_open_book_state();
/// Everything above as at start-up.
inline void reset_spell_menus_state() {
    reset_open_book_state();
    spell_menus_state = {};
}
