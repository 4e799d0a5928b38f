#include "subjects.h"

#include "audio/engine.h"
#include "audio/hooks.h"
#include "audio/names.h"
#include "audio/playback.h"
#include "audio/tables.h"
#include "client/commands.h"
#include "client/creation_screen.h"
#include "client/server_list.h"
#include "common/format.h"
#include "common/paths.h"
#include "common/random.h"
#include "common/report.h"
#include "common/term.h"
#include "common/upcalls.h"
#include "common/version.h"
#include "frontend/win/fonts.h"
#include "frontend/win/palette.h"
#include "frontend/win/settings_file.h"
#include "frontend/win/term_hooks.h"
#include "frontend/win/term_window.h"
#include "frontend/win/tiles.h"
#include "frontend/win/window_procs.h"
#include "handlers/audio.h"
#include "handlers/receive.h"
#include "menus/audio_menus.h"
#include "menus/auto_inscriptions_menu.h"
#include "menus/character_viewer.h"
#include "menus/font_prefs.h"
#include "menus/guide.h"
#include "menus/options_menu.h"
#include "menus/spoiler.h"
#include "net/connection.h"
#include "net/dispatch.h"
#include "net/file_transfer.h"
#include "net/net_hooks.h"
#include "net/sockbuf.h"
#include "net/timing.h"
#include "platform/files.h"
#include "platform/font.h"
#include "platform/socket.h"
#include "platform/window.h"
#include "screens/activations.h"
#include "screens/character_sheet.h"
#include "screens/option_edits.h"
#include "screens/skills_screen.h"
#include "screens/spell_menus.h"
#include "screens/store.h"
#include "screens/subwindows.h"
#include "screens/weather.h"
#include "script/interpreter.h"
#include "script/runtime.h"
#include "script/script_calls.h"
#include "state/account.h"
#include "state/animated_colours.h"
#include "state/audio.h"
#include "state/audio_settings.h"
#include "state/auto_inscriptions.h"
#include "state/birth.h"
#include "state/character_sheet.h"
#include "state/character_status.h"
#include "state/guide_bookmarks.h"
#include "state/guide_index.h"
#include "state/info_lists.h"
#include "state/item_filter.h"
#include "state/items.h"
#include "state/login.h"
#include "state/map_view.h"
#include "state/message_log.h"
#include "state/options.h"
#include "state/party.h"
#include "state/player.h"
#include "state/server.h"
#include "state/session.h"
#include "state/skills.h"
#include "state/spell_tables.h"
#include "state/status_display.h"
#include "state/store.h"
#include "state/text_pages.h"
#include "state/windows.h"
#include "ui/clipboard.h"
#include "ui/item_choice.h"
#include "ui/key_reader.h"
#include "ui/line_editor.h"
#include "ui/macros.h"
#include "ui/option_pages.h"
#include "ui/pref_file.h"
#include "ui/prompts.h"
#include "ui/screenshot.h"

#include <type_traits>
#include <utility>

