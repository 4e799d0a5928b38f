// The options menu of the '=' key: the option pages and their search, the window flags, the big
// map, option files, the font, audio and palette screens, the account page, audio packs and the
// guide. When it closes, the client follows the edited options and the server learns them.
#pragma once

#include <string>
#include <string_view>

struct OptionsMenuState {
    /// The text of the last option search, offered again by the next one.
    std::string option_search_text;
};
inline OptionsMenuState options_menu_state;
inline auto& option_search_text = options_menu_state.option_search_text;
inline constexpr int OPTION_SEARCH_MAX = 70;

void options_menu();

/// Opens the page editor on every shown option whose name contains the text, ignoring case, one
/// after the other and round again, until the player leaves an editor with ESC.
void search_options(std::string_view text);

/// The account page: the account's status, and the password change.
void account_screen();

/// Everything above as at start-up.
inline void reset_options_menu_state() {
    options_menu_state = {};
}
