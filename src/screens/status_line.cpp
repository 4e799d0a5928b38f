// The status line's fields and the indicator letters of the big map.

#include "screens/status_line.h"

#include "common/format.h"
#include "common/term.h"
#include "common/text.h"
#include "net/timing.h"
#include "screens/sidebar.h"
#include "state/options.h"
#include "state/player.h"
#include "state/status_display.h"
#include "state/windows.h"

#include <optional>
#include <string>

namespace {

// Draws character state as short fixed-width words at set columns, each function overwriting its
// own field and holding the cursor in place meanwhile. Hunger, speed and depth also remember what
// they were last given, so they can be redrawn without new data. show_depth decides whether the
// place forbids teleporting and then redraws the speed field, which shows that through its colour
// and text. The big map's indicator letters are drawn apart from the status line, from a table
// indexed by flag bit.
constexpr int FOOD_WEAK = 1000;
constexpr int FOOD_HUNGRY = 2000;
constexpr int FOOD_ALERT = 3000;
constexpr int FOOD_GORGED = 15000;
/// Past this level the hunger warnings are no news.
constexpr int HUNGER_HINT_LEVEL = 15;

constexpr int STUN_KNOCKED_OUT = 100;
constexpr int STUN_HEAVY = 50;

void put(int x, int y, Attr attr, std::string_view text) {
    Term_putstr(x, y, WHOLE_TEXT, attr, text);
}

void put_status(int x, Attr attr, std::string_view text) {
    put(x, status_line_row(), attr, text);
}

/// Erases the row from x to its end first, as a prompt line is written.
void put_erasing(int x, int y, Attr attr, std::string_view text) {
    Term_erase(x, y);
    put(x, y, attr, text);
}

// The texts are padded to seven characters, so a new word covers the old one completely.
struct HungerWord {
    std::string_view text;
    Attr colour, flash_colour;
};

// Each limit belongs to the band above it: 999 is red, 1000 is orange and 2000 already reads
// "Hungry".
HungerWord hunger_word(int food) {
    if (food < FOOD_WEAK) return {"Starved", TERM_L_RED, TERM_SEL_RED};
    if (food < FOOD_HUNGRY) return {"Starved", TERM_ORANGE, TERM_SELECTOR};
    if (food < FOOD_ALERT) return {"Hungry ", TERM_YELLOW, TERM_SELECTOR};
    if (food < PY_FOOD_FULL) return {"       ", TERM_L_GREEN, TERM_L_GREEN};
    if (food < FOOD_GORGED) return {"Full   ", TERM_L_GREEN, TERM_L_GREEN};
    return {"Gorged ", TERM_GREEN, TERM_GREEN};
}

/// The word of the next hunger warning that this value brings, if it brings one. Each warning
/// comes once: on hunger, on weakness, on starvation.
std::optional<HungerWord> hunger_warning(int food) {
    // The count of warnings left picks the next limit. With 3 left, 2900 warns and leaves 2; 2500
    // is then silent, and 1900 warns again and leaves 1, after which only a value under 1000 does.
    const int threshold = hunger_hint_count == 3   ? FOOD_ALERT
                          : hunger_hint_count == 2 ? FOOD_HUNGRY
                                                   : FOOD_WEAK;
    if (food >= threshold) return std::nullopt;
    if (food < FOOD_WEAK) return HungerWord{"Starved", TERM_SEL_RED, TERM_SEL_RED};
    if (food < FOOD_HUNGRY) return HungerWord{"Starved", TERM_SELECTOR, TERM_SELECTOR};
    return HungerWord{"Hungry ", TERM_SELECTOR, TERM_SELECTOR};
}

} // namespace

