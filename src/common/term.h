// The virtual terminal: a grid of coloured characters that the program writes and a front end
// paints, with a queue of keys and a stack of saved screens. Every Term_ operation works on
// `active_term`.
//
// The operations answer with numbers, which scripts see: 0 for success, TERM_OUTSIDE or
// TERM_NO_CHARACTER when they refuse, and a positive number where a comment says so.
#pragma once

#include "common/colours.h"
#include "common/keys.h"
#include "common/scope.h"

#include <array>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

inline constexpr int TERM_OUTSIDE = -1;
inline constexpr int TERM_NO_CHARACTER = -2;

/// As a count of characters or cells: all that there are.
inline constexpr int WHOLE_TEXT = -1;
inline constexpr int REST_OF_ROW = 255;

/// Characters from here on name graphic tiles.
inline constexpr char32_t FIRST_TILE = 256;

struct Cell {
    Attr attr = 0;
    char32_t ch = 0;
    bool operator==(const Cell&) const = default;
};

struct Point {
    int x = 0, y = 0;
    bool operator==(const Point&) const = default;
};

struct term_screen {
    /// The cursor has left the grid, and writes at the cursor are refused.
    bool cursor_off = false;
    bool cursor_visible = false;
    int cx = 0, cy = 0;
    int w = 0;
    std::vector<Cell> cells;

    Cell& at(int x, int y) { return cells[y * w + x]; }
    const Cell& at(int x, int y) const { return cells[y * w + x]; }
};

enum TermAction {
    TERM_ACTION_EVENT = 1,      ///< Process a window event; wait for one if the value is 1.
    TERM_ACTION_FLUSH = 2,      ///< Process all pending window events.
    TERM_ACTION_CLEAR = 3,      ///< Clear the window to its background.
    TERM_ACTION_CURSOR = 4,     ///< Show (1) or hide (0) the window's own cursor.
    TERM_ACTION_ROW_DONE = 5,   ///< The row given as the value has been painted.
    TERM_ACTION_FRESH_DONE = 6, ///< A painting pass has ended.
    TERM_ACTION_BELL = 7,
    TERM_ACTION_IDLE = 9,      ///< Keys are awaited.
    TERM_ACTION_RESIZE = 10,   ///< Fit the windows to their configured sizes.
    TERM_ACTION_ACTIVATE = 12, ///< The terminal gains (1) or loses (0) the active role.
    TERM_ACTION_DELAY = 13,    ///< Sleep for the value, in milliseconds.
};

struct term_type;

/// What a front end provides. The painting hooks work on `active_term`.
/// An empty slot is given its default again before the terminal calls it.
struct term_hooks {
    void (*init_hook)(term_type&) = [](term_type&) {};
    void (*shutdown_hook)(term_type&) = [](term_type&) {};
    int (*user_hook)(int n) = [](int) { return -1; };
    /// Answers 1 for an action that it does not handle.
    int (*action_hook)(TermAction, int value) = [](TermAction, int) { return -1; };
    void (*cursor_hook)(int x, int y) = [](int, int) {};
    void (*wipe_hook)(int x, int y, int n) = [](int, int, int) {};
    void (*tile_hook)(int x, int y, Attr, char32_t) = [](int, int, Attr, char32_t) {};
    void (*text_hook)(int x, int y, Attr, std::string_view) = [](int, int, Attr, std::string_view) {
    };

    void fill_empty_slots();
};

/// The next key is at the front. Key 0 is never stored.
using KeyQueue = std::deque<Key>;

/// First and last index that may hold changed cells.
struct DirtyRange {
    int first = 1, last = 0;

    bool empty() const { return first > last; }
    void include(int from, int to);
};

inline constexpr int MAX_SAVED_SCREENS = 4;

struct term_type : term_hooks {
    /// The owner's record.
    void* data = nullptr;

    bool initialised = false;
    bool on_screen = false;
    /// The next refresh clears the window and paints every cell.
    bool full_redraw = false;

    bool skip_last_cell = false;
    /// The cursor is painted by `cursor_hook` and erased by repainting its cell.
    bool drawn_cursor = false;
    bool all_cells_as_tiles = false;
    bool high_chars_as_tiles = false;
    /// Runs of colour 0 are painted as text rather than wiped.
    bool text_for_blanks = false;
    bool no_idle_work = false;
    bool no_row_action = false;
    bool clear_without_full_redraw = false;

    Attr blank_attr = TERM_DARK;
    char32_t blank_char = ' ';

    KeyQueue key_queue;

    int w = 0, h = 0;
    DirtyRange dirty_rows;
    std::vector<DirtyRange> dirty_columns;

    term_screen shown;  ///< What the window shows.
    term_screen screen; ///< What it is to show. Every write goes here.
    std::array<term_screen, MAX_SAVED_SCREENS> saved;

    Cell blank() const { return {blank_attr, blank_char}; }
    bool holds(int x, int y) const { return x >= 0 && x < w && y >= 0 && y < h; }
    bool paints_as_tile(Cell cell) const {
        return all_cells_as_tiles || (high_chars_as_tiles && cell.ch >= FIRST_TILE);
    }
    void mark_dirty(int y, int x1, int x2);
    void mark_all_dirty();
};

/// What a list leaves uncovered: the rows from one down, and the columns up to one. Cells written
/// there go to both the screen and saved slot 0.
inline constexpr int NO_MIRROR = -1;

