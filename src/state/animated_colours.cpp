/*
 * Turns colour numbers into palette entries and repaints the cells whose colour moves.
 * attr_to_palette maps base and extra colours directly and hands the rest to flicker_colour, which
 * first translates an older server's number and then takes the colour from the lamp state, the
 * clock or a random draw. animate_window_colours settles the lamp state for the whole pass before
 * it paints, then activates the window terminals in turn and sends their animated cells to the
 * drawing hooks again.
 */
#include "state/animated_colours.h"

#include "common/random.h"
#include "common/term.h"
#include "state/options.h"
#include "state/server.h"
#include "state/session.h"
#include "state/windows.h"

#include <array>
#include <initializer_list>
#include <span>

namespace {

struct Chance {
    Attr colour;
    int weight;
};

/// The base colours that an animated colour flickers between, each with its share.
struct Flicker {
    Attr attr;
    // The list does not own its entries. Their array lives as long as the brace-initialised static
    // table, so a Flicker copied from a shorter-lived one would be left pointing at nothing.
    std::initializer_list<Chance> chances;
};

// clang-format off
const Flicker flickers[] = {
    {TERM_POIS, {{TERM_L_GREEN, 2}, {TERM_GREEN, 1}}},
    {TERM_FIRE, {{TERM_L_RED, 4}, {TERM_RED, 2}, {TERM_YELLOW, 1}}},
    {TERM_COLD, {{TERM_L_WHITE, 3}, {TERM_WHITE, 2}}},
    {TERM_ACID, {{TERM_SLATE, 4}, {TERM_L_DARK, 1}}},
    {TERM_ELEC, {{TERM_BLUE, 9}, {TERM_L_BLUE, 3}, {TERM_WHITE, 2}}},
    {TERM_CONF, {{TERM_L_UMBER, 3}, {TERM_UMBER, 2}}},
    {TERM_SOUN, {{TERM_YELLOW, 3}, {TERM_L_UMBER, 2}}},
    {TERM_SHAR, {{TERM_SLATE, 3}, {TERM_UMBER, 2}}},
    {TERM_LITE, {{TERM_YELLOW, 3}, {TERM_ORANGE, 2}}},
    {TERM_DARKNESS, {{TERM_L_DARK, 4}, {TERM_SLATE, 1}}},
    {TERM_SHIELDM, {{TERM_ORANGE, 1}, {TERM_VIOLET, 1}, {TERM_L_RED, 1}}},
    {TERM_SHIELDI, {{TERM_VIOLET, 1}, {TERM_YELLOW, 1}, {TERM_L_RED, 1}, {TERM_L_GREEN, 1},
                    {TERM_L_BLUE, 1}}},
    {TERM_CURSE, {{TERM_L_DARK, 9}, {TERM_SLATE, 1}}},
    {TERM_ANNI, {{TERM_L_DARK, 9}, {TERM_SLATE, 1}}},
    {TERM_HALF, {{TERM_WHITE, 1}, {TERM_RED, 1}, {TERM_GREEN, 1}, {TERM_BLUE, 1},
                 {TERM_L_DARK, 1}, {TERM_L_RED, 1}, {TERM_L_GREEN, 1}}},
    {TERM_PSI, {{TERM_L_WHITE, 2}, {TERM_WHITE, 1}, {TERM_YELLOW, 1}, {TERM_L_BLUE, 1}}},
    {TERM_NEXU, {{TERM_VIOLET, 3}, {TERM_L_RED, 2}}},
    {TERM_NETH, {{TERM_L_DARK, 3}, {TERM_L_GREEN, 1}}},
    {TERM_DISE, {{TERM_ORANGE, 3}, {TERM_BLUE, 1}}},
    {TERM_INER, {{TERM_L_WHITE, 3}, {TERM_SLATE, 2}}},
    {TERM_FORC, {{TERM_ORANGE, 3}, {TERM_L_WHITE, 2}}},
    {TERM_GRAV, {{TERM_SLATE, 2}, {TERM_L_UMBER, 1}}},
    {TERM_TIME, {{TERM_L_BLUE, 2}, {TERM_L_GREEN, 1}}},
    {TERM_METEOR, {{TERM_UMBER, 2}, {TERM_RED, 1}}},
    {TERM_MANA, {{TERM_VIOLET, 4}, {TERM_L_BLUE, 1}}},
    {TERM_DISI, {{TERM_L_DARK, 4}, {TERM_ORANGE, 1}, {TERM_VIOLET, 1}}},
    {TERM_WATE, {{TERM_BLUE, 19}, {TERM_L_BLUE, 1}}},
    {TERM_ICE, {{TERM_WHITE, 3}, {TERM_L_BLUE, 1}}},
    {TERM_PLAS, {{TERM_L_RED, 4}, {TERM_RED, 1}}},
    {TERM_DETO, {{TERM_L_RED, 4}, {TERM_L_UMBER, 3}, {TERM_RED, 1}}},
    {TERM_NUKE, {{TERM_RED, 1}, {TERM_GREEN, 1}}},
    {TERM_UNBREATH, {{TERM_GREEN, 5}, {TERM_L_GREEN, 2}}},
    {TERM_HOLYORB, {{TERM_L_DARK, 5}, {TERM_ORANGE, 1}}},
    {TERM_HOLYFIRE, {{TERM_ORANGE, 4}, {TERM_WHITE, 1}, {TERM_YELLOW, 1}}},
    {TERM_HELLFIRE, {{TERM_L_DARK, 4}, {TERM_RED, 1}}},
    {TERM_THUNDER, {{TERM_BLUE, 45}, {TERM_YELLOW, 28}, {TERM_L_BLUE, 15}, {TERM_WHITE, 10},
                    {TERM_ORANGE, 7}}},
    {TERM_EMBER, {{TERM_RED, 10}, {TERM_ORANGE, 1}, {TERM_L_RED, 1}}},
    {TERM_SPARK, {{TERM_DARK, 4}, {TERM_YELLOW, 2}, {TERM_RED, 1}, {TERM_L_RED, 1}}},
    {TERM_STARLITE, {{TERM_WHITE, 60}, {TERM_BLUE, 3}, {TERM_L_BLUE, 1}}},
    {TERM_HAVOC, {{TERM_L_RED, 20}, {TERM_VIOLET, 16}, {TERM_L_UMBER, 15}, {TERM_ORANGE, 8},
                  {TERM_L_DARK, 8}, {TERM_RED, 5}}},
    {TERM_BNW, {{TERM_WHITE, 1}, {TERM_L_DARK, 1}}},
    {TERM_BNWM, {{TERM_WHITE, 7}, {TERM_L_DARK, 6}, {TERM_ORANGE, 4}, {TERM_YELLOW, 1}}},
    {TERM_BNWSR, {{TERM_WHITE, 1}, {TERM_BLUE, 1}, {TERM_L_DARK, 1}}},
    {TERM_BNWKS, {{TERM_WHITE, 6}, {TERM_L_DARK, 5}, {TERM_L_WHITE, 2}, {TERM_YELLOW, 1},
                  {TERM_L_BLUE, 1}}},
    {TERM_BNWKS2, {{TERM_WHITE, 1}, {TERM_ORANGE, 1}, {TERM_L_DARK, 1}}},
    {TERM_PVPBB, {{TERM_SLATE, 1}, {TERM_L_DARK, 1}, {TERM_YELLOW, 1}}},
    {TERM_PVP, {{TERM_L_DARK, 1}, {TERM_YELLOW, 1}, {TERM_L_RED, 1}}},
};
// clang-format on

/// Colours that cycle with the clock, one entry per tick of their cycle.
template <std::size_t N>
Attr by_tick(const std::array<Attr, N>& cycle) {
    // The cast keeps the index from going negative. With 14 entries, tick 30 takes entry 2.
    return cycle[static_cast<std::uint32_t>(ticks) % N];
}

constexpr std::array<Attr, 14> SELECTOR_CYCLE{
    TERM_UMBER,  TERM_UMBER,  TERM_ORANGE, TERM_ORANGE, TERM_YELLOW, TERM_YELLOW, TERM_YELLOW,
    TERM_YELLOW, TERM_YELLOW, TERM_YELLOW, TERM_YELLOW, TERM_YELLOW, TERM_ORANGE, TERM_ORANGE};
constexpr std::array<Attr, 14> SELECTION_BLUE_CYCLE{
    TERM_BLUE,   TERM_BLUE,   TERM_SLATE,  TERM_SLATE,  TERM_L_BLUE, TERM_L_BLUE, TERM_L_BLUE,
    TERM_L_BLUE, TERM_L_BLUE, TERM_L_BLUE, TERM_L_BLUE, TERM_L_BLUE, TERM_SLATE,  TERM_SLATE};
constexpr std::array<Attr, 5> SELECTION_RED_CYCLE{TERM_L_RED, TERM_RED, TERM_RED, TERM_L_DARK,
                                                  TERM_L_DARK};
constexpr std::array<Attr, 6> RAINBOW{TERM_L_RED,   TERM_ORANGE, TERM_YELLOW,
                                      TERM_L_GREEN, TERM_L_BLUE, TERM_VIOLET};
/// Ticks are tenths of a second, and the rainbow moves on every 0.52 seconds.
constexpr int RAINBOW_STEP_HUNDREDTHS = 52;

Attr chosen(const Flicker& flicker) {
    int total = 0;
    for (const Chance& chance : flicker.chances) total += chance.weight;
    // With weights 4, 2 and 1 the draw is 0 to 6. A draw of 5 is not below 4, becomes 1, and is
    // below 2, so the second colour is taken.
    int draw = rand_below(total);
    for (const Chance& chance : flicker.chances) {
        if (draw < chance.weight) return chance.colour;
        draw -= chance.weight;
    }
    // Not reached while the draw is below total, since the subtracted weights add up to total.
    return TERM_L_WHITE;
}

/// The lamp colours: bright and dim, each in its usual and its fainter form.
Attr lamp(bool dark) {
    // Nothing is drawn at random here: the state is set once per pass, so all lamp cells change
    // together.
    const bool faint = light_faint_timer != 0;
    if (!dark && lamp_bright) return faint ? TERM_L_UMBER : TERM_YELLOW;
    if (!dark) return faint ? TERM_UMBER : TERM_ORANGE;
    if (lamp_bright) return faint ? TERM_UMBER : TERM_L_UMBER;
    return faint ? TERM_L_DARK : TERM_UMBER;
}

// The numbering of older servers.
constexpr version_type FIRST_RENUMBERED{4, 7, 1, 1, 0, 0};
constexpr version_type FIRST_CURRENT_NUMBERING{4, 7, 3, 0, 0, 0};
constexpr Attr OLD_FIRST_BNW = 248, OLD_LAST_BNW = 254;
constexpr Attr OLD_FLICKER_BITS = 0x7E;

Attr current_number(Attr attr) {
    // The & binds tighter than the ?:, so a number with any of the bits 1 to 6 set becomes
    // TERM_BNW: 0x82 does, while 0x80 stays as it is.
    if (!server_newer_than(FIRST_RENUMBERED)) return attr & OLD_FLICKER_BITS ? TERM_BNW : attr;
    // The seven numbers move as a block and keep their order: 250 becomes TERM_BNW + 2.
    if (server_older_than(FIRST_CURRENT_NUMBERING) && attr >= OLD_FIRST_BNW && attr <= OLD_LAST_BNW)
        return attr - OLD_FIRST_BNW + TERM_BNW;
    return attr;
}

} // namespace

