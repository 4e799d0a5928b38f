// The item packets: one slot of the pack, the equipment, a carried container or the open store
// per packet, the server's mark on the newest item, and the line about the item underfoot.

#include "state/items.h"
#include "common/checked.h"
#include "handlers/receive.h"
#include "net/packet.h"
#include "screens/floor_item.h"
#include "screens/subwindows.h"
#include "state/item_kinds.h"
#include "state/options.h"
#include "state/player.h"
#include "state/server.h"
#include "state/store.h"
#include "state/windows.h"
#include "ui/auto_pickup.h"
#include "ui/item_lists.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

// Each bound marks a change in a packet's layout. The _AFTER bounds are tested with
// server_newer_than and the _FROM bounds with server_older_than, so a bound's suffix and its test
// have to change together. A wrong choice reads the wrong number of bytes, and the rest of the
// packet is then taken for other fields.
constexpr version_type ITEM_HAS_NAME1_AFTER{4, 5, 2, 0};
constexpr version_type ITEM_HAS_FLAGS_AFTER{4, 4, 5, 10};
constexpr version_type ITEM_LONG_NAME_AFTER{4, 4, 4, 2};
constexpr version_type WIDE_HAS_FLAGS_AFTER{4, 7, 1, 1};
constexpr version_type WIDE_XTRA_WORDS_AFTER{4, 7, 0, 0};
constexpr version_type STORE_HAS_INFO_FROM{4, 7, 3, 0};
constexpr version_type STORE_LONG_NAME_AFTER{4, 4, 7, 0};
constexpr version_type STORE_WIDE_XTRA_WORDS_AFTER{4, 7, 0, 0};
constexpr version_type MARK_IS_WORD_FROM{4, 8, 1, 1};
constexpr version_type FLOOR_LONG_LINE_FROM{4, 7, 4, 1};

// Slots travel as letters: 'a' is pack slot 0 and 'x' slot 23. For equipment 'a' stands for
// INVEN_WIELD.
constexpr char FIRST_SLOT_LETTER = 'a';
constexpr int PACK_LETTERS = 24;
constexpr int EQUIP_LETTERS = INVEN_TOTAL - INVEN_WIELD;

// The flags byte.
constexpr std::uint8_t FLAG_USES_DIR = 1, FLAG_IDENT = 6, FLAG_WEIGHT_DIMMED = 8;
// The upper four bits of the flags byte hold the equipment's set index, clear of the three masks
// above. Flags of 0x2B give set index 2, and the low 0xB sets the direction bit, one of the two
// ident bits and the dimmed bit.
constexpr int EQUIP_SET_SHIFT = 4;

/// The byte in a name that marks the part an inscription rule may quote, followed by its length.
constexpr unsigned char NAME_MARKER = 0xFB;

// Indexed by the equipment letter less 'a', so the order must follow the slots from INVEN_WIELD
// on. Too many labels would not compile, but a missing one would silently become an empty label.
constexpr std::array<std::string_view, EQUIP_LETTERS> EMPTY_SLOT_LABELS{
    "(weapon)", "(weapon / shield)", "(shooter)",     "(ring)",  "(ring)",
    "(amulet)", "(light source)",    "(body armour)", "(cloak)", "(hat)",
    "(gloves)", "(boots)",           "(quiver)",      "(tool)"};

/// One slot as the packets carry it, before it lands in its array.
struct WireItem {
    // The zero defaults matter: older layouts carry no name1, flags or xtra, and the scans then
    // leave these members as they are.
    std::uint8_t slot{}, attr{}, tval{}, sval{}, flags{};
    std::uint16_t weight{}, name1{};
    std::int16_t amount{}, pval{};
    std::array<std::int16_t, 9> xtra{};
    std::string name;
};

