// The guide browser: the guide text file a page at a time, with line jumps, text, pattern and
// topic searches, marked matches, bookmarks and a help page.
#pragma once

#include <string_view>

/// How browse_guide() starts; the topic kinds are in menus/guide_chapters.h.
inline constexpr int GUIDE_AT_TOP_LINE = 0;
inline constexpr int GUIDE_TEXT_SEARCH = 1;
inline constexpr int GUIDE_LINE_JUMP = 4;

/// Runs until the player leaves. A topic request for a one-letter text 'a' to 't' jumps to that
/// bookmark.
void browse_guide(int kind, int line, std::string_view text);

/// What the guide remembers between openings, as at start-up.
void reset_guide_menu_state();
