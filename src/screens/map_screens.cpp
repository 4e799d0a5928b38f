// The map view with its sector cursor, and the locate and look loops that step the server's view.

#include "audio/hooks.h"
#include "common/format.h"
#include "common/keys.h"
#include "common/term.h"
#include "net/connection.h"
#include "net/send.h"
#include "screens/chat_line.h"
#include "screens/item_screens.h"
#include "state/character_status.h"
#include "state/map_view.h"
#include "state/options.h"
#include "state/player.h"
#include "state/windows.h"
#include "ui/key_reader.h"
#include "ui/macros.h"
#include "ui/menu.h"
#include "ui/prompts.h"
#include "ui/screenshot.h"

#include <algorithm>
#include <cstdlib>

namespace {

// The cursor keeps to columns 8 to 71, because columns 0 to 7 hold the four lines of
// draw_selection().
constexpr int CURSOR_LEFT = 8, CURSOR_RIGHT = 71, CURSOR_TOP = 1;
constexpr int SELECT_ROW = 9;
constexpr int NEAR_SECTORS = 16, MIDDLE_SECTORS = 24;
// Looking at friends adds 128 to the direction sent, so 6 becomes 134; 133 is the same sum for
// direction 5.
constexpr int LOOK_FRIEND = 128, LOOK_FRIEND_SELECT = 133;

struct ScrollKey {
    char digit, letter;
    int scroll;
};
// The digit and the letter of a direction share one scroll value, which request_map() adds to the
// mode. The values do not follow from the digits, hence the table.
constexpr ScrollKey SCROLLS[] = {{'2', 'j', 2},  {'6', 'l', 4},  {'3', 'n', 6},  {'8', 'k', 8},
                                 {'7', 'y', 12}, {'4', 'h', 16}, {'1', 'b', 18}, {'9', 'u', 24}};

/// The direction of a digit or a roguelike letter, as the map view reads them, or 0.
int direction_of(Key key) {
    for (const ScrollKey& s : SCROLLS)
        if (key == s.digit || key == s.letter) return s.digit - '0';
    return 0;
}

int scroll_of(Key key) {
    for (const ScrollKey& s : SCROLLS)
        if (key == s.digit || key == s.letter) return s.scroll;
    return -1;
}

int sector_distance(int dx, int dy) {
    // An estimate without a square root: the longer side plus half the shorter, rounded down. 10
    // across and 4 up give 10 + 2 = 12.
    dx = std::abs(dx);
    dy = std::abs(dy);
    return dy > dx ? dy + dx / 2 : dx + dy / 2;
}

/// The selection cursor is the shared one, which the key reader blinks and a marker packet drops.
using Cursor = MinimapCursor;

bool on(const Cursor& c) {
    return c.x != NO_MARKER;
}

// Remembers what the map shows under the cursor, so that cmd_view_map() can draw it back. Without
// a cell at that place the earlier memory stays.
void take_cell(Cursor& c) {
    if (const std::optional<Cell> cell = Term_get_cell(c.x, c.y)) {
        c.attr = cell->attr;
        c.ch = cell->ch;
    }
}

void draw_selection(const Cursor& c) {
    if (!on(c)) {
        for (int row = SELECT_ROW; row < SELECT_ROW + 4; ++row)
            Term_putstr(0, row, -1, TERM_WHITE, "        ");
        return;
    }
    const int px = player_ptr->wpos.wx, py = player_ptr->wpos.wy;
    // One column or row is one sector, counted from the marker, which stands for the player's own
    // sector. y is turned round because rows grow downwards: player (32,32), marker (40,20) and
    // cursor (43,18) give (35,34), shown as +3,+2 with distance 4.
    const int x = px + (c.x - minimap_marker.x), y = py + (minimap_marker.y - c.y);
    const int d = sector_distance(x - px, y - py);
    const char letter = d <= NEAR_SECTORS ? 'w' : d <= MIDDLE_SECTORS ? 'y' : 'o';
    Term_putstr(0, SELECT_ROW, -1, TERM_WHITE, "\377o Select");
    Term_putstr(0, SELECT_ROW + 1, -1, TERM_WHITE, format_str("(%2d,%2d)", x, y));
    Term_putstr(0, SELECT_ROW + 2, -1, TERM_WHITE, format_str("%+3d,%+3d", x - px, y - py));
    Term_putstr(0, SELECT_ROW + 3, -1, TERM_WHITE, format_str("Dist:\377%c%2d", letter, d));
    Term_park_cursor();
}

void request_map(int mode, int scroll) {
    Send_map(mode + scroll);
    // Marks the map as not yet arrived: cmd_view_map() holds the selection back until map_row_max
    // is map_view_rows + 1 again.
    map_row_max = 0;
}

void move_cursor(Cursor& c, int dir) {
    static constexpr int DX[] = {0, -1, 0, 1, -1, 0, 1, -1, 0, 1};
    static constexpr int DY[] = {0, 1, 1, 1, 0, 0, 0, -1, -1, -1};
    const int x = c.x + DX[dir], y = c.y + DY[dir];
    // Each axis is checked by itself, so a diagonal step at an edge slides along it: '9' in column
    // 71 still moves up a row.
    if (x >= CURSOR_LEFT && x <= CURSOR_RIGHT) c.x = x;
    if (y >= CURSOR_TOP && y <= map_view_rows) c.y = y;
    take_cell(c);
}

void cursor_to_marker(Cursor& c) {
    c.x = minimap_marker.x;
    c.y = minimap_marker.y;
    take_cell(c);
}

void chat_line() {
    cmd_message();
    menu_active = true;
}

} // namespace