// Without with_xtra the slot's nine xtra members keep their earlier values, because the narrow
// layouts do not send them.
void store_members(object_type& o, const WireItem& w, bool with_xtra) {
    o.tval = w.tval;
    o.sval = w.sval;
    o.pval = w.pval;
    o.name1 = w.name1;
    o.attr = w.attr;
    o.weight = static_cast<std::int16_t>(w.weight);
    o.number = static_cast<std::uint8_t>(w.amount);
    o.uses_dir = static_cast<std::int8_t>(w.flags & FLAG_USES_DIR);
    o.ident = w.flags & FLAG_IDENT;
    o.weight_dimmed = w.flags & FLAG_WEIGHT_DIMMED;
    if (!with_xtra) return;
    std::int16_t* xtra[] = {&o.xtra1, &o.xtra2, &o.xtra3, &o.xtra4, &o.xtra5,
                            &o.xtra6, &o.xtra7, &o.xtra8, &o.xtra9};
    for (std::size_t i = 0; i < w.xtra.size(); ++i) *xtra[i] = w.xtra[i];
}

/// Takes the marker out of the name: where it stood and its length value.
NameMark take_name_mark(std::string& name) {
    // The search needs the cast because 0xFB is negative where char is signed.
    const std::size_t at = name.find(static_cast<char>(NAME_MARKER));
    // A marker in the last place has no length byte behind it, so the name stays as it is and an
    // empty mark is returned.
    if (at == std::string::npos || at + 1 >= name.size()) return {};
    // The length byte is one more than the value kept. In "Rod", 0xFB, 5 the mark is at 3 with the
    // value 4, and both bytes then leave the name. The unsigned cast keeps length bytes above 127
    // from turning negative.
    const NameMark mark{static_cast<int>(at), static_cast<unsigned char>(name[at + 1]) - 1};
    name.erase(at, 2);
    return mark;
}

std::string cut_name(std::string_view name) {
    return std::string(name.substr(0, ITEM_NAME_MAX));
}

/// The pack slot of a letter, or -1.
int pack_slot(std::uint8_t letter) {
    // The subtraction is done in int, so a byte below 'a' goes negative instead of wrapping: 'A'
    // gives 65 - 97 = -32 and is refused.
    const int slot = letter - FIRST_SLOT_LETTER;
    return slot >= 0 && slot < PACK_LETTERS ? slot : -1;
}

// The layouts are tried from newest to oldest, and flags imply the long form of the name. name1
// without flags has no layout of its own; the bounds used by scan_narrow never ask for it, as
// name1 came after the flags.
int scan_common(WireItem& w, bool long_name, bool name1, bool flags) {
    if (name1 && flags)
        return Packet_scan(rbuf, "%c%c%c%hu%hd%c%c%hd%hu%c%I", skip, w.slot, w.attr, w.weight,
                           w.amount, w.tval, w.sval, w.pval, w.name1, w.flags, w.name);
    if (flags)
        return Packet_scan(rbuf, "%c%c%c%hu%hd%c%c%hd%c%I", skip, w.slot, w.attr, w.weight,
                           w.amount, w.tval, w.sval, w.pval, w.flags, w.name);
    if (long_name)
        return Packet_scan(rbuf, "%c%c%c%hu%hd%c%c%hd%I", skip, w.slot, w.attr, w.weight, w.amount,
                           w.tval, w.sval, w.pval, w.name);
    return Packet_scan(rbuf, "%c%c%c%hu%hd%c%c%hd%s", skip, w.slot, w.attr, w.weight, w.amount,
                       w.tval, w.sval, w.pval, w.name);
}

int scan_narrow(WireItem& w) {
    return scan_common(w, server_newer_than(ITEM_LONG_NAME_AFTER),
                       server_newer_than(ITEM_HAS_NAME1_AFTER),
                       server_newer_than(ITEM_HAS_FLAGS_AFTER));
}

int scan_xtra_bytes(WireItem& w) {
    std::array<std::uint8_t, 9> x{};
    const int n = Packet_scan(rbuf, "%c%c%c%c%c%c%c%c%c", x[0], x[1], x[2], x[3], x[4], x[5], x[6],
                              x[7], x[8]);
    // Bytes widen to 0 to 255. The copy also runs after a short read, when the callers drop the
    // item because n is not positive.
    for (std::size_t i = 0; i < x.size(); ++i) w.xtra[i] = x[i];
    return n;
}