void show_hunger(int food) {
    // FOOD_REDRAW is a request, not a food level: the last real value is drawn again, and it
    // cannot use up a warning.
    const bool fresh = food != FOOD_REDRAW;
    if (fresh) last_food = food;
    else food = last_food;

    // Experienced characters, or players with hints off, lose the remaining warnings; nothing here
    // raises the count again.
    if (hunger_hint_count > 0 && (!newbie_hints || player_ptr->max_plv > HUNGER_HINT_LEVEL))
        hunger_hint_count = 0;

    const KeepCursor cursor;
    if (fresh && hunger_hint_count > 0) {
        if (const auto warning = hunger_warning(food)) {
            // The countdown makes later redraws use the flash colour until it is back at 0.
            hunger_flash_countdown = HUNGER_FLASH_TICKS;
            --hunger_hint_count;
            put_status(COL_HUNGER, warning->colour, warning->text);
            return;
        }
    }
    const HungerWord word = hunger_word(food);
    put_status(COL_HUNGER, hunger_flash_countdown != 0 ? word.flash_colour : word.colour,
               word.text);
}

void show_blind_hallu(std::uint8_t flags) {
    const KeepCursor cursor;
    // With both kinds set, blindness hides hallucination, since they share one field.
    if (flags & ~STATUS_OTHER_KIND) put_status(COL_BLIND, TERM_ORANGE, "Blind");
    else if (flags & STATUS_OTHER_KIND) put_status(COL_BLIND, TERM_YELLOW, "Hallu");
    else put_status(COL_BLIND, TERM_WHITE, "     ");
}

void show_confused(bool confused) {
    const KeepCursor cursor;
    put_status(COL_CONFUSED, TERM_ORANGE, confused ? "Confused" : "        ");
}

void show_afraid(bool afraid) {
    const KeepCursor cursor;
    put_status(COL_AFRAID, TERM_ORANGE, afraid ? "Afraid" : "      ");
}

void show_poisoned(std::uint8_t flags) {
    const KeepCursor cursor;
    // Here the other kind is tested first, so disease hides poison when both are set.
    if (flags & STATUS_OTHER_KIND) put_status(COL_POISONED, TERM_ORANGE, "Diseased");
    else if (flags) put_status(COL_POISONED, TERM_ORANGE, "Poisoned");
    else put_status(COL_POISONED, TERM_WHITE, "        ");
}

// One word at a time, the most pressing first. The field is the same as show_stun's, so whichever
// is called last decides what is seen, and a call with nothing to report blanks the other's word.
void show_state(bool paralyzed, bool searching, bool resting) {
    const KeepCursor cursor;
    if (paralyzed) put_status(COL_STATE, TERM_RED, "Paralyzed!  ");
    else if (searching) put_status(COL_STATE, TERM_WHITE, "Searching   ");
    else if (resting) put_status(COL_STATE, TERM_WHITE, "Resting     ");
    else put_status(COL_STATE, TERM_WHITE, "            ");
}

void show_stun(int stun) {
    const KeepCursor cursor;
    // The limits are exclusive: 100 is still a heavy stun and 101 is a knockout; 50 is a plain
    // stun.
    if (stun > STUN_KNOCKED_OUT) put_status(COL_STATE, TERM_RED, "Knocked out ");
    else if (stun > STUN_HEAVY) put_status(COL_STATE, TERM_ORANGE, "Heavy stun  ");
    else if (stun != 0) put_status(COL_STATE, TERM_ORANGE, "Stun        ");
    else put_status(COL_STATE, TERM_WHITE, "            ");
}

void show_speed(int speed) {
    last_speed = speed;
    std::string text;
    Attr colour = TERM_WHITE;
    // The sign is tested before the marker bit because a negative number can have that bit set
    // too. The marker is then taken out to get the real bonus.
    if (speed > 0 && (speed & SPEED_MARKER)) {
        const int boost = speed & ~SPEED_MARKER;
        text = format_str("Fast +%d", boost);
        colour = TERM_L_BLUE;
        if (no_tele_here) {
            colour = TERM_L_DARK;
            if (boost == 0) text = "No-Tele";
        }
    } else if (speed > 0) {
        text = format_str("Fast +%d", speed);
        colour = no_tele_here ? TERM_L_DARK : TERM_L_GREEN;
    } else if (speed == 0) {
        if (no_tele_here) {
            text = "No-Tele";
            colour = TERM_L_DARK;
        }
    } else {
        text = format_str("Slow %d", speed);
        colour = no_tele_here ? TERM_L_DARK : TERM_L_UMBER;
    }
    const KeepCursor cursor;
    // Padding to nine characters wipes the rest of a longer text, and wipes the whole field at
    // speed 0 when no notice is due.
    put_status(COL_SPEED, colour, format_str("%-9s", text));
}

