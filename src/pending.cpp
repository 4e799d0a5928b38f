// Placeholders for functions that are already called but not built yet. Whoever builds one deletes
// its placeholder; the file goes when the last one has.

#include "common/term.h"
#include "handlers/packet_reader.h"
#include "handlers/pending_calls.h"
#include "handlers/receive.h"
#include "net/packet.h"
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

// ----

// ---- Pref files, options and screenshots

// ----

// ---- Scripts

// ----

// ---- Connection and senders

// ----

// ---- Login and main loop

// ----

// ---- Sidebar, status line and sub-windows

// ----

// ---- Items, targets and server requests

PENDING int get_spell_from_book(std::string_view, int) {
    return -1;
}

// ----

// ---- Stores and auto-inscriptions
PENDING int get_skill_scaled(const player_type&, int skill, int maximum) {
    const std::int32_t value = skill >= 0 && skill < MAX_SKILLS
                                   ? player_ptr->s_info[static_cast<std::size_t>(skill)].value
                                   : 0;
    return static_cast<int>(static_cast<std::uint32_t>(std::int64_t{value / 10} * maximum * 100) /
                            500000u);
}
PENDING void browse_spell_info(const object_type&) {}
PENDING void browse_book_spells(int, int, int) {}

// ----

// ---- Character sheet and death
PENDING void display_character_sheet(int) {}
PENDING int char_sheet_mode = 0;
PENDING void browse_character_sheet() {}

PENDING void show_death_record(std::string_view) {}
PENDING void write_char_dump(std::string_view, bool) {}

// Character, party, guild and player packets: read whole, and not kept yet.
PENDING int Receive_char_info() {
    if (!server_older_than({4, 7, 3, 0}))
        return Packet_scan(rbuf, "%c%hd%hd%hd%hd%hd%hd%s", skip, skip, skip, skip, skip, skip, skip,
                           skip);
    if (server_newer_than({4, 5, 2, 0}))
        return Packet_scan(rbuf, "%c%hd%hd%hd%hd%hd%s", skip, skip, skip, skip, skip, skip, skip);
    if (server_newer_than({4, 4, 5, 10}))
        return Packet_scan(rbuf, "%c%hd%hd%hd%hd%hd", skip, skip, skip, skip, skip, skip);
    return Packet_scan(rbuf, "%c%hd%hd%hd%hd", skip, skip, skip, skip, skip);
}
PENDING int Receive_body_info() {
    return Packet_scan(rbuf, "%c%hu%hu%hu%hu%s", skip, skip, skip, skip, skip, skip);
}
PENDING int Receive_history() {
    return Packet_scan(rbuf, "%c%hu%s", skip, skip, skip);
}
PENDING int Receive_unique_monster() {
    return Packet_scan(rbuf, "%c%d%d%s", skip, skip, skip, skip);
}
PENDING int Receive_martyr() {
    return Packet_scan(rbuf, "%c%c", skip, skip);
}
PENDING int Receive_boni() {
    if (!server_older_than({4, 8, 1, 0}))
        return Packet_scan(
            rbuf,
            "%c%c%c%c%c%c%c%c%c%c%c%c%c%c%c%c%c%c%c%c%c%c%c%c%c%c%c%c%c%c%c%c%c%c%c%c%c%c%c%c%d",
            skip, skip, skip, skip, skip, skip, skip, skip, skip, skip, skip, skip, skip, skip,
            skip, skip, skip, skip, skip, skip, skip, skip, skip, skip, skip, skip, skip, skip,
            skip, skip, skip, skip, skip, skip, skip, skip, skip, skip, skip, skip, skip);
    if (server_newer_than({4, 6, 1, 2}))
        return Packet_scan(
            rbuf,
            "%c%c%c%c%c%c%c%c%c%c%c%c%c%c%c%c%c%c%c%c%c%c%c%c%c%c%c%c%c%c%c%c%c%c%c%c%c%c%c%c%c",
            skip, skip, skip, skip, skip, skip, skip, skip, skip, skip, skip, skip, skip, skip,
            skip, skip, skip, skip, skip, skip, skip, skip, skip, skip, skip, skip, skip, skip,
            skip, skip, skip, skip, skip, skip, skip, skip, skip, skip, skip, skip, skip);
    if (server_newer_than({4, 5, 9, 0}))
        return Packet_scan(
            rbuf, "%c%c%c%c%c%c%c%c%c%c%c%c%c%c%c%c%c%c%c%c%c%c%c%c%c%c%c%c%c%c%c%c%c%c%c%c%c%c",
            skip, skip, skip, skip, skip, skip, skip, skip, skip, skip, skip, skip, skip, skip,
            skip, skip, skip, skip, skip, skip, skip, skip, skip, skip, skip, skip, skip, skip,
            skip, skip, skip, skip, skip, skip, skip, skip, skip, skip);
    return Packet_scan(rbuf,
                       "%c%c%c%c%c%c%c%c%c%c%c%c%c%c%c%c%c%c%c%c%c%c%c%c%c%c%c%c%c%c%c%c%c%c%c",
                       skip, skip, skip, skip, skip, skip, skip, skip, skip, skip, skip, skip, skip,
                       skip, skip, skip, skip, skip, skip, skip, skip, skip, skip, skip, skip, skip,
                       skip, skip, skip, skip, skip, skip, skip, skip, skip);
}
PENDING int Receive_target_info() {
    if (!server_older_than({4, 9, 0, 1}))
        return Packet_scan(rbuf, "%c%c%c%S", skip, skip, skip, skip);
    return Packet_scan(rbuf, "%c%c%c%s", skip, skip, skip, skip);
}
// Read whole, one name per adder.
PENDING int Receive_guild_config() {
    PacketReader packet;
    std::int32_t adders;
    if (!packet.scan("%c%d%d%d%d%d%d%d", skip, skip, skip, skip, adders, skip, skip, skip))
        return packet.failure();
    for (std::int32_t i = 0; i < adders; ++i)
        if (!packet.scan("%s", skip)) return packet.failure();
    return 1;
}