int scan_xtra_words(WireItem& w) {
    auto& x = w.xtra;
    return Packet_scan(rbuf, "%hd%hd%hd%hd%hd%hd%hd%hd%hd", x[0], x[1], x[2], x[3], x[4], x[5],
                       x[6], x[7], x[8]);
}

/// The wide inventory layout; each piece reads on only when the one before was complete.
int scan_wide(WireItem& w) {
    // The packet is read in several scans, so a later one can run short after earlier ones have
    // consumed bytes. Rolling back to this position lets the next attempt start again at the
    // packet's type byte.
    const std::int64_t start = rbuf.stream_position();
    auto incomplete = [&](int n) {
        // Only 0, for data still to come, rewinds; a negative result is passed on as it is.
        if (n == 0)
            Sockbuf_rollback(rbuf, static_cast<std::int32_t>(rbuf.stream_position() - start));
        return n;
    };
    int n = 0;
    if (server_newer_than(ITEM_HAS_NAME1_AFTER))
        n = Packet_scan(rbuf, "%c%c%c%hu%hd%c%c%hd%hu", skip, w.slot, w.attr, w.weight, w.amount,
                        w.tval, w.sval, w.pval, w.name1);
    else
        n = Packet_scan(rbuf, "%c%c%c%hu%hd%c%c%hd", skip, w.slot, w.attr, w.weight, w.amount,
                        w.tval, w.sval, w.pval);
    if (n <= 0) return incomplete(n);
    n = server_newer_than(WIDE_XTRA_WORDS_AFTER) ? scan_xtra_words(w) : scan_xtra_bytes(w);
    if (n <= 0) return incomplete(n);
    n = server_newer_than(ITEM_LONG_NAME_AFTER) ? Packet_scan(rbuf, "%I", w.name)
                                                : Packet_scan(rbuf, "%s", w.name);
    if (n <= 0) return incomplete(n);
    // Here the flags come last, after the name, unlike in the narrow layout. For servers that do
    // not send them, n is still the positive result of the name scan and the flags stay 0.
    if (server_newer_than(WIDE_HAS_FLAGS_AFTER)) n = Packet_scan(rbuf, "%c", w.flags);
    return n <= 0 ? incomplete(n) : 1;
}

/// A slot that names nothing is read and dropped alone: the packets behind it still count.
constexpr int BAD_SLOT = 1;

int store_pack_item(const WireItem& w, bool wide) {
    const int slot = pack_slot(w.slot);
    if (slot < 0) return BAD_SLOT;
    store_members(inventory[slot], w, wide);
    std::string name = w.name;
    // The mark is taken out before the cut, so its two bytes do not count towards ITEM_NAME_MAX.
    inventory_name_mark[slot] = take_name_mark(name);
    inventory_name[slot] = cut_name(name);
    player_ptr->window |= PW_INVEN;
    if (!wide && w.tval == TV_CONTAINER) player_ptr->window |= PW_SUBINVEN;
    return 1;
}

int store_equipment(const WireItem& w, bool wide) {
    const int letter = w.slot - FIRST_SLOT_LETTER;
    if (letter < 0 || letter >= EQUIP_LETTERS) return BAD_SLOT;
    const int slot = INVEN_WIELD + letter;
    store_members(inventory[slot], w, wide);
    equip_set_index[letter] = w.flags >> EQUIP_SET_SHIFT;
    const bool nothing = w.name == "(nothing)";
    inventory_name[slot] = nothing ? std::string(EMPTY_SLOT_LABELS[letter]) : cut_name(w.name);
    // This flag outlives the packet: the weapon slot's packet sets it and the next slot's packet
    // reads it. The "(shield)" label therefore depends on the weapon slot having arrived first.
    if (letter == 0) weapon_slot_unavailable = w.name == "(unavailable)";
    if (letter == 1 && weapon_slot_unavailable && nothing) inventory_name[slot] = "(shield)";
    player_ptr->window |= PW_EQUIP;
    return 1;
}

} // namespace

