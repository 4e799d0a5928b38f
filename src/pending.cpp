// Placeholders for functions that are already called but not built yet. Whoever builds one deletes
// its placeholder; the file goes when the last one has.

// Weak, so that work in progress on a real definition links beside its placeholder.
#define PENDING [[gnu::weak]]

#include "state/pending.h"
#include "common/format.h"
#include "common/term.h"
#include "common/upcalls.h"

// ---- Front end
PENDING void init_ini_and_paths() {}
PENDING void save_login_ini() {}
PENDING bool show_first_start_questions() {
    return false;
}
PENDING bool hint_bigmap = false;
PENDING bool hint_sound = false;
PENDING bool is_window_visible(int) {
    return true;
}

// ----

// ---- Keys, prompts and messages
PENDING inkey_mode_type inkey_mode_bytes;
PENDING bool menu_active = false;
PENDING Key read_key() {
    for (;;) {
        if (!active_term->key_queue.empty()) {
            const Key key = active_term->key_queue.front();
            active_term->key_queue.pop_front();
            inkey_mode_bytes = {};
            return key;
        }
        if (inkey_mode_bytes.scan) {
            inkey_mode_bytes = {};
            return 0;
        }
        Term_action(TERM_ACTION_EVENT, 1);
    }
}
PENDING void flush_now() {}
PENDING void flush_later() {}
PENDING void macro_state_reset() {}
PENDING void macros_clear() {}
PENDING void keymap_init() {}
PENDING std::array<std::uint8_t, 128> keymap_cmd = [] {
    std::array<std::uint8_t, 128> map{};
    for (int i = 0; i < 128; ++i) map[i] = static_cast<std::uint8_t>(i);
    return map;
}();
PENDING std::array<std::int8_t, 128> keymap_dir{};
PENDING bool input_line(std::string& text, int max_length, bool offer_default) {
    if (!offer_default) text.clear();
    for (;;) {
        const Key key = read_key();
        if (key == ESCAPE) return false;
        if (key == '\r' || key == '\n') return true;
        if (key == KEY_BACKSPACE) {
            if (!text.empty()) text.pop_back();
        } else if (static_cast<int>(text.size()) < max_length && key >= ' ') {
            text += key;
        }
    }
}
PENDING bool prompt_key(std::string_view, Key& key) {
    key = read_key();
    return key != ESCAPE;
}
PENDING bool prompt_direction(int& dir) {
    const Key key = read_key();
    if (key < '1' || key > '9') return false;
    dir = key - '0';
    return true;
}
PENDING std::int32_t prompt_quantity(std::string_view, std::int32_t) {
    return 0;
}
PENDING bool prompt_string(std::string_view, std::string&, int) {
    return false;
}
PENDING bool get_check2(std::string_view, bool yes_default) {
    const Key key = read_key();
    if (key == 'y' || key == 'Y') return true;
    if (key == 'n' || key == 'N') return false;
    return yes_default;
}
PENDING int get_check_all(std::string_view) {
    return 0;
}
PENDING void show_prompt(std::string_view prompt) {
    Term_erase(0, 0);
    Term_putstr(0, 0, WHOLE_TEXT, TERM_WHITE, prompt);
}
PENDING void clear_topline() {
    Term_erase(0, 0);
}
PENDING void clear_topline_after_command() {
    Term_erase(0, 0);
}
PENDING bool keep_topline = false;
PENDING bool quantity_input_mode = false;
PENDING void prt(std::string_view text, int row, int col) {
    Term_erase(col, row);
    Term_putstr(col, row, WHOLE_TEXT, TERM_WHITE, text);
}
PENDING void sound_bell() {
    Term_action(TERM_ACTION_BELL);
}
PENDING void c_msg_print(std::string_view text) {
    upcalls.show_message(text);
}
PENDING void message_add(std::string_view) {}
PENDING int message_count() {
    return 0;
}
PENDING std::string_view message_get(int) {
    return {};
}
PENDING std::string_view message_get_chat(int) {
    return {};
}
PENDING std::string_view message_get_nonchat(int) {
    return {};
}
PENDING void write_messages_to_file(std::FILE*, int, bool, bool) {}
PENDING input_history_type chat_history;
PENDING input_history_type command_history;

// ----

// ---- Pref files, options and screenshots
PENDING int process_prf_file(std::string_view) {
    return -1;
}
PENDING void reset_options_to_defaults() {}
PENDING void clear_visual_maps() {}
PENDING void load_font_prefs() {}
PENDING void load_auto_inscriptions(std::string_view) {}
PENDING void clear_auto_inscriptions() {}
PENDING bool option_show_weights = true;
PENDING bool option_equip_text_colour = false;
PENDING bool option_equip_set_colour = false;
PENDING bool option_auto_inscribe = false;

// ----

// ---- Scripts
PENDING void ensure_lua_initialised() {}
PENDING void ensure_lua_opened() {}
PENDING int exec_lua(std::string_view) {
    return -1;
}
PENDING std::string string_exec_lua(std::string_view) {
    return {};
}
PENDING bool arcade_server = false;

