/*
 * Supplies what menus have in common: the guard around a menu's life, the shared keys, and the
 * scrolling of lists.
 */
#include "ui/menu.h"

#include "common/upcalls.h"
#include "net/connection.h"
#include "ui/key_reader.h"
#include "ui/macros.h"
#include "ui/screenshot.h"

#include <algorithm>

MenuScreen::MenuScreen() : menu_(menu_active, true) {}

MenuScreen::~MenuScreen() = default;

// Members are destroyed in reverse order, so menu_active and the screen are restored before this
// runs. Moving replay_ below them would break that.
MenuScreen::ReplayQueued::~ReplayQueued() {
    Net_process_queued();
}

Key read_menu_key() {
    Term_park_cursor();
    return read_key();
}

bool handle_common_menu_key(Key key, int screenshot_mode) {
    if (key == ctrl('T')) {
        save_screenshot_xhtml("screenshot????", screenshot_mode);
        return true;
    }
    if (key == ':') {
        upcalls.open_chat_line();
        // The menu is still open after the chat line, so the flag is set again whatever the call
        // left in it.
        menu_active = true;
        return true;
    }
    return false;
}

std::optional<Point> menu_direction(Key key) {
    const auto code = static_cast<unsigned char>(key);
    if (code >= KEYMAP_SIZE || keymap_dir[code] == 0) return std::nullopt;
    // Keypad order: 7 8 9 above, 1 2 3 below.
    const int direction = keymap_dir[code];
    // For 7 this gives 6 % 3 - 1 = -1 and 1 - 6 / 3 = -1, up and to the left; 5 gives no step at
    // all.
    return Point{(direction - 1) % 3 - 1, 1 - (direction - 1) / 3};
}

void draw_menu_lines(std::span<const MenuLine> lines, int column) {
    for (const MenuLine& line : lines)
        Term_putstr(column, line.row, WHOLE_TEXT, line.attr, line.text);
}

bool ListCursor::move(Key key) {
    if (count <= 0) return false;
    switch (key) {
    case '8':
    case 'k': set(cursor == 0 ? count - 1 : cursor - 1); return true;
    case '2':
    case 'j': set(cursor + 1 == count ? 0 : cursor + 1); return true;
    case '9': set(std::max(cursor - page_rows, 0)); return true;
    case '3':
    case ' ': set(std::min(cursor + page_rows, count - 1)); return true;
    case '7': set(0); return true;
    case '1': set(count - 1); return true;
    default: return false;
    }
}

void ListCursor::set(int line) {
    cursor = std::clamp(line, 0, std::max(count - 1, 0));
    if (cursor < top) top = cursor;
    // Scrolls just far enough: with 10 rows from top 0, cursor 12 makes top 3.
    if (cursor >= top + page_rows) top = cursor - page_rows + 1;
}
