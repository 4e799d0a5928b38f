/*
 * Sets the new character's six stats, either as an order of preference or by spending points,
 * depending on contact_flags. Both ways write straight into birth_choices.stats, but with
 * different meanings: the first stores stat numbers, the second base values. The point buy redraws
 * its figures before each key, then changes one stat and the remaining points together. Scripts
 * supply the blows per round shown below the table, and the class and race tables supply the
 * adjustments added to each base. A false result means that the player quit or went back.
 */
#include "client/creation_screen.h"

#include "common/checked.h"
#include "common/format.h"
#include "common/random.h"
#include "common/report.h"
#include "common/term.h"
#include "common/text.h"
#include "net/connection.h"
#include "net/send.h"
#include "screens/sidebar.h"
#include "script/script_calls.h"
#include "state/login.h"
#include "state/message_log.h"
#include "state/options.h"
#include "state/session.h"
#include "ui/key_reader.h"
#include "ui/line_editor.h"
#include "ui/macros.h"
#include "ui/messages.h"
#include "ui/pref_file.h"
#include "ui/prompts.h"
#include "ui/screenshot.h"

#include <array>
#include <optional>

namespace {

// In the order of the stat numbers, so that the same index serves the adjustments, the
// explanations and the letters 'a' to 'f' of the stat order.
constexpr std::array<std::string_view, STAT_COUNT> STAT_NAMES{"STR", "INT", "WIS",
                                                              "DEX", "CON", "CHR"};

// ---- The stat order

constexpr std::array ORDER_COLUMNS{0, 9, 18, 27, 36, 45};

// Asks once for each place in the order and removes every stat from the list as it is taken, so
// the result holds each stat number exactly once. Returns false only when the player quits.
bool choose_stat_order() {
    birth_choices_type& b = birth_choices;
    put_text(STAT_ORDER_ROW, SUMMARY_COL, TERM_WHITE, "Stat order  :");
    std::array<bool, STAT_COUNT> taken{};
    bool random = false;
    for (int i = 0; i < STAT_COUNT; ++i) {
        clear_rows_from(20);
        for (int s = 0; s < STAT_COUNT; ++s)
            if (!taken[s])
                put_text(21, ORDER_COLUMNS[s], TERM_WHITE,
                         format_str("%c) %s", 'a' + s, STAT_NAMES[s]));
        put_text(20, 0, TERM_WHITE, "Choose your stat order (* for random, Q to quit): ");
        int stat = -1;
        while (stat < 0) {
            draw_side_column();
            // One '*' settles all the places that are left: `random` stays set, so no further key
            // is read.
            Key key = random ? '*' : read_key();
            if (key == 'Q' || key == ctrl('Q')) {
                quit_with_message();
                if (quit_requested) return false;
                continue;
            }
            if (key == '?') continue;
            if (key == '*') {
                random = true;
                // May draw a stat that is already taken. It is then turned down below like a typed
                // letter, and the loop draws again.
                key = static_cast<Key>('a' + rand_below(STAT_COUNT));
            }
            const int s = key - 'a';
            if (s >= 0 && s < STAT_COUNT && !taken[s]) stat = s;
            else sound_bell();
        }
        taken[stat] = true;
        // Place i receives a stat number, not a value: choosing DEX first stores 3 in stats[0].
        b.stats[i] = static_cast<std::int16_t>(stat);
        put_text(STAT_ORDER_ROW, 15 + 5 * i, TERM_L_BLUE, STAT_NAMES[stat]);
    }
    clear_rows_from(20);
    return true;
}

// ---- Blows per round

struct BlowsRow {
    // The least strength and dexterity totals that give this many blows.
    int strength, dexterity, blows;
};

// The mode tells draw_blows what to do: show nothing, look the totals up in `table`, or ask the
// script each time.
struct BlowsInfo {
    enum class Mode { none, table, script } mode = Mode::none;
    std::vector<BlowsRow> table;
};

// Reads the number behind the one-character marker at `at`, so "D12" with `at` 0 gives 12. A
// marker that was not found comes in as npos and gives no value.
std::optional<int> number_after(std::string_view text, std::size_t at) {
    if (at == npos || at + 1 > text.size()) return std::nullopt;
    return leading_int(text.substr(at + 1));
}

BlowsInfo ask_blows(std::string_view class_name) {
    const std::string kind =
        string_exec_lua(format_str("return get_class_bpr2(\"%/s\", 0, 0, 0)", class_name));
    BlowsInfo info;
    // The first letter of the answer picks the mode: 'N' means no display, 'X' a table to be
    // fetched row by row, and anything else a script call for each redraw.
    if (kind.starts_with('N')) return info;
    if (!kind.starts_with('X')) {
        info.mode = BlowsInfo::Mode::script;
        return info;
    }
    const int size = leading_int(string_exec_lua("return get_class_bpr_tablesize()"));
    for (int j = 0; j < size; ++j) {
        const std::string row =
            string_exec_lua(format_str("return get_class_bpr(\"%/s\", %d)", class_name, j));
        const std::optional<int> strength = number_after(row, row.empty() ? npos : 0);
        const std::optional<int> dexterity = number_after(row, row.find('D'));
        const std::optional<int> blows = number_after(row, row.find('B'));
        // One unreadable row drops the whole display: the mode is still `none` here, so the rows
        // gathered so far are not used.
        if (!strength || !dexterity || !blows) return info;
        info.table.push_back({*strength, *dexterity, *blows});
    }
    // The mode is set only once all rows are in. An empty table, or a first row with 0 blows, also
    // leaves the display off.
    if (!info.table.empty() && info.table[0].blows != 0) info.mode = BlowsInfo::Mode::table;
    return info;
}

// ---- The point buy

constexpr int START_VALUE = 10, LOWEST = 8, HIGHEST = 17;
constexpr int START_POINTS = 30;
constexpr int STAT_TABLE_ROW = 16, STAT_COL = 35;
constexpr int FORM_18_BASE = 162; ///< A total above 18 as the 18/xx form counts it.

// Adds the class and race adjustments to a base value. A class or race number without a table
// entry adds nothing.
int total_of(int stat, int base) {
    const birth_choices_type& b = birth_choices;
    const class_info* c = element_at(class_table, b.pclass);
    const race_info* r = element_at(race_table, b.race);
    return base + (c ? c->stat_adjust[stat] : 0) + (r ? r->stat_adjust[stat] : 0);
}

std::string stat_text(int value) {
    // Totals up to 18 pass through unchanged. Above that each point counts ten: 19 becomes 190 -
    // 162 = 28, and 20 becomes 38.
    return format_stat_value(value > 18 ? value * 10 - FORM_18_BASE : value);
}

/// The price of a step up from this value.
int raise_cost(int base) {
    // Going from 10 to 17 costs 1 + 1 + 2 + 2 + 3 + 3 + 4 = 16 of the 30 points.
    if (base <= 11) return 1;
    if (base <= 13) return 2;
    if (base <= 15) return 3;
    return 4;
}
// Must equal raise_cost(base - 1), or moving a stat up and down would create or lose points: 16 to
// 17 costs 4, and 17 back to 16 returns 4. Lowering a stat from 10 to 8 frees 2 points.
int lower_refund(int base) {
    if (base >= 17) return 4;
    if (base >= 15) return 3;
    if (base >= 13) return 2;
    return 1;
}

struct StatExplanation {
    std::string_view title;
    std::vector<std::string_view> lines;
};

// Built on the first call and kept, so callers may hold the reference. The entries follow the stat
// numbers.
const std::array<StatExplanation, STAT_COUNT>& explanations() {
    static const std::array<StatExplanation, STAT_COUNT> table{{
        {"   - Strength -",
         {"   How quickly you can strike with weapons.",
          "   How much you can carry and wear/wield.", "   How much damage your strikes inflict.",
          "   How easily you can bash, throw and dig.", "   Slightly improves your swimming."}},
        {"   - Intelligence -",
         {"   How well you can use magic", "    (depending on your class and spells).",
          "   How well you can use magic devices.", "   Helps your disarming ability.",
          "   Helps noticing attempts to steal from you."}},
        {"   - Wisdom -",
         {"   How well you can use prayers and magic", "    (depending on your class and spells).",
          "   How well can you resist malicious effects",
          "    and influences on both body and mind", "    (saving throw).",
          "   How much insanity your mind can take."}},
        {"   - Dexterity -",
         {"   How quickly you can strike with weapons.", "   Reduces your chance to miss.",
          "   Opponents will miss very slightly more often.",
          "   Helps your stealing skills (if any).", "   Helps to prevent foes stealing from you.",
          "   Helps keeping your balance after bashing.", "   Helps your disarming ability.",
          "   Slightly improves your swimming."}},
        {"   - Constitution -",
         {"   Determines your amout of HP", "    (hit points, ie how much damage you can",
          "    take without dying. High constitution might",
          "    not show much effect until your character",
          "    also reaches an appropriate level.)",
          "   Reduces duration of poison and stun effects.",
          "   Increases stamina regeneration rate.",
          "   Helps your character not to drown too easily."}},
        {"   - Charisma -",
         {"   Shops will buy and sell at better prices.",
          "    (Note that shop keepers are also influenced", "    by your character's race.)",
          "   Also affects house prices.", "   Helps you to resist seducing attacks.",
          "   Affects mindcrafters' mana pool somewhat."}},
    }};
    return table;
}

// Fills up with spaces so that the text covers a longer one drawn before it. Text already wider
// than `width` is not cut.
std::string padded(std::string_view text, std::size_t width) {
    std::string line(text);
    if (line.size() < width) line.resize(width, ' ');
    return line;
}

void draw_explanation(int stat) {
    constexpr int col = 30;
    const StatExplanation& e = explanations()[stat];
    put_text(2, col, TERM_L_UMBER, padded(e.title, 19));
    // All eight rows are written each time, blank where the stat has fewer lines, so nothing of
    // the last explanation remains.
    for (int i = 0; i < 8; ++i)
        put_text(3 + i, col, TERM_YELLOW,
                 padded(i < static_cast<int>(e.lines.size()) ? e.lines[i] : "", 48));
}

void leave_point_buy() {
    // Rows 2 to 10 from column 30 are the ones draw_explanation fills: the title and eight lines.
    erase_rows(2, 10, 30);
    clear_rows_from(12);
}

// One run of the point buy. points_ and the stats change together in raise and lower, so the
// points left plus the net price of all steps from 10 always make 30.
class PointBuy {
public:
    // The stats are copied here, before run overwrites them with the starting value.
    PointBuy() : saved_(birth_choices.stats), blows_(ask_blows(class_name())) {}

