// The sidebar's fields: stats, race, class, title, level, experience, gold, armour class, the
// pools, the party, the status text and the sector line.

#include "screens/sidebar.h"

#include "common/format.h"
#include "common/term.h"
#include "common/text.h"
#include "net/connection.h"
#include "net/timing.h"
#include "screens/big_numbers.h"
#include "screens/status_line.h"
#include "state/character_status.h"
#include "state/options.h"
#include "state/player.h"
#include "state/status_display.h"
#include "state/windows.h"

#include <algorithm>
#include <cstdint>

namespace {

/// A stat from 18/100 on.
constexpr int STAT_18_100 = 118;
constexpr int STAT_TOP_SHOWN = 238;
constexpr int STAT_PLAIN_MAX = 18;

constexpr int COL_STAT_VALUE = 6;
constexpr int COL_LEVEL_END = 12;
constexpr int COL_EXP = 3;
constexpr int COL_GOLD = 2;
constexpr int COL_AC = 7;
constexpr int COL_POOL_CUR = 3;
constexpr int COL_POOL_MAX = 8;
constexpr int COL_PARTY_CUR = 9;

constexpr int LEVEL_CAP_NORMAL = 98;
constexpr std::int64_t EXP_MAX = 999'999'999;
constexpr int GOLD_MAX = 2'000'000'000;

constexpr int EXP_BAR_CELLS = 9;
constexpr int EXP_BAR_FULL = 2 * EXP_BAR_CELLS + 1; ///< Half cells of a full bar.
constexpr int POOL_BAR_CELLS = 9;
constexpr int HEALTH_BAR_STARS = 10;
constexpr char32_t SOLID_BLOCK = 127;

void put(int x, int y, Attr attr, std::string_view text) {
    Term_putstr(x, y, WHOLE_TEXT, attr, text);
}

void put_repeated(int x, int y, Attr attr, char32_t ch, int n) {
    for (int i = 0; i < n; ++i) Term_draw(x + i, y, attr, ch);
}

char32_t bar_fill() {
    return font_map_solid_walls ? SOLID_BLOCK : U'#';
}

// ---- Pools

enum class Pool { hp, mana, stamina };

struct PoolLook {
    std::string_view number_label, bar_label, party_label;
    int row, party_row;
    Attr party_colour;
    PoolField& last;
};

PoolLook look_of(Pool pool) {
    switch (pool) {
    case Pool::hp:
        return {"HP:    /",   "HP          ", "HP: ",       ROW_HP,
                ROW_PARTY_HP, TERM_L_RED,     hp_field_last};
    case Pool::mana:
        return {"MP:    /",     "MP          ", "MP: ",       ROW_MANA,
                ROW_PARTY_MANA, TERM_L_BLUE,    mp_field_last};
    case Pool::stamina: break;
    }
    return {"ST:    /", "ST          ", "", ROW_STAMINA, ROW_STAMINA, TERM_WHITE, st_field_last};
}

Attr compact_colour(Attr label_colour, int cur, int max) {
    if (cur >= max) return label_colour;
    return cur > max / 10 ? TERM_YELLOW : TERM_RED;
}

/// "HP: %4d " with the maximum, then the current value: the form of the party sidebar.
void draw_compact(int row, std::string_view label, Attr colour, int cur, int max) {
    put(0, row, colour, format_str("%s%4d ", label, max));
    put(COL_PARTY_CUR, row, compact_colour(colour, cur, max), format_str("%4d", cur));
}

std::string pool_number(int value) {
    return value == NO_POOL_VALUE ? std::string("   -") : format_str("%4d", value);
}

void draw_pool_numbers(const PoolLook& look, int cur, int max, bool highlight) {
    put(0, look.row, TERM_WHITE, look.number_label);
    const Attr max_colour = highlight ? TERM_L_BLUE : TERM_L_GREEN;
    put(COL_POOL_MAX, look.row, max_colour, pool_number(max));

    Attr colour;
    if (cur == NO_POOL_VALUE) colour = max >= NO_POOL_VALUE + 1 ? TERM_RED : TERM_L_GREEN;
    else if (max == NO_POOL_VALUE) colour = cur < NO_POOL_VALUE ? TERM_RED : TERM_L_GREEN;
    else if (cur >= max) colour = TERM_L_GREEN;
    else if (cur > 2 * max / 5) colour = TERM_YELLOW;
    else if (cur > max / 6) colour = TERM_ORANGE;
    else colour = TERM_RED;
    put(COL_POOL_CUR, look.row, colour, pool_number(cur));
}

struct BarColours {
    Attr bar, half;
};

BarColours pool_bar_colours(Pool pool, bool full, int halves) {
    // Columns: full, more than seven half cells, four to seven, fewer than four.
    constexpr BarColours hp[] = {{TERM_L_GREEN, TERM_GREEN},
                                 {TERM_YELLOW, TERM_L_UMBER},
                                 {TERM_ORANGE, TERM_UMBER},
                                 {TERM_L_RED, TERM_RED}};
    constexpr BarColours mana[] = {{TERM_L_BLUE, TERM_BLUE},
                                   {TERM_L_BLUE, TERM_BLUE},
                                   {TERM_BLUE, TERM_L_DARK},
                                   {TERM_VIOLET, TERM_L_DARK}};
    const int column = full ? 0 : halves > 7 ? 1 : halves >= 4 ? 2 : 3;
    return pool == Pool::hp ? hp[column] : mana[column];
}

Attr stamina_bar_colour(int cur, int max) {
    if (cur >= max) return TERM_L_WHITE;
    return cur > 2 * max / 5 ? TERM_SLATE : TERM_L_DARK;
}

void draw_pool_bar(Pool pool, const PoolLook& look, int cur, int max, bool highlight) {
    put(0, look.row, highlight ? TERM_L_BLUE : TERM_WHITE, look.bar_label);
    if (max == NO_POOL_VALUE) {
        put(COL_POOL_CUR, look.row, pool == Pool::mana ? TERM_L_BLUE : TERM_L_GREEN, "   -/   -");
        return;
    }

    // A bar keeps to its nine cells, whatever the values: a maximum of 0 or less leaves it empty.
    const std::int64_t wide_cur = cur;
    const int cells = max > 0 ? static_cast<int>(std::clamp<std::int64_t>(
                                    wide_cur * POOL_BAR_CELLS / max, 0, POOL_BAR_CELLS))
                              : 0;
    const int halves =
        max > 0 ? static_cast<int>(std::clamp<std::int64_t>(wide_cur * 2 * POOL_BAR_CELLS / max, 0,
                                                            2 * POOL_BAR_CELLS + 1))
                : 0;

    std::string text(static_cast<std::size_t>(cells), '#');
    if (cur <= 0 || max <= 0) text = "-";
    else if (cells == 0) text = "#";

    const bool full = cur >= max;
    if (pool == Pool::stamina) {
        put(COL_POOL_CUR, look.row, stamina_bar_colour(cur, max), text);
        return;
    }
    const BarColours colours = pool_bar_colours(pool, full, halves);
    put(COL_POOL_CUR, look.row, colours.bar, text);
    if (cells > 0 && cells < POOL_BAR_CELLS && halves % 2 == 1)
        put(COL_POOL_CUR + cells, look.row, colours.half, "#");
}

void show_pool(Pool pool, int max, int cur, bool bar, bool highlight) {
    if (store_screen_open) return;
    const PoolLook look = look_of(pool);
    look.last = {max, cur, bar, look.last.highlight};
    if (pool == Pool::hp) look.last.highlight = highlight;

    const KeepCursor cursor;
    if (party_sidebar && pool != Pool::stamina)
        draw_compact(look.party_row, look.party_label, look.party_colour, cur, max);
    else if (bar) draw_pool_bar(pool, look, cur, max, highlight);
    else draw_pool_numbers(look, cur, max, highlight);
}

// ---- Level and experience

Attr level_colour(int lev, int max_lev) {
    if (lev < max_lev) return TERM_YELLOW;
    if (lev <= LEVEL_CAP_NORMAL) return TERM_L_GREEN;
    return lev == LEVEL_CAP_NORMAL + 1 ? TERM_L_UMBER : TERM_BLUE;
}

void draw_level(int lev, int max_lev, int max_plv) {
    put(0, ROW_LEVEL, TERM_WHITE, "LEVEL ");
    const std::string level = max_plv > 99 ? format_str("%4d", lev) : format_str("%3d", lev);
    const Attr colour = level_colour(lev, max_lev);
    int end = COL_LEVEL_END;
    if (max_plv > max_lev) {
        const std::string highest = format_str("(%d)", max_plv);
        end -= length_of(highest);
        put(end, ROW_LEVEL, TERM_SLATE, highest);
    } else {
        put(5, ROW_LEVEL, colour, "    ");
    }
    put(end - length_of(level), ROW_LEVEL, colour, level);
}

void draw_exp_number(int lev, int exp, int exp_next, bool drained) {
    std::string text;
    if (exp_need && (lev > LEVEL_CAP_NORMAL || exp_next == 0)) text = "      ***";
    else {
        const std::int64_t value = exp_need ? std::int64_t{exp} - exp_next : exp;
        text = colourize_bignum ? format_bignum(value, EXP_MAX, exp_need ? 1 : 2, true)
                                : format_str("%9lld", static_cast<long long>(value));
    }
    text += ' ';
    const Attr colour = drained ? TERM_YELLOW : exp >= EXP_MAX ? TERM_L_UMBER : TERM_L_GREEN;
    put(COL_EXP, ROW_EXP, colour, text);
}

void draw_exp_bar(int lev, int exp, int exp_next, int exp_prev, std::string_view label,
                  bool drained) {
    char32_t fill = bar_fill();
    std::int64_t divisor = std::int64_t{exp_next} - exp_prev;
    if (lev > LEVEL_CAP_NORMAL || exp_next == 0 || exp_next == exp_prev) {
        if (exp >= EXP_MAX) {
            put(0, ROW_EXP, TERM_WHITE, "XP ");
            put(COL_EXP, ROW_EXP, TERM_L_UMBER, "      ***");
            return;
        }
        fill = U'*';
        divisor = EXP_MAX - exp_prev;
    }

    // Held to the bar's half cells, also when the experience lies outside this level's bounds.
    const std::int64_t progress = (std::int64_t{exp} - exp_prev) * 20 + exp_bar_rounding;
    const int v =
        divisor > 0
            ? static_cast<int>(std::clamp<std::int64_t>(progress / divisor, 0, EXP_BAR_FULL))
            : 0;
    const int full = std::min(v / 2, EXP_BAR_CELLS);

    put(COL_EXP, ROW_EXP, drained ? TERM_YELLOW : TERM_L_DARK, "---------");
    put(0, ROW_EXP, TERM_WHITE, label);
    if (v >= 2) {
        const Attr colour = v == EXP_BAR_FULL ? (drained ? TERM_L_UMBER : TERM_BLUE)
                                              : (drained ? TERM_YELLOW : TERM_L_BLUE);
        put_repeated(COL_EXP, ROW_EXP, colour, fill, full);
    }
    if (v % 2 == 1 && v != EXP_BAR_FULL)
        Term_draw(COL_EXP + full, ROW_EXP, drained ? TERM_L_UMBER : TERM_BLUE, fill);
}

} // namespace

