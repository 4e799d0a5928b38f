// Placeholders for functions that are already called but not built yet. Whoever builds one deletes
// its placeholder; the file goes when the last one has.

#include "common/term.h"
#include "handlers/packet_reader.h"
#include "handlers/pending_calls.h"
#include "handlers/receive.h"
#include "net/packet.h"
#include "screens/big_numbers.h"
#include "state/server.h"
#include "state/text_pages.h"

#include <cstdint>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>

// Weak, so that work in progress on a real definition links beside its placeholder.
#define PENDING [[gnu::weak]]

#include "common/format.h"
#include "common/term.h"
#include "common/upcalls.h"
#include "net/send.h"
#include "script/packages.h"
#include "state/pending.h"

// ---- Front end

// ----

// ---- Keys, prompts and messages
PENDING void write_messages_to_file(std::FILE*, int, bool, bool) {}

// ----

// ---- Pref files, options and screenshots
PENDING void load_auto_inscriptions(std::string_view) {}
PENDING void clear_auto_inscriptions() {}

// ----

// ---- Scripts

// ----

// ---- Connection and senders
PENDING void do_xfers() {}

// ----

// ---- Login and main loop
PENDING void clear_weather() {}
PENDING void clear_inventory_name_marks() {}
PENDING int marked_item = -1;

// ----

// ---- Sidebar, status line and sub-windows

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

