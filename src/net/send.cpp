/*
 * Packs the client's commands into the shared `wbuf`, a type byte first and the fields after it.
 * Senders of a common shape go through the small with_ helpers; the others call Packet_pack with
 * their own format, and some compare the server's version first to choose a layout or to skip the
 * packet. The format check accepts any integer for any integer conversion, so it catches a wrong
 * count or a text in a number's place, but not two swapped numbers. Receive_client_info_request is
 * the one function that reads: it takes a request from `rbuf` and answers it with
 * Send_client_info.
 */
#include "net/send.h"

#include "common/version.h"
#include "net/net_hooks.h"
#include "net/packet.h"
#include "net/packet_types.h"
#include "net/play_packet.h"
#include "net/timing.h"
#include "state/items.h"
#include "state/server.h"
#include "state/session.h"
#include "state/windows.h"

namespace {

// An AFTER version is tested with server_newer_than and leaves out the version itself; a FROM
// version is tested with server_older_than and takes it in. CONTAINERS_AFTER and PICKUP_FROM hold
// the same numbers, yet a server of exactly 4.7.4.4.0.0 gets PKT_PICKUP and no PKT_STOW. Keep each
// constant with its own kind of test.
constexpr version_type SPECIAL_LINE_TEXT_AFTER{4, 7, 4, 5, 0, 0};
constexpr version_type SPECIAL_LINE_LONG_AFTER{4, 4, 7, 0, 0, 0};
constexpr version_type LOOK_STEP_WORD_AFTER{4, 4, 9, 3, 0, 0};
constexpr version_type SUICIDE_CONFIRMED_AFTER{4, 4, 2, 3, 0, 0};
constexpr version_type CLEAR_ACTIONS_AFTER{4, 4, 5, 10, 0, 0};
constexpr version_type SKILL_EXPAND_AFTER{4, 4, 8, 2, 0, 0};
constexpr version_type AUTOINSCRIBE_AFTER{4, 5, 5, 0, 0, 0};
constexpr version_type ACCOUNT_PACKETS_AFTER{4, 4, 2, 2, 0, 0};
constexpr version_type AUDIO_INFO_FROM{4, 7, 3, 0, 0, 0};
constexpr version_type CONTAINERS_AFTER{4, 7, 4, 4, 0, 0};
constexpr version_type PICKUP_FROM{4, 7, 4, 4, 0, 0};
constexpr version_type CLIENT_INFO_AFTER{4, 8, 0, 0, 0, 0};
constexpr version_type CLIENT_INFO_PING_AFTER{4, 9, 1, 0, 0, 0};
constexpr version_type GRAPHICS_INFO_FROM{4, 8, 1, 2, 0, 0};
constexpr version_type PLAYERLIST_WINDOW_FROM{4, 9, 0, 7, 0, 0};

/// 1 when packed, else the packing result.
int sent(int packed) {
    // Packet_pack gives a byte count, such as 5 for a type and two halves, while callers are
    // promised a plain 1. Results of 0 and -1 pass through unchanged.
    return packed > 0 ? 1 : packed;
}

// Type and fields go into one Packet_pack call here and in the helpers below, so a packet that
// does not fit leaves no lone type byte behind for the server to misread.
int type_only(PacketType type) {
    return sent(Packet_pack(wbuf, "%c", type));
}
int with_byte(PacketType type, int value) {
    return sent(Packet_pack(wbuf, "%c%c", type, value));
}
// The value travels in 16 bits, high byte first: item 300 goes as 1 and 44. A number that needs
// more bits takes %d, as in Send_drop_gold.
int with_half(PacketType type, int value) {
    return sent(Packet_pack(wbuf, "%c%hd", type, value));
}
int with_two_halves(PacketType type, int first, int second) {
    return sent(Packet_pack(wbuf, "%c%hd%hd", type, first, second));
}
int with_half_and_byte(PacketType type, int half, int byte) {
    return sent(Packet_pack(wbuf, "%c%hd%c", type, half, byte));
}
// %s carries at most 80 bytes: of a 100-byte inscription the first 80 are sent, without a NUL, and
// the result is still 1.
int with_half_and_text(PacketType type, int half, std::string_view text) {
    return sent(Packet_pack(wbuf, "%c%hd%s", type, half, text));
}

} // namespace

