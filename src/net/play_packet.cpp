/*
 * Packs two blocks that several packets share, the option bytes and the visual tables, in the size
 * and character width that the server's version calls for. The data come from `net_hooks`, and
 * entries it lacks go out as 0, so the number sent does not depend on how much it supplies. Both
 * packers stop at the first value that does not fit.
 */
#include "net/play_packet.h"

#include "net/connection.h"
#include "net/net_hooks.h"
#include "net/packet.h"
#include "state/server.h"

#include <algorithm>
#include <array>

namespace {

constexpr version_type ALL_OPTIONS_AFTER{4, 5, 8, 1, 0, 1};
constexpr version_type MORE_OPTIONS_AFTER{4, 5, 5, 0, 0, 0};
constexpr int ALL_OPTION_BYTES = 154, MORE_OPTION_BYTES = 128, FEW_OPTION_BYTES = 96;

constexpr version_type WIDE_VISUAL_CHARS_FROM{4, 8, 1, 0, 0, 0};

// Row t sizes table t of `net_hooks.visual_tables()`, so both must keep the same order.
struct TableSizes {
    int full, older;
};
/// Unidentified items by tval, features, object kinds, monster races.
constexpr std::array<TableSizes, 4> visual_table_sizes{
    {{127, 127}, {256, 256}, {1280, 1024}, {1280, 1152}}};

/// The bytes that a character needs, 0 for none.
int bytes_for(char32_t ch) {
    if (ch == 0) return 0;
    if (ch <= 0xFF) return 1;
    if (ch <= 0xFFFF) return 2;
    return ch <= 0xFFFFFF ? 3 : 4;
}

} // namespace

int option_byte_count() {
    if (server_newer_than(ALL_OPTIONS_AFTER)) return ALL_OPTION_BYTES;
    return server_newer_than(MORE_OPTIONS_AFTER) ? MORE_OPTION_BYTES : FEW_OPTION_BYTES;
}

bool pack_option_bytes(Sockbuf& buffer) {
    const auto options = net_hooks.option_bytes();
    for (int i = 0; i < option_byte_count(); ++i) {
        // With 100 options held and 128 wanted, the last 28 bytes are 0; options beyond the count
        // are left out.
        const int value = i < std::ssize(options) ? options[i] : 0;
        if (Packet_pack(buffer, "%c", value) <= 0) return false;
    }
    return true;
}

bool pack_visual_maps(Sockbuf& buffer, VisualMapCounts counts) {
    const bool full = counts == VisualMapCounts::full || server_newer_than(VISUAL_MAPS_FULL_AFTER);
    const bool wide = !server_older_than(WIDE_VISUAL_CHARS_FROM);
    const VisualTables tables = net_hooks.visual_tables();
    int width = 0;
    for (std::size_t t = 0; t < tables.size(); ++t) {
        const VisualTable& table = tables[t];
        const int entries = full ? visual_table_sizes[t].full : visual_table_sizes[t].older;
        for (int i = 0; i < entries; ++i) {
            const int attr = i < std::ssize(table.attrs) ? table.attrs[i] : 0;
            const char32_t ch = i < std::ssize(table.chars) ? table.chars[i] : 0;
            // The width below is taken from the whole character, so 0x1F600 counts as 3 bytes even
            // where one byte is sent.
            const int packed = wide ? Packet_pack(buffer, "%c%u", attr, ch)
                                    : Packet_pack(buffer, "%c%c", attr, ch);
            if (packed <= 0) return false;
            width = std::max(width, bytes_for(ch));
        }
    }
    // Set after the last entry, so a failed packing keeps the former width.
    map_char_width = width;
    return true;
}
