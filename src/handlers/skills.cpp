// The skill tree, the character's standing in each skill, unspent skill points, the lines of spell
// books, and the masks of innate powers and known techniques.

#include "state/skills.h"
#include "handlers/receive.h"
#include "net/packet.h"
#include "screens/subwindows.h"
#include "state/player.h"
#include "state/server.h"
#include "ui/key_reader.h"

#include <cstdint>
#include <string>

namespace {

// Later servers pack a skill's flags into one byte; earlier ones send "hidden" and "dummy" as two
// whole integers.
constexpr version_type SKILL_INFO_ONE_FLAG_BYTE_AFTER{4, 4, 4, 1};
constexpr version_type SKILL_DEV_KEEPS_FOLDING_AFTER{4, 4, 6, 2};
// From this value up, a newer server's `dev` leaves the player's folding of the skill tree alone.
constexpr std::int32_t DEV_LEAVE_AS_IS_FROM = 2;
constexpr std::int32_t OLD_HIDDEN_BIT = 0x01, OLD_DUMMY_BIT = 0x04;

} // namespace

// Fills one entry of the shared skill table. The packet is scanned into locals first, so an
// incomplete one leaves the entry as it was.
int Receive_skill_init() {
    std::uint16_t skill;
    std::int16_t father, order, action;
    std::int32_t flags;
    std::uint8_t tval;
    std::string name, desc, action_text;
    if (int n = Packet_scan(rbuf, "%c%hu%hd%hd%hd%d%c%S%S%S", skip, skill, father, order, action,
                            flags, tval, name, desc, action_text);
        n <= 0)
        return n;

    skill_type* s = skill_at(skill);
    // An unknown skill still counts as handled: the packet has been consumed, and 1 lets reading
    // go on.
    if (!s) return 1;
    s->name = std::move(name);
    s->desc = std::move(desc);
    // No text is stored as an unset value, not as an empty string.
    if (action_text.empty()) s->activation_text.reset();
    else s->activation_text = std::move(action_text);
    s->father = father;
    s->order = order;
    // Scanned as signed but kept unsigned, so -1 is stored as 65535.
    s->activation_code = static_cast<std::uint16_t>(action);
    s->activation_flags = flags;
    s->activation_tval = tval;
    return 1;
}

// Updates the player's standing in one skill, reading either layout into the same locals so that
// the rest is common to both.
int Receive_skill_info() {
    std::int32_t skill, value, mod, dev, action;
    std::int8_t flags1 = 0;
    if (server_newer_than(SKILL_INFO_ONE_FLAG_BYTE_AFTER)) {
        if (int n =
                Packet_scan(rbuf, "%c%d%d%d%d%c%d", skip, skill, value, mod, dev, flags1, action);
            n <= 0)
            return n;
    } else {
        std::int32_t hidden, dummy;
        if (int n = Packet_scan(rbuf, "%c%d%d%d%d%d%d%d", skip, skill, value, mod, dev, hidden,
                                dummy, action);
            n <= 0)
            return n;
        // Rebuilds the newer flag byte from the two old fields: a skill both hidden and dummy gets
        // 0x01 | 0x04 = 0x05.
        flags1 =
            static_cast<std::int8_t>((hidden ? OLD_HIDDEN_BIT : 0) | (dummy ? OLD_DUMMY_BIT : 0));
    }
    // The index is signed here, so both ends are checked. The one test covers the player's array
    // and the skill table below.
    if (skill < 0 || skill >= MAX_SKILLS) return 1;

    skill_player& own = player_ptr->s_info[static_cast<std::size_t>(skill)];
    own.value = value;
    own.mod = static_cast<std::uint16_t>(mod);
    own.flags1 = flags1;
    // For older servers any nonzero `dev` sets the field. For newer ones 0 clears it, 1 sets it,
    // and 2 or more, or a negative value, keeps what is there.
    if (!server_newer_than(SKILL_DEV_KEEPS_FOLDING_AFTER)) own.dev = dev != 0;
    else if (dev < DEV_LEAVE_AS_IS_FROM && dev >= 0) own.dev = dev == 1;
    // The activation code lives in the shared table, so this overwrites what Receive_skill_init()
    // stored.
    skill_table[static_cast<std::size_t>(skill)].activation_code =
        static_cast<std::uint16_t>(action);
    skills_redraw_pending = true;
    return 1;
}

int Receive_skill_points() {
    std::int32_t points;
    if (int n = Packet_scan(rbuf, "%c%d", skip, points); n <= 0) return n;
    player_ptr->skill_points = static_cast<std::int16_t>(points);
    skills_redraw_pending = true;
    return 1;
}

int Receive_innate_spells() {
    auto& masks = player_ptr->innate_spells;
    if (int n = Packet_scan(rbuf, "%c%d%d%d%d", skip, masks[0], masks[1], masks[2], masks[3]);
        n <= 0)
        return n;
    // Tells a waiting request that its reply has come; Receive_spell_info() gives the same signal.
    reply_code = REPLY_SPELL_INFO;
    return 1;
}

int Receive_spell_info() {
    std::int32_t a, b, c;
    std::uint16_t realm, book, line;
    std::string text;
    if (int n = Packet_scan(rbuf, "%c%d%d%d%hu%hu%hu%s", skip, a, b, c, realm, book, line, text);
        n <= 0)
        return n;
    // The indices are unsigned, so upper bounds are enough. A line outside the table is dropped,
    // but the masks below are still taken.
    if (realm < SPELL_REALMS && book < SPELL_BOOKS && line < SPELL_LINES)
        spell_info_lines[realm][book][line] = text.substr(0, SPELL_LINE_LENGTH);
    auto& masks = player_ptr->innate_spells;
    // This packet carries three masks; the fourth keeps the value from Receive_innate_spells().
    masks[0] = a;
    masks[1] = b;
    masks[2] = c;
    reply_code = REPLY_SPELL_INFO;
    return 1;
}

int Receive_techniques() {
    std::int32_t melee, ranged;
    if (int n = Packet_scan(rbuf, "%c%d%d", skip, melee, ranged); n <= 0) return n;
    player_ptr->melee_techniques = melee;
    player_ptr->ranged_techniques = ranged;
    return 1;
}