    bool run();

private:
    std::string_view class_name() const {
        const class_info* c = element_at(class_table, birth_choices.pclass);
        return c ? std::string_view(c->name) : std::string_view();
    }
    void draw_frame() const;
    void draw_stats() const;
    void draw_blows() const;
    // The fixed width of two matters: going from 10 to 9 must overwrite the old first digit.
    void show_points(Attr attr) const { put_text(12, 54, attr, format_str("%2d", points_)); }
    void raise();
    void lower();
    /// True when the player is done.
    bool confirm_done();

    // The stats as they stood on entry, put back when the player returns to the phase before.
    StatArray saved_;
    BlowsInfo blows_;
    int points_ = START_POINTS;
    int selected_ = 0;
    // The number of the one stat standing at 17, or -1 while there is none.
    int maximised_ = -1;
};

void PointBuy::draw_frame() const {
    const bool previous = birth_choices.previous_known;
    clear_rows_from(14);
    put_text(12, 3, TERM_SLATE, "Distribute your attribute points (\377ouse them all!\377s):");
    show_points(TERM_L_GREEN);
    put_text(13, 3, TERM_SLATE,
             "If any values are shown under 'recommended minimum', try to reach those.");
    put_text(14, 3, TERM_SLATE,
             "No more than 1 attribute out of the 6 is allowed to be maximised.");
    put_text(15, STAT_COL, previous ? TERM_SLATE : TERM_L_WHITE,
             previous ? "Current:   (Base) (Prev) Recommended min:"
                      : "Current:   (Base)        Recommended min:");
    if (previous) put_text(16, 3, TERM_SLATE, "Press " REINCARNATE_KEYS " to reincarnate.");
    put_text(17, 3, TERM_WHITE,
             "\377w8\377s/\377w2\377s/\377wUp\377s/\377wDown\377s: Select a stat.");
    put_text(18, 3, TERM_WHITE,
             "-\377s/\377w+\377s/\377w4\377s/\377w6\377s/\377wLeft\377s/\377wRight\377s: Modify.");
    put_text(19, 3, TERM_WHITE, "RETURN\377s/\377wESC\377s: Proceed when done.");
    put_text(20, 3, TERM_WHITE, "Q\377s quit, \377wBACKSPC\377s back, \377w?\377s guide.");
    if (blows_.mode != BlowsInfo::Mode::none)
        put_text(23, 2, TERM_L_WHITE,
                 "BpR this character gets with lightest sword/blunt/axe/polearm:");
    if (previous)
        for (int k = 0; k < STAT_COUNT; ++k) {
            const int value = birth_choices.previous_stats[k];
            // A previous value outside 8 to 17 is not shown, just as '#' in run does not take it
            // over.
            if (value >= LOWEST && value <= HIGHEST)
                put_text(STAT_TABLE_ROW + k, 54, TERM_SLATE, format_str("(%2d)", value));
        }
}

void PointBuy::draw_stats() const {
    const class_info* c = element_at(class_table, birth_choices.pclass);
    for (int k = 0; k < STAT_COUNT; ++k) {
        const int base = birth_choices.stats[k];
        const int total = total_of(k, base);
        Attr attr = TERM_L_UMBER;
        // The selected stat has its own set of colours, and in both sets the lowest and highest
        // base values stand out.
        if (k == selected_)
            attr = base == LOWEST ? TERM_L_RED : base == HIGHEST ? TERM_L_BLUE : TERM_ORANGE;
        else attr = base == LOWEST ? TERM_RED : base == HIGHEST ? TERM_VIOLET : TERM_L_UMBER;
        const int row = STAT_TABLE_ROW + k;
        put_text(
            row, STAT_COL, attr,
            format_str("%s: %s (%s)", STAT_NAMES[k], stat_text(total), format_str("%2d", base)));
        int minimum = c ? c->min_recommended[k] : 0;
        // A recommendation of 100 or more marks a main stat, with the minimum on top: 118 shows
        // "(main)" and a minimum of 18. Zero means no recommendation.
        if (minimum >= 100) {
            put_text(row, 69, TERM_GREEN, "(main)");
            minimum -= 100;
        }
        if (minimum != 0)
            put_text(row, 61, total < minimum ? TERM_GREEN : TERM_L_GREEN, stat_text(minimum));
    }
}

void PointBuy::draw_blows() const {
    const int strength = total_of(A_STR, birth_choices.stats[A_STR]);
    const int dexterity = total_of(A_DEX, birth_choices.stats[A_DEX]);
    if (blows_.mode == BlowsInfo::Mode::script) {
        const std::string text = string_exec_lua(format_str(
            "return get_class_bpr3(\"%/s\", %d, %d)", class_name(), strength, dexterity));
        // The script's text can vary in length, so the rest of the row is cleared first.
        Term_erase(65, 23);
        if (text.starts_with(COLOUR_CODE)) put_text(23, 65, TERM_L_GREEN, text);
        else put_text(23, 65, TERM_ORANGE, "? / ? / ? / ?");
    } else if (blows_.mode == BlowsInfo::Mode::table) {
        int blows = 1;
        // The last row whose needs are met wins, not the highest. With rows of 15/10 for 2 blows
        // and 18/15 for 3, in that order, totals of 18 and 15 meet both and show 3. Meeting none
        // shows 1.
        for (const BlowsRow& row : blows_.table)
            if (row.blows != 0 && strength >= row.strength && dexterity >= row.dexterity)
                blows = row.blows;
        put_text(23, 73,
                 blows == 1   ? TERM_ORANGE
                 : blows == 2 ? TERM_YELLOW
                              : TERM_L_GREEN,
                 format_str("%d", blows));
    }
}

void PointBuy::raise() {
    // A reference into birth_choices, so the step below changes the character's stat itself.
    std::int16_t& base = birth_choices.stats[selected_];
    if (base >= HIGHEST) return;
    const int cost = raise_cost(base);
    if (cost > points_) return;
    // Only one stat may stand at 17. The check comes before anything is changed, so a refused step
    // costs no points.
    if (base + 1 == HIGHEST) {
        if (maximised_ >= 0) return;
        maximised_ = selected_;
    }
    ++base;
    points_ -= cost;
}

void PointBuy::lower() {
    std::int16_t& base = birth_choices.stats[selected_];
    if (base <= LOWEST) return;
    // Keeps the total with adjustments from falling below 3: with adjustments of -6, a base of 9
    // gives 3 and goes no lower. Bases above 10 are not checked.
    if (base <= 10 && total_of(selected_, base) <= 3) return;
    // Has to happen while the base is still 17; this frees the place for another stat.
    if (base >= HIGHEST) maximised_ = -1;
    points_ += lower_refund(base);
    --base;
}

bool PointBuy::confirm_done() {
    if (points_ == 0) return true;
    show_points(TERM_NUKE);
    if (get_check2(format_str("You still have %d stat points left to distribute! Really continue?",
                              points_),
                   false))
        return true;
    show_points(TERM_L_GREEN);
    return false;
}

// Starts afresh at 10 in every stat, then handles keys until the player finishes, goes back or
// quits. False covers both going back and quitting, and quit_requested tells them apart.
bool PointBuy::run() {
    birth_choices.stats.fill(START_VALUE);
    draw_frame();
    draw_explanation(selected_);
    for (;;) {
        draw_side_column();
        show_points(TERM_L_GREEN);
        draw_stats();
        draw_blows();
        const Key key = creation_key();
        switch (key) {
        case '-':
        case '4':
        case 'h': lower(); continue;
        case '+':
        case '6':
        case 'l': raise(); continue;
        case '2':
        case 'j':
            selected_ = (selected_ + 1) % STAT_COUNT;
            draw_explanation(selected_);
            continue;
        case '8':
        case 'k':
            selected_ = (selected_ + STAT_COUNT - 1) % STAT_COUNT;
            draw_explanation(selected_);
            continue;
        case '\r':
        case '\n':
        case ESCAPE:
            if (!confirm_done()) continue;
            leave_point_buy();
            return true;
        case '#':
            if (!birth_choices.previous_known) {
                // Without this, auto_reincarnate would make creation_key return '#' again and the
                // loop would never wait for a key.
                refuse_previous(false);
                continue;
            }
            // Takes the previous base values without charging points or applying the limit of one
            // stat at 17. A value outside 8 to 17 becomes 8.
            for (int k = 0; k < STAT_COUNT; ++k) {
                const int value = birth_choices.previous_stats[k];
                birth_choices.stats[k] =
                    static_cast<std::int16_t>(value >= LOWEST && value <= HIGHEST ? value : LOWEST);
            }
            leave_point_buy();
            return true;
        default: break;
        }
        PhaseEnd end = PhaseEnd::next;
        if (common_phase_key(key, "attributes", end)) {
            if (end == PhaseEnd::quit) return false;
            if (end == PhaseEnd::back) {
                // Undoes the starting values and all steps since. Quitting, just above, leaves the
                // stats as they are.
                birth_choices.stats = saved_;
                leave_point_buy();
                return false;
            }
            continue;
        }
        sound_bell();
    }
}

} // namespace

// With any other value of contact_flags there is nothing to choose: the stats stay untouched and
// creation goes on.
bool choose_stats() {
    if (contact_flags == STATS_BY_ORDER) return choose_stat_order();
    if (contact_flags == STATS_BY_POINTS) return PointBuy().run();
    return true;
}
