// The map packets: single cells, rows of the map view and of the world map, the world map's
// marker and the screen flash. Cells go straight into the main window's terminal; those of the
// map view are also kept in the map copy.

#include "common/format.h"
#include "common/term.h"
#include "handlers/packet_reader.h"
#include "handlers/receive.h"
#include "menus/font_prefs.h"
#include "net/connection.h"
#include "net/packet.h"
#include "state/login.h"
#include "state/map_view.h"
#include "state/options.h"
#include "state/player.h"
#include "state/server.h"
#include "state/windows.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

namespace {

constexpr version_type WIDE_MAP_CHARS_FROM{4, 8, 1, 0};
constexpr version_type PLAYER_CELL_BIT_FROM{4, 7, 3, 0};
constexpr version_type RUN_BY_ATTR_BYTE_AFTER{4, 4, 3, 0, 0, 5};
constexpr version_type MARKER_HAS_EXTRA_FROM{4, 8, 1, 2};

constexpr Attr PLAYER_CELL_BIT = 0x80;
/// An attr byte of this value announces a run: its colour and length follow.
constexpr std::uint8_t RUN_MARKER = 0xFF;
/// Older servers mark a run by this bit of the attr; its length follows.
constexpr Attr OLD_RUN_BIT = 0x40;
/// Drawn as the solid block of the fonts that have one.
constexpr char32_t CHAR_WALL_CODE = 2;
constexpr char32_t CHAR_SOLID_BLOCK = 127;

constexpr std::uint8_t PKT_MAP_ROW = 41;
constexpr int ROW_CELLS = 80;
/// The row number that asks for the world map's legend.
constexpr std::int16_t LEGEND_ROW = -1;

/// A map character, in as many bytes as the server uses for one.
bool scan_map_char(PacketReader& packet, char32_t& ch) {
    if (server_older_than(WIDE_MAP_CHARS_FROM) || map_char_width <= 1) {
        std::uint8_t byte;
        return packet.scan("%c", byte) && (ch = byte, true);
    }
    if (map_char_width == 2) {
        std::uint16_t half;
        return packet.scan("%hu", half) && (ch = half, true);
    }
    if (map_char_width == 3) {
        std::uint8_t high, middle, low;
        return packet.scan("%c%c%c", high, middle, low) &&
               (ch = char32_t{high} << 16 | char32_t{middle} << 8 | low, true);
    }
    std::uint32_t word;
    return packet.scan("%u", word) && (ch = word, true);
}

char32_t shown_char(char32_t ch) {
    return ch == CHAR_WALL_CODE ? CHAR_SOLID_BLOCK : ch;
}

void copy_cell(int x, int y, Attr attr, char32_t ch) {
    if (!in_map_view(x, y)) return;
    map_copy_char[x - MAP_VIEW_LEFT][y - MAP_VIEW_TOP] = ch;
    map_copy_attr[x - MAP_VIEW_LEFT][y - MAP_VIEW_TOP] = attr;
}

} // namespace

int Receive_map_char() {
    PacketReader packet;
    std::int8_t x, y;
    std::uint8_t attr;
    char32_t ch = 0;
    if (!packet.scan("%c%c%c%c", skip, x, y, attr) || !scan_map_char(packet, ch))
        return packet.failure();

    bool player_cell = false;
    if (!server_older_than(PLAYER_CELL_BIT_FROM) && (attr & PLAYER_CELL_BIT)) {
        attr &= static_cast<std::uint8_t>(~PLAYER_CELL_BIT);
        player_cell = true;
    }
    ch = shown_char(ch);
    copy_cell(x, y, attr, ch);

    const DrawUnderMenu under_menu;
    if (player_cell && hilite_player) {
        Term_set_cursor(true);
        Term_gotoxy(x, y);
    }
    Term_draw(x, y, attr, ch);
    return 1;
}

