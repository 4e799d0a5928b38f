/*
 * Brings the front end up in a fixed order and takes it down again. `frontend_start` installs
 * simple hooks first, loads settings, fonts and windows, then switches to hooks that save before
 * quitting. From then on quitting and fatal errors both go through `quit_hook_win`, which saves
 * and, unless the player is only changing login, destroys the windows and exits.
 */
#include "frontend/win/startup.h"

#include "audio/hooks.h"
#include "common/paths.h"
#include "common/random.h"
#include "common/upcalls.h"
#include "common/version.h"
#include "frontend/win/fonts.h"
#include "frontend/win/palette.h"
#include "frontend/win/settings_file.h"
#include "frontend/win/term_hooks.h"
#include "frontend/win/term_window.h"
#include "frontend/win/tiles.h"
#include "frontend/win/window_procs.h"
#include "net/connection.h"
#include "platform/clock.h"
#include "platform/end_signals.h"
#include "platform/window.h"
#include "state/audio_settings.h"
#include "state/login.h"
#include "state/session.h"

#include <cstdlib>

namespace {

constexpr int NO_WINDOW_SYSTEM = 1;

void box(std::string_view title, QuitText text, platform::BoxKind kind, bool owned) {
    if (!text) return;
    const platform::Window* owner = owned ? term_windows[0].window.get() : nullptr;
    platform::show_message_box(title, *text, kind, owner);
}

// Only a missing text means success: an empty one still gives -1.
[[noreturn]] void exit_with(QuitText text) {
    std::exit(text ? -1 : 0);
}

void load_fonts() {
    // A font that fails to load is replaced by the default one, window by window.
    for (term_window& record : term_windows)
        if (set_window_font(record, record.font_name) != 0) set_window_font(record, DEFAULT_FONT);
}

} // namespace

void quit_hook_early(QuitText text) {
    box("Quitting", text, platform::BoxKind::error, false);
    platform::video_stop();
    exit_with(text);
}

void core_hook_early(QuitText text) {
    // The text is shown here and not handed on to the quit call.
    box("Error", text, platform::BoxKind::error, false);
    quit_with_message();
}

void message_box_hook_early(std::string_view text) {
    box("Warning", text, platform::BoxKind::plain, false);
}

void message_box_hook(std::string_view text) {
    box("Warning", text, platform::BoxKind::plain, true);
}

void save_before_leaving(QuitText text) {
    Net_close();
    quitting = true;
    // A warning on the way out would wait for its box to be closed.
    if (quit_without_questions) message_hook = nullptr;
    else if (text && !text->empty()) box("Error", text, platform::BoxKind::error, true);
    upcalls.save_session_files();
    // Has to come before the settings are saved, which write the positions held in the records,
    // and while the windows still exist.
    record_window_positions();
    save_prefs_ini();
}

void tear_down_and_exit(QuitText text) {
    for (int n = MAX_WINDOWS - 1; n >= 0; --n) {
        term_window& record = term_windows[n];
        release_window_font(record);
        record.tiles = {};
        record.window.reset();
    }
    for (int n = MAX_WINDOWS - 1; n >= 0; --n)
        if (window_terms[n]) {
            term_destroy(*window_terms[n]);
            // Cleared because other code, such as the palette's redraw, tests this pointer before
            // using the term.
            window_terms[n] = nullptr;
        }
    tile_sheet = {};
    platform::video_stop();
    exit_with(text);
}

void quit_hook_win(QuitText text) {
    save_before_leaving(text);
    // For another login the windows, fonts and terms stay in place, though everything has been
    // saved.
    if (leaving_for_relogin()) return;
    tear_down_and_exit(text);
}

CommandLine frontend_start(std::span<const std::string_view> arguments) {
    init_temp_dir();
    init_version_strings();
    const CommandLine line = parse_command_line(arguments);

    // Copied before the settings file is read, which overwrites `client_colours`.
    default_client_colours = client_colours;
    sound_pack_folder = "sound";
    music_pack_folder = "music";
    resize_hook = resize_main_window;

    platform::catch_end_signals();
    if (!platform::video_start()) std::exit(NO_WINDOW_SYSTEM);
    quit_hook = quit_hook_early;
    core_hook = core_hook_early;
    message_hook = message_box_hook_early;

    // Set first, because `init_ini_and_paths` prefers it to "LibPath".
    lib_path_override = line.lib_path;
    init_ini_and_paths();
    // The records come before the settings, which use their values as fallbacks.
    init_term_windows();
    read_ini_settings();
    real_name = "PLAYER";

    // Needs the font names from the settings.
    load_fonts();
    if (use_graphic_tiles) load_tile_sheet();
    create_term_windows();
    if (term_windows[0].window) term_windows[0].window->raise();
    // Filled by `read_ini_settings`, so it cannot be taken earlier.
    cursor_colour = fg_colours[TERM_YELLOW];
    pump_all_events();

    message_hook = message_box_hook;
    quit_hook = quit_hook_win;
    core_hook = quit_hook_win;

    // After the settings file, so that switches win over it.
    apply_command_line(line);
    platform::set_keypad_as_cursor_keys(numlock_off_at_start);
    // Tested again because the command line may have changed it; `ini_sound_on` stays as the file
    // had it.
    if (quiet_mode) audio_available = false;
    rand_quick = false;
    seed_random(static_cast<std::uint32_t>(platform::calendar_seconds()));
    if (window_terms[0]) Term_activate(window_terms[0]);
    return line;
}

void frontend_finish() {
    // Has no exit of its own: the process ends from within an event, through the quit hook.
    for (;;) pump_one_event(EventWait::block);
}
