// Calls that the receive handlers make into subjects still being built. Until their own headers
// exist, src/pending.cpp stands in for them.
#pragma once

#include <string_view>

void display_store_gold();
void show_death_record(std::string_view cause);
void browse_guide(int kind, int line, std::string_view text);
void write_char_dump(std::string_view file_name, bool quiet);
/// Redraws the account screen's information while it is shown.
void show_account_info_if_open();