int Receive_inven() {
    WireItem w;
    // Nothing is stored until the scan is complete, so a packet that arrives in parts never leaves
    // a slot half updated.
    if (const int n = scan_narrow(w); n <= 0) return n;
    return store_pack_item(w, false);
}

int Receive_inven_wide() {
    WireItem w;
    if (const int n = scan_wide(w); n <= 0) return n;
    return store_pack_item(w, true);
}

int Receive_equip() {
    WireItem w;
    if (const int n = scan_narrow(w); n <= 0) return n;
    return store_equipment(w, false);
}

// One fixed layout with no version checks: flags and name come before the xtra words, the reverse
// of scan_wide. A single scan reads it all, so no rollback is needed here.
int Receive_equip_wide() {
    WireItem w;
    auto& x = w.xtra;
    if (const int n =
            Packet_scan(rbuf, "%c%c%c%hu%hd%c%c%hd%hu%c%I%hd%hd%hd%hd%hd%hd%hd%hd%hd", skip, w.slot,
                        w.attr, w.weight, w.amount, w.tval, w.sval, w.pval, w.name1, w.flags,
                        w.name, x[0], x[1], x[2], x[3], x[4], x[5], x[6], x[7], x[8]);
        n <= 0)
        return n;
    return store_equipment(w, true);
}

int Receive_subinven() {
    WireItem w;
    std::int8_t container;
    if (const int n =
            Packet_scan(rbuf, "%c%c%c%c%hu%hd%c%c%hd%hu%c%I", skip, container, w.slot, w.attr,
                        w.weight, w.amount, w.tval, w.sval, w.pval, w.name1, w.flags, w.name);
        n <= 0)
        return n;
    const int slot = pack_slot(w.slot);
    // Both indexes come from the wire and are checked before either is used. The packet has been
    // consumed by then, so dropping it leaves the stream at the next one.
    if (slot < 0 || !is_index_of(subinventory, container)) return BAD_SLOT;
    store_members(subinventory[container][slot], w, false);
    std::string name = w.name;
    subinventory_name_mark[container][slot] = take_name_mark(name);
    subinventory_name[container][slot] = cut_name(name);
    // Only the open container's own slots belong on its screen.
    if (subinventory_open != MAIN_PACK && container == subinventory_open) show_container(container);
    player_ptr->window |= PW_SUBINVEN;
    return 1;
}

namespace {

// Unlike the item packets, index is a plain number and not a letter.
struct WireStock {
    std::int8_t index{};
    std::uint8_t attr{}, tval{}, sval{};
    std::int16_t weight{}, amount{}, pval{};
    std::int32_t price{};
    std::string name, info;
    std::array<std::int16_t, 9> xtra{};
};

int keep_stock(const WireStock& w, bool with_xtra) {
    // An entry outside the stock is read and dropped; the packets after it still count.
    if (!is_index_of(store_stock, w.index)) return 1;
    object_type& o = store_stock[w.index];
    o.tval = w.tval;
    o.sval = w.sval;
    o.weight = w.weight;
    o.number = static_cast<std::uint8_t>(w.amount);
    o.attr = w.attr;
    o.pval = w.pval;
    if (with_xtra) {
        std::int16_t* xtra[] = {&o.xtra1, &o.xtra2, &o.xtra3, &o.xtra4, &o.xtra5,
                                &o.xtra6, &o.xtra7, &o.xtra8, &o.xtra9};
        for (std::size_t i = 0; i < w.xtra.size(); ++i) *xtra[i] = w.xtra[i];
    }
    store_prices[w.index] = w.price;
    store_item_name[w.index] = cut_name(w.name);
    // Layouts without an info text leave it empty, which clears the text of whatever held this
    // entry before.
    store_item_text[w.index] = cut_name(w.info);
    // Nothing is drawn here; the flag only notes that the store's screen is out of date.
    store_redraw_pending = true;
    return 1;
}

} // namespace