int flicker_colour(Attr attr) {
    attr = current_number(attr);
    switch (attr) {
    // Adding 1 leaves out entry 0, so the result is 1 to BASE_PALETTE_SIZE - 1.
    case TERM_MULTI: return rand_below(BASE_PALETTE_SIZE - 1) + 1;
    case TERM_LAMP: return lamp(false);
    case TERM_LAMP_DARK: return lamp(true);
    case TERM_SELECTOR: return by_tick(SELECTOR_CYCLE);
    case TERM_SMOOTHPAL:
        // Multiplying before dividing keeps the step exact in whole numbers: ticks 0 to 5 give
        // step 0 and tick 6 gives 60 / 52 = 1, so a colour lasts 5 or 6 ticks.
        return RAINBOW[static_cast<std::uint32_t>(ticks) * 10 / RAINBOW_STEP_HUNDREDTHS %
                       RAINBOW.size()];
    case TERM_SEL_RED: return by_tick(SELECTION_RED_CYCLE);
    case TERM_SEL_BLUE:
        return palette_animation ? by_tick(SELECTION_BLUE_CYCLE) : PALETTE_SELECTION_BLUE;
    default: break;
    }
    for (const Flicker& flicker : flickers)
        if (flicker.attr == attr) return chosen(flicker);
    return TERM_L_WHITE;
}

