// The character's status packets: stats, pools, experience, gold, armour class, title and
// location. Each stores its values and draws its field at once, on the game screen also while a
// menu covers it.

#include "common/term.h"
#include "common/text.h"
#include "handlers/receive.h"
#include "net/packet.h"
#include "screens/sidebar.h"
#include "screens/status_line.h"
#include "screens/store.h"
#include "state/character_status.h"
#include "state/map_view.h"
#include "state/options.h"
#include "state/player.h"
#include "state/server.h"
#include "state/status_display.h"
#include "state/windows.h"
#include "ui/key_reader.h"
#include "ui/messages.h"

#include <cstdint>
#include <string>

namespace {

// The handlers read a packet from rbuf in a layout chosen by the server's version and, when
// Packet_scan gives zero or less, return that result at once. Otherwise values go to player_ptr
// and the display globals, with markers taken off maxima, levels and stats on the way. Drawing
// happens inside a DrawUnderMenu object's lifetime, kept short where a warning message follows.
// Setting PW_PLAYER in the character's window flags marks the character window as out of date. The
// skill and combat values are not drawn here at all and rely on that flag. AFK and location are
// drawn together, since both handlers redraw both.
constexpr version_type STAT_HAS_TEMPORARY_FROM{4, 7, 4, 6};
// Constants ending in FROM are tested with !server_older_than and include the version itself;
// those ending in AFTER are tested with server_newer_than and exclude it. Mixing up the tests
// would misread the packet of a server at exactly that version.
constexpr version_type EXP_HAS_LEVEL_START_AFTER{4, 5, 6, 0, 0, 1};
constexpr version_type DEPTH_HAS_PREPOSITION_AFTER{4, 6, 1, 2};
constexpr version_type DEPTH_HAS_REGION_AFTER{4, 5, 9, 0};
constexpr version_type DEPTH_HAS_COLOURS_AFTER{4, 4, 1, 6};
constexpr version_type DEPTH_COLOUR_IS_FLAG_UP_TO{4, 4, 1, 5};
constexpr version_type SKILLS_SPLIT_INFRA_FROM{4, 7, 3, 1};
constexpr version_type SANITY_HAS_VALUES_FROM{4, 8, 1, 3};
constexpr version_type SANITY_HAS_FLAG_AFTER{4, 6, 1, 2};
constexpr version_type HP_HAS_FLAG_AFTER{4, 7, 0, 2, 0, 1};

// Added by the server to the level to switch on rounding of the experience bar: 1023 means level
// 23 with rounding.
constexpr int LEVEL_ROUNDING_MARKER = 1000;
// Sits above the stat's index in the same byte: 0x13 is stat 3, highlighted.
constexpr std::uint8_t STAT_TEMPORARY_BIT = 0x10;
/// The sanity colour of the last stage before insanity.
constexpr Attr SANITY_CRITICAL = TERM_MULTI;
/// A warning comes below this share of the maximum.
constexpr int LOW_POOL_DIVISOR = 5;

constexpr std::size_t MAX_REGION = 95;

// True while at least one saved screen lies over the game screen.
bool covered() {
    return screen_save_depth != 0;
}

void warn(std::string_view text) {
    sound_warning();
    c_msg_print(text);
}

/// Takes the bar marker off a maximum: whether the server asked for a bar.
bool take_bar_marker(std::int16_t& max) {
    // The comparison is strict, so a maximum equal to VALUE_MARKER passes through unchanged and
    // asks for no bar. The argument is changed in place: call this before the maximum is stored,
    // compared or drawn.
    if (max <= VALUE_MARKER) return false;
    max = static_cast<std::int16_t>(max - VALUE_MARKER);
    return true;
}

} // namespace

