// The colours of a line of the game's info files in the spoiler-file pager: its own colour codes,
// the highlights of what the player searched for, then its condition prefixes, "W:" fields and
// comment, each put in as a colour code of its own.
#pragma once

#include "menus/guide_pager.h"

#include <span>
#include <string>
#include <string_view>

/// The line as shown, with its marked stretches highlighted (places counted without the colour
/// codes). The file name decides whether "W:" lines are coloured.
std::string colour_spoiler_line(std::string_view name, std::string_view line,
                                std::span<const TextRange> marks = {});
