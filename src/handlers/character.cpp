// Who the character is, its party and guild, the players online, the boni of its equipment, the
// unique monsters it slew, and four small packets: target text, martyrdom, the value echo and the
// account flags.

#include "client/startup_prefs.h"
#include "common/format.h"
#include "common/paths.h"
#include "common/term.h"
#include "common/text.h"
#include "handlers/packet_reader.h"
#include "handlers/receive.h"
#include "menus/party_menu.h"
#include "net/connection.h"
#include "net/packet.h"
#include "net/send.h"
#include "screens/account_info.h"
#include "screens/sidebar.h"
#include "screens/subwindows.h"
#include "state/birth.h"
#include "state/character_sheet.h"
#include "state/character_status.h"
#include "state/login.h"
#include "state/message_log.h"
#include "state/options.h"
#include "state/party.h"
#include "state/player.h"
#include "state/server.h"
#include "state/session.h"
#include "state/windows.h"
#include "ui/line_editor.h"
#include "ui/macros.h"
#include "ui/messages.h"
#include "ui/pref_file.h"
#include "ui/prompts.h"
#include "ui/text_output.h"

#include <algorithm>
#include <cstdint>
#include <string>

namespace {

// Copies what the server says about the character and the other players into shared state, then
// redraws the views that show it, either directly or by setting `PW_PLAYER` for a later redraw.
// Handlers return 1 for a packet they have dealt with and the reader's failure result otherwise.
// Packets with a variable number of entries are gathered in local variables first and moved into
// the shared state when complete, so a packet that arrives in pieces cannot leave half a list
// behind. Indices from the server are checked before they reach a table, and texts bound for
// fixed-width places are cut. The first character packet also triggers the one-time loading of the
// character's preferences.
constexpr version_type CHAR_INFO_HAS_LIVES_FROM{4, 7, 3, 0};
constexpr version_type CHAR_INFO_HAS_NAME_AFTER{4, 5, 2, 0};
constexpr version_type CHAR_INFO_HAS_TRAIT_AFTER{4, 4, 5, 10};
constexpr version_type BONI_WIDE_SYMBOL_FROM{4, 8, 1, 0};
constexpr version_type BONI_16_FLAGS_AFTER{4, 6, 1, 2};
constexpr version_type BONI_21_VALUES_AFTER{4, 5, 9, 0};
constexpr version_type TARGET_TEXT_LONG_FROM{4, 9, 0, 1};

// Flags in the upper byte of the server's mode word; the lower byte is kept separately as the
// player's mode.
constexpr std::uint16_t MODE_FRUIT_BAT_BIT = 1 << 9;
constexpr std::uint16_t MODE_ADMIN_WIZ_BIT = 1 << 10;
constexpr std::uint16_t MODE_ADMIN_DM_BIT = 1 << 11;

constexpr std::size_t MAX_BODY_NAME = 79;
constexpr std::size_t MAX_HISTORY_LINE = 59;
constexpr int HISTORY_ROWS = 4;

} // namespace

// ---- Who the character is