std::string format_stat_value(int value) {
    if (value <= STAT_PLAIN_MAX) return format_str("    %2d", value);
    if (linear_stats) {
        if (value >= STAT_TOP_SHOWN) return "    **";
        const int tenths = value - STAT_PLAIN_MAX;
        return format_str("  %2d.%1d", STAT_PLAIN_MAX + tenths / 10, tenths % 10);
    }
    if (value < STAT_18_100) return format_str(" 18/%02d", value - STAT_PLAIN_MAX);
    if (value < STAT_TOP_SHOWN) return format_str("18/%03d", value - STAT_PLAIN_MAX);
    return format_str("18/%3s", "***");
}

void show_stat(int stat, bool highlight) {
    if (party_sidebar || stat < 0 || stat >= STAT_COUNT) return;
    const KeepCursor cursor;
    const player_type& p = *player_ptr;
    const int row = ROW_FIRST_STAT + stat;
    const std::string value = format_stat_value(p.stat_use[stat]);
    if (p.stat_use[stat] < p.stat_top[stat]) {
        put(0, row, TERM_WHITE, stat_names_reduced[stat]);
        put(COL_STAT_VALUE, row, TERM_YELLOW, value);
        return;
    }
    put(0, row, TERM_WHITE, stat_names[stat]);
    const Attr colour = highlight                         ? TERM_L_BLUE
                        : p.stat_max[stat] >= STAT_18_100 ? TERM_L_UMBER
                                                          : TERM_L_GREEN;
    put(COL_STAT_VALUE, row, colour, value);
}

