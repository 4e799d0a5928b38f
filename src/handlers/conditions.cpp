// The status line's conditions and the sidebar's marks: confusion, poison, hunger, fear, speed,
// cuts, stun and the rest, the extra status flags, the monster's health and the party's pools.
// Each is drawn at once, on the game screen also while a menu covers it.

#include "handlers/receive.h"
#include "net/packet.h"
#include "screens/sidebar.h"
#include "screens/status_line.h"
#include "state/player.h"
#include "state/server.h"
#include "state/windows.h"

#include <cstdint>
#include <string>

namespace {

// Turns each status packet into one drawing call: scan the values, open a `DrawUnderMenu` scope,
// and call the matching `show_` function. The guard is created only after a successful scan, so an
// incomplete packet returns its result without touching the screen. Most values are merely drawn;
// confusion, blindness, hallucination, stun and one of the extra flags are also kept in the
// player's record. Where that happens, an inner block closes the drawing scope before the record
// is changed.
constexpr version_type EXTRA_STATUS_15_FROM{4, 8, 1, 0};
constexpr version_type EXTRA_STATUS_13_AFTER{4, 4, 2, 0};

} // namespace

int Receive_confused() {
    std::uint8_t value;
    if (int n = Packet_scan(rbuf, "%c%c", skip, value); n <= 0) return n;
    {
        const DrawUnderMenu under_menu;
        // The display only needs yes or no, while the record below keeps the number as sent.
        show_confused(value != 0);
    }
    player_ptr->confused = value;
    return 1;
}

int Receive_poison() {
    std::int8_t value;
    if (int n = Packet_scan(rbuf, "%c%c", skip, value); n <= 0) return n;
    const DrawUnderMenu under_menu;
    // The byte is read as signed and converted back to its unsigned value: one that reads as -56
    // is shown as 200.
    show_poisoned(static_cast<std::uint8_t>(value));
    return 1;
}

int Receive_skill_notice() {
    std::uint8_t value;
    if (int n = Packet_scan(rbuf, "%c%c", skip, value); n <= 0) return n;
    const DrawUnderMenu under_menu;
    show_skill_notice(value != 0);
    return 1;
}

int Receive_bpr() {
    std::uint8_t blows, colour;
    if (int n = Packet_scan(rbuf, "%c%c%c", skip, blows, colour); n <= 0) return n;
    const DrawUnderMenu under_menu;
    show_bpr(blows, colour);
    return 1;
}

int Receive_food() {
    // Unsigned, so food values above 32767 do not turn negative.
    std::uint16_t food;
    if (int n = Packet_scan(rbuf, "%c%hu", skip, food); n <= 0) return n;
    const DrawUnderMenu under_menu;
    show_hunger(food);
    return 1;
}

int Receive_fear() {
    std::uint8_t value;
    if (int n = Packet_scan(rbuf, "%c%c", skip, value); n <= 0) return n;
    const DrawUnderMenu under_menu;
    show_afraid(value != 0);
    return 1;
}

int Receive_speed() {
    std::int16_t speed;
    if (int n = Packet_scan(rbuf, "%c%hd", skip, speed); n <= 0) return n;
    // The guard lives until the function returns, so the drawing on the next line falls inside its
    // scope.
    const DrawUnderMenu under_menu;
    show_speed(speed);
    return 1;
}

int Receive_cut() {
    std::int16_t cut;
    if (int n = Packet_scan(rbuf, "%c%hd", skip, cut); n <= 0) return n;
    const DrawUnderMenu under_menu;
    show_cut(cut);
    return 1;
}

int Receive_blind_hallu() {
    std::int8_t value;
    if (int n = Packet_scan(rbuf, "%c%c", skip, value); n <= 0) return n;
    // Made unsigned before the bits are tested. A negative value would be widened with its upper
    // bits set, and the test against `~STATUS_OTHER_KIND` would then find blindness whatever the
    // lower bits were.
    const auto flags = static_cast<std::uint8_t>(value);
    {
        const DrawUnderMenu under_menu;
        show_blind_hallu(flags);
    }
    // One byte carries two conditions: the `STATUS_OTHER_KIND` bit is hallucination, and any other
    // bit means blindness. With both present, `blind` is 1 and `image` is nonzero.
    player_ptr->blind = (flags & ~STATUS_OTHER_KIND) ? 1 : 0;
    player_ptr->image = flags & STATUS_OTHER_KIND;
    return 1;
}