int Receive_char_info() {
    // Reset before the scan, since older layouts leave fields out: without a trait in the packet
    // it reads 0, and without lives -1, rather than values from an earlier packet.
    birth_choices.race = birth_choices.pclass = birth_choices.trait = 0;
    birth_choices.sex = birth_choices.server_mode = 0;
    birth_choices.lives = -1;
    birth_choices_type& b = birth_choices;
    int n;
    // From newest to oldest, the layouts lose the lives, then the name, then the trait. Where no
    // name is sent, `character_name` keeps its value.
    if (!server_older_than(CHAR_INFO_HAS_LIVES_FROM))
        n = Packet_scan(rbuf, "%c%hd%hd%hd%hd%hd%hd%s", skip, b.race, b.pclass, b.trait, b.sex,
                        b.server_mode, b.lives, character_name);
    else if (server_newer_than(CHAR_INFO_HAS_NAME_AFTER))
        n = Packet_scan(rbuf, "%c%hd%hd%hd%hd%hd%s", skip, b.race, b.pclass, b.trait, b.sex,
                        b.server_mode, character_name);
    else if (server_newer_than(CHAR_INFO_HAS_TRAIT_AFTER))
        n = Packet_scan(rbuf, "%c%hd%hd%hd%hd%hd", skip, b.race, b.pclass, b.trait, b.sex,
                        b.server_mode);
    else n = Packet_scan(rbuf, "%c%hd%hd%hd%hd", skip, b.race, b.pclass, b.sex, b.server_mode);
    if (n <= 0) return n;

    player_type& p = *player_ptr;
    p.lives = static_cast<std::int8_t>(b.lives);
    p.prace = static_cast<std::uint8_t>(b.race);
    p.pclass = static_cast<std::uint8_t>(b.pclass);
    p.ptrait = static_cast<std::uint8_t>(b.trait);
    p.male = static_cast<std::uint8_t>(b.sex);
    // One word holds several facts. For example 0x0602 has bits 1, 9 and 10 set: `fruit_bat`
    // becomes 1, `admin_wiz` is set, `admin_dm` is not, and `mode` becomes 2.
    const auto mode = static_cast<std::uint16_t>(b.server_mode);
    p.fruit_bat = (mode & MODE_FRUIT_BAT_BIT) ? 1 : 0;
    p.admin_wiz = mode & MODE_ADMIN_WIZ_BIT;
    p.admin_dm = mode & MODE_ADMIN_DM_BIT;
    p.mode = mode & 0xFF;

    // Runs for the first such packet only, after the player's fields have been filled. Later
    // packets refresh those fields without loading the files again.
    if (!char_prefs_loaded) {
        load_char_prefs();
        char_prefs_loaded = true;
        if (overview_startup) char_sheet_mode = SHEET_BONI;
        load_auto_inscription_files();
        keymap_init();
    }
    {
        // The inner block ends the drawing under the menu as soon as the race and class are shown.
        const DrawUnderMenu under_menu;
        show_race_class();
    }
    p.window |= PW_PLAYER;
    return 1;
}

int Receive_body_info() {
    std::uint16_t age, height, weight, social_class;
    std::string body;
    if (int n =
            Packet_scan(rbuf, "%c%hu%hu%hu%hu%s", skip, age, height, weight, social_class, body);
        n <= 0)
        return n;

    player_type& p = *player_ptr;
    p.age = static_cast<std::int16_t>(age);
    p.height = static_cast<std::int16_t>(height);
    p.body_weight = static_cast<std::int16_t>(weight);
    p.social_class = static_cast<std::int16_t>(social_class);
    // Cut before the comparison below, because the stored name is cut too. A longer name would
    // otherwise differ from it every time, and its file would be run again with each packet.
    body = cut_to(body, MAX_BODY_NAME);
    // The file is run only when the form changes. For a character Anna, the body "Player" runs
    // `Anna.prf` and the body "Bat" runs `Anna^Bat.prf`.
    if (load_form_macros && body != char_texts.body_name) {
        // The form's name comes from the server: it names a file only as a plain name.
        if (body == "Player") process_prf_file(plain_file_name(character_name + ".prf"));
        else
            process_prf_file(plain_file_name(character_name) + "^" + plain_file_name(body) +
                             ".prf");
    }
    // Stored after the comparison that needs the old name, and also when form macros are off, so
    // that switching them on later does not make the present form look new.
    char_texts.body_name = body;
    p.window |= PW_PLAYER;
    return 1;
}

int Receive_history() {
    std::int16_t line;
    std::string text;
    if (int n = Packet_scan(rbuf, "%c%hd%s", skip, line, text); n <= 0) return n;
    if (line >= 0 && line < HISTORY_ROWS)
        player_ptr->history[static_cast<std::size_t>(line)] = cut_to(text, MAX_HISTORY_LINE);
    player_ptr->window |= PW_PLAYER;
    return 1;
}

int Receive_unique_monster() {
    std::int32_t index, state;
    std::string name;
    if (int n = Packet_scan(rbuf, "%c%d%d%s", skip, index, state, name); n <= 0) return n;
    // The state and the name share one index, and the check covers both tables. An index out of
    // range changes neither.
    if (index >= 0 && index < MAX_UNIQUES) {
        unique_kills[static_cast<std::size_t>(index)] = static_cast<std::uint8_t>(state);
        unique_names[static_cast<std::size_t>(index)] = cut_to(name, MAX_UNIQUE_NAME);
    }
    return 1;
}

// ---- Party and guild