namespace {
void draw_name_row(int row, std::string_view text) {
    put(0, row, TERM_WHITE, "             ");
    put(0, row, TERM_L_BLUE, text);
}
} // namespace

void show_race_class() {
    const KeepCursor cursor;
    const race_info* race = race_entry(player_ptr->prace);
    const class_info* cls = class_entry(player_ptr->pclass);
    draw_name_row(ROW_RACE, race ? std::string_view(race->name) : std::string_view());
    draw_name_row(ROW_CLASS, cls ? std::string_view(cls->name) : std::string_view());
}

void show_title(std::string_view title) {
    const KeepCursor cursor;
    draw_name_row(ROW_TITLE, title);
}

void show_level_exp(int lev, int max_lev, int max_plv, int max_exp, int exp, int exp_next,
                    int exp_prev) {
    if (exp == 0 && lev >= 2) return;
    const KeepCursor cursor;
    draw_level(lev, max_lev, max_plv);

    const bool drained = exp < max_exp;
    const std::string_view label = drained ? "Xp " : "XP ";
    if (exp_bar) {
        draw_exp_bar(lev, exp, exp_next, exp_prev, label, drained);
        return;
    }
    put(0, ROW_EXP, TERM_WHITE, label);
    draw_exp_number(lev, exp, exp_next, drained);
}

