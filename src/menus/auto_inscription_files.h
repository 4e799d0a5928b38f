// The auto-inscription files (".ins" in the user folder): writing all rules, and merging a file of
// any layout that earlier clients wrote into the rules, rewriting an old one in the current layout.
#pragma once

#include <string>
#include <string_view>

void save_auto_inscriptions(std::string_view name);
void load_auto_inscriptions(std::string_view name);

/// The rule's expression compiles; a match without '$' always counts as valid.
bool auto_inscription_valid(std::string_view match);
