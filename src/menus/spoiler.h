// The spoiler-file pager: one of the game's info files from the game folder a page at a time,
// coloured by its structure, with line jumps, text and pattern searches both ways and marks.
#pragma once

#include <string>
#include <string_view>

/// Each file id from 1 to 10 keeps its place and search text for the whole run.
void browse_spoiler_file(std::string_view name, int id);

/// Where each file was left, as at start-up.
void reset_spoiler_state();