int Receive_store() {
    WireStock w;
    int n;
    // Newest layout first: a server that sends the info text is also past the long-name bound, so
    // testing that bound earlier would leave the text unread in the stream.
    if (!server_older_than(STORE_HAS_INFO_FROM))
        n = Packet_scan(rbuf, "%c%c%c%hd%hd%d%S%c%c%hd%s", skip, w.index, w.attr, w.weight,
                        w.amount, w.price, w.name, w.tval, w.sval, w.pval, w.info);
    else if (server_newer_than(STORE_LONG_NAME_AFTER))
        n = Packet_scan(rbuf, "%c%c%c%hd%hd%d%S%c%c%hd", skip, w.index, w.attr, w.weight, w.amount,
                        w.price, w.name, w.tval, w.sval, w.pval);
    else
        n = Packet_scan(rbuf, "%c%c%c%hd%hd%d%s%c%c%hd", skip, w.index, w.attr, w.weight, w.amount,
                        w.price, w.name, w.tval, w.sval, w.pval);
    if (n <= 0) return n;
    return keep_stock(w, false);
}

int Receive_store_wide() {
    WireStock w;
    const std::int64_t start = rbuf.stream_position();
    int n = server_newer_than(STORE_LONG_NAME_AFTER)
                ? Packet_scan(rbuf, "%c%c%c%hd%hd%d%S%c%c%hd", skip, w.index, w.attr, w.weight,
                              w.amount, w.price, w.name, w.tval, w.sval, w.pval)
                : Packet_scan(rbuf, "%c%c%c%hd%hd%d%s%c%c%hd", skip, w.index, w.attr, w.weight,
                              w.amount, w.price, w.name, w.tval, w.sval, w.pval);
    if (n <= 0) return n;
    // Only its xtra array is used, so that the item packets' two xtra scanners serve the store as
    // well.
    WireItem x;
    n = server_newer_than(STORE_WIDE_XTRA_WORDS_AFTER) ? scan_xtra_words(x) : scan_xtra_bytes(x);
    if (n <= 0) {
        // The first scan has already consumed the entry's head, which must be given back or the
        // retry would start in the middle of the packet.
        if (n == 0)
            Sockbuf_rollback(rbuf, static_cast<std::int32_t>(rbuf.stream_position() - start));
        return n;
    }
    w.xtra = x.xtra;
    return keep_stock(w, true);
}

int Receive_marked_item() {
    if (server_older_than(MARK_IS_WORD_FROM)) {
        // Signed, so that a byte of 0xFF reads as -1 and ends up as NO_ITEM below.
        std::int8_t item;
        if (const int n = Packet_scan(rbuf, "%c%c", skip, item); n <= 0) return n;
        marked_item = item;
    } else {
        std::int32_t item;
        if (const int n = Packet_scan(rbuf, "%c%d", skip, item); n <= 0) return n;
        marked_item = item;
    }
    // A mark on no pack slot is no mark.
    if (marked_item < 0 || marked_item > INVEN_PACK) marked_item = NO_ITEM;
    return 1;
}

int Receive_floor_item() {
    std::uint8_t dimmed, felt, pile;
    std::string line;
    const int n = server_older_than(FLOOR_LONG_LINE_FROM)
                      ? Packet_scan(rbuf, "%c%c%c%c%s", skip, dimmed, felt, pile, line)
                      : Packet_scan(rbuf, "%c%c%c%c%I", skip, dimmed, felt, pile, line);
    if (n <= 0) return n;
    show_floor_item(line, dimmed, felt, pile);
    // The line is shown whole, but the stored name, which is also what the pickup rules get, is
    // cut to ITEM_NAME_MAX.
    floor_item_name = cut_name(line);
    if (auto_pickup || auto_destroy) apply_auto_pickup(floor_item_name);
    return 1;
}