// Item packets: they are read whole, and their items not kept yet.
PENDING int Receive_inven() {
    if (server_newer_than({4, 5, 2, 0}))
        return Packet_scan(rbuf, "%c%c%c%hu%hd%c%c%hd%hd%c%I", skip, skip, skip, skip, skip, skip,
                           skip, skip, skip, skip, skip);
    if (server_newer_than({4, 4, 5, 10}))
        return Packet_scan(rbuf, "%c%c%c%hu%hd%c%c%hd%c%I", skip, skip, skip, skip, skip, skip,
                           skip, skip, skip, skip);
    if (server_newer_than({4, 4, 4, 2}))
        return Packet_scan(rbuf, "%c%c%c%hu%hd%c%c%hd%I", skip, skip, skip, skip, skip, skip, skip,
                           skip, skip);
    return Packet_scan(rbuf, "%c%c%c%hu%hd%c%c%hd%s", skip, skip, skip, skip, skip, skip, skip,
                       skip, skip);
}
PENDING int Receive_equip() {
    if (server_newer_than({4, 5, 2, 0}))
        return Packet_scan(rbuf, "%c%c%c%hu%hd%c%c%hd%hd%c%I", skip, skip, skip, skip, skip, skip,
                           skip, skip, skip, skip, skip);
    if (server_newer_than({4, 4, 5, 10}))
        return Packet_scan(rbuf, "%c%c%c%hu%hd%c%c%hd%c%I", skip, skip, skip, skip, skip, skip,
                           skip, skip, skip, skip);
    if (server_newer_than({4, 4, 4, 2}))
        return Packet_scan(rbuf, "%c%c%c%hu%hd%c%c%hd%I", skip, skip, skip, skip, skip, skip, skip,
                           skip, skip);
    return Packet_scan(rbuf, "%c%c%c%hu%hd%c%c%hd%s", skip, skip, skip, skip, skip, skip, skip,
                       skip, skip);
}
PENDING int Receive_inven_wide() {
    if (server_newer_than({4, 7, 1, 1}))
        return Packet_scan(rbuf, "%c%c%c%hu%hd%c%c%hd%hd%hd%hd%hd%hd%hd%hd%hd%hd%hd%I%c", skip,
                           skip, skip, skip, skip, skip, skip, skip, skip, skip, skip, skip, skip,
                           skip, skip, skip, skip, skip, skip, skip);
    if (server_newer_than({4, 7, 0, 0}))
        return Packet_scan(rbuf, "%c%c%c%hu%hd%c%c%hd%hd%hd%hd%hd%hd%hd%hd%hd%hd%hd%I", skip, skip,
                           skip, skip, skip, skip, skip, skip, skip, skip, skip, skip, skip, skip,
                           skip, skip, skip, skip, skip);
    if (server_newer_than({4, 5, 2, 0}))
        return Packet_scan(rbuf, "%c%c%c%hu%hd%c%c%hd%hd%c%c%c%c%c%c%c%c%c%I", skip, skip, skip,
                           skip, skip, skip, skip, skip, skip, skip, skip, skip, skip, skip, skip,
                           skip, skip, skip, skip);
    if (server_newer_than({4, 4, 4, 2}))
        return Packet_scan(rbuf, "%c%c%c%hu%hd%c%c%hd%c%c%c%c%c%c%c%c%c%I", skip, skip, skip, skip,
                           skip, skip, skip, skip, skip, skip, skip, skip, skip, skip, skip, skip,
                           skip, skip);
    return Packet_scan(rbuf, "%c%c%c%hu%hd%c%c%hd%c%c%c%c%c%c%c%c%c%s", skip, skip, skip, skip,
                       skip, skip, skip, skip, skip, skip, skip, skip, skip, skip, skip, skip, skip,
                       skip);
}
PENDING int Receive_equip_wide() {
    return Packet_scan(rbuf, "%c%c%c%hu%hd%c%c%hd%hd%c%I%hd%hd%hd%hd%hd%hd%hd%hd%hd", skip, skip,
                       skip, skip, skip, skip, skip, skip, skip, skip, skip, skip, skip, skip, skip,
                       skip, skip, skip, skip, skip);
}
PENDING int Receive_subinven() {
    return Packet_scan(rbuf, "%c%c%c%c%hu%hd%c%c%hd%hd%c%I", skip, skip, skip, skip, skip, skip,
                       skip, skip, skip, skip, skip, skip);
}
PENDING int Receive_store() {
    if (!server_older_than({4, 7, 3, 0}))
        return Packet_scan(rbuf, "%c%c%c%hd%hd%d%S%c%c%hd%s", skip, skip, skip, skip, skip, skip,
                           skip, skip, skip, skip, skip);
    if (server_newer_than({4, 4, 7, 0}))
        return Packet_scan(rbuf, "%c%c%c%hd%hd%d%S%c%c%hd", skip, skip, skip, skip, skip, skip,
                           skip, skip, skip, skip);
    return Packet_scan(rbuf, "%c%c%c%hd%hd%d%s%c%c%hd", skip, skip, skip, skip, skip, skip, skip,
                       skip, skip, skip);
}
PENDING int Receive_store_wide() {
    if (server_newer_than({4, 7, 0, 0}))
        return Packet_scan(rbuf, "%c%c%c%hd%hd%d%S%c%c%hd%hd%hd%hd%hd%hd%hd%hd%hd%hd", skip, skip,
                           skip, skip, skip, skip, skip, skip, skip, skip, skip, skip, skip, skip,
                           skip, skip, skip, skip, skip);
    if (server_newer_than({4, 4, 7, 0}))
        return Packet_scan(rbuf, "%c%c%c%hd%hd%d%S%c%c%hd%c%c%c%c%c%c%c%c%c", skip, skip, skip,
                           skip, skip, skip, skip, skip, skip, skip, skip, skip, skip, skip, skip,
                           skip, skip, skip, skip);
    return Packet_scan(rbuf, "%c%c%c%hd%hd%d%s%c%c%hd%c%c%c%c%c%c%c%c%c", skip, skip, skip, skip,
                       skip, skip, skip, skip, skip, skip, skip, skip, skip, skip, skip, skip, skip,
                       skip, skip);
}
PENDING int Receive_marked_item() {
    if (server_older_than({4, 8, 1, 1})) return Packet_scan(rbuf, "%c%c", skip, skip);
    return Packet_scan(rbuf, "%c%d", skip, skip);
}
PENDING int Receive_floor_item() {
    if (!server_older_than({4, 7, 4, 1}))
        return Packet_scan(rbuf, "%c%c%c%c%I", skip, skip, skip, skip, skip);
    return Packet_scan(rbuf, "%c%c%c%c%s", skip, skip, skip, skip, skip);
}

// Server requests: read, and not answered yet.
PENDING int Receive_item_request() {
    if (server_newer_than({4, 4, 5, 2})) return Packet_scan(rbuf, "%c%c", skip, skip);
    return Packet_scan(rbuf, "%c", skip);
}
PENDING int Receive_choose_request() {
    return Packet_scan(rbuf, "%c%d", skip, skip);
}
PENDING int Receive_direction_request() {
    return Packet_scan(rbuf, "%c", skip);
}
PENDING int Receive_request_key() {
    return Packet_scan(rbuf, "%c%d%s", skip, skip, skip);
}
PENDING int Receive_request_amount() {
    return Packet_scan(rbuf, "%c%d%s%d", skip, skip, skip, skip);
}
PENDING int Receive_request_string() {
    return Packet_scan(rbuf, "%c%d%s%s", skip, skip, skip, skip);
}
PENDING int Receive_request_yes_no() {
    if (server_newer_than({4, 5, 6, 0, 0, 1}))
        return Packet_scan(rbuf, "%c%d%s%c", skip, skip, skip, skip);
    return Packet_scan(rbuf, "%c%d%s", skip, skip, skip);
}
PENDING int Receive_request_abort() {
    return Packet_scan(rbuf, "%c", skip);
}
PENDING int Receive_reply_code() {
    return Packet_scan(rbuf, "%c%c", skip, skip);
}
PENDING int Receive_pause() {
    return Packet_scan(rbuf, "%c", skip);
}
PENDING int Receive_auto_inscribe() {
    return Packet_scan(rbuf, "%c%c", skip, skip);
}