int Send_walk(int dir) {
    return with_byte(PKT_WALK, dir);
}
int Send_run(int dir) {
    return with_byte(PKT_RUN, dir);
}
int Send_tunnel(int dir) {
    return with_byte(PKT_TUNNEL, dir);
}
int Send_fire(int dir) {
    return with_byte(PKT_FIRE, dir);
}
int Send_open(int dir) {
    return with_byte(PKT_OPEN, dir);
}
int Send_close(int dir) {
    return with_byte(PKT_CLOSE, dir);
}
int Send_bash(int dir) {
    return with_byte(PKT_BASH, dir);
}
int Send_disarm(int dir) {
    return with_byte(PKT_DISARM, dir);
}
int Send_steal(int dir) {
    return with_byte(PKT_STEAL, dir);
}
int Send_spike(int dir) {
    return with_byte(PKT_SPIKE, dir);
}
int Send_locate(int dir) {
    return with_byte(PKT_LOCATE, dir);
}
int Send_stay() {
    return type_only(PKT_STAND);
}
int Send_search() {
    return type_only(PKT_SEARCH);
}
int Send_toggle_search() {
    return type_only(PKT_SEARCH_MODE);
}
int Send_rest() {
    return type_only(PKT_REST);
}
int Send_go_up() {
    return type_only(PKT_GO_UP);
}
int Send_go_down() {
    return type_only(PKT_GO_DOWN);
}
int Send_pickup() {
    return type_only(server_older_than(PICKUP_FROM) ? PKT_STAND : PKT_PICKUP);
}
int Send_look(int step) {
    // The width of the step must match the server's version. The packet carries no length, so one
    // byte sent where two are read would shift the start of the packets after it.
    if (server_newer_than(LOOK_STEP_WORD_AFTER)) return with_half(PKT_LOOK, step);
    return with_byte(PKT_LOOK, step);
}
int Send_target(int step) {
    return with_half(PKT_TARGET, step);
}
int Send_target_friendly(int step) {
    return with_half(PKT_TARGET_FRIENDLY, step);
}
int Send_map(int mode) {
    return with_byte(PKT_MAP, mode);
}

int Send_item(int item) {
    return with_half(PKT_ITEM, item);
}
int Send_quaff(int item) {
    return with_half(PKT_QUAFF, item);
}
int Send_read(int item) {
    return with_half(PKT_READ, item);
}
int Send_use(int item) {
    return with_half(PKT_USE, item);
}
int Send_wield(int item) {
    return with_half(PKT_WIELD, item);
}
int Send_wield2(int item) {
    return with_half(PKT_WIELD2, item);
}
int Send_take_off(int item) {
    return with_half(PKT_TAKE_OFF, item);
}
int Send_take_off_amount(int item, int amount) {
    return with_two_halves(PKT_TAKE_OFF_AMOUNT, item, amount);
}
int Send_zap(int item) {
    return with_half(PKT_ZAP, item);
}
int Send_zap_dir(int item, int dir) {
    return with_half_and_byte(PKT_ZAP_DIR, item, dir);
}
int Send_aim(int item, int dir) {
    return with_half_and_byte(PKT_AIM_WAND, item, dir);
}
int Send_activate(int item) {
    return with_half(PKT_ACTIVATE, item);
}
int Send_activate_dir(int item, int dir) {
    return with_half_and_byte(PKT_ACTIVATE_DIR, item, dir);
}
int Send_eat(int item) {
    return with_half(PKT_EAT, item);
}
int Send_fill(int item) {
    return with_half(PKT_FILL, item);
}
int Send_observe(int item) {
    return with_half(PKT_OBSERVE, item);
}
int Send_drop(int item, int amount) {
    return with_two_halves(PKT_DROP, item, amount);
}
int Send_destroy(int item, int amount) {
    return with_two_halves(PKT_DESTROY, item, amount);
}
int Send_throw(int item, int dir) {
    // The direction goes first on the wire.
    return sent(Packet_pack(wbuf, "%c%c%hd", PKT_THROW, dir, item));
}
int Send_inscribe(int item, std::string_view inscription) {
    return with_half_and_text(PKT_INSCRIBE, item, inscription);
}
int Send_uninscribe(int item) {
    return with_half(PKT_UNINSCRIBE, item);
}
int Send_autoinscribe(int item) {
    if (!server_newer_than(AUTOINSCRIBE_AFTER)) return 1;
    return with_half(PKT_AUTOINSCRIBE, item);
}
int Send_force_stack(int item) {
    return with_half(PKT_FORCE_STACK, item);
}
int Send_stow(int item) {
    if (!server_newer_than(CONTAINERS_AFTER)) return 1;
    return with_half(PKT_STOW, item);
}
int Send_unstow(int item) {
    if (!server_newer_than(CONTAINERS_AFTER)) return 1;
    // Item numbers combine both parts as 100 × (container + 1) + slot, so 305 stands for container
    // 2 and slot 5, which are sent apart. Send_stow sends its item number undivided.
    return with_two_halves(PKT_UNSTOW, container_of(item), slot_of(item));
}
int Send_drop_gold(int amount) {
    return sent(Packet_pack(wbuf, "%c%d", PKT_DROP_GOLD, amount));
}
int Send_swap_alt() {
    return type_only(PKT_SWAP_ALT);
}