namespace {

// Gives 1 if the name begins with "Iron Team", 3 if that text follows two leading characters, and
// 0 otherwise, including for an empty name. The size test comes first because `substr(2)` throws
// on a name shorter than two characters.
std::uint8_t kind_of_party(std::string_view name) {
    if (name.starts_with("Iron Team")) return 1;
    if (name.size() > 2 && name.substr(2).starts_with("Iron Team")) return 3;
    return 0;
}

} // namespace

int Receive_party_info() {
    party_info_type info;
    if (int n = Packet_scan(rbuf, "%c%s%s%s", skip, info.name, info.mode, info.owner); n <= 0)
        return n;
    // The new party replaces the old one in one move after a complete scan; a failed scan leaves
    // the old party untouched.
    party_info = std::move(info);
    // An empty name means that there is no party any more, so chat aimed at the party falls back
    // to normal.
    if (chat_mode == CHAT_PARTY && party_info.name.empty()) chat_mode = CHAT_NORMAL;
    party_kind = kind_of_party(party_info.name);
    // The lines are redrawn only while the party menu's main page is up, and the cursor is put
    // back afterwards.
    if (party_main_page_shown()) {
        const KeepCursor cursor;
        draw_party_lines();
    }
    return 1;
}

int Receive_guild_info() {
    party_info_type info;
    if (int n = Packet_scan(rbuf, "%c%s%s%s", skip, info.name, info.mode, info.owner); n <= 0)
        return n;
    guild_info = std::move(info);
    // The same fallback as for the party: without a guild, guild chat has nobody to go to.
    if (chat_mode == CHAT_GUILD && guild_info.name.empty()) chat_mode = CHAT_NORMAL;
    if (party_main_page_shown()) {
        const KeepCursor cursor;
        draw_guild_lines();
    }
    return 1;
}

namespace {

// The code is four times the column plus the row, each from 0 to 2, west to east and north to
// south. Code 9 is 2 * 4 + 1: east column, middle row, "eastern". Codes 3 and 7 fit no row and
// give "unknown", like those above 10.
std::string_view hall_area_name(std::int32_t code) {
    switch (code) {
    case 0: return "north-western";
    case 1: return "western";
    case 2: return "south-western";
    case 4: return "northern";
    case 5: return "central";
    case 6: return "southern";
    case 8: return "north-eastern";
    case 9: return "eastern";
    case 10: return "south-eastern";
    default: return "unknown";
    }
}

} // namespace

int Receive_guild_config() {
    const KeepCursor cursor;
    PacketReader packet;
    std::int32_t master, flags, minlev, adders, hall_x, hall_y, area;
    if (!packet.scan("%c%d%d%d%d%d%d%d", skip, master, flags, minlev, adders, hall_x, hall_y, area))
        return packet.failure();
    // The names are read before anything is kept, so that a packet split among them is read
    // again whole once the rest has come.
    std::array<std::string, MAX_GUILD_ADDERS> names;
    // Reads as many names as the server announced, even past `MAX_GUILD_ADDERS`. The surplus is
    // dropped, but its bytes must still be consumed with this packet.
    for (std::int32_t i = 0; i < adders; ++i) {
        std::string name;
        if (!packet.scan("%s", name)) return packet.failure();
        if (i < MAX_GUILD_ADDERS) names[static_cast<std::size_t>(i)] = cut_to(name, MAX_ADDER_NAME);
    }
    guild_minlev = static_cast<std::int16_t>(minlev);
    guild_flags = flags;
    guild_hall_x = hall_x;
    guild_hall_y = hall_y;
    guild_is_master = master != 0;
    guild_hall_area = hall_area_name(area);
    // The whole array is replaced, so names left from a longer earlier list disappear.
    guild_adders = std::move(names);
    if (guild_config_open) draw_guild_settings(AddersLabel::always);
    return 1;
}

// ---- The players online