int Receive_stun() {
    std::int16_t stun;
    if (int n = Packet_scan(rbuf, "%c%hd", skip, stun); n <= 0) return n;
    {
        const DrawUnderMenu under_menu;
        show_stun(stun);
    }
    // Kept as the full number, not as yes or no, in addition to being drawn.
    player_ptr->stun = stun;
    return 1;
}

int Receive_state() {
    std::uint16_t paralyzed, searching, resting;
    if (int n = Packet_scan(rbuf, "%c%hu%hu%hu", skip, paralyzed, searching, resting); n <= 0)
        return n;
    const DrawUnderMenu under_menu;
    // The three counters are reduced to yes or no here; their sizes are not passed on.
    show_state(paralyzed != 0, searching != 0, resting != 0);
    return 1;
}

int Receive_extra_status() {
    // Starts with all flags at 0, so those a shorter layout does not send count as off: 13 and 14
    // in the middle layout, and 11 as well in the oldest.
    ExtraStatus f{};
    int n;
    if (!server_older_than(EXTRA_STATUS_15_FROM)) {
        n = Packet_scan(rbuf, "%c%c%c%c%c%c%c%c%c%c%c%c%c%c%c%c", skip, f[0], f[1], f[2], f[3],
                        f[4], f[5], f[6], f[7], f[8], f[9], f[10], f[11], f[12], f[13], f[14]);
    } else if (server_newer_than(EXTRA_STATUS_13_AFTER)) {
        n = Packet_scan(rbuf, "%c%c%c%c%c%c%c%c%c%c%c%c%c%c", skip, f[0], f[1], f[2], f[3], f[4],
                        f[5], f[6], f[7], f[8], f[9], f[10], f[11], f[12]);
    } else {
        // The twelfth flag of these servers is the thirteenth of newer ones.
        n = Packet_scan(rbuf, "%c%c%c%c%c%c%c%c%c%c%c%c%c", skip, f[0], f[1], f[2], f[3], f[4],
                        f[5], f[6], f[7], f[8], f[9], f[10], f[12]);
    }
    if (n <= 0) return n;
    {
        const DrawUnderMenu under_menu;
        show_extra_status(f);
    }
    // Flag 6 has the same place in all three layouts, so it can be read without another version
    // test.
    player_ptr->icky_wield = f[6] != 0;
    return 1;
}

int Receive_status_text() {
    std::string text;
    if (int n = Packet_scan(rbuf, "%c%s", skip, text); n <= 0) return n;
    const DrawUnderMenu under_menu;
    show_status_text(text);
    return 1;
}

int Receive_monster_health() {
    // Signed, unlike the colour after it, so the server can send a number of stars below zero.
    std::int8_t stars;
    std::uint8_t colour;
    if (int n = Packet_scan(rbuf, "%c%c%c", skip, stars, colour); n <= 0) return n;
    const DrawUnderMenu under_menu;
    show_monster_health(stars, colour);
    return 1;
}

int Receive_party_stats() {
    std::int32_t slot, colour, shown, chp, mhp, csp, msp;
    std::string name;
    if (int n = Packet_scan(rbuf, "%c%d%d%s%d%d%d%d%d", skip, slot, colour, name, shown, chp, mhp,
                            csp, msp);
        n <= 0)
        return n;
    const DrawUnderMenu under_menu;
    // The colour arrives as 32 bits, but only its low byte is used: 267 becomes 11. `shown` is a
    // number on the wire, and anything but 0 means yes.
    show_party_member(slot, static_cast<Attr>(colour & 0xFF), name, shown != 0, chp, mhp, csp, msp);
    return 1;
}

int Receive_indicators() {
    // The word is handed on whole; which bit means what is left to `show_indicators`.
    std::uint32_t flags;
    if (int n = Packet_scan(rbuf, "%c%d", skip, flags); n <= 0) return n;
    const DrawUnderMenu under_menu;
    show_indicators(flags);
    return 1;
}