void cmd_view_map(int mode) {
    // Mode 0 is refused while another screen is saved; other modes may open on top of one.
    if (mode == 0 && screen_save_depth != 0) return;
    const bool cursor_available = mode == 1 || !location_is_town;
    Term_save_screen();
    map_view_active = true;
    Cursor& c = minimap_cursor_marker;
    c = {};
    request_map(mode, 0);
    for (;;) {
        if (map_row_max == map_view_rows + 1) draw_selection(c);
        const Key key = read_menu_key();
        // The cell under the cursor is drawn back before the key acts, because the key may move
        // the cursor, turn it off or close the map.
        if (on(c)) Term_draw(c.x, c.y, c.attr, c.ch);
        if (key == ctrl('T')) save_screenshot_xhtml("screenshot????", 0);
        else if (key == ':') cmd_message();
        else if (key == ctrl('C') || key == ctrl('X')) toggle_music(0);
        else if (key == ctrl('N') || key == ctrl('V')) toggle_audio(0);
        else if ((key == ESCAPE && !on(c)) || key == 'M') {
            // 'M' leaves even with the cursor on, and forgets the marker. ESC then needs two
            // presses: the first turns the cursor off, the second leaves.
            if (key == 'M') minimap_marker.x = NO_MARKER;
            break;
        } else if (!on(c)) {
            if (const int scroll = scroll_of(key); scroll >= 0) {
                // The marker belongs to the view being replaced. Until a new one is set 's' does
                // nothing, since the cursor needs the marker as its origin.
                minimap_marker.x = NO_MARKER;
                request_map(mode, scroll);
            } else if (key == ' ' || key == '5' || key == 'r') {
                minimap_marker.x = NO_MARKER;
                request_map(mode, 0);
            } else if (key == 's' && cursor_available && minimap_marker.x != NO_MARKER) {
                cursor_to_marker(c);
            }
        } else if (const int dir = direction_of(key); dir != 0) move_cursor(c, dir);
        else if (key == ' ' || key == '5' || key == 'r') cursor_to_marker(c);
        else if (key == 's' || key == ESCAPE) c.x = NO_MARKER;
    }
    // The cursor is shared with the key reader, so it is reset on leaving as it was on entering.
    c = {};
    map_view_active = false;
    Term_restore_screen();
    Net_process_queued();
}

void cmd_locate() {
    // The command's own key also ends the loop, and which key that is depends on the key set in
    // use.
    const Key locate_key = rogue_like_commands ? 'W' : 'L';
    Send_locate(DIRECTION_TARGET);
    for (;;) {
        Key key = read_key();
        if (key == ctrl('T')) {
            save_screenshot_xhtml("screenshot????", 0);
            continue;
        }
        if (key == ':') {
            chat_line();
            continue;
        }
        if (key == ESCAPE || key == ' ' || key == locate_key) {
            Send_locate(0);
            clear_topline_force();
            return;
        }
        // The mask keeps the index within 0 to 127; an entry of 0 means that the key is no
        // direction.
        const int dir = keymap_dir[key & 0x7F];
        if (dir != 0) Send_locate(dir);
        else sound_bell();
    }
}

void cmd_look() {
    const Key look_key = rogue_like_commands ? 'x' : 'l';
    Send_look(0);
    bool friends = false;
    for (;;) {
        const Key key = read_key();
        if (key == 0) continue;
        if (key == 'p') {
            Send_look(LOOK_FRIEND);
            // LOOK_FRIEND is sent on each 'p', whichever way the flag turns; the flag only picks
            // the codes that later keys send.
            friends = !friends;
        } else if (key == ESCAPE || key == 'q') {
            clear_topline();
            return;
        } else if (key == look_key) {
            // Outside friend looking this key is swallowed without a bell.
            if (friends) Send_look(LOOK_FRIEND_SELECT);
        } else if (key == ':') chat_line();
        else if (key == ctrl('T')) save_screenshot_xhtml("screenshot????", 0);
        else if (const int dir = keymap_dir[key & 0x7F]; dir == 0) sound_bell();
        else Send_look(friends ? dir + LOOK_FRIEND : dir);
    }
}