// Read whole: a list up to an empty key, one entry, or one key.
PENDING int Receive_player_list() {
    PacketReader packet;
    std::int32_t mode;
    if (!packet.scan("%c%d", skip, mode)) return packet.failure();
    std::string key;
    switch (mode) {
    case 1:
        while (packet.scan("%s", key) && !key.empty())
            if (!packet.scan("%I", skip)) break;
        return key.empty() ? 1 : packet.failure();
    case 2: return packet.scan("%s%I", skip, skip) ? 1 : packet.failure();
    case 3: return packet.scan("%s", skip) ? 1 : packet.failure();
    default: return 1;
    }
}
PENDING int Receive_party_info() {
    return Packet_scan(rbuf, "%c%s%s%s", skip, skip, skip, skip);
}
PENDING int Receive_guild_info() {
    return Packet_scan(rbuf, "%c%s%s%s", skip, skip, skip, skip);
}
PENDING int Receive_account_info() {
    return Packet_scan(rbuf, "%c%hd", skip, skip);
}
PENDING int Receive_value_echo() {
    return Packet_scan(rbuf, "%c%d", skip, skip);
}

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

// Read whole, and not kept yet.
PENDING int Receive_skill_init() {
    return Packet_scan(rbuf, "%c%hu%hd%hd%hd%d%c%S%S%S", skip, skip, skip, skip, skip, skip, skip,
                       skip, skip, skip);
}
PENDING int Receive_skill_info() {
    if (server_newer_than({4, 4, 4, 1}))
        return Packet_scan(rbuf, "%c%d%d%d%d%c%d", skip, skip, skip, skip, skip, skip, skip);
    return Packet_scan(rbuf, "%c%d%d%d%d%d%d%d", skip, skip, skip, skip, skip, skip, skip, skip);
}
PENDING int Receive_skill_points() {
    return Packet_scan(rbuf, "%c%d", skip, skip);
}
PENDING int Receive_innate_spells() {
    return Packet_scan(rbuf, "%c%d%d%d%d", skip, skip, skip, skip, skip);
}
PENDING int Receive_spell_info() {
    return Packet_scan(rbuf, "%c%d%d%d%hu%hu%hu%s", skip, skip, skip, skip, skip, skip, skip, skip);
}
PENDING int Receive_techniques() {
    return Packet_scan(rbuf, "%c%d%d", skip, skip, skip);
}

// ----

// ---- Chat, recall, server pages, parties and administration

// ----

// ---- Macro and option menus

// ----

// ---- Guide, lore and knowledge

// ----

// ---- Audio and weather

// ----