namespace {

struct LegendLine {
    int row;
    std::string_view text;
};

// Rows 1 to 6 are in light white, the rest in white.
constexpr LegendLine legend[] = {
    {1, "=World="},
    {2, "  Map"},
    {5, " Your"},
    {6, "Sector:"},
    {15, "\377ys\377w+\377ydir\377w:"},
    {16, " Select"},
    {18, "\377yr\377w/\377y5\377w:"},
    {19, " Reset"},
    {21, "\377yESC\377w:"},
    {22, " Exit"},
};

constexpr LegendLine big_map_legend[] = {
    {25, "\377WLegend:"},      {26, "@ You"},
    {27, "\377yT\377w Town"},  {28, "> Dung."},
    {29, "< Tower"},           {30, "\377u.\377w Waste"},
    {31, "\377g.\377w Grass"}, {32, "\377g*\377w Woods"},
    {33, "\377g#\377w Thick"}, {34, "  woods"},
    {35, "\377v%\377w Swamp"}, {36, "\377B~\377w Lake/"},
    {37, "  river"},           {38, "\377U,\377w Coast"},
    {39, "\377b%\377w Ocean"}, {40, "\377D^\377w Mount"},
    {41, "\377r^\377w Volca"}, {42, "\377y.\377w Deser"},
    {43, "\377w.\377w Icy"},   {44, "  waste"},
};

constexpr int LEGEND_LIGHT_ROWS = 4;
constexpr int LEGEND_SECTOR_ROW = 7;

void draw_world_map_legend() {
    for (int i = 0; i < std::ssize(legend); ++i)
        Term_putstr(0, legend[i].row, WHOLE_TEXT, i < LEGEND_LIGHT_ROWS ? TERM_L_WHITE : TERM_WHITE,
                    legend[i].text);
    // The sector line is the fifth of the light ones.
    Term_putstr(0, LEGEND_SECTOR_ROW, WHOLE_TEXT, TERM_L_WHITE,
                format_str("(%2d,%2d)", player_ptr->wpos.wx, player_ptr->wpos.wy));
    if (map_view_rows == BIG_MAP_VIEW_ROWS)
        for (const LegendLine& line : big_map_legend)
            Term_putstr(0, line.row, WHOLE_TEXT, TERM_WHITE, line.text);
    Term_park_cursor();
    Term_set_cursor(false);
}

/// One cell of a row, or a run of equal cells.
struct RowCell {
    char32_t ch = 0;
    std::uint8_t attr = 0;
    int count = 1;
};

bool scan_row_cell(PacketReader& packet, RowCell& cell) {
    cell.count = 1;
    if (!scan_map_char(packet, cell.ch) || !packet.scan("%c", cell.attr)) return false;
    if (server_newer_than(RUN_BY_ATTR_BYTE_AFTER)) {
        if (cell.attr != RUN_MARKER) return true;
        std::uint8_t count;
        if (!packet.scan("%c%c", cell.attr, count)) return false;
        cell.count = count;
        return true;
    }
    if (!(cell.attr & OLD_RUN_BIT)) return true;
    cell.attr &= static_cast<std::uint8_t>(~OLD_RUN_BIT);
    std::uint8_t count;
    if (!packet.scan("%c", count)) return false;
    cell.count = count;
    return true;
}

int read_row_cells(PacketReader& packet, std::uint8_t type, int y, bool drawn) {
    for (int x = 0; x < ROW_CELLS;) {
        RowCell cell;
        if (!scan_row_cell(packet, cell)) return packet.failure();
        cell.ch = shown_char(cell.ch);
        if (cell.ch != 0 && drawn) {
            for (int column = x; column < x + cell.count; ++column) {
                if (type == PKT_MAP_ROW) copy_cell(column, y, cell.attr, cell.ch);
                Term_draw(column, y, cell.attr, cell.ch);
            }
        }
        // A run past the row's end means the packet is damaged, and nothing after it can be
        // trusted.
        if (x + cell.count - 1 > ROW_CELLS) {
            Sockbuf_clear(rbuf);
            return 1;
        }
        x += cell.count;
    }
    return 1;
}

} // namespace

int Receive_map_row() {
    PacketReader packet;
    std::uint8_t type;
    std::int16_t y;
    if (!packet.scan("%c%hd", type, y)) return packet.failure();

    if (font_prefs_pending) {
        font_prefs_pending = false;
        load_font_prefs();
    }

    if (type != PKT_MAP_ROW) {
        if (y == LEGEND_ROW) {
            if (map_view_active && screen_save_depth != 0 && minimap_marker.x != NO_MARKER)
                draw_world_map_legend();
            return 1;
        }
        map_row_max = std::max(map_row_max, y);
        map_row_last = y;
        return read_row_cells(packet, type, y, map_view_active);
    }

    const DrawUnderMenu under_menu;
    map_row_max = std::max(map_row_max, y);
    map_row_last = y;
    return read_row_cells(packet, type, y, true);
}

int Receive_minimap_pos() {
    std::int16_t x, y, extra = 0;
    std::uint8_t attr;
    char32_t ch;
    if (server_older_than(WIDE_MAP_CHARS_FROM)) {
        std::uint8_t narrow;
        if (int n = Packet_scan(rbuf, "%c%hd%hd%c%c", skip, x, y, attr, narrow); n <= 0) return n;
        ch = narrow;
    } else {
        std::uint32_t wide;
        int n;
        if (server_older_than(MARKER_HAS_EXTRA_FROM))
            n = Packet_scan(rbuf, "%c%hd%hd%c%u", skip, x, y, attr, wide);
        else n = Packet_scan(rbuf, "%c%hd%hd%hd%c%u", skip, x, y, extra, attr, wide);
        if (n <= 0) return n;
        ch = wide;
    }
    if (!map_view_active) return 1;
    minimap_marker = {x, y, extra, attr, ch};
    minimap_cursor_marker.x = NO_MARKER;
    return 1;
}

int Receive_screen_flash() {
    if (int n = Packet_scan(rbuf, "%c", skip); n <= 0) return n;
    flash_step = 1;
    flash_menu_depth = static_cast<std::int16_t>(screen_save_depth);
    return 1;
}