// Stores one stat's five values and redraws that stat. The highlight comes from the temporary
// value or, failing that, from a bit in the stat's index.
int Receive_stat() {
    std::uint8_t stat;
    // The older layout has no temporary value, so tmp must start at zero or the highlight test
    // below would read garbage.
    std::int16_t top, use, ind, max, tmp = 0;
    int n;
    if (!server_older_than(STAT_HAS_TEMPORARY_FROM))
        n = Packet_scan(rbuf, "%c%c%hd%hd%hd%hd%hd", skip, stat, top, use, ind, max, tmp);
    else n = Packet_scan(rbuf, "%c%c%hd%hd%hd%hd", skip, stat, top, use, ind, max);
    if (n <= 0) return n;

    bool highlight = tmp != 0;
    if (!highlight && (stat & STAT_TEMPORARY_BIT)) {
        // The bit has to go before the range check and the array accesses, which need the bare
        // index.
        stat &= static_cast<std::uint8_t>(~STAT_TEMPORARY_BIT);
        highlight = true;
    }
    // The index comes from the network and is used on five arrays. The packet has been read in
    // full by now, so it is dropped with the result of a handled one.
    if (stat >= STAT_COUNT) return 1;

    player_type& p = *player_ptr;
    p.stat_top[stat] = top;
    p.stat_use[stat] = use;
    p.stat_ind[stat] = ind;
    p.stat_max[stat] = max;
    p.stat_tmp[stat] = tmp;
    {
        const DrawUnderMenu under_menu;
        show_stat(stat, highlight);
    }
    p.window |= PW_PLAYER;
    return 1;
}

int Receive_stamina() {
    std::int16_t max, cur;
    if (int n = Packet_scan(rbuf, "%c%hd%hd", skip, max, cur); n <= 0) return n;

    // The marker call must stand first: with st_bar on the left, the short circuit would skip it
    // and leave the marker in the maximum.
    const bool bar = take_bar_marker(max) || st_bar;
    player_ptr->mst = max;
    player_ptr->cst = cur;
    {
        const DrawUnderMenu under_menu;
        show_stamina(max, cur, bar);
    }
    player_ptr->window |= PW_PLAYER;
    return 1;
}

int Receive_ac() {
    std::int16_t base, bonus;
    if (int n = Packet_scan(rbuf, "%c%hd%hd", skip, base, bonus); n <= 0) return n;

    // Kept as received, marker included; just the drawn sum uses the unmarked value.
    player_ptr->dis_ac = base;
    player_ptr->dis_to_a = bonus;
    const MarkedValue shown = unmark_armour_class(base);
    {
        const DrawUnderMenu under_menu;
        show_ac(shown.value + bonus, shown.marked);
    }
    player_ptr->window |= PW_PLAYER;
    return 1;
}

// Reads the experience packet in one of two layouts, splits the rounding marker from the level,
// then stores and draws the result.
int Receive_experience() {
    std::uint16_t lev, max_lev;
    std::int16_t max_plv;
    std::int32_t max_exp, exp, next, start;
    if (server_newer_than(EXP_HAS_LEVEL_START_AFTER)) {
        if (int n = Packet_scan(rbuf, "%c%hu%hu%hd%d%d%d%d", skip, lev, max_lev, max_plv, max_exp,
                                exp, next, start);
            n <= 0)
            return n;
    } else {
        if (int n = Packet_scan(rbuf, "%c%hu%hu%hd%d%d%d", skip, lev, max_lev, max_plv, max_exp,
                                exp, next);
            n <= 0)
            return n;
        // Without a level start from the server, both ends of the level's range get the same
        // value.
        start = next;
    }

    int level = lev;
    // Reset for each packet, so a level without the marker turns rounding off again. It is set
    // before show_level_exp draws.
    exp_bar_rounding = 0;
    if (level > LEVEL_ROUNDING_MARKER - 1) {
        level -= LEVEL_ROUNDING_MARKER;
        exp_bar_rounding = EXP_BAR_ROUNDING;
    }
    player_type& p = *player_ptr;
    p.lev = static_cast<std::int16_t>(level);
    p.max_lev = static_cast<std::int16_t>(max_lev);
    p.max_plv = max_plv;
    p.max_exp = max_exp;
    p.exp = exp;
    exp_next_level = next;
    exp_level_start = start;
    {
        const DrawUnderMenu under_menu;
        show_level_exp(level, max_lev, max_plv, max_exp, exp, next, start);
    }
    p.window |= PW_PLAYER;
    return 1;
}

int Receive_gold() {
    std::int32_t gold, balance;
    if (int n = Packet_scan(rbuf, "%c%d%d", skip, gold, balance); n <= 0) return n;

    player_ptr->au = gold;
    player_ptr->balance = balance;
    // With a store open, its own gold line is refreshed first; the game screen's field follows
    // below if a saved screen exists.
    if (store_screen_open) display_store_gold();
    // The game screen under the store keeps its gold too, or it shows the old sum once the store
    // is left.
    if (!store_screen_open || screen_save_depth > 0) {
        const DrawUnderMenu under_menu;
        show_gold(gold);
    }
    player_ptr->window |= PW_PLAYER;
    return 1;
}

