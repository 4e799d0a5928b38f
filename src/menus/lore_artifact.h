// Artifact lore: the search over the local list of artifacts, and each artifact's description
// and statistics from "a_info.txt".
#pragma once

#include "menus/lore.h"

struct artifact_entry;

/// Runs until ESC on an empty search text.
void browse_artifact_lore();

void show_artifact_lore(int index, const artifact_entry& slot, LorePage& lore_page);
void show_artifact_stats(int index, const artifact_entry& slot, LorePage& lore_page);

/// The slots of the artifact list that a search text lists, in the order shown.
std::vector<int> artifact_lore_matches(std::string_view text);
/// The header of both views: the slot's line in light umber.
std::string artifact_header(const artifact_entry& slot);
