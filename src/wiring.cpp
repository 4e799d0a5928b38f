/*
 * Connects the layers: it stores functions of the client, menus, screens and audio in the tables
 * upcalls and net_hooks, so that code calling through these need not include their headers. Some
 * functions are stored directly, while lambdas fix arguments, convert types or read a variable.
 * wire_layers() has to run before a caller can reach these functions through the hooks.
 */
#include "wiring.h"

#include "subjects.h"

#include "audio/hooks.h"
#include "audio/names.h"
#include "client/character_overview.h"
#include "client/commands.h"
#include "client/quit_hooks.h"
#include "client/server_list.h"
#include "client/session_files.h"
#include "client/startup_prefs.h"
#include "common/upcalls.h"
#include "frontend/win/fonts.h"
#include "handlers/receive.h"
#include "menus/audio_menus.h"
#include "menus/font_prefs.h"
#include "menus/guide.h"
#include "menus/guide_chapters.h"
#include "menus/knowledge.h"
#include "net/net_hooks.h"
#include "screens/chat_line.h"
#include "screens/lag_meter.h"
#include "screens/sidebar.h"
#include "screens/status_line.h"
#include "screens/subwindows.h"
#include "screens/weather.h"
#include "state/audio.h"
#include "state/birth.h"
#include "state/mirror_window.h"
#include "state/options.h"
#include "ui/item_commands.h"
#include "ui/messages.h"
#include "ui/pref_file.h"

void wire_layers() {
    upcalls.init_file_paths = init_file_paths;
    upcalls.save_session_files = save_session_files;
    upcalls.load_font_prefs = load_font_prefs;
    upcalls.ask_first_start_options = ask_first_start_options;
    net_hooks.main_font_name = get_main_font_name;
    upcalls.redraw_view = cmd_redraw;
    upcalls.reset_for_relogin = reset_for_relogin;
    // An index outside 0 to MAX_WINDOWS - 1 gives an empty title instead of reading past the
    // array.
    window_title = [](int window) {
        if (window < 0 || window >= MAX_WINDOWS) return std::string_view();
        return std::string_view(window_titles[window]);
    };

    upcalls.refresh_mirror_window = mirror_main_screen;
    // Unlike the hooks around it, this is called at once and its result stored.
    receive_handler_rows = receive_handler_table();
    net_hooks.show_lag_bar = show_lag_bar;
    net_hooks.meta_display_refresh = meta_display_refresh;
    net_hooks.meta_ping_servers = meta_ping_servers;
    net_hooks.update_lag_meter = update_lag_meter;
    net_hooks.show_hunger = show_hunger;
    upcalls.redraw_huge_bars = redraw_side_bars;
    net_hooks.character_overview = character_overview;
    upcalls.refresh_subwindows = update_subwindows;
    upcalls.choose_target = choose_target;
    // The variable is read at each call, so the hook gives the current key and not the one at
    // wiring time. The same holds for the other lambdas that return state.
    upcalls.command_key = [] { return int{command_key}; };

    net_hooks.chosen_trait = [] { return int{birth_choices.trait}; };
    net_hooks.chosen_stats = [] { return birth_choices.stats; };
    upcalls.show_message = [](std::string_view text) { c_msg_print(text); };
    upcalls.open_chat_line = cmd_message;
    upcalls.open_knowledge_menu = knowledge_menu;
    // Callers choose just the topic; the chapter request and the 0 are fixed here.
    upcalls.open_guide = [](std::string_view topic) {
        browse_guide(GUIDE_CHAPTER_REQUEST, 0, topic);
    };
    upcalls.check_playerlist_window = check_playerlist_window;

    // A span is a view of option_values and not a copy, so later changes to the options show
    // through it.
    net_hooks.option_bytes = [] { return std::span<const std::uint8_t>(option_values); };
    // Four pairs, attributes before characters, in the order unknown, feature, object, monster.
    // Whoever reads the tables by position depends on this order.
    net_hooks.visual_tables = [] {
        const VisualMaps& v = visual_maps;
        return VisualTables{{{v.unknown_attr, v.unknown_char},
                             {v.feature_attr, v.feature_char},
                             {v.object_attr, v.object_char},
                             {v.monster_attr, v.monster_char}}};
    };
    // The comparison with 0 turns the option's value into a plain bool, as in the next hook.
    net_hooks.no_weather = [] { return no_weather != 0; };
    net_hooks.time_stamp_chat = [] { return time_stamp_chat != 0; };

    net_hooks.configured_sound_count = [] { return configured_sound_count; };
    net_hooks.configured_music_count = [] { return configured_music_count; };
    net_hooks.print_music_position = print_music_position;
    net_hooks.audio_available = [] { return audio_available; };
    net_hooks.ambient_volume_pending = [] { return ambient_reapply_pending; };
    net_hooks.apply_ambient_volume = apply_ambient_volume;

    net_hooks.update_weather_display = update_weather_display;
    net_hooks.weather_particles_in_view = [] { return weather_visible_count; };
    net_hooks.weather_type = [] { return weather_packet_type; };
    net_hooks.weather_wind = [] { return weather_state.wind; };
    // Fixes the event kind to sound, so the network code passes just a name.
    net_hooks.sound_index = [](std::string_view name) {
        return event_index(EventKind::sound, name);
    };
    net_hooks.audio_play_weather = audio_play_weather;
    net_hooks.audio_update_mixer = audio_update_mixer;
    upcalls.clear_weather = clear_weather;
    // One hook makes both calls, the flash first and then the tint, so a caller cannot end one and
    // forget the other.
    upcalls.end_palette_effects = [] {
        flash_palette_white(true);
        palette_tint_step(true);
    };
}