namespace {

constexpr std::size_t MAX_PLAYER_KEY = 19;
// The values are the modes on the wire, 0 to 3, so their order must not change.
enum PlayerListMode { LIST_CLEAR, LIST_ALL, LIST_ONE, LIST_REMOVE };

void clear_players_online() {
    players_online = {};
}

// Fills one slot and leaves the count to the caller, which must pass an index inside the table.
void store_player(int i, std::string_view key, std::string_view line) {
    players_online.keys[static_cast<std::size_t>(i)] = cut_to(key, MAX_PLAYER_KEY);
    players_online.names[static_cast<std::size_t>(i)] = line;
    players_online.listed[static_cast<std::size_t>(i)] = true;
}

// Replaces the line of a known player or adds a new one at the end. When the table is full and the
// key is not in it, nothing changes.
void update_player(std::string_view key, std::string_view line) {
    // Stored keys are cut to 19 characters, so the key must be cut the same way or a long one
    // would never match and would be added again.
    const std::string wanted = cut_to(key, MAX_PLAYER_KEY);
    for (int i = 0; i < MAX_PLAYERS_ONLINE; ++i) {
        const std::string& k = players_online.keys[static_cast<std::size_t>(i)];
        // The first empty key marks the end of the list. This relies on the entries having no
        // gaps, which `remove_player` keeps true.
        if (k.empty()) {
            store_player(i, key, line);
            ++players_online.count;
            return;
        }
        if (k == wanted) {
            players_online.names[static_cast<std::size_t>(i)] = line;
            return;
        }
    }
}

void remove_player(std::string_view key) {
    const std::string wanted = cut_to(key, MAX_PLAYER_KEY);
    auto& list = players_online;
    for (int i = 0; i < list.count; ++i) {
        if (list.keys[static_cast<std::size_t>(i)] != wanted) continue;
        // Moves the later entries down by one to close the gap. With three players and the first
        // removed, slots 1 and 2 move to 0 and 1, the count becomes 2, and slot 2 is cleared.
        for (auto j = static_cast<std::size_t>(i); j + 1 < static_cast<std::size_t>(list.count);
             ++j) {
            list.keys[j] = list.keys[j + 1];
            list.names[j] = list.names[j + 1];
            list.listed[j] = list.listed[j + 1];
        }
        --list.count;
        const auto last = static_cast<std::size_t>(list.count);
        // The freed slot needs an empty key again, because `update_player` finds the end of the
        // list by it.
        list.keys[last].clear();
        list.names[last].clear();
        list.listed[last] = false;
        return;
    }
}

} // namespace

int Receive_player_list() {
    PacketReader packet;
    std::int32_t mode;
    if (!packet.scan("%c%d", skip, mode)) return packet.failure();
    std::string key, line;
    switch (mode) {
    case LIST_CLEAR: clear_players_online(); break;
    case LIST_ALL: {
        // Read whole first: the list is replaced only once all of it has come.
        players_online_type list;
        for (;;) {
            if (!packet.scan("%s", key)) return packet.failure();
            // An empty key ends the list; no count is sent ahead.
            if (key.empty()) break;
            if (!packet.scan("%I", line)) return packet.failure();
            // Entries beyond the table's size are still read, so that the loop reaches the end
            // mark, but they are not stored.
            if (list.count < MAX_PLAYERS_ONLINE) {
                const auto i = static_cast<std::size_t>(list.count++);
                list.keys[i] = cut_to(key, MAX_PLAYER_KEY);
                list.names[i] = line;
                list.listed[i] = true;
            }
        }
        players_online = std::move(list);
        break;
    }
    case LIST_ONE:
        if (!packet.scan("%s%I", key, line)) return packet.failure();
        update_player(key, line);
        break;
    case LIST_REMOVE:
        if (!packet.scan("%s", key)) return packet.failure();
        remove_player(key);
        break;
    // An unknown mode changes nothing in the list, yet the display below is refreshed as for the
    // others.
    default: break;
    }
    show_players_online();
    return 1;
}

// ---- The boni of each slot

