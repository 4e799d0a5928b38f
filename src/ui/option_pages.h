// The editor of one page of options, as the options menu and its option search open it.
#pragma once

#include "common/keys.h"

#include <array>
#include <string_view>

/// The pages in the order the options menu lists them, with the key that opens each.
struct OptionPage {
    int page;
    std::string_view title;
    Key key;
};
inline constexpr OptionPage option_pages[] = {
    {1, "User Interface Options 1", '1'}, {4, "User Interface Options 2", '2'},
    {6, "User Interface Options 3", '3'}, {7, "User Interface Options 4", '4'},
    {5, "Audio Options 1", '5'},          {9, "Audio Options 2", '6'},
    {2, "Gameplay Options 1", '7'},       {3, "Gameplay Options 2", '8'},
    {8, "Gameplay Options 3", '9'},
};

struct OptionPagesState {
    /// The cursor each page had when it was left, by page number.
    std::array<int, 10> option_page_cursor{};
};
inline OptionPagesState option_pages_state;
inline auto& option_page_cursor = option_pages_state.option_page_cursor;

/// Returns the cursor when the player leaves with ESC, Ctrl-Q or '/'.
int options_page_menu(int page, std::string_view title);
/// Opens with the cursor on this entry of the page's shown rows, or where it was (-1). True when
/// the player asked for the next match with '/'.
bool options_page_menu_at(int page, std::string_view title, int position);

/// Everything above as at start-up.
inline void reset_option_pages_state() {
    option_pages_state = {};
}
