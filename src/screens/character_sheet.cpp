// The character sheet's page of identity, stats, combat values, points and skill ratings or
// history. Every label and value sits at a fixed cell, since the viewer marks fields by position
// and the character dump reads the drawn cells back.

#include "screens/character_sheet.h"

#include "common/format.h"
#include "common/term.h"
#include "net/connection.h"
#include "screens/big_numbers.h"
#include "screens/sidebar.h"
#include "state/birth.h"
#include "state/character_sheet.h"
#include "state/character_status.h"
#include "state/options.h"
#include "state/player.h"
#include "state/server.h"
#include "state/session.h"
#include "ui/text_output.h"

#include <array>
#include <string>

namespace {

// A pool whose maximum equals this value is drawn by draw_points as a dash instead of numbers.
constexpr int NOT_SENT = -9999;
constexpr int STAT_GREAT = 117; ///< A maximum above 18/100 shows in light umber.
// At this level the level number turns light umber and the experience to advance gives way to
// stars.
constexpr int LEVEL_TOP = 99;
constexpr std::int32_t EXP_TOP = 999'999'999;
constexpr std::int32_t GOLD_TOP = 2'000'000'000;
/// Where the character is nowhere on the world map.
constexpr int UNKNOWN_SECTOR = 127;

// A lookup without a result arrives as null and yields an empty view, so the cell stays blank. The
// view refers to the entry's own name and holds no copy, so the entry has to outlive it.
std::string_view name_or_empty(const auto* entry) {
    return entry ? std::string_view(entry->name) : std::string_view();
}

void draw_identity() {
    const player_type& p = *player_ptr;
    constexpr int LABEL = 1, VALUE = 8;
    put_text("Name :", 1, LABEL);
    put_text("Sex  :", 2, LABEL);
    put_text("Race :", 3, LABEL);
    put_text("Class:", 4, LABEL);
    put_text("Body :", 5, LABEL);
    put_text("Mode :", 7, LABEL);
    c_put_text(TERM_L_BLUE, character_name, 1, VALUE);
    const std::string_view sex = p.fruit_bat ? (p.male ? "Male (Fruit bat)" : "Female (Fruit bat)")
                                             : (p.male ? "Male" : "Female");
    c_put_text(TERM_L_BLUE, sex, 2, VALUE);
    c_put_text(TERM_L_BLUE, name_or_empty(race_entry(birth_choices.race)), 3, VALUE);
    c_put_text(TERM_L_BLUE, name_or_empty(class_entry(birth_choices.pclass)), 4, VALUE);
    c_put_text(TERM_L_BLUE, char_texts.body_name, 5, VALUE);
    // Without a trait row 6 stays blank. Mode keeps row 7 either way, so no field moves up.
    if (birth_choices.trait != 0) {
        put_text("Trait:", 6, LABEL);
        c_put_text(TERM_L_BLUE, name_or_empty(trait_entry(birth_choices.trait)), 6, VALUE);
    }

    const int mode = p.mode;
    // With lives at -1 the text gives just the total of three. Any other value is printed as what
    // is left, so 2 in the last branch reads "Normal (2 of 3 lives left)".
    const bool counted = p.lives == -1;
    std::string text;
    Attr attr;
    // The mode bits can be set together, so the order decides. The pairs with MODE_NO_GHOST have
    // to be tested before that bit alone, or a character with MODE_HARD and MODE_NO_GHOST would
    // read "Unworldly" and not "Hellish".
    if (mode & MODE_PVP) text = "PvP (one life)", attr = TERM_YELLOW;
    else if (mode & MODE_EVERLASTING) text = "Everlasting (infinite lives)", attr = TERM_L_BLUE;
    else if ((mode & MODE_HARD) && (mode & MODE_NO_GHOST))
        text = "Hellish (one life, extra hard)", attr = TERM_RED;
    else if ((mode & MODE_SOLOIST) && (mode & MODE_NO_GHOST))
        text = "Soloist (one life)", attr = TERM_L_DARK;
    else if (mode & MODE_NO_GHOST) text = "Unworldly (one life)", attr = TERM_L_DARK;
    else if (mode & MODE_HARD) {
        text = counted ? std::string("Hard (extra hard, 3 lives)")
                       : format_str("Hard (extra hard, %d of 3 lives left)", p.lives);
        attr = TERM_SLATE;
    } else {
        text = counted ? std::string("Normal (3 lives)")
                       : format_str("Normal (%d of 3 lives left)", p.lives);
        attr = TERM_WHITE;
    }
    c_put_text(attr, text, 7, VALUE);
}

void draw_body() {
    const player_type& p = *player_ptr;
    constexpr int COL = 33;
    const std::array<std::pair<std::string_view, int>, 4> rows{{{"Age         :", p.age},
                                                                {"Height      :", p.height},
                                                                {"Weight      :", p.body_weight},
                                                                {"Social Class:", p.social_class}}};
    for (int i = 0; i < 4; ++i)
        put_text(format_str("%s\377B %6d", rows[i].first, rows[i].second), 1 + i, COL);
}

// Three cases per stat: at its top with no temporary change, below its top, or at its top with a
// temporary change. The first draws one value; the other two take the reduced label and add a
// second value at SECOND to compare with. Light umber is judged by the maximum, not by the value
// in use.
void draw_stats() {
    const player_type& p = *player_ptr;
    constexpr int LABEL = 61, VALUE = 66, SECOND = 73;
    for (int i = 0; i < STAT_COUNT; ++i) {
        const int row = 1 + i;
        const int u = p.stat_use[i], t = p.stat_top[i], d = p.stat_tmp[i], m = p.stat_max[i];
        if (u >= t && d == 0) {
            put_text(stat_names[i], row, LABEL);
            c_put_text(m > STAT_GREAT ? TERM_L_UMBER : TERM_L_GREEN, format_stat_value(u), row,
                       VALUE);
        } else if (u < t) {
            put_text(stat_names_reduced[i], row, LABEL);
            c_put_text(TERM_YELLOW, format_stat_value(u), row, VALUE);
            // A temporary change takes precedence over the colour for a great maximum, so the
            // second value is light blue whenever d is not zero.
            const Attr attr = d != 0 ? TERM_L_BLUE : m > STAT_GREAT ? TERM_L_UMBER : TERM_L_GREEN;
            c_put_text(attr, format_stat_value(t), row, SECOND);
        } else {
            put_text(stat_names_reduced[i], row, LABEL);
            c_put_text(TERM_L_BLUE, format_stat_value(u), row, VALUE);
            // Here the temporary part is taken off again, so the second column shows the stat
            // without it. With u and t at 17 and d at 2, the row shows 17 in light blue and then
            // 15. The colour is tested on the maximum reduced in the same way.
            const Attr attr =
                stat_without_temporary(m, d) > STAT_GREAT ? TERM_L_UMBER : TERM_L_GREEN;
            c_put_text(attr, format_stat_value(stat_without_temporary(t, d)), row, SECOND);
        }
    }
}

void draw_combat() {
    const player_type& p = *player_ptr;
    constexpr int LABEL = 1, VALUE = 19;
    // Each part may carry a mark along with its number, so it has to go through unmark_value
    // before it is added. One marked part is enough to turn the whole sum light blue: a marked 5
    // and a plain 7 print as a light blue 12.
    auto line = [&](int row, std::string_view label, std::initializer_list<int> parts) {
        int sum = 0;
        bool marked = false;
        for (int part : parts) {
            const MarkedValue m = unmark_value(part);
            sum += m.value;
            marked |= m.marked;
        }
        put_text(label, row, LABEL);
        c_put_text(marked ? TERM_L_BLUE : TERM_L_GREEN, format_str("%3d", sum), row, VALUE);
    };
    line(9, "+To Melee Hit    ", {p.dis_to_h, p.to_h_melee});
    line(10, "+To Melee Damage ", {p.dis_to_d, p.to_d_melee});
    line(11, "+To Ranged Hit   ", {p.dis_to_h, p.to_h_ranged});
    line(12, "+To Ranged Damage", {p.to_d_ranged});

    // Armour class has its own unmarking function, and its mark alone picks the colour; dis_to_a
    // is added as it is.
    const MarkedValue ac = unmark_armour_class(p.dis_ac);
    put_label_number("Total AC    ", p.dis_to_a + ac.value, 13, LABEL,
                     ac.marked ? TERM_L_BLUE : TERM_L_GREEN);
}

void draw_level_and_money() {
    const player_type& p = *player_ptr;
    constexpr int COL = 26;
    put_label_number("Level        ", p.lev, 9, COL,
                     p.lev >= LEVEL_TOP ? TERM_L_UMBER : TERM_L_GREEN);
    // Experience below its maximum is tested first, so a drained character shows yellow even when
    // the current value is at EXP_TOP or above.
    const Attr exp_attr = p.exp < p.max_exp  ? TERM_YELLOW
                          : p.exp >= EXP_TOP ? TERM_L_UMBER
                                             : TERM_L_GREEN;
    prt_label_number("Experience ", p.exp, 10, COL, exp_attr);
    prt_label_number("Max Exp    ", p.max_exp, 11, COL,
                     p.max_exp >= EXP_TOP ? TERM_L_UMBER : TERM_L_GREEN);
    // The experience packet's level threshold: what the sheet calls the experience to advance.
    const std::int32_t exp_to_advance = exp_next_level;
    // A threshold of zero counts as nothing left to reach and shows stars, as the top level does.
    // The label is 11 cells wide, hence the stars' start at COL + 11.
    if (p.lev < LEVEL_TOP && exp_to_advance != 0)
        prt_label_number("Exp to Adv.", exp_to_advance, 12, COL, TERM_L_GREEN);
    else {
        put_text("Exp to Adv.", 12, COL);
        c_put_text(TERM_L_UMBER, "        ***", 12, COL + 11);
    }
    prt_label_number("Gold (Au)  ", p.au, 13, COL, p.au >= GOLD_TOP ? TERM_L_UMBER : TERM_L_GREEN);
}

void draw_points() {
    const player_type& p = *player_ptr;
    constexpr int COL = 52, SLASH = 71, CURRENT = 62;
    // One row of the table. The label is padded to 15 cells for the number that follows it, while
    // short_label goes with the dash.
    struct Pool {
        int row;
        std::string_view label, short_label;
        int max, cur;
    };
    const std::array<Pool, 3> pools{{{9, "Hit Points     ", "Hit Points", p.mhp, p.chp},
                                     {10, "MP (Mana)      ", "MP (Mana)", p.mmp, p.cmp},
                                     {11, "Stamina        ", "Stamina", p.mst, p.cst}}};
    for (const Pool& pool : pools) {
        if (pool.max == NOT_SENT) {
            put_text(pool.short_label, pool.row, COL);
            c_put_text(TERM_L_GREEN, "-", pool.row, SLASH);
            continue;
        }
        // The maximum has to be drawn before the current value. The padded label covers columns 52
        // to 66, and its trailing blanks would wipe the current value, which starts at 62, right
        // after the ten cells of "Hit Points".
        put_label_number(pool.label, pool.max, pool.row, COL, TERM_L_GREEN);
        c_put_text(TERM_L_GREEN, "/", pool.row, SLASH);
        // The tenth is an integer division: with a maximum of 255 the limit is 25, so 26 is yellow
        // and 25 is red. A full pool is tested first, so 0 of 0 is green.
        const Attr attr = pool.cur >= pool.max       ? TERM_L_GREEN
                          : pool.cur > pool.max / 10 ? TERM_YELLOW
                                                     : TERM_RED;
        put_label_number("", pool.cur, pool.row, CURRENT, attr);
    }

    put_text("Sanity", 12, COL);
    c_put_text(char_texts.sanity_attr, char_texts.sanity_text, 12, 67);
    put_text("Status", 13, COL);
    std::string_view status = "       Alive";
    Attr attr = TERM_L_GREEN;
    // Death outranks the ghost and winner states. Hit points have to be below zero, so a character
    // at exactly 0 still shows as alive, while a red sanity text counts as dead by itself. Each
    // status text is padded to 12 cells, which keeps them flush right from column 64.
    if (p.chp < 0 || char_texts.sanity_attr == TERM_RED)
        status = "        DEAD", attr = TERM_L_DARK;
    else if (p.ghost) status = "Ghost (dead)", attr = TERM_RED;
    else if (p.total_winner) status = "***WINNER***", attr = TERM_VIOLET;
    c_put_text(attr, status, 13, 64);
}

// Uses rows 15 to 18, the same as draw_ratings, so a page can hold just one of the two.
void draw_history() {
    for (int i = 0; i < 4; ++i) c_put_text(TERM_SLATE, player_ptr->history[i], 15 + i, 10);
}

void draw_rating(int row, int column, std::string_view label, int value, int divisor, int cap) {
    put_text(label, row, column);
    // The call also sets skill_rating_attr, so the word is fetched in a statement of its own. Put
    // inside the c_put_text call, it could be evaluated after the colour had been read, and the
    // row would show the previous rating's colour.
    const std::string_view word = skill_rating_text(value, divisor, cap);
    c_put_text(skill_rating_attr, word, row, column + 14);
}

void draw_ratings() {
    const player_type& p = *player_ptr;
    draw_rating(15, 1, "Fighting    :", p.skill_thn, 120, 0);
    draw_rating(16, 1, "Bows/Throw  :", p.skill_thb, 120, 0);
    draw_rating(17, 1, "Saving Throw:", p.skill_sav, 52, 95);
    draw_rating(18, 1, "Stealth     :", p.skill_stl, 10, 30);
    draw_rating(15, 28, "Perception  :", p.skill_fos, 40, 75);
    draw_rating(16, 28, "Searching   :", p.skill_srh, 60, 100);
    draw_rating(17, 28, "Disarming   :", p.skill_dis, 80, 100);
    // The product bends the scale around 30: a skill of 30 stays 30, 10 drops to 8 and 80 rises to
    // 116, before the usual rating by divisor.
    draw_rating(18, 28, "Magic Device:", p.skill_dev * (p.skill_dev + 80) / 110, 100, 0);

    constexpr int COL = 55, VALUE = 69;
    put_text("Blows/Round:", 15, COL);
    c_put_text(p.blows_extra ? TERM_L_BLUE : TERM_L_GREEN, format_str("%d", p.num_blow), 15, VALUE);
    put_text("Shots/Round:", 16, COL);
    c_put_text(TERM_L_GREEN, format_str("%d", p.num_fire), 16, VALUE);
    put_text("Infra-Vision:", 18, COL);
    // Bit 2 is tested before bit 1, so light umber wins when both are set.
    const Attr infra = (p.tim_infra & 2)   ? TERM_L_UMBER
                       : (p.tim_infra & 1) ? TERM_L_BLUE
                                           : TERM_L_GREEN;
    c_put_text(infra, format_str("%d feet", p.see_infra * 10), 18, VALUE);
}

// Builds the place in two parts, depth and then position. On the surface the depth goes in
// brackets, as in "surface (level 0)"; elsewhere the sign of wz is kept, as in "level -5". A
// region name takes precedence over the coordinates, which are printed only when wx is not
// UNKNOWN_SECTOR.
void draw_location() {
    const worldpos& w = player_ptr->wpos;
    const bool surface = w.wz == 0;
    const std::string_view open = surface ? "surface (" : "", close = surface ? ")" : "";
    const int depth = depth_in_feet ? w.wz * FEET_PER_LEVEL : w.wz;
    const std::string where = depth_in_feet ? format_str("%s%d ft%s", open, depth, close)
                                            : format_str("%slevel %d%s", open, depth, close);
    std::string text;
    if (!location_region.empty())
        text = format_str("You are at %s %s %s.", where, location_preposition, location_region);
    else if (w.wx == UNKNOWN_SECTOR)
        text = format_str("You are at %s of an unknown region.", where);
    else text = format_str("You are at %s of world map sector %d,%d.", where, w.wx, w.wy);
    put_text(text, 20, 10);
}

} // namespace