int Receive_title() {
    // The lower half of the big map gets no rows while the server still draws a normal one.
    if (map_row_last <= MAP_VIEW_ROWS && map_view_rows == BIG_MAP_VIEW_ROWS) {
        const DrawUnderMenu under_menu;
        for (int y = MAP_VIEW_ROWS + 1; y <= BIG_MAP_VIEW_ROWS; ++y)
            Term_erase(MAP_VIEW_LEFT, y, REST_OF_ROW);
        Term_set_cursor(false);
    }

    std::string title;
    if (int n = Packet_scan(rbuf, "%c%s", skip, title); n <= 0) return n;

    player_type& p = *player_ptr;
    // Ghost needs one of two exact titles, while the winner test below accepts either mark
    // anywhere in the title. Both flags are recomputed for each title, so they also go off again.
    p.ghost = title == "Ghost" || title == "\377rGhost (dead)";
    p.total_winner = contains(title, "**") || contains(title, "\377v");
    const DrawUnderMenu under_menu;
    show_title(title);
    return 1;
}

namespace {

// The location fields under one shape, whichever layout carried them. has_region tells an empty
// region that was sent from one the server does not send.
struct Location {
    std::uint16_t x = 0, y = 0, depth = 0;
    std::uint8_t town = 0, depth_colour = 0, sector_colour = 0;
    std::string name, region, preposition;
    bool has_region = false;
};

// Tries the layouts from the newest to the oldest, so each test can rely on the newer ones having
// failed. Fields that a layout lacks are filled in here, which lets Receive_depth ignore versions.
int scan_location(Location& at) {
    if (server_newer_than(DEPTH_HAS_PREPOSITION_AFTER)) {
        at.has_region = true;
        return Packet_scan(rbuf, "%c%hu%hu%hu%c%c%c%s%s%s", skip, at.x, at.y, at.depth, at.town,
                           at.depth_colour, at.sector_colour, at.name, at.region, at.preposition);
    }
    if (server_newer_than(DEPTH_HAS_REGION_AFTER)) {
        at.has_region = true;
        const int n = Packet_scan(rbuf, "%c%hu%hu%hu%c%c%c%s%s", skip, at.x, at.y, at.depth,
                                  at.town, at.depth_colour, at.sector_colour, at.name, at.region);
        // With a region in the packet, the region decides the preposition; in the older layouts
        // below, the name does.
        at.preposition = at.region.empty() ? "of" : "in";
        return n;
    }
    int n;
    if (server_newer_than(DEPTH_HAS_COLOURS_AFTER)) {
        n = Packet_scan(rbuf, "%c%hu%hu%hu%c%c%c%s", skip, at.x, at.y, at.depth, at.town,
                        at.depth_colour, at.sector_colour, at.name);
    } else {
        std::uint16_t colour;
        n = Packet_scan(rbuf, "%c%hu%hu%hu%c%hu%s", skip, at.x, at.y, at.depth, at.town, colour,
                        at.name);
        // The old layout has one 16-bit number for the colour, of which the low byte counts:
        // 0x0104 gives 4. The sector's colour is fixed.
        at.depth_colour = static_cast<std::uint8_t>(colour & 0xFF);
        at.sector_colour = TERM_L_GREEN;
    }
    at.preposition = at.name.empty() ? "of" : "in";
    // Any nonzero flag becomes orange and zero becomes white. This can be reached only from the
    // oldest layout, after the low byte was taken.
    if (!server_newer_than(DEPTH_COLOUR_IS_FLAG_UP_TO))
        at.depth_colour = at.depth_colour ? TERM_ORANGE : TERM_WHITE;
    return n;
}

// Draws the location again from the player's position and the values remembered in
// depth_field_last, for when no new depth packet is at hand.
void redraw_depth_field() {
    const worldpos& at = player_ptr->wpos;
    const DepthField& last = depth_field_last;
    show_depth(at.wx, at.wy, at.wz, last.named, last.depth_colour, last.sector_colour, last.text);
}

} // namespace