int Send_store_purchase(int item, int amount) {
    return with_two_halves(PKT_PURCHASE, item, amount);
}
int Send_store_sell(int item, int amount) {
    return with_two_halves(PKT_SELL, item, amount);
}
int Send_store_examine(int item) {
    return with_half(PKT_STORE_EXAMINE, item);
}
int Send_store_command(int action, int item, int value, int value2, int gold) {
    return sent(
        Packet_pack(wbuf, "%c%hd%hd%hd%hd%d", PKT_STORE_CMD, action, item, value, value2, gold));
}
int Send_store_leave() {
    return type_only(PKT_STORE_LEAVE);
}
int Send_store_confirm() {
    return type_only(PKT_STORE_CONFIRM);
}
// Shares PKT_PURCHASE with Send_store_purchase: the command sits where the item would be, and the
// amount is 0.
int Send_purchase_house(int command) {
    return with_two_halves(PKT_PURCHASE, command, 0);
}
int Send_admin_house(int command, std::string_view text) {
    return with_half_and_text(PKT_HOUSE, command, text);
}

// %S raises the cap to 256 bytes, against 80 for the names and texts sent with %s. Of a 300-byte
// line the first 256 bytes go out, of which a reader using this codec keeps 255 characters.
int Send_msg(std::string_view text) {
    return sent(Packet_pack(wbuf, "%c%S", PKT_MESSAGE, text));
}
int Send_party(int command, std::string_view name) {
    return with_half_and_text(PKT_PARTY, command, name);
}
int Send_guild(int command, std::string_view name) {
    return with_half_and_text(PKT_GUILD, command, name);
}
int Send_guild_config(int setting, int value, std::string_view text) {
    return sent(Packet_pack(wbuf, "%c%d%d%s", PKT_GUILD_CFG, setting, value, text));
}
int Send_special_line(int kind, int line, std::string_view text) {
    // The newest layout is tested first, because a server that passes this test passes the next
    // one too. In the two older layouts the text is left out and the result is still 1, so a
    // search reaches such a server as a plain line request.
    if (server_newer_than(SPECIAL_LINE_TEXT_AFTER))
        return sent(Packet_pack(wbuf, "%c%c%d%s", PKT_SPECIAL_LINE, kind, line, text));
    if (server_newer_than(SPECIAL_LINE_LONG_AFTER))
        return sent(Packet_pack(wbuf, "%c%c%d", PKT_SPECIAL_LINE, kind, line));
    return sent(Packet_pack(wbuf, "%c%c%hd", PKT_SPECIAL_LINE, kind, line));
}

int Send_skill_mod(int skill) {
    return sent(Packet_pack(wbuf, "%c%d", PKT_SKILL_MOD, skill));
}
int Send_skill_expand(int skill, int state) {
    if (!server_newer_than(SKILL_EXPAND_AFTER)) return 1;
    return sent(Packet_pack(wbuf, "%c%d%c", PKT_SKILL_DEV, skill, state));
}
int Send_activate_skill(int action, int first, int second, int dir, int third, int fourth) {
    return sent(Packet_pack(wbuf, "%c%c%hd%hd%c%hd%hd", PKT_ACTIVATE_SKILL, action, first, second,
                            dir, third, fourth));
}
int Send_ghost(int power) {
    return with_half(PKT_GHOST, power);
}
int Send_telekinesis() {
    return type_only(PKT_TELEKINESIS);
}

int Send_raw_key(int key) {
    return with_byte(PKT_RAW_KEY, key);
}
int Send_King(int command) {
    return with_byte(PKT_KING, command);
}
int Send_master(int command, std::string_view text) {
    return with_half_and_text(PKT_MASTER, command, text);
}
int Send_cmd_underscore() {
    return type_only(PKT_CMD_UNDERSCORE);
}
int Send_cmd_bang() {
    return type_only(PKT_CMD_BANG);
}
int Send_cmd_V() {
    return type_only(PKT_CMD_V);
}
int Send_cmd_ctrl_g() {
    return type_only(PKT_CMD_CTRL_G);
}
int Send_suicide() {
    // One packet: the confirmation bytes are packed with the type or not at all.
    if (server_newer_than(SUICIDE_CONFIRMED_AFTER))
        return sent(Packet_pack(wbuf, "%c%c%c", PKT_SUICIDE, 1, 4));
    return type_only(PKT_SUICIDE);
}
int Send_clear_buffer() {
    return type_only(PKT_CLEAR_BUFFER);
}
int Send_clear_actions() {
    if (!server_newer_than(CLEAR_ACTIONS_AFTER)) return 1;
    return type_only(PKT_CLEAR_ACTIONS);
}
int Send_redraw(int mode) {
    return with_byte(PKT_REDRAW, mode);
}