// Returns the word and leaves its colour in skill_rating_attr, which the next call overwrites, so
// a caller must use the colour before rating another skill. A cap of 0 means that no absolute
// value earns the light umber "Legendary".
std::string_view skill_rating_text(int value, int divisor, int cap) {
    struct Step {
        int below;
        std::string_view word;
        Attr attr;
    };
    // Tested before the division, which rounds toward zero and would turn a small negative value
    // into step 0, "Bad".
    if (value < 0) return skill_rating_attr = TERM_RED, "Very Bad";
    if (cap != 0 && value >= cap) return skill_rating_attr = TERM_L_UMBER, "Legendary";
    constexpr Step steps[] = {{2, "Bad", TERM_RED},          {3, "Poor", TERM_RED},
                              {5, "Fair", TERM_YELLOW},      {6, "Good", TERM_YELLOW},
                              {7, "Very Good", TERM_YELLOW}, {9, "Excellent", TERM_L_GREEN},
                              {14, "Superb", TERM_L_GREEN},  {18, "Heroic", TERM_L_GREEN}};
    // Multiplying first keeps tenths of the divisor: 30 with divisor 120 gives step 2, "Poor". A
    // saving throw of 94 with divisor 52 gives 18, past the last step, and so "Legendary" in plain
    // green; from its cap of 95 on it is light umber. A zero divisor rates as step 0.
    const int step = divisor != 0 ? value * 10 / divisor : 0;
    for (const Step& s : steps)
        if (step < s.below) return skill_rating_attr = s.attr, s.word;
    skill_rating_attr = cap != 0 ? TERM_GREEN : TERM_L_GREEN;
    return "Legendary";
}

int stat_without_temporary(int v, int d) {
    // A negative d passes the same steps and adds.
    if (v <= 18) return v - d;
    // Above 18 a point is worth 10, below it 1, and x is the part above 18. If x covers all d
    // points, they come off in tens.
    int x = v - 18;
    if (x >= 10 * d) return v - 10 * d;
    // An uneven remainder costs a whole point to drop. For v = 43 and d = 4, x goes from 25 to 20
    // and d to 3; two more points reach 18 and the last one gives 17.
    if (x % 10 != 0) {
        x -= x % 10;
        --d;
    }
    return 18 + x / 10 - d;
}

// Clears the rows before anything else, because the parts draw just their own cells and would
// leave remains of another mode between them. The boni grid replaces the whole page. Any mode
// other than SHEET_BONI and SHEET_RATINGS gets the history.
void display_character_sheet(int mode) {
    clear_rows_from(0);
    if (mode == SHEET_BONI) {
        display_boni_grid();
        return;
    }
    draw_identity();
    draw_body();
    draw_stats();
    draw_combat();
    draw_level_and_money();
    draw_points();
    if (mode == SHEET_RATINGS) draw_ratings();
    else draw_history();
    draw_location();
}
