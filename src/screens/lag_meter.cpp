/*
 * Turns the shared ping_history, newest entry first, into times, a loss count and a bar graph
 * scaled to the largest time. show_lag_meter() computes everything afresh on each call, so a
 * change to the history only needs another call. lagometer_screen() makes that call before each
 * key and keeps lag_meter_shown raised while it is open, which lets update_lag_meter() redraw the
 * screen from outside that loop.
 */
#include "screens/lag_meter.h"

#include "common/colours.h"
#include "common/format.h"
#include "common/keys.h"
#include "common/scope.h"
#include "common/term.h"
#include "net/timing.h"
#include "screens/sidebar.h"
#include "state/player.h"
#include "state/windows.h"
#include "ui/key_reader.h"
#include "ui/menu.h"
#include "ui/prompts.h"
#include "ui/text_output.h"

#include <algorithm>
#include <array>
#include <string>

namespace {

constexpr int GRAPH_ROWS = 16;
constexpr int GRAPH_TOP = 3, GRAPH_LEFT = 10;
constexpr int FIGURES_ROW = 20, HINTS_ROW = 22;
constexpr int NO_TIME = -1;
constexpr int SCREENSHOT_MODE = 2;

struct PingFigures {
    int current = NO_TIME, average = NO_TIME, smallest = NO_TIME, largest = NO_TIME;
    int lost = 0;
};

PingFigures ping_figures() {
    PingFigures figures;
    int answers = 0, sum = 0;
    for (const int time : ping_history) {
        if (time == PING_UNANSWERED) {
            ++figures.lost;
        } else if (time > 0) {
            ++answers;
            sum += time;
            // smallest needs the test because NO_TIME is -1 and would win each std::min(); largest
            // can start from -1, as answered times are above 0.
            figures.smallest =
                figures.smallest == NO_TIME ? time : std::min(figures.smallest, time);
            figures.largest = std::max(figures.largest, time);
        }
    }
    // Whole milliseconds, rounded down: 50, 75 and 101 give 226 / 3 = 75. Without an answer the
    // average stays at NO_TIME and no division by 0 takes place.
    if (answers > 0) figures.average = sum / answers;
    figures.current = ping_history[0];
    if (ping_history[0] == PING_UNANSWERED) {
        // The newest ping is still on its way.
        figures.current = ping_history[1];
        // The loop above has already counted this ping as lost, so it is taken off again.
        --figures.lost;
    }
    return figures;
}

/// The colour of a row's level, a time in sixteenths of a millisecond.
Attr level_colour(int sixteenths) {
    // The level arrives as the largest time multiplied by a row count, so the limits are scaled up
    // instead of dividing it, and nothing is rounded. With a largest time of 400 the top row has
    // 6400 and is red; the next has 6000, which is 375 ms, and is orange.
    if (sixteenths >= 400 * GRAPH_ROWS) return TERM_RED;
    if (sixteenths >= 300 * GRAPH_ROWS) return TERM_ORANGE;
    if (sixteenths >= 200 * GRAPH_ROWS) return TERM_YELLOW;
    if (sixteenths >= 100 * GRAPH_ROWS) return TERM_SLATE;
    return TERM_L_WHITE;
}

/// Going down the graph a row is at most one step cooler than the row above it.
Attr cooler_by_at_most_one(Attr above, Attr wanted) {
    constexpr std::array<Attr, 5> scale{TERM_RED, TERM_ORANGE, TERM_YELLOW, TERM_SLATE,
                                        TERM_L_WHITE};
    const auto rank = [&](Attr attr) { return std::ranges::find(scale, attr) - scale.begin(); };
    // With a largest time of 4000 a row is worth 250 ms: the last row but one stands for 500 and
    // is red, the bottom one for 250 and would be yellow, so it becomes orange. Both colours must
    // come from the scale, as those of level_colour() do.
    return rank(wanted) > rank(above) + 1 ? scale[rank(above) + 1] : wanted;
}

Attr underscore_colour(int time) {
    if (time > 399) return TERM_RED;
    if (time > 299) return TERM_ORANGE;
    if (time > 199) return TERM_YELLOW;
    if (time >= 100) return TERM_SLATE;
    return TERM_L_WHITE;
}

// Shares its limits with underscore_colour() and differs only below 200 ms, where the figures are
// green instead of slate or white.
Attr figure_colour(int time) {
    if (time > 399) return TERM_RED;
    if (time > 299) return TERM_ORANGE;
    if (time > 199) return TERM_YELLOW;
    if (time >= 100) return TERM_GREEN;
    return TERM_L_GREEN;
}

std::string colour_code(Attr attr) {
    return {COLOUR_CODE, colour_attr_to_letter(attr)};
}

using Graph = std::array<std::array<char, PING_HISTORY>, GRAPH_ROWS>;

/// The newest ping in the rightmost column. Without a single answer the graph has no scale and
/// stays empty.
Graph draw_graph(int largest) {
    Graph graph;
    for (auto& row : graph) row.fill(' ');
    if (largest <= 0) return graph;
    for (int column = 0; column < PING_HISTORY; ++column) {
        // Column 0 takes the oldest entry, index PING_HISTORY - 1. graph_line() uses the same
        // mirrored index, and the two must stay in step.
        const int time = ping_history[PING_HISTORY - 1 - column];
        if (time <= 0) continue;
        // Rounded to the nearest row: against a largest time of 200, 50 ms gives 900 / 200 = 4
        // rows and the largest itself 16. A time of 6 ms gives 196 / 200 = 0 rows, and the '_'
        // keeps such an answer visible.
        const int height = std::min((GRAPH_ROWS * time + largest / 2) / largest, GRAPH_ROWS);
        if (height == 0) graph[GRAPH_ROWS - 1][column] = '_';
        for (int r = GRAPH_ROWS - height; r < GRAPH_ROWS; ++r) graph[r][column] = '*';
    }
    return graph;
}

/// A graph row as text with colour codes: bars and blanks in the row's colour, each '_' in the
/// colour of its own ping.
std::string graph_line(const Graph& graph, int row, Attr row_colour) {
    std::string line;
    bool in_run = false;
    for (int column = 0; column < PING_HISTORY; ++column) {
        const char cell = graph[row][column];
        if (cell == '_') {
            line += colour_code(underscore_colour(ping_history[PING_HISTORY - 1 - column]));
            line += cell;
            // The '_' has changed the colour, so the next cell must state the row's colour again;
            // cells in an unbroken run share one code.
            in_run = false;
            continue;
        }
        if (!in_run) line += colour_code(row_colour);
        in_run = true;
        line += cell;
    }
    return line;
}

void put_time(int time, int column) {
    c_prt(figure_colour(time), time == NO_TIME ? std::string() : format_str("%5dms", time),
          FIGURES_ROW, column);
}

} // namespace