int Send_choice_answer(int first, int second) {
    return with_two_halves(PKT_CHOICE, first, second);
}
int Send_value_echo(int value) {
    return sent(Packet_pack(wbuf, "%c%d", PKT_VALUE_ECHO, value));
}
// The id leads in all four request answers, and the width of the answer depends on the kind: one
// byte for a key, four for an amount or a yes or no, a text for a string.
int Send_request_key_answer(int id, int key) {
    return sent(Packet_pack(wbuf, "%c%d%c", PKT_REQUEST_KEY, id, key));
}
int Send_request_amount_answer(int id, int amount) {
    return sent(Packet_pack(wbuf, "%c%d%d", PKT_REQUEST_AMOUNT, id, amount));
}
int Send_request_string_answer(int id, std::string_view text) {
    return sent(Packet_pack(wbuf, "%c%d%s", PKT_REQUEST_STRING, id, text));
}
int Send_request_yes_no_answer(int id, int answer) {
    return sent(Packet_pack(wbuf, "%c%d%d", PKT_REQUEST_YES_NO, id, answer));
}

int Send_options() {
    const std::int32_t before = wbuf.len;
    // The type is packed apart from the option bytes because their number depends on the server's
    // version, which a format checked at compile time cannot express.
    if (int n = Packet_pack(wbuf, "%c", PKT_OPTIONS); n <= 0) return n;
    if (!pack_option_bytes(wbuf)) {
        wbuf.len = before;
        return -1;
    }
    return 1;
}
int Send_screen_dimensions() {
    return sent(Packet_pack(wbuf, "%c%d%d", PKT_SCREEN_DIM, map_view_cols, map_view_rows));
}
int Send_visual_maps() {
    // Servers past this test read the tables at full size, which is why full counts are asked for
    // below. With wide characters that makes 2943 entries of 5 bytes, 14715 bytes after the type.
    if (!server_newer_than(VISUAL_MAPS_FULL_AFTER)) return -1;
    const std::int32_t before = wbuf.len;
    if (int n = Packet_pack(wbuf, "%c", PKT_VISUAL_MAPS); n <= 0) return n;
    if (!pack_visual_maps(wbuf, VisualMapCounts::full)) {
        wbuf.len = before;
        return -1;
    }
    return 1;
}
int Send_audio_info() {
    if (server_older_than(AUDIO_INFO_FROM)) return -1;
    return sent(Packet_pack(wbuf, "%c%hd%hd", PKT_AUDIO_INFO, net_hooks.configured_sound_count(),
                            net_hooks.configured_music_count()));
}
int Send_graphics_info() {
    if (server_older_than(GRAPHICS_INFO_FROM)) return -1;
    return sent(Packet_pack(wbuf, "%c%hd%s%s", PKT_GRAPHICS_INFO, use_graphic_tiles ? 1 : 0,
                            graphic_tiles_name, net_hooks.main_font_name()));
}
int Send_client_info() {
    if (!server_newer_than(CLIENT_INFO_AFTER)) return 1;
    // Three cases by version: nothing up to CLIENT_INFO_AFTER, two texts up to
    // CLIENT_INFO_PING_AFTER, and beyond that the average ping as well. A server in the middle
    // range must not get the extra four bytes, since it would take them for the start of the next
    // packet.
    if (!server_newer_than(CLIENT_INFO_PING_AFTER))
        return sent(Packet_pack(wbuf, "%c%s%s", PKT_CLIENT_INFO, version_text_long, os_name_text));
    return sent(Packet_pack(wbuf, "%c%s%s%d", PKT_CLIENT_INFO, version_text_long, os_name_text,
                            average_of_answered_pings()));
}
int Send_playerlist_window(bool shown) {
    if (server_older_than(PLAYERLIST_WINDOW_FROM)) return 1;
    return with_byte(PKT_PLAYERLIST_WINDOW, shown ? 1 : 0);
}
int Send_account_info_request() {
    if (!server_newer_than(ACCOUNT_PACKETS_AFTER)) return 1;
    return type_only(PKT_ACCOUNT_INFO);
}
int Send_change_password(std::string_view old_password, std::string_view new_password) {
    if (!server_newer_than(ACCOUNT_PACKETS_AFTER)) return -1;
    return sent(Packet_pack(wbuf, "%c%s%s", PKT_CHANGE_PASSWORD, old_password, new_password));
}

int Receive_client_info_request() {
    if (int n = Packet_scan(rbuf, "%c", skip); n <= 0) return n;
    // The reply's result is left aside: the request has been consumed by now, and returning 0
    // would tell the caller that it is still incomplete.
    Send_client_info();
    return 1;
}