// ----

// ---- Stores and auto-inscriptions
PENDING void redraw_store_stock() {}
PENDING void apply_auto_inscription(int, bool) {}
PENDING void interact_auto_inscriptions() {}

PENDING void display_store_gold() {}

PENDING int Receive_store_info() {
    if (server_newer_than({4, 7, 4, 2}))
        return Packet_scan(rbuf, "%c%hd%s%s%hd%d%c%c%c", skip, skip, skip, skip, skip, skip, skip,
                           skip, skip);
    if (server_newer_than({4, 4, 7, 0}))
        return Packet_scan(rbuf, "%c%hd%s%s%hd%d%c%c", skip, skip, skip, skip, skip, skip, skip,
                           skip);
    return Packet_scan(rbuf, "%c%hd%s%s%hd%d", skip, skip, skip, skip, skip, skip);
}
PENDING int Receive_store_action() {
    return Packet_scan(rbuf, "%c%c%hd%hd%s%c%c%hd%c", skip, skip, skip, skip, skip, skip, skip,
                       skip, skip);
}
PENDING int Receive_store_text() {
    return Packet_scan(rbuf, "%c%c%c%c%s", skip, skip, skip, skip, skip);
}
PENDING int Receive_store_char() {
    return Packet_scan(rbuf, "%c%c%c%c%c", skip, skip, skip, skip, skip);
}
PENDING int Receive_store_clear_rows() {
    return Packet_scan(rbuf, "%c%c%c", skip, skip, skip);
}
PENDING int Receive_store_leave() {
    return Packet_scan(rbuf, "%c", skip);
}
PENDING int Receive_confirm() {
    return Packet_scan(rbuf, "%c%s", skip, skip);
}
PENDING int Receive_sell() {
    return Packet_scan(rbuf, "%c%d", skip, skip);
}
PENDING int Receive_text_page_open() {
    return Packet_scan(rbuf, "%c", skip);
}

// ----

// ---- Script bindings, file transfer and the server list
PENDING void open_util_bindings(lua_State*) {}
PENDING void open_player_bindings(lua_State*) {}
PENDING void open_spells_bindings(lua_State*) {}
PENDING bool push_item_record(lua_State*, object_type*) {
    return false;
}
PENDING object_type* to_item_record(lua_State*, int) {
    return nullptr;
}
PENDING void choose_server_list(std::string&, int&, bool& chosen) {
    chosen = false;
}

namespace {
constexpr int XFER_DATA = 1, XFER_CHECKSUM_REQUEST = 3, XFER_CHECKSUM = 6, XFER_NEW_FILE = 7;
} // namespace

// Read whole, and neither written nor answered yet.
PENDING int Receive_file() {
    PacketReader packet;
    std::uint8_t subcommand;
    if (!packet.scan("%c%c%hd", skip, subcommand, skip)) return packet.failure();
    switch (subcommand) {
    case XFER_DATA: {
        std::uint16_t length;
        if (!packet.scan("%hu", length)) return packet.failure();
        if (std::ssize(rbuf.unread()) < length) {
            Sockbuf_rollback(rbuf, 6);
            return 0;
        }
        rbuf.ptr += length;
        return 1;
    }
    case XFER_CHECKSUM_REQUEST:
    case XFER_NEW_FILE:
        if (!packet.scan("%s", skip)) return packet.failure();
        return 1;
    case XFER_CHECKSUM:
        if (server_newer_than({4, 6, 1, 1, 0, 1}) ? !packet.scan("%u%u%u%u", skip, skip, skip, skip)
                                                  : !packet.scan("%d", skip))
            return packet.failure();
        return 1;
    default: return 1;
    }
}

// ----

// ---- Character sheet and death

PENDING void show_account_info_if_open() {}

// ----

// ---- Skills, spells and powers

// ----