int Receive_boni() {
    PacketReader packet;
    std::uint8_t slot;
    boni_entry entry;
    // The scans fill `v` from index 1 in a fixed order. With older servers the bytes they do not
    // send, 20 and 21 or 35 to 37, are not written by the scans, and the later ones keep their
    // places.
    auto& v = entry.bytes;
    std::uint8_t colour = 0, symbol8 = 0;
    std::uint32_t symbol32 = 0;
    // The first group: 21 bytes, of which older servers send 19.
    bool ok = server_newer_than(BONI_21_VALUES_AFTER)
                  ? packet.scan("%c%c%c%c%c%c%c%c%c%c%c%c%c%c%c%c%c%c%c%c%c%c%c", skip, slot, v[1],
                                v[2], v[3], v[4], v[5], v[6], v[7], v[8], v[9], v[10], v[11], v[12],
                                v[13], v[14], v[15], v[16], v[17], v[18], v[19], v[20], v[21])
                  : packet.scan("%c%c%c%c%c%c%c%c%c%c%c%c%c%c%c%c%c%c%c%c%c", skip, slot, v[1],
                                v[2], v[3], v[4], v[5], v[6], v[7], v[8], v[9], v[10], v[11], v[12],
                                v[13], v[14], v[15], v[16], v[17], v[18], v[19]);
    // The second group: 16 bytes, of which older servers send 13.
    ok = ok && (server_newer_than(BONI_16_FLAGS_AFTER)
                    ? packet.scan("%c%c%c%c%c%c%c%c%c%c%c%c%c%c%c%c%c", v[22], v[23], v[24], v[25],
                                  v[26], v[27], v[28], v[29], v[30], v[31], v[32], v[33], v[34],
                                  v[35], v[36], v[37], colour)
                    : packet.scan("%c%c%c%c%c%c%c%c%c%c%c%c%c%c", v[22], v[23], v[24], v[25], v[26],
                                  v[27], v[28], v[29], v[30], v[31], v[32], v[33], v[34], colour));
    // The symbol comes as 32 bits, as 8 bits or not at all, depending on the version. The variable
    // that is not read stays 0.
    if (ok && !server_older_than(BONI_WIDE_SYMBOL_FROM)) ok = packet.scan("%u", symbol32);
    else if (ok && server_newer_than(BONI_21_VALUES_AFTER)) ok = packet.scan("%c", symbol8);
    if (!ok) return packet.failure();

    v[boni_entry::BONI_SYMBOL_ATTR] = colour;
    // Takes whichever width was sent; if neither was, the symbol is 0.
    entry.symbol = symbol32 ? char32_t(symbol32) : char32_t(symbol8);
    // Checked only after the whole packet has been read. A slot outside the table is ignored, but
    // the packet counts as handled.
    if (slot >= BONI_SLOTS) return 1;
    char_boni[slot] = entry;
    // The window is redrawn at once only if the boni page is the one showing; otherwise storing
    // the entry is enough.
    if (char_sheet_mode == SHEET_BONI) {
        player_ptr->window |= PW_PLAYER;
        update_subwindows();
    }
    return 1;
}

// ---- Small packets

int Receive_account_info() {
    std::int16_t flags;
    if (int n = Packet_scan(rbuf, "%c%hd", skip, flags); n <= 0) return n;
    account_flags = flags;
    // Tells flags that the server has sent from the starting value, which a flag value of 0 alone
    // could not do.
    account_flags_known = true;
    show_account_info_if_open();
    return 1;
}

int Receive_target_info() {
    std::int8_t x, y;
    std::string text;
    int n;
    if (!server_older_than(TARGET_TEXT_LONG_FROM))
        n = Packet_scan(rbuf, "%c%c%c%S", skip, x, y, text);
    else n = Packet_scan(rbuf, "%c%c%c%s", skip, x, y, text);
    if (n <= 0) return n;
    if (!text.empty()) {
        // With `target_history` the text goes out as an ordinary message. Otherwise it is written
        // over the top line, and it enters the message log only if `targetinfo_msg` is set.
        if (target_history) c_msg_print(text);
        else {
            clear_topline();
            Term_putstr(0, 0, WHOLE_TEXT, TERM_WHITE, text);
            if (targetinfo_msg) message_add(text);
        }
    }
    // Comes last, because printing the text moves the cursor. It also runs for an empty text, so a
    // packet can merely place the cursor.
    Term_gotoxy(x, y);
    return 1;
}

int Receive_martyr() {
    std::int8_t state;
    if (int n = Packet_scan(rbuf, "%c%c", skip, state); n <= 0) return n;
    player_ptr->martyr = state;
    c_msg_format("martyr %d", state);
    return 1;
}

int Receive_value_echo() {
    std::int32_t value;
    if (int n = Packet_scan(rbuf, "%c%d", skip, value); n <= 0) return n;
    player_ptr->echo_value = value;
    // The same number goes straight back to the server, after being kept in the player's record.
    Send_value_echo(value);
    return 1;
}
