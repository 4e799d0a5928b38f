// The search list that the monster and artifact lore open with: a text typed at the top, the
// matching entries a page at a time below it, and Enter to read one.
#pragma once

#include "common/keys.h"

#include <string>
#include <string_view>
#include <vector>

/// What a lore reader gives the shared list: its matches, how it draws them and the screen above
/// them, how keys enter the search text, and the view of one entry.
struct LoreSearch {
    std::vector<int> (*matches)(std::string_view text);
    void (*draw)(std::string_view text, const std::vector<int>& shown, int cursor);
    /// Clears the screen and draws the lines above the list.
    void (*intro)();
    /// A key taken into the text before the list keys see it; false when it is not. `page` goes
    /// back to the first when the text changes what is found.
    bool (*type_first)(std::string& text, Key key, int& page);
    /// A key that nothing else took; may be null.
    bool (*type_last)(std::string& text, Key key, int& page);
    /// Opens the entry of a match; true when the search text is to be cleared after it.
    bool (*open)(int match, bool& stats_mode);
};

/// Runs the list until ESC with an empty search text.
void run_lore_search(const LoreSearch& search);