namespace {

/// Whether a relogin resets a subject, or keeps it whole.
enum class Relogin : bool { resets, keeps };

struct SubjectReset {
    void (*reset)();
    Relogin relogin;
};

// What owns resources comes first, while the records it reads are still as they were. A subject
// the relogin keeps whole was set up by the start (the front end, the settings file, the command
// line, the packs and scripts) or owns what the next character goes on using.
constexpr SubjectReset SUBJECTS[] = {
    {reset_interpreter_state, Relogin::keeps},
    {close_audio, Relogin::keeps},
    {reset_playback_records, Relogin::keeps},
    {reset_tables_state, Relogin::keeps},
    {reset_event_names_state, Relogin::keeps},
    {reset_commands_state, Relogin::resets},
    {reset_creation_screen_state, Relogin::resets},
    {reset_server_list_state, Relogin::keeps},
    {platform::reset_files_state, Relogin::keeps},
    {platform::reset_font_state, Relogin::keeps},
    {platform::reset_socket_state, Relogin::keeps},
    {platform::reset_window_state, Relogin::keeps},
    {reset_format_state, Relogin::keeps},
    {reset_paths_state, Relogin::keeps},
    {reset_random_state, Relogin::keeps},
    {reset_report_state, Relogin::keeps},
    {reset_term_state, Relogin::resets},
    {reset_upcalls_state, Relogin::keeps},
    {reset_version_state, Relogin::keeps},
    {reset_fonts_state, Relogin::keeps},
    {reset_palette_state, Relogin::keeps},
    {reset_settings_file_state, Relogin::keeps},
    {reset_term_hooks_state, Relogin::keeps},
    {reset_term_window_state, Relogin::keeps},
    {reset_tiles_state, Relogin::keeps},
    {reset_window_procs_state, Relogin::keeps},
    {reset_server_audio_state, Relogin::resets},
    {reset_char_dump_state, Relogin::resets},
    {reset_weather_loop_state, Relogin::resets},
    {reset_audio_menus_state, Relogin::resets},
    {reset_character_viewer_state, Relogin::resets},
    {reset_font_prefs_state, Relogin::resets},
    {reset_options_menu_state, Relogin::resets},
    {reset_auto_inscriptions_menu_state, Relogin::resets},
    {reset_guide_menu_state, Relogin::resets},
    {reset_spoiler_state, Relogin::resets},
    {reset_connection_state, Relogin::resets},
    {reset_dispatch_state, Relogin::resets},
    {reset_file_transfer_state, Relogin::resets},
    {reset_net_hooks_state, Relogin::keeps},
    {reset_sockbuf_state, Relogin::resets},
    {reset_timing_state, Relogin::resets},
    {reset_character_sheet_screen_state, Relogin::resets},
    {reset_option_edits_state, Relogin::resets},
    {reset_skills_screen_state, Relogin::resets},
    {reset_spell_menus_state, Relogin::resets},
    {reset_subwindows_state, Relogin::resets},
    {reset_weather_screen_state, Relogin::resets},
    {reset_weather_palette_state, Relogin::keeps},
    {reset_skill_menu_state, Relogin::resets},
    {reset_techniques_state, Relogin::resets},
    {reset_store_screen_state, Relogin::resets},
    {reset_runtime_state, Relogin::keeps},
    {reset_script_calls_state, Relogin::keeps},
    {reset_account_state, Relogin::resets},
    {reset_animated_colours_state, Relogin::resets},
    {reset_audio_state, Relogin::keeps},
    {reset_audio_settings_state, Relogin::keeps},
    {reset_auto_inscriptions_state, Relogin::resets},
    {reset_birth_state, Relogin::resets},
    {reset_character_sheet_state, Relogin::resets},
    {reset_character_status_state, Relogin::resets},
    {reset_guide_bookmarks_state, Relogin::resets},
    {reset_guide_index_state, Relogin::keeps},
    {reset_info_lists_state, Relogin::keeps},
    {reset_item_filter_state, Relogin::resets},
    {reset_items_state, Relogin::resets},
    {reset_login_state, Relogin::resets},
    {reset_map_view_state, Relogin::resets},
    {reset_message_log_state, Relogin::keeps},
    {reset_party_state, Relogin::resets},
    {reset_player_state, Relogin::resets},
    {reset_server_state, Relogin::resets},
    {reset_session_state, Relogin::resets},
    {reset_skills_state, Relogin::resets},
    {reset_spell_tables_state, Relogin::resets},
    {reset_status_display_state, Relogin::resets},
    {reset_store_state, Relogin::resets},
    {reset_text_pages_state, Relogin::resets},
    {reset_windows_state, Relogin::keeps},
    {reset_clipboard_state, Relogin::keeps},
    {reset_item_choice_state, Relogin::resets},
    {reset_key_reader_state, Relogin::resets},
    {reset_line_editor_state, Relogin::resets},
    {reset_macros_state, Relogin::resets},
    {reset_option_pages_state, Relogin::resets},
    {reset_pref_file_state, Relogin::resets},
    {reset_prompts_state, Relogin::resets},
    {reset_screenshot_state, Relogin::resets},
    {reset_options_state, Relogin::keeps},
};

/// What a relogin keeps of the subjects it resets: the account, the server, the command line's
/// choices, what the first login settled, and what the start wired or the screen still holds.
struct KeptMembers {
    std::string account_name = ::account_name, account_password = ::account_password,
                real_name = ::real_name, dead_character_name = ::dead_character_name;
    int client_fps = ::client_fps;
    std::string meta_server_name = ::meta_server_name;
    bool dont_move_user = ::dont_move_user, skip_motd = ::skip_motd,
         no_lua_updates = ::no_lua_updates, no_weather_mode = ::no_weather_mode,
         quiet_mode = ::quiet_mode, use_graphic_tiles = ::use_graphic_tiles,
         graphic_tiles_chosen = ::graphic_tiles_chosen;
    std::string graphic_tiles_name = ::graphic_tiles_name;
    std::string server_name = ::server_name;
    int game_port = ::game_port;
    int server_protocol = ::server_protocol;
    bool first_start = ::first_start;
    ChatlogMode chatlog_mode = ::chatlog_mode;
    term_type* active_term = ::active_term;
    int screen_save_depth = ::screen_save_depth;
    int save_mirror_row = ::save_mirror_row, save_mirror_col = ::save_mirror_col;
    decltype(TimingState::clock_milliseconds) clock_milliseconds = ::clock_milliseconds;
    std::remove_cvref_t<decltype(::receive_handler_rows)> receive_handler_rows =
        ::receive_handler_rows;
    decltype(PrefFileState::window_title) window_title = ::window_title;

    void put_back() {
        ::account_name = std::move(account_name);
        ::account_password = std::move(account_password);
        ::real_name = std::move(real_name);
        ::dead_character_name = std::move(dead_character_name);
        ::client_fps = client_fps;
        ::meta_server_name = std::move(meta_server_name);
        ::dont_move_user = dont_move_user;
        ::skip_motd = skip_motd;
        ::no_lua_updates = no_lua_updates;
        ::no_weather_mode = no_weather_mode;
        ::quiet_mode = quiet_mode;
        ::use_graphic_tiles = use_graphic_tiles;
        ::graphic_tiles_chosen = graphic_tiles_chosen;
        ::graphic_tiles_name = std::move(graphic_tiles_name);
        ::server_name = std::move(server_name);
        ::game_port = game_port;
        ::server_protocol = server_protocol;
        ::first_start = first_start;
        ::chatlog_mode = chatlog_mode;
        ::active_term = active_term;
        ::screen_save_depth = screen_save_depth;
        ::save_mirror_row = save_mirror_row;
        ::save_mirror_col = save_mirror_col;
        ::clock_milliseconds = clock_milliseconds;
        ::receive_handler_rows = receive_handler_rows;
        ::window_title = window_title;
    }
};

} // namespace

void reset_every_subject() {
    for (const SubjectReset& subject : SUBJECTS) subject.reset();
}

void reset_for_relogin() {
    // The weather's particles and its loop go with the weather itself.
    clear_weather();
    KeptMembers kept;
    for (const SubjectReset& subject : SUBJECTS)
        if (subject.relogin == Relogin::resets) subject.reset();
    kept.put_back();
}