// ---- Chat, recall, server pages, parties and administration
PENDING void show_lag_meter(bool) {}
PENDING void lagometer_screen() {}
PENDING void show_important_message_recall() {}
PENDING void show_message_recall() {}
PENDING void cmd_message() {}
PENDING void send_chat_message(std::string_view text) {
    Send_msg(text);
}
PENDING void browse_special_file() {}
PENDING void party_guild_menu() {}
PENDING void house_menu() {}
PENDING void admin_menu() {}

// ----

// ---- Macro and option menus
PENDING void interact_macros() {}
PENDING void options_menu() {}

PENDING std::string format_bignum(std::int64_t, std::int64_t, int, bool) {
    return {};
}

// ----

// ---- Guide, lore and knowledge

// ----

// ---- Audio and weather
PENDING std::array<int, SPECIAL_SOUND_COUNT> special_sound_ids = [] {
    std::array<int, SPECIAL_SOUND_COUNT> ids;
    ids.fill(-1);
    return ids;
}();
PENDING void init_audio() {}
PENDING int reinit_audio() {
    return 0;
}
PENDING void audio_update_mixer() {}
PENDING bool audio_play_sound(int, int, int, std::int32_t, int, int) {
    return true;
}
PENDING bool audio_play_music(int) {
    return false;
}
PENDING void audio_play_ambient(int) {}
PENDING void fade_out_all_audio() {}
PENDING void toggle_music(int) {}
PENDING void toggle_audio(int) {}
PENDING void audio_mixer_menu() {}

// Read whole, and not played yet.
PENDING int Receive_sound() {
    if (!server_older_than({4, 8, 1, 1}))
        return Packet_scan(rbuf, "%c%d%d%d%d%d%d%d", skip, skip, skip, skip, skip, skip, skip,
                           skip);
    if (server_newer_than({4, 5, 3, 0}))
        return Packet_scan(rbuf, "%c%d%d%d%d%d", skip, skip, skip, skip, skip, skip);
    if (server_newer_than({4, 5, 1, 0}))
        return Packet_scan(rbuf, "%c%d%d%d", skip, skip, skip, skip);
    if (server_newer_than({4, 5, 0, 0})) return Packet_scan(rbuf, "%c%d%d", skip, skip, skip);
    return Packet_scan(rbuf, "%c%c", skip, skip);
}
PENDING int Receive_music() {
    if (!server_older_than({4, 8, 1, 2}))
        return Packet_scan(rbuf, "%c%c%c%c", skip, skip, skip, skip);
    if (server_newer_than({4, 5, 6, 0, 0, 1})) return Packet_scan(rbuf, "%c%c%c", skip, skip, skip);
    return Packet_scan(rbuf, "%c%c", skip, skip);
}
PENDING int Receive_music_vol() {
    if (!server_older_than({4, 8, 1, 2}))
        return Packet_scan(rbuf, "%c%c%c%c%c", skip, skip, skip, skip, skip);
    return Packet_scan(rbuf, "%c%c%c%c", skip, skip, skip, skip);
}
PENDING int Receive_ambient_sound() {
    return Packet_scan(rbuf, "%c%d", skip, skip);
}
PENDING int Receive_audio_fade_target() {
    return Packet_scan(rbuf, "%c%c%c", skip, skip, skip);
}
PENDING int Receive_audio_pause() {
    return Packet_scan(rbuf, "%c%c", skip, skip);
}
PENDING int Receive_weather_colors() {
    if (!server_older_than({4, 7, 4, 6}))
        return Packet_scan(rbuf, "%c%c%c%c%c", skip, skip, skip, skip, skip);
    return Packet_scan(rbuf, "%c%c%c", skip, skip, skip);
}
PENDING int Receive_palette() {
    return Packet_scan(rbuf, "%c%c%c%c%c", skip, skip, skip, skip, skip);
}

// Read whole, with each cloud.
PENDING int Receive_weather() {
    PacketReader packet;
    std::int32_t clouds;
    if (!packet.scan("%c%d%d%d%d%d%d%d%d", skip, skip, skip, skip, skip, skip, skip, skip, clouds))
        return packet.failure();
    for (std::int32_t i = 0; i < clouds; ++i)
        if (!packet.scan("%d%d%d%d%d%d%d%d", skip, skip, skip, skip, skip, skip, skip, skip))
            return packet.failure();
    return 1;
}

PENDING bool play_bell_sound() {
    return false;
}
PENDING bool play_page_sound() {
    return false;
}
PENDING bool play_warning_sound() {
    return false;
}
PENDING void restart_music_for_play_mode() {}
PENDING void start_falling_weather(const FallingWeather&) {}
PENDING void stop_falling_weather() {}
// ----