int Receive_depth() {
    Location at;
    if (int n = scan_location(at); n <= 0) return n;

    player_type& p = *player_ptr;
    // The packet's numbers are unsigned and the stored ones signed, so a depth of 65535 becomes
    // -1.
    p.wpos = {static_cast<std::int16_t>(at.x), static_cast<std::int16_t>(at.y),
              static_cast<std::int16_t>(at.depth)};
    char_texts.location_name = cut_to(at.name, MAX_LOCATION_NAME);
    {
        const DrawUnderMenu under_menu;
        show_depth(at.x, at.y, at.depth, at.town, at.depth_colour, at.sector_colour, at.name);
        show_afk(p.afk);
    }
    p.window |= PW_PLAYER;
    location_is_town = at.town;
    // A server that sends no region leaves the earlier text alone instead of clearing it.
    if (at.has_region) location_region = cut_to(at.region, MAX_REGION);
    location_preposition = cut_to(at.preposition, MAX_PREPOSITION);
    return 1;
}

// Any nonzero byte counts as AFK. The location is drawn again afterwards from its remembered
// values.
int Receive_afk() {
    std::uint8_t afk;
    if (int n = Packet_scan(rbuf, "%c%c", skip, afk); n <= 0) return n;

    const DrawUnderMenu under_menu;
    show_afk(afk != 0);
    redraw_depth_field();
    return 1;
}

// ---- Values for the character sheet

int Receive_combat_bonus() {
    player_type& p = *player_ptr;
    // The values are read into locals first, so a failed scan leaves the character's bonuses as
    // they were.
    std::int16_t to_h, to_d, ranged_h, ranged_d, melee_h, melee_d;
    if (int n = Packet_scan(rbuf, "%c%hd%hd%hd%hd%hd%hd", skip, to_h, to_d, ranged_h, ranged_d,
                            melee_h, melee_d);
        n <= 0)
        return n;
    p.dis_to_h = to_h;
    p.dis_to_d = to_d;
    p.to_h_ranged = ranged_h;
    p.to_d_ranged = ranged_d;
    p.to_h_melee = melee_h;
    p.to_d_melee = melee_d;
    p.window |= PW_PLAYER;
    return 1;
}

namespace {
// The blows value packs two numbers: the low five bits are the blows, the next three the extra. 67
// gives 3 blows and an extra of 2.
constexpr std::int16_t BLOWS_MASK = 0x1F;
constexpr int BLOWS_EXTRA_SHIFT = 5;
constexpr std::int16_t BLOWS_EXTRA_MASK = 0x07;
constexpr std::int16_t INFRA_MASK = 0x3F;
// These bits do not weigh what their order suggests: 0x40 counts 2 and 0x80 counts 1. A packed
// 0xC5 is infravision 5 with a timed part of 3.
constexpr std::int16_t INFRA_TIMED_STRONG = 0x40;
constexpr std::int16_t INFRA_TIMED_WEAK = 0x80;
} // namespace

int Receive_skills() {
    // The order of the twelve values is the protocol; the indices below must follow it.
    std::array<std::int16_t, 12> v{};
    if (int n = Packet_scan(rbuf, "%c%hd%hd%hd%hd%hd%hd%hd%hd%hd%hd%hd%hd", skip, v[0], v[1], v[2],
                            v[3], v[4], v[5], v[6], v[7], v[8], v[9], v[10], v[11]);
        n <= 0)
        return n;

    player_type& p = *player_ptr;
    p.skill_thn = v[0];
    p.skill_thb = v[1];
    p.skill_sav = v[2];
    p.skill_stl = v[3];
    p.skill_fos = v[4];
    p.skill_srh = v[5];
    p.skill_dis = v[6];
    p.skill_dev = v[7];
    p.num_blow = v[8] & BLOWS_MASK;
    p.blows_extra = (v[8] >> BLOWS_EXTRA_SHIFT) & BLOWS_EXTRA_MASK;
    p.num_fire = v[9];
    p.num_spell = v[10];
    if (!server_older_than(SKILLS_SPLIT_INFRA_FROM)) {
        p.see_infra = v[11] & INFRA_MASK;
        p.tim_infra = static_cast<std::int16_t>(((v[11] & INFRA_TIMED_STRONG) ? 2 : 0) +
                                                ((v[11] & INFRA_TIMED_WEAK) ? 1 : 0));
    } else {
        // Older servers send infravision unpacked, so no mask is applied and tim_infra keeps its
        // value.
        p.see_infra = v[11];
    }
    p.window |= PW_PLAYER;
    return 1;
}

