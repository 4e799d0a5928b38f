// Calls that the receive handlers make into subjects still being built. Until their own headers
// exist, src/pending.cpp stands in for them.
#pragma once

#include <string_view>

void display_store_gold();
void browse_guide(int kind, int line, std::string_view text);
/// Redraws the account screen's information while it is shown.
void show_account_info_if_open();