void show_level_exp() {
    const player_type& p = *player_ptr;
    show_level_exp(p.lev, p.max_lev, p.max_plv, p.max_exp, p.exp, exp_next_level, exp_level_start);
}

void show_gold(int au) {
    const KeepCursor cursor;
    std::string text;
    Attr colour;
    char tested;
    if (colourize_bignum) {
        text = format_bignum(au, GOLD_MAX, 1, true);
        colour = TERM_YELLOW;
        tested = char_at(text, 2);
    } else {
        text = format_str("%10d", au);
        colour = au == GOLD_MAX ? TERM_L_UMBER : TERM_L_GREEN;
        tested = char_at(text, 0);
    }
    put(0, ROW_GOLD, TERM_WHITE, tested == ' ' ? "AU " : "$ ");
    put(COL_GOLD, ROW_GOLD, colour, text);
}

void show_extra_status(const ExtraStatus& f) {
    struct Mark {
        int flag; ///< Numbered from 1, as the packet's flags are.
        char symbol;
        Attr colour;
    };
    // Each column shows the first of its marks whose flag is set.
    struct Column {
        std::array<Mark, 3> marks;
    };
    constexpr Column columns[] = {
        {{{{9, '|', TERM_GREEN}, {4, '/', TERM_RED}, {8, '/', TERM_YELLOW}}}},
        {{{{7, '\\', TERM_ORANGE}}}},
        {{{{15, '\\', TERM_RED}}}},
        {{{{5, '[', TERM_RED}}}},
        {{{{6, '}', TERM_RED}, {13, '}', TERM_YELLOW}}}},
        {{{{1, '(', TERM_UMBER}}}},
        {{{{11, '(', TERM_YELLOW}}}},
        {{{{10, 'F', TERM_L_RED}}}},
        {{{{12, '(', TERM_BLUE}}}},
        {{{{2, '(', TERM_VIOLET}}}},
        {{{{3, ']', TERM_VIOLET}}}},
        {{{{14, '~', TERM_L_BLUE}}}},
    };

    const KeepCursor cursor;
    put(0, ROW_EXTRA_STATUS, TERM_WHITE, "            ");
    for (int x = 0; x < std::ssize(columns); ++x) {
        for (const Mark& mark : columns[x].marks) {
            if (mark.flag == 0 || !f[mark.flag - 1]) continue;
            Term_draw(x, ROW_EXTRA_STATUS, mark.colour, static_cast<unsigned char>(mark.symbol));
            break;
        }
    }
}

void show_ac(int ac, bool highlight) {
    if (party_sidebar) return;
    const KeepCursor cursor;
    put(0, ROW_AC, TERM_WHITE, "AC:");
    put(COL_AC, ROW_AC, highlight ? TERM_L_BLUE : TERM_L_GREEN, format_str("%5d", ac));
}

void show_hp(int max, int cur, bool bar, bool highlight) {
    show_pool(Pool::hp, max, cur, bar, highlight);
}

void show_mana(int max, int cur, bool bar) {
    show_pool(Pool::mana, max, cur, bar, false);
}

void show_stamina(int max, int cur, bool bar) {
    show_pool(Pool::stamina, max, cur, bar, false);
}

void show_sanity(Attr colour, std::string_view text) {
    if (party_sidebar) return;
    const KeepCursor cursor;
    put(0, ROW_SANITY, TERM_WHITE, "SN:         ");
    put(3, ROW_SANITY, colour, text);
}

void show_party_member(int slot, Attr colour, std::string_view name, bool shown, int cur_hp,
                       int max_hp, int cur_sp, int max_sp) {
    if (!party_sidebar || slot < 0) return;
    const int row = ROW_FIRST_MEMBER + ROWS_PER_MEMBER * slot;
    // A member whose rows would reach the cut field's row is not drawn: it would cover the status
    // line on the normal screen.
    if (row + 2 >= map_view_rows) return;
    if (name.empty() && !shown) {
        // The whole width: a member's pool lines fill all thirteen cells.
        for (int y = row; y < row + 3; ++y) Term_erase(0, y, SIDEBAR_WIDTH);
        return;
    }
    put(0, row, colour, name);
    draw_compact(row + 1, "HP: ", TERM_L_RED, cur_hp, max_hp);
    draw_compact(row + 2, "SP: ", TERM_L_BLUE, cur_sp, max_sp);
}

