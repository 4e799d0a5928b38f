// Calls that the receive handlers make into subjects still being built. Until their own headers
// exist, src/pending.cpp stands in for them.
#pragma once

#include <string_view>

void display_store_gold();
void show_death_record(std::string_view cause);
void browse_guide(int kind, int line, std::string_view text);
void write_char_dump(std::string_view file_name, bool quiet);

/// The spell chosen from the book, or -1.
int get_spell_from_book(std::string_view verb, int book);