void show_lag_meter(bool full) {
    Term_clear();
    prt("The Lag-o-meter", 1, 30);

    const PingFigures figures = ping_figures();
    const Graph graph = draw_graph(figures.largest);
    Attr above = TERM_L_WHITE;
    for (int row = 0; row < GRAPH_ROWS; ++row) {
        // Row 0 stands for the whole largest time, the bottom row for a sixteenth of it. NO_TIME
        // is raised to 0, so an empty graph gets the lowest colour.
        Attr colour = level_colour(std::max(figures.largest, 0) * (GRAPH_ROWS - row));
        if (row > 0) colour = cooler_by_at_most_one(above, colour);
        above = colour;
        c_put_text(TERM_WHITE, graph_line(graph, row, colour), GRAPH_TOP + row, GRAPH_LEFT);
    }

    prt("Cur:", FIGURES_ROW, 2);
    put_time(figures.current, 7);
    prt("Avg:", FIGURES_ROW, 17);
    put_time(figures.average, 22);
    prt("Min:", FIGURES_ROW, 32);
    put_time(figures.smallest, 37);
    prt("Max:", FIGURES_ROW, 47);
    put_time(figures.largest, 52);
    prt("Packet Loss:", FIGURES_ROW, 62);
    c_prt(figures.lost >= 1 ? TERM_RED : TERM_L_GREEN, format_str("%2d", figures.lost), FIGURES_ROW,
          75);

    if (!full) return;
    const std::string key_start = colour_code(TERM_L_UMBER), key_end = colour_code(TERM_WHITE);
    c_put_text(TERM_WHITE,
               lag_bar_enabled ? "(" + key_start + "2" + key_end + ") Disable lag-o-meter"
                               : "(" + key_start + "1" + key_end + ") Enable lag-o-meter",
               HINTS_ROW, 4);
    c_put_text(TERM_WHITE, "(" + key_start + "c" + key_end + ") Clear lag-o-meter", HINTS_ROW, 40);
}

void lagometer_screen() {
    const MenuScreen screen;
    // Put back on each return, so update_lag_meter() stops drawing over the terminal once the
    // screen is left.
    const ScopedValue shown(lag_meter_shown, true);
    for (;;) {
        show_lag_meter(true);
        const Key key = read_menu_key();
        switch (key) {
        case KEY_TAB:
        case ctrl('Q'):
        case ESCAPE: return;
        case '1': lag_bar_enabled = true; break;
        case '2':
            show_lag_bar(LAG_NONE);
            lag_bar_enabled = false;
            break;
        // Zeroed entries give no bars and leave the average, smallest and largest at NO_TIME, so
        // those three figures print blank until a ping is answered.
        case 'c': ping_history.fill(0); break;
        default: handle_common_menu_key(key, SCREENSHOT_MODE);
        }
    }
}

void update_lag_meter() {
    // The screen's loop draws only between keys, so a ping that comes in while it waits is drawn
    // from here, and Term_fresh() brings it to the display at once.
    if (lag_meter_shown) {
        show_lag_meter(true);
        Term_fresh();
    }
    player_ptr->window |= PW_LAGOMETER;
}
