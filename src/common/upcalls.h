// The few calls that have to go up the layers. wire_layers() fills the table at start-up; until
// then each entry does nothing. Before adding one, try moving its target down.
#pragma once

#include "common/paths.h"

#include <string_view>

struct Upcalls {
    /// c_msg_print()
    void (*show_message)(std::string_view text) = [](std::string_view) {};
    /// cmd_message()
    void (*open_chat_line)() = [] {};
    /// knowledge_menu()
    void (*open_knowledge_menu)() = [] {};
    /// browse_guide(), at a chapter or search text.
    void (*open_guide)(std::string_view topic) = [](std::string_view) {};
    /// update_subwindows()
    void (*refresh_subwindows)() = [] {};
    /// mirror_main_screen()
    void (*refresh_mirror_window)() = [] {};
    /// Ends a storm tint and a flash, so that a cleared screen has its own colours.
    void (*end_palette_effects)() = [] {};
    /// cmd_target(): false when the player chose no target.
    bool (*choose_target)() = [] { return false; };
    /// check_playerlist_window()
    void (*check_playerlist_window)() = [] {};
    /// Draws the huge vertical bars of the big screen afresh.
    void (*redraw_huge_bars)() = [] {};
    /// Takes the weather particles off the map view and stops the weather loop.
    void (*clear_weather)() = [] {};

    /// init_file_paths(): the six folders from the library folder. Until the per-user folders
    /// are built, they are the library's own.
    void (*init_file_paths)(std::string_view library) = [](std::string_view library) {
        lib_dir = std::string(library);
        text_dir = join_path(library, "text");
        xtra_dir = join_path(library, "xtra");
        game_dir = join_path(library, "game");
        script_dir = join_path(library, "scpt");
        user_dir = join_path(library, "user");
    };

    /// What every quit hook saves on leaving the game: the chat or message log as
    /// `chatlog_mode` says, then (with the audio faded) the chat history and the guide bookmarks.
    void (*save_session_files)() = [] {};

    /// load_font_prefs(): the visual prefs that belong to the main font and the tiles.
    void (*load_font_prefs)() = [] {};
    /// ask_first_start_options(): true when the player wants the bigger screen.
    bool (*ask_first_start_options)() = [] { return false; };
    /// The command key being carried out, whose tags an item question honours.
    int (*command_key)() = [] { return 0; };
    /// cmd_redraw(): asks the server for the whole view again and draws the side bars whole.
    void (*redraw_view)() = [] {};
    /// reset_for_relogin(): every subject of every layer as at start-up, but what a relogin keeps.
    void (*reset_for_relogin)() = [] {};
};

struct UpcallsState {
    Upcalls upcalls{};
};
inline UpcallsState upcalls_state;

inline Upcalls& upcalls = upcalls_state.upcalls;

/// Everything above as at start-up.
inline void reset_upcalls_state() {
    upcalls_state = {};
}