// ---- Pools

int Receive_sanity() {
    // The flag and both numbers start at zero because the older layouts leave them out. Zero then
    // means no alert sound and no side bar.
    std::uint8_t colour, flag = 0;
    std::string text;
    std::int16_t csane = 0, msane = 0;
    int n;
    if (!server_older_than(SANITY_HAS_VALUES_FROM))
        n = Packet_scan(rbuf, "%c%c%s%c%hd%hd", skip, colour, text, flag, csane, msane);
    else if (server_newer_than(SANITY_HAS_FLAG_AFTER))
        n = Packet_scan(rbuf, "%c%c%s%c", skip, colour, text, flag);
    else n = Packet_scan(rbuf, "%c%c%s", skip, colour, text);
    if (n <= 0) return n;

    if (alert_offpanel_dam && covered() && flag) sound_warning();
    player_type& p = *player_ptr;
    p.csane = csane;
    p.msane = msane;
    // Cut once here; the field is drawn from the cut text, so screen and stored text agree.
    char_texts.sanity_text = cut_to(text, MAX_SANITY_TEXT);
    char_texts.sanity_attr = colour;
    {
        const DrawUnderMenu under_menu;
        show_sanity(colour, char_texts.sanity_text);
    }
    if (alert_hitpoint && colour == SANITY_CRITICAL) warn("\377R*** LOW SANITY WARNING! ***");
    if (msane != 0) {
        const DrawUnderMenu under_menu;
        draw_side_bar(SIDE_BAR_SANITY, csane, msane);
    }
    p.window |= PW_PLAYER;
    return 1;
}

// Reads the hit points, takes the markers off both numbers, then stores, compares and draws the
// plain values.
int Receive_hp() {
    std::int16_t mhp, chp;
    std::uint8_t flag = 0;
    int n;
    if (server_newer_than(HP_HAS_FLAG_AFTER))
        n = Packet_scan(rbuf, "%c%hd%hd%c", skip, mhp, chp, flag);
    else n = Packet_scan(rbuf, "%c%hd%hd", skip, mhp, chp);
    if (n <= 0) return n;

    const bool bar = take_bar_marker(mhp) || hp_bar;
    hp_marker = chp > VALUE_MARKER;
    // The current value carries a marker of its own, which must be off before the comparisons with
    // last_chp and the maximum.
    if (hp_marker) chp = static_cast<std::int16_t>(chp - VALUE_MARKER);

    player_type& p = *player_ptr;
    p.mhp = mhp;
    p.chp = chp;
    // Must run before last_chp is overwritten below, or the drop could not be seen. A nonzero flag
    // suppresses the sound.
    if (alert_offpanel_dam && covered() && chp < last_chp && flag == 0) sound_warning();
    last_chp = chp;
    {
        // The scope ends before the warning, so the message is printed outside it; the side bar
        // opens a second one.
        const DrawUnderMenu under_menu;
        show_hp(mhp, chp, bar, hp_marker);
    }
    // Integer division sets the limit: a maximum of 99 gives 19, so the warning starts at 18. A
    // maximum of NO_POOL_VALUE gives no warning.
    if (alert_hitpoint && mhp != NO_POOL_VALUE && chp < mhp / LOW_POOL_DIVISOR)
        warn("\377R*** LOW HITPOINT WARNING! ***");
    {
        const DrawUnderMenu under_menu;
        draw_side_bar(SIDE_BAR_HP, chp, mhp);
    }
    p.window |= PW_PLAYER;
    return 1;
}

// Handles mana like the hit points, but the warning comes before the drawing, so the field and the
// side bar share one scope.
int Receive_mana() {
    std::int16_t mmp, cmp;
    if (int n = Packet_scan(rbuf, "%c%hd%hd", skip, mmp, cmp); n <= 0) return n;

    const bool bar = take_bar_marker(mmp) || mp_bar;
    if (alert_mana && mmp != NO_POOL_VALUE && cmp < mmp / LOW_POOL_DIVISOR)
        warn("\377R*** LOW MANA WARNING! ***");

    player_type& p = *player_ptr;
    p.mmp = mmp;
    p.cmp = cmp;
    {
        const DrawUnderMenu under_menu;
        show_mana(mmp, cmp, bar);
        draw_side_bar(SIDE_BAR_MANA, cmp, mmp);
    }
    p.window |= PW_PLAYER;
    return 1;
}