namespace {
constexpr std::string_view RECORDING_MARKER = "*RECORDING*";
} // namespace

void show_status_text(std::string_view text) {
    const KeepCursor cursor;
    if (macro_recording) put(0, ROW_STATUS_TEXT, TERM_L_RED, RECORDING_MARKER);
    else put(0, ROW_STATUS_TEXT, TERM_SLATE, text);
}

void clear_recording_marker() {
    const KeepCursor cursor;
    Term_erase(0, ROW_STATUS_TEXT, static_cast<int>(RECORDING_MARKER.size()));
}

namespace {
void draw_afk_marker() {
    put(COL_AFK, ROW_SECTOR, TERM_ORANGE, player_ptr->afk ? "  AFK" : "     ");
}
} // namespace

void show_afk(bool afk) {
    player_ptr->afk = afk;
    const KeepCursor cursor;
    draw_afk_marker();
}

void show_monster_health(int stars, Attr colour) {
    const KeepCursor cursor;
    if (colour == TERM_DARK) {
        const worldpos& at = player_ptr->wpos;
        const DepthField& last = depth_field_last;
        show_depth(at.wx, at.wy, at.wz, last.named, last.depth_colour, last.sector_colour,
                   last.text);
        draw_afk_marker();
        return;
    }
    put(0, ROW_SECTOR, TERM_WHITE, "[----------]");
    put(1, ROW_SECTOR, colour,
        std::string(static_cast<std::size_t>(std::clamp(stars, 0, HEALTH_BAR_STARS)), '*'));
}

void show_cut(int cut) {
    struct Wound {
        int from;
        std::string_view text;
        Attr colour;
    };
    constexpr Wound wounds[] = {
        {800, "Mortal wound", TERM_L_RED}, {200, "Deep gash   ", TERM_RED},
        {100, "Severe cut  ", TERM_RED},   {50, "Nasty cut   ", TERM_ORANGE},
        {25, "Bad cut     ", TERM_ORANGE}, {10, "Light cut   ", TERM_YELLOW},
    };
    const KeepCursor cursor;
    const int row = map_view_rows;
    if (cut == 0) {
        put(0, row, TERM_WHITE, "            ");
        return;
    }
    for (const Wound& wound : wounds) {
        if (cut < wound.from) continue;
        put(0, row, wound.colour, wound.text);
        return;
    }
    put(0, row, TERM_YELLOW, "Graze       ");
}

namespace {

constexpr int LAG_BAR_CELLS = 10;
constexpr int MS_PER_LAG_CELL = 50;

struct LagLook {
    int cells;
    Attr colour;
};

LagLook lag_look(int ms) {
    // The newest ping that was answered: while it is the last, or the one before a ping that is
    // still on its way, the bar shows this time; older, and two or more answers are missing.
    int newest = 0;
    while (newest < PING_HISTORY && ping_history[newest] == PING_UNANSWERED) ++newest;
    if (newest > 1) return {LAG_BAR_CELLS, TERM_L_RED};
    if (ms == LAG_LOST) return {LAG_BAR_CELLS, TERM_RED};

    struct Band {
        int below;
        Attr colour;
    };
    constexpr Band bands[] = {
        {100, TERM_L_GREEN}, {200, TERM_GREEN}, {300, TERM_YELLOW}, {400, TERM_ORANGE}};
    Attr colour = TERM_RED;
    for (const Band& band : bands) {
        if (ms >= band.below) continue;
        colour = band.colour;
        break;
    }
    return {std::clamp(ms / MS_PER_LAG_CELL + 1, 0, LAG_BAR_CELLS), colour};
}

} // namespace

void show_lag_bar(int ms) {
    if (store_screen_open || !lag_bar_enabled) return;
    // Also the empty frame goes to the game screen: a menu open over it keeps its own rows.
    const DrawUnderMenu under_menu;
    if (ms == LAG_NONE) {
        put(0, ROW_LAG_BAR, TERM_L_DARK, "[----------]");
        return;
    }
    const LagLook look = lag_look(ms);
    const KeepCursor cursor;
    put(0, ROW_LAG_BAR, TERM_L_DARK, "[----------]");
    put(1, ROW_LAG_BAR, look.colour, std::string(static_cast<std::size_t>(look.cells), '+'));
}
