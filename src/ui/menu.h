// What full-screen menus share: the guard that gives a menu the screen, the keys every menu
// answers alike, lines of menu text drawn from rows of data, and a cursor over a list.
#pragma once

#include "common/keys.h"
#include "common/scope.h"
#include "common/term.h"

#include <optional>
#include <span>
#include <string_view>

/// Saves the screen and marks a menu as reading keys; on leaving restores both and lets the
/// server requests that waited meanwhile through.
class [[nodiscard]] MenuScreen : Pinned {
public:
    MenuScreen();
    ~MenuScreen();

private:
    /// Destroyed last: the requests are answered once the screen is back.
    struct ReplayQueued {
        ~ReplayQueued();
    } replay_;
    SavedScreen screen_;
    ScopedValue<bool> menu_;
};

/// Hides the cursor, as menus do, and waits for a key.
Key read_menu_key();

/// Ctrl-T saves a screenshot in the given mode and ':' opens the chat line. True when the key was
/// one of them.
bool handle_common_menu_key(Key key, int screenshot_mode);

/// The column and row steps of a key that the keymap gives a direction, or nothing.
std::optional<Point> menu_direction(Key key);

/// A line of a menu's text, in the column that the menu draws its lines in.
struct MenuLine {
    int row;
    Attr attr;
    std::string_view text;
};
void draw_menu_lines(std::span<const MenuLine> lines, int column);

/// A cursor over a list of `count` lines, of which a page shows `page_rows` from `top`.
struct ListCursor {
    int count = 0;
    int page_rows = 1;
    int cursor = 0;
    int top = 0;

    /// Moves by a list key: up and down ('8', 'k', '2', 'j'), a page ('9', '3', space), the first
    /// and the last line ('7', '1'). The cursor wraps at either end; the page follows it. False for
    /// any other key.
    bool move(Key key);
    void set(int line);
};