int attr_to_palette(Attr attr) {
    if (attr >= TERM_FIRST_EXTRA && attr <= TERM_LAST_EXTRA)
        return attr - TERM_FIRST_EXTRA + BASE_PALETTE_SIZE;
    if (attr < BASE_PALETTE_SIZE) return attr;
    return flicker_colour(attr);
}

namespace {

/// The lamp flickers about once in this many passes in still air.
constexpr int STILL_AIR_FLICKER = 20;

// True for exactly the numbers that attr_to_palette passes on to flicker_colour. A change to the
// ranges there has to be made here too, or moving colours would stand still or fixed ones be
// repainted for nothing.
bool is_animated(Attr attr) {
    return attr >= BASE_PALETTE_SIZE && (attr < TERM_FIRST_EXTRA || attr > TERM_LAST_EXTRA);
}

/// Before login the title picture's flames and sparks change their shape too.
char animated_shape(Attr attr, char ch) {
    if (in_game || (attr != TERM_FIRE && attr != TERM_SPARK)) return ch;
    constexpr std::string_view flames = "0o*", sparks = "')(.";
    if (ch == '*') return flames[rand_below(flames.size())];
    if (ch == '^') return sparks[rand_below(sparks.size())];
    return ch;
}

void repaint_animated_cells(const term_type& term) {
    for (int y = 0; y < term.h; ++y) {
        for (int x = 0; x < term.w; ++x) {
            const Cell cell = term.screen.at(x, y);
            if (!is_animated(cell.attr)) continue;
            if (term.paints_as_tile(cell)) {
                term.tile_hook(x, y, cell.attr, cell.ch);
                continue;
            }
            // The new shape goes to the hook only and is not stored in the cell. A stored 'o'
            // would no longer match '*' on the next pass, and the flame would freeze.
            const char shape = animated_shape(cell.attr, static_cast<char>(cell.ch & 0xFF));
            term.text_hook(x, y, cell.attr, std::string_view(&shape, 1));
        }
    }
}

} // namespace

void animate_window_colours(int wind) {
    // The remainder keeps the sign of the wind, as the flicker rate always has.
    const int chances = wind != 0 ? 2 * (wind + wind % 2) - 1 : STILL_AIR_FLICKER;
    // The lamp is dim in one pass out of chances. Positive winds pair up: 1 and 2 give 3, 3 and 4
    // give 7, so a higher number flickers less often.
    lamp_bright = rand_below(chances) != 0;
    // Counted down before painting, so the pass that takes it from 1 to 0 already shows the usual
    // colours.
    if (light_faint_timer > 0) --light_faint_timer;

    const ActiveTerm keep(active_term);
    for (term_type* term : window_terms) {
        if (!term) continue;
        // The drawing hooks take no terminal argument, so the one to draw on is made active before
        // they run.
        Term_activate(term);
        repaint_animated_cells(*term);
        term->action_hook(TERM_ACTION_FRESH_DONE, 0);
        // Ends after the first terminal that exists, not after the first slot, because empty slots
        // were skipped above.
        if (!recall_flicker) break;
    }
}
