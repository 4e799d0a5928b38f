// A terminal without a window: a test types keys at it and reads its cells.
#pragma once

#include "common/term.h"
#include "state/windows.h"

#include <deque>
#include <functional>
#include <string>

class TestTerminal : Pinned {
public:
    /// Becomes that window's terminal. The main window's is also made active.
    explicit TestTerminal(int w = SCREEN_COLS, int h = SCREEN_ROWS, int window = 0);
    ~TestTerminal();

    /// The keys arrive one by one, each when the program waits for it, as a player's would. A wait
    /// with no keys left throws, so that a test fails instead of hanging.
    void type(std::string_view keys);
    /// These arrive together, as the bytes of a special key do.
    void type_at_once(std::string_view keys);
    /// Runs when the program waits after the keys typed so far: the way to look at an open menu.
    void then(std::function<void()> step);
    bool all_typed() const { return script_.empty() && term.key_queue.empty(); }

    /// Without trailing blanks.
    std::string row(int y) const;
    /// Every row, each with a line end.
    std::string text() const;
    /// The colour letters of n cells.
    std::string colours(int x, int y, int n) const;

    term_type term;
    int bells = 0;
    /// Key waits at which the cursor showed on the grid, as it does where a prompt asks.
    int waits_with_cursor = 0;

private:
    static int on_action(TermAction action, int value);
    void on_wait();

    int window_;
    int fruitless_waits_ = 0;
    std::deque<std::function<void()>> script_;
};
