// The few calls that have to go up the layers. wire_layers() fills the table at start-up; until
// then each entry does nothing. Before adding one, try moving its target down.
#pragma once

#include <string_view>

struct Upcalls {
    /// c_msg_print()
    void (*show_message)(std::string_view text) = [](std::string_view) {};
    /// cmd_message()
    void (*open_chat_line)() = [] {};
    /// browse_guide(), at a chapter or search text.
    void (*open_guide)(std::string_view topic) = [](std::string_view) {};
    /// update_subwindows()
    void (*refresh_subwindows)() = [] {};
    /// mirror_main_screen()
    void (*refresh_mirror_window)() = [] {};
    /// Ends a storm tint and a flash, so that a cleared screen has its own colours.
    void (*end_palette_effects)() = [] {};
    /// Blinks the world map's markers while a key is awaited over it.
    void (*blink_map_markers)() = [] {};
    /// cmd_target(): false when the player chose no target.
    bool (*choose_target)() = [] { return false; };
    /// check_playerlist_window()
    void (*check_playerlist_window)() = [] {};
    /// Draws the huge vertical bars of the big screen afresh.
    void (*redraw_huge_bars)() = [] {};
    /// clear_weather(): the particles off the map view, the weather loop stopped.
    void (*clear_weather)() = [] {};
};

inline Upcalls upcalls;
