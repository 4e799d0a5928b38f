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

#include <tuple>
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
// line, the packs and scripts), owns what the next character goes on using, or is where the
// player left a screen that shows the same for every character (the guide, the help files, the
// audio menus, the screenshots taken).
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
    {reset_audio_menus_state, Relogin::keeps},
    {reset_character_viewer_state, Relogin::resets},
    {reset_font_prefs_state, Relogin::resets},
    {reset_options_menu_state, Relogin::resets},
    {reset_auto_inscriptions_menu_state, Relogin::resets},
    {reset_guide_menu_state, Relogin::keeps},
    {reset_spoiler_state, Relogin::keeps},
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
    {reset_screenshot_state, Relogin::keeps},
    {reset_options_state, Relogin::keeps},
};

/// A member's value, taken before the resets and put back after them.
template <typename T>
class Kept {
public:
    explicit Kept(T& home) : home_(home), value_(home) {}
    void put_back() { home_ = std::move(value_); }

private:
    T& home_;
    T value_;
};

/// What a relogin keeps of the subjects it resets: the account, the server, the command line's
/// and the settings file's choices, what the first login settled, and what the start wired or the
/// screen still holds.
auto kept_over_relogin() {
    return std::tuple{
        // The account, and the name of a character that died, which a new character is offered.
        Kept(account_name),
        Kept(account_password),
        Kept(real_name),
        Kept(dead_character_name),
        // The command line's and the settings file's choices.
        Kept(client_fps),
        Kept(meta_server_name),
        Kept(dont_move_user),
        Kept(skip_motd),
        Kept(no_lua_updates),
        Kept(no_weather_mode),
        Kept(quiet_mode),
        Kept(use_graphic_tiles),
        Kept(graphic_tiles_chosen),
        Kept(graphic_tiles_name),
        // The server chosen at the start.
        Kept(server_name),
        Kept(game_port),
        Kept(server_protocol),
        // What the first login settled.
        Kept(first_start),
        Kept(chatlog_mode),
        // Which of the scripts the servers replaced during the run.
        Kept(audio_lua_updated),
        Kept(guide_lua_updated),
        // What the screen still holds, and what the start wired.
        Kept(active_term),
        Kept(screen_save_depth),
        Kept(save_mirror_row),
        Kept(save_mirror_col),
        Kept(clock_milliseconds),
        Kept(receive_handler_rows),
        Kept(window_title),
    };
}

} // namespace

void reset_every_subject() {
    for (const SubjectReset& subject : SUBJECTS) subject.reset();
}

void reset_for_relogin() {
    // The weather's particles and its loop go with the weather itself.
    clear_weather();
    auto kept = kept_over_relogin();
    for (const SubjectReset& subject : SUBJECTS)
        if (subject.relogin == Relogin::resets) subject.reset();
    std::apply([](auto&... member) { (member.put_back(), ...); }, kept);
}
