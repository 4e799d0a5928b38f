// Matching item names against the auto-inscription rules: picking up or destroying what lies
// underfoot, and inscribing what arrives in the pack.
#pragma once

#include <string_view>

/// Whether a rule's match finds the name. An invalid expression matches nothing.
bool auto_inscription_matches(std::string_view match, std::string_view name);

void apply_auto_pickup(std::string_view floor_line);
/// `forced` lets every rule apply, whatever the item carries already.
void apply_auto_inscription(int slot, bool forced);
