/*
 * Snaps map sizes to the two supported heights and estimates grid distances.
 */
#include "state/windows.h"

#include <algorithm>
#include <cstdlib>

bool clamp_main_window_size(int& columns, int& rows) {
    // Must be taken before rows is overwritten: 30 returns true and becomes 22.
    const bool between = rows > MAP_VIEW_ROWS && rows < BIG_MAP_VIEW_ROWS;
    columns = MAP_VIEW_COLS;
    rows = rows >= BIG_MAP_VIEW_ROWS ? BIG_MAP_VIEW_ROWS : MAP_VIEW_ROWS;
    return between;
}

int distance(int y1, int x1, int y2, int x2) {
    const int dy = std::abs(y1 - y2);
    const int dx = std::abs(x1 - x2);
    // 3 down and 10 across give 11.
    return std::max(dy, dx) + std::min(dy, dx) / 2;
}