// ----

// ---- Connection and senders
PENDING void do_xfers() {}

PENDING unsigned server_client_features() {
    return 0;
}
// ----

// ---- Login and main loop
PENDING int flush_count = 0;
PENDING void clear_inventory_name_marks() {}
PENDING int marked_item = -1;

// ----

// ---- Sidebar, status line and sub-windows
PENDING std::string format_stat_value(int value) {
    return format_str("%6d", value);
}
PENDING void show_level_exp() {}
PENDING std::array<int, 3> side_bar_cache{};

// ----

// ---- Items, targets and server requests
PENDING bool item_passes_tester(const object_type& item) {
    return item.tval != 0;
}
PENDING std::array<std::uint8_t, INVEN_TOTAL - INVEN_WIELD> equip_set_index{};
PENDING void show_inven() {}
PENDING void show_container(int) {}
PENDING void show_equip() {}
PENDING ItemTester item_tester_hook = nullptr;
PENDING int item_tester_tval = 0;
PENDING bool (*item_name_hook)(int& item) = nullptr;
PENDING std::string item_name_prompt;
PENDING bool get_item_by_name(int&) {
    return false;
}
PENDING bool c_get_item(int& item, std::string_view, int) {
    item = -2;
    item_tester_hook = nullptr;
    item_tester_tval = 0;
    return false;
}
PENDING bool item_tester_edible(const object_type&) {
    return true;
}
PENDING bool item_tester_refill(const object_type&) {
    return true;
}
PENDING bool item_tester_quaffable(const object_type&) {
    return true;
}
PENDING bool item_tester_readable(const object_type&) {
    return true;
}
PENDING void cmd_target() {}
PENDING void cmd_activate() {}
PENDING void cmd_locate() {}
PENDING void cmd_view_map(int) {}
PENDING void cmd_browse(int) {}
PENDING void cmd_drop(int) {}
PENDING void cmd_equip() {}
PENDING void cmd_inven() {}
PENDING void cmd_destroy(int) {}
PENDING void cmd_look() {}
PENDING void cmd_take_off() {}
PENDING void cmd_swap_item() {}
PENDING void cmd_zap_rod() {}
PENDING void cmd_inscribe_any() {}
PENDING void cmd_load_pref() {}

// ----

// ---- Stores and auto-inscriptions
PENDING void redraw_store_stock() {}
PENDING void apply_auto_inscription(int, bool) {}
PENDING void interact_auto_inscriptions() {}

// ----

// ---- Script bindings, file transfer and the server list
PENDING void choose_server_list(std::string&, int&, bool& chosen) {
    chosen = false;
}

// ----

// ---- Character sheet and death
PENDING void display_character_sheet(int) {}
PENDING int char_sheet_mode = 0;
PENDING void browse_character_sheet() {}

// ----

// ---- Skills, spells and powers
PENDING void refresh_skills_screen() {}
PENDING const skill_activation* skill_activation_of(int) {
    return nullptr;
}
PENDING void do_activate_skill(int, int) {}
PENDING void do_use_trap_kit(int) {}
PENDING void do_ghost_power() {}
PENDING void do_skills_screen() {}
PENDING void do_skill_menu() {}

// ----

// ---- Chat, recall, server pages, parties and administration
PENDING void show_lag_meter(bool) {}
PENDING void lagometer_screen() {}
PENDING void show_important_message_recall() {}
PENDING void show_message_recall() {}
PENDING void cmd_message() {}
PENDING void browse_special_file() {}
PENDING int special_file_number = 0;
PENDING void party_guild_menu() {}
PENDING void house_menu() {}
PENDING void admin_menu() {}

// ----

// ---- Macro and option menus
PENDING void interact_macros() {}
PENDING void options_menu() {}

// ----

// ---- Guide, lore and knowledge
PENDING void browse_guide(int, int, std::string_view) {}
PENDING void init_local_info_lists() {}
PENDING void init_guide() {}
PENDING int object_kind_attr(int, int) {
    return -1;
}
PENDING void knowledge_menu() {}

// ----

// ---- Audio and weather

PENDING std::array<std::array<char32_t, 46>, 80> map_copy_char{};
PENDING std::array<std::array<std::uint8_t, 46>, 80> map_copy_attr{};
PENDING std::int16_t map_row_last = 0;
PENDING std::int32_t flash_step = 0;
PENDING std::int16_t flash_menu_depth = 0;
PENDING void set_palette_entry(int, int, int, int) {}
PENDING bool get_palette_entry(int, int&, int&, int&) {
    return false;
}
PENDING void audio_update_mixer() {}
PENDING bool audio_play_music(int) {
    return false;
}
PENDING void audio_play_ambient(int) {}

#include "audio/engine.h"

/// Until the front end's key translation lands.
PENDING std::uint8_t char_key_modifiers = 0;
PENDING void save_audio_pack_folders_ini() {}
/// Until the sound indices' own refresh lands: the reload alone.
PENDING bool refresh_sound_indices() {
    return reinit_audio() == 0;
}

// ----
