// The editor of one page of options, as the options menu and its option search open it.
#pragma once

#include <array>
#include <string_view>

/// The cursor each page had when it was left, by page number.
inline std::array<int, 10> option_page_cursor{};

/// Returns the cursor when the player leaves with ESC, Ctrl-Q or '/'.
int options_page_menu(int page, std::string_view title);
/// Opens with the cursor on this entry of the page's shown rows, or where it was (-1). True when
/// the player asked for the next match with '/'.
bool options_page_menu_at(int page, std::string_view title, int position);
