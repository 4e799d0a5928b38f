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
PENDING void write_messages_to_file(std::FILE*, int, bool, bool) {}

// ----

// ---- Pref files, options and screenshots
PENDING void load_font_prefs() {}
PENDING void load_auto_inscriptions(std::string_view) {}
PENDING void clear_auto_inscriptions() {}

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