struct TermState {
    term_type* active_term = nullptr;
    /// While set, every key taken is appended to the buffer, as long as there is room.
    bool macro_recording = false;
    std::string macro_record_buffer;
    /// Not 0 while a menu covers the game screen, which then lies in saved slot 0.
    int screen_save_depth = 0;
    int save_mirror_row = NO_MIRROR;
    int save_mirror_col = NO_MIRROR;
    // These two screens cover everything, whatever a list opened over them leaves free.
    bool store_screen_open = false;
    bool special_file_open = false;
};
inline TermState term_state;

inline term_type*& active_term = term_state.active_term;

// ---- Life cycle

void term_setup(term_type& term, int w, int h);
void term_destroy(term_type& term);

/// 1 when the terminal was active already.
int Term_activate(term_type* term);

class [[nodiscard]] ActiveTerm : Pinned {
public:
    explicit ActiveTerm(term_type* term) : earlier_(active_term) { Term_activate(term); }
    ~ActiveTerm() { Term_activate(earlier_); }

private:
    term_type* earlier_;
};

/// Keeps the top left of every grid. 1 when the size is unchanged or not positive.
int Term_resize(int w, int h);

int Term_action(TermAction action, int value = 0);
int Term_user_action(int n);

// ---- Writing

int Term_gotoxy(int x, int y);
/// 1 when that changes nothing.
int Term_set_cursor(bool visible);
/// Takes the cursor off the grid until it is next placed, as menus do before they wait for a key.
void Term_park_cursor();

/// Sets one cell and leaves the cursor alone. The only way to store a tile.
int Term_draw(int x, int y, Attr attr, char32_t ch);
/// 1 when the cursor reaches the right edge.
int Term_addch(Attr attr, char ch);
int Term_putch(int x, int y, Attr attr, char ch);
/// At most n bytes, as they are. The number written when the cursor reaches the right edge.
int Term_addstr(int n, Attr attr, std::string_view text);
/// At most n characters, with colour codes obeyed and not counted. Answers as Term_addstr().
int Term_putstr(int x, int y, int n, Attr attr, std::string_view text);
/// As Term_putstr(), but on this screen alone, whatever part of the game screen an open list
/// leaves uncovered: for what belongs to the list or to a question, such as its heading.
int Term_putstr_unmirrored(int x, int y, int n, Attr attr, std::string_view text);
int Term_erase(int x, int y, int n = REST_OF_ROW);
int Term_clear();

/// Puts the cursor back, so that a packet's drawing does not disturb a prompt being typed.
class [[nodiscard]] KeepCursor : Pinned {
public:
    KeepCursor();
    ~KeepCursor();

private:
    Point position_;
    bool off_;
};

// ---- Reading

struct TermSize {
    int w, h;
};
inline TermSize Term_get_size() {
    return {active_term->w, active_term->h};
}
inline Point Term_get_cursor_pos() {
    return {active_term->screen.cx, active_term->screen.cy};
}
inline bool Term_get_cursor_visible() {
    return active_term->screen.cursor_visible;
}
std::optional<Cell> Term_get_cell(int x, int y);

// ---- Painting

/// Paints what has changed. 1 when the terminal is not on screen.
int Term_fresh();
int Term_redraw();
/// Paints these cells whether or not they have changed. 1 when none is on the grid.
int Term_redraw_rect(int x1, int y1, int x2, int y2);

// ---- Keys

inline bool& macro_recording = term_state.macro_recording;
inline std::string& macro_record_buffer = term_state.macro_record_buffer;
inline constexpr std::size_t MAX_RECORDED_KEYS = 159;

/// -1 for key 0.
int Term_queue_key(Key key);
/// Puts keys in front of the next one.
int Term_requeue_key(Key key);
void Term_requeue_string(std::string_view keys);

enum class KeyWait { poll, block };
enum class KeyUse { peek, take };

/// 0 when polling finds no key.
Key Term_read_key(KeyWait wait, KeyUse use = KeyUse::take);
/// Throws away the queued keys and every key that the window system still holds.
void Term_flush_keys();
/// Throws away the queued keys only: the window events still pending stay for the next read, with
/// the keys they bring, which were typed after whatever read the queue last.
void Term_flush_queued_keys();

// ---- Saved screens

inline int& screen_save_depth = term_state.screen_save_depth;
inline int& save_mirror_row = term_state.save_mirror_row;
inline int& save_mirror_col = term_state.save_mirror_col;
inline bool& store_screen_open = term_state.store_screen_open;
inline bool& special_file_open = term_state.special_file_open;

/// A screen saved beyond the fourth is not kept.
void Term_save_screen();
void Term_restore_screen();
/// Brings the top saved screen back and keeps it saved.
void Term_reload_screen();
/// Exchanges the screen with saved slot n. 1 when there is no such slot.
int Term_swap_saved_screen(int n);

/// Saves the screen, and restores it at the end of the scope.
class [[nodiscard]] SavedScreen : Pinned {
public:
    SavedScreen();
    ~SavedScreen();

private:
    bool kept_;
};

/// Sends drawing to the game screen, also while a menu covers it. Guards may nest.
class [[nodiscard]] DrawUnderMenu : Pinned {
public:
    DrawUnderMenu();
    ~DrawUnderMenu();

private:
    bool swapped_;
};

/// Everything above as at start-up.
void reset_term_state();