void show_bpr(int bpr, Attr colour) {
    const KeepCursor cursor;
    // "Wraith" is six characters wide, as is " 5 BpR", so either replaces the other cleanly.
    put_status(COL_BLOWS, colour,
               bpr == BLOWS_WRAITH ? std::string("Wraith") : format_str("%2d BpR", bpr));
}

void show_skill_notice(bool unspent) {
    const KeepCursor cursor;
    put_status(COL_SKILL_NOTICE, TERM_WHITE, unspent ? "Skill" : "     ");
}

void show_depth(int wx, int wy, int wz, bool named, Attr depth_colour, Attr sector_colour,
                std::string_view text) {
    DepthField& last = depth_field_last;
    // The text may be the remembered one itself.
    const std::string place = cut_to(text, MAX_PLACE_TEXT);
    last = {place, sector_colour, depth_colour, named};

    {
        const KeepCursor cursor;
        // The backslashes keep the question marks from forming a trigraph with the closing
        // bracket, which older C++ standards would turn into another character.
        put(0, ROW_SECTOR, sector_colour,
            wx == SECTOR_UNKNOWN ? std::string("(?\?,?\?)") : format_str("(%2d,%2d)", wx, wy));

        std::string depth;
        if (named) depth = place;
        else if (depth_in_feet) depth = format_str("%dft", wz * FEET_PER_LEVEL);
        else depth = format_str("Lev %d", wz);
        // Right-aligned in seven columns: "Lev 5" gets two spaces in front. A named place shows
        // its name instead of the depth.
        put_erasing(COL_DEPTH, status_line_row(), depth_colour, format_str("%7s", depth));
        // The mark depends on the place text alone, so it appears even when the depth is shown as
        // a number.
        if (char_at(place, 0) == '*')
            put_erasing(COL_DEPTH_MARK, status_line_row(), TERM_L_BLUE, "*");
    }
    // The sector colour doubles as the no-teleport signal. It must be stored before show_speed
    // runs, which reads it to choose its colour and the "No-Tele" text.
    no_tele_here = sector_colour == TERM_L_DARK;
    show_speed(last_speed);
}

void show_indicators(std::uint32_t flags) {
    struct Indicator {
        std::string_view text;
        int row, col;
        Attr colour;
    };
    // By bit.
    constexpr Indicator indicators[] = {
        {"F", 23, 1, TERM_RED},     {"C", 23, 2, TERM_WHITE},      {"E", 23, 3, TERM_BLUE},
        {"A", 23, 4, TERM_SLATE},   {"P", 23, 5, TERM_GREEN},      {"M", 23, 6, TERM_VIOLET},
        {"ESP", 25, 1, TERM_WHITE}, {"MB", 24, 5, TERM_YELLOW},    {"HP+", 24, 1, TERM_L_GREEN},
        {"Dis", 24, 8, TERM_SLATE}, {"Charm", 25, 5, TERM_L_BLUE},
    };
    // The position in the table is the bit number, so entries cannot be reordered: flag 0x40 is
    // bit 6, "ESP", and 0x100 is bit 8, "HP+". A clear bit blanks as many columns as its text
    // takes.
    for (std::size_t bit = 0; bit < std::size(indicators); ++bit) {
        // These rows serve the indicators only with the big map; at any other map height nothing
        // is drawn or erased.
        if (map_view_rows != BIG_MAP_VIEW_ROWS) return;
        const Indicator& it = indicators[bit];
        const KeepCursor cursor;
        if (flags & (1u << bit)) put(it.col, it.row, it.colour, it.text);
        else put(it.col, it.row, TERM_WHITE, std::string(it.text.size(), ' '));
    }
}
