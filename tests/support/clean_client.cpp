#include "support/clean_client.h"

#include "audio/engine.h"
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
#include "menus/audio_menus.h"
#include "menus/character_viewer.h"
#include "menus/font_prefs.h"
#include "menus/options_menu.h"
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
#include "screens/character_sheet.h"
#include "screens/option_edits.h"
#include "screens/skills_screen.h"
#include "screens/spell_menus.h"
#include "screens/subwindows.h"
#include "screens/weather.h"
#include "script/interpreter.h"
#include "script/runtime.h"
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
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

extern char** environ;

namespace {

std::vector<std::pair<std::string, std::string>> start_environment;

void restore_environment() {
    clearenv();
    for (const auto& [name, value] : start_environment) setenv(name.c_str(), value.c_str(), 1);
}

} // namespace

void remember_start_environment() {
    start_environment.clear();
    for (char** entry = environ; *entry; ++entry) {
        const std::string text = *entry;
        const auto equals = text.find('=');
        if (equals != std::string::npos && equals > 0)
            start_environment.emplace_back(text.substr(0, equals), text.substr(equals + 1));
    }
}

void reset_client() {
    // First what owns resources, while the records it reads are still as the last test left them.
    reset_interpreter_state();
    close_audio();
    reset_playback_records();
    reset_tables_state();
    reset_commands_state();
    reset_creation_screen_state();
    reset_server_list_state();
    platform::reset_files_state();
    platform::reset_font_state();
    platform::reset_socket_state();
    platform::reset_window_state();
    reset_format_state();
    reset_paths_state();
    reset_random_state();
    reset_report_state();
    reset_term_state();
    reset_upcalls_state();
    reset_version_state();
    reset_fonts_state();
    reset_palette_state();
    reset_settings_file_state();
    reset_term_hooks_state();
    reset_term_window_state();
    reset_tiles_state();
    reset_window_procs_state();
    reset_server_audio_state();
    reset_audio_menus_state();
    reset_character_viewer_state();
    reset_font_prefs_state();
    reset_options_menu_state();
    reset_connection_state();
    reset_dispatch_state();
    reset_file_transfer_state();
    reset_net_hooks_state();
    reset_sockbuf_state();
    reset_timing_state();
    reset_character_sheet_screen_state();
    reset_option_edits_state();
    reset_skills_screen_state();
    reset_spell_menus_state();
    reset_subwindows_state();
    reset_weather_screen_state();
    reset_runtime_state();
    reset_account_state();
    reset_animated_colours_state();
    reset_audio_state();
    reset_audio_settings_state();
    reset_auto_inscriptions_state();
    reset_birth_state();
    reset_character_sheet_state();
    reset_character_status_state();
    reset_guide_bookmarks_state();
    reset_guide_index_state();
    reset_info_lists_state();
    reset_item_filter_state();
    reset_items_state();
    reset_login_state();
    reset_map_view_state();
    reset_message_log_state();
    reset_party_state();
    reset_player_state();
    reset_server_state();
    reset_session_state();
    reset_skills_state();
    reset_spell_tables_state();
    reset_status_display_state();
    reset_store_state();
    reset_text_pages_state();
    reset_windows_state();
    reset_clipboard_state();
    reset_item_choice_state();
    reset_key_reader_state();
    reset_line_editor_state();
    reset_macros_state();
    reset_option_pages_state();
    reset_pref_file_state();
    reset_prompts_state();
    reset_screenshot_state();
    reset_options_state();
    restore_environment();
}
