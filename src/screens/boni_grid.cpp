// The boni grid: for each equipment slot and the body, a cell per resistance, ability, bonus, slay
// and brand, and each row's label coloured by the best or worst that any slot gives. Vertical: four
// blocks of 19 rows with the slots across; horizontal: the labels downwards, a row per slot.

#include "common/format.h"
#include "common/term.h"
#include "common/text.h"
#include "screens/character_sheet.h"
#include "screens/skills_screen.h"
#include "state/birth.h"
#include "state/character_sheet.h"
#include "state/character_status.h"
#include "state/player.h"
#include "ui/text_output.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <optional>
#include <string>
#include <tuple>

namespace {

/// The kinds of an elemental aura.
enum SpellEffect {
    // Compared with player_ptr->nimbus in apply_totals(); a number without a case there changes no
    // label.
    GF_ELEC = 1,
    GF_POIS = 2,
    GF_ACID = 3,
    GF_COLD = 4,
    GF_FIRE = 5,
    GF_WATER = 14,
    GF_LITE = 15,
    GF_DARK = 16,
    GF_SHARDS = 20,
    GF_SOUND = 21,
    GF_CONFUSION = 22,
    GF_FORCE = 23,
    GF_INERTIA = 24,
    GF_MANA = 26,
    GF_CHAOS = 30,
    GF_NETHER = 31,
    GF_DISENCHANT = 32,
    GF_NEXUS = 33,
    GF_TIME = 34,
    GF_GRAVITY = 35,
    GF_HELLFIRE = 82
};

// Four blocks of BLOCK_ROWS rows. A change here must keep labels, the block loops and cell_at() in
// step.
constexpr int GRID_ROWS = 76;
constexpr int BLOCK_ROWS = 19;
// Five columns for the label leave fifteen for the slots.
constexpr int BLOCK_WIDTH = 20;
// A slot with this flag gets a dark letter and its dots, but no cells and no symbol.
constexpr int SLOT_HIDDEN_BYTE = 34, SLOT_HIDDEN_BIT = 2;

// The index is the row number. Some texts occur twice, as "Fire:" in rows 0 and 70 and "Lite:" in
// rows 6 and 42, so a row is known by its index alone. Each text has five characters, of which the
// horizontal layout shows the first four.
constexpr std::array<std::string_view, GRID_ROWS> labels{
    "Fire:", "Cold:", "Elec:", "Acid:", "Pois:", "Blnd:", "Lite:", "Dark:", "Soun:", "Shrd:",
    "Nexu:", "Neth:", "Conf:", "Chao:", "Dise:", "Watr:", "Time:", "Mana:", "Mind:", "Fear:",
    "Para:", "Tele:", "SInv:", "Invs:", "HLif:", "Wrth:", "FFal:", "Lvtn:", "Clmb:", "RgHP:",
    "RgMP:", "Food:", "Vamp:", "AuID:", "Refl:", "AMSh:", "AMFi:", "Aggr:", "Spd :", "Slth:",
    "Srch:", "Infr:", "Lite:", "Tunn:", "Blow:", "Crit:", "Shot:", "Mght:", "MxHP:", "MxMP:",
    "Luck:", "STR :", "INT :", "WIS :", "DEX :", "CON :", "CHR :", "Spid:", "Anim:", "Orcs:",
    "Trol:", "Gian:", "Drgn:", "Demn:", "Undd:", "Evil:", "Dgri:", "Good:", "Nonl:", "Uniq:",
    "Fire:", "Cold:", "Elec:", "Acid:", "Pois:", "Vorp:"};

// Rows by their index, for the rules that name them.
enum GridRow {
    // Indexes into labels. ROW_INERTIA is the row labelled "Para:", and ROW_ANTIMAGIC the one
    // labelled "AMFi:".
    ROW_FIRE = 0,
    ROW_LITE = 6,
    ROW_DARK = 7,
    ROW_SOUND = 8,
    ROW_SHARDS = 9,
    ROW_NEXUS = 10,
    ROW_NETHER = 11,
    ROW_CONF = 12,
    ROW_CHAOS = 13,
    ROW_DISEN = 14,
    ROW_WATER = 15,
    ROW_TIME = 16,
    ROW_MANA = 17,
    ROW_MIND = 18,
    ROW_INERTIA = 20,
    ROW_TELE = 21,
    ROW_HOLD_LIFE = 24,
    ROW_FEATHER = 26,
    ROW_LEVITATE = 27,
    ROW_REGEN_HP = 29,
    ROW_REGEN_MP = 30,
    ROW_FOOD = 31,
    ROW_VAMP = 32,
    ROW_ANTIMAGIC = 36,
    ROW_STEALTH = 39,
    ROW_LIGHT = 42,
    ROW_TUNNEL = 43,
    ROW_MAX_HP = 48,
    ROW_LUCK = 50,
    ROW_STR = 51
};

/// A flag: bit `bit` of byte `byte` of the record.
struct Bit {
    int byte, bit;
};

/// Rows whose one flag shows one symbol.
struct SimpleRow {
    int row;
    Bit bit;
    Attr attr;
    bool only_from_dark; ///< The label turns only from dark grey; else it is set.
};
constexpr SimpleRow simple_rows[] = {
    {5, {23, 7}, TERM_WHITE, false},   {7, {24, 2}, TERM_WHITE, true},
    {8, {24, 3}, TERM_WHITE, false},   {10, {24, 5}, TERM_WHITE, false},
    {13, {25, 1}, TERM_WHITE, false},  {14, {25, 2}, TERM_WHITE, false},
    {16, {25, 5}, TERM_WHITE, false},  {17, {25, 6}, TERM_WHITE, false},
    {19, {26, 1}, TERM_WHITE, false},  {20, {26, 2}, TERM_WHITE, false},
    {22, {26, 6}, TERM_WHITE, true},   {23, {26, 7}, TERM_WHITE, false},
    {25, {27, 1}, TERM_WHITE, false},  {28, {27, 4}, TERM_WHITE, false},
    {33, {28, 4}, TERM_WHITE, false},  {34, {28, 5}, TERM_WHITE, false},
    {35, {28, 6}, TERM_YELLOW, false}, {37, {28, 7}, TERM_RED, false},
    {75, {33, 0}, TERM_WHITE, false}};

/// Vulnerability, resistance and immunity of an element; light has no immunity.
struct ElementRow {
    int row;
    std::array<Bit, 3> bits;
    // Guards the third bit: light's {0, 0} is a filler that must not be read as a flag.
    bool has_immunity;
};
constexpr ElementRow element_rows[] = {
    {0, {{{22, 0}, {22, 1}, {22, 2}}}, true}, {1, {{{22, 3}, {22, 4}, {22, 5}}}, true},
    {2, {{{22, 6}, {22, 7}, {23, 0}}}, true}, {3, {{{23, 1}, {23, 2}, {23, 3}}}, true},
    {4, {{{23, 4}, {23, 5}, {23, 6}}}, true}, {6, {{{24, 0}, {24, 1}, {0, 0}}}, false}};

/// Slays of a kind of monster: E, s and k, of which a row may lack some.
struct MonsterRow {
    int row;
    std::optional<Bit> e, s, k;
};
const MonsterRow monster_rows[] = {{57, Bit{29, 0}, {}, {}},
                                   {58, Bit{29, 1}, Bit{29, 2}, {}},
                                   {59, Bit{29, 3}, Bit{29, 4}, {}},
                                   {60, Bit{29, 5}, Bit{29, 6}, {}},
                                   {61, Bit{29, 7}, Bit{30, 0}, {}},
                                   {62, Bit{30, 1}, Bit{30, 2}, Bit{30, 3}},
                                   {63, Bit{30, 4}, Bit{30, 5}, Bit{30, 6}},
                                   {64, Bit{30, 7}, Bit{31, 0}, Bit{31, 1}},
                                   {65, Bit{31, 2}, Bit{31, 3}, {}},
                                   {66, Bit{31, 4}, {}, {}},
                                   {67, Bit{31, 5}, {}, {}},
                                   {68, Bit{31, 6}, {}, {}},
                                   {69, Bit{31, 7}, {}, {}}};

// The first bit alone shows b, the second alone shows a, and both show a plus sign. A row without
// a second bit can show only b.
struct BrandRow {
    int row;
    Bit b;
    std::optional<Bit> a;
};
const BrandRow brand_rows[] = {{70, {32, 0}, Bit{32, 1}},
                               {71, {32, 2}, Bit{32, 3}},
                               {72, {32, 4}, Bit{32, 5}},
                               {73, {32, 6}, {}},
                               {74, {32, 7}, {}}};

// Picks the branch in value_row(), which deals with stat before its switch. The underscore in
// short_ is there because short is a C++ keyword.
enum class Digits { standard, short_, stat, light, hit_points, luck };
struct ValueRow {
    int row;
    int value; ///< The record's value number.
    Digits kind;
};
// The value number is the row less 37 throughout: luck, in row 50, reads value 13.
constexpr ValueRow value_rows[] = {
    {38, 1, Digits::standard}, {39, 2, Digits::standard},    {40, 3, Digits::standard},
    {41, 4, Digits::standard}, {42, 5, Digits::light},       {43, 6, Digits::standard},
    {44, 7, Digits::short_},   {45, 8, Digits::short_},      {46, 9, Digits::short_},
    {47, 10, Digits::short_},  {48, 11, Digits::hit_points}, {49, 12, Digits::short_},
    {50, 13, Digits::luck},    {51, 14, Digits::stat},       {52, 15, Digits::stat},
    {53, 16, Digits::stat},    {54, 17, Digits::stat},       {55, 18, Digits::stat},
    {56, 19, Digits::stat}};
// Stands outside value_rows because its row, 36, breaks that run and its digit shows tens;
// antimagic_row() draws it.
constexpr int ANTIMAGIC_VALUE = 20;

struct GridCell {
    char ch;
    Attr attr;
};

/// The cells of one slot being drawn, and the labels' colours so far.
class Grid {
public:
    // Carried from slot to slot. display_boni_grid() first fills it with dark grey, the colour
    // that from() callers take to mean that no slot has given anything yet.
    std::array<Attr, GRID_ROWS> label{};
    std::array<std::uint8_t, GRID_ROWS> sums{}; ///< 8-bit, for the hit point and luck labels.
    // An empty entry leaves the dot that is already on the screen.
    std::array<std::optional<GridCell>, GRID_ROWS> cells;

    // Replaces whatever an earlier slot left, so rows where a better colour must survive use
    // from() instead.
    void set(int row, Attr attr) { label[row] = attr; }
    /// Turns the label only when it has one of the colours given.
    void from(int row, Attr attr, std::initializer_list<Attr> froms) {
        for (Attr f : froms)
            if (label[row] == f) {
                // Leaving at the first match keeps the new colour from being compared with the
                // rest of the list.
                label[row] = attr;
                return;
            }
    }
    void cell(int row, char ch, Attr attr) { cells[row] = GridCell{ch, attr}; }
};

// Needs a value of zero or more: in C++ the remainder of a negative number is negative, and the
// result would be a character below '0'. Callers negate first.
char last_digit(int v) {
    return static_cast<char>('0' + v % 10);
}

/// The digits that most numeric rows show.
std::optional<GridCell> standard_digits(int v, Attr top_attr) {
    // The short rows top out at 20, in green, however large the value.
    if (v >= 20 && top_attr == TERM_GREEN) return GridCell{'*', TERM_GREEN};
    // The colour carries the tens and the sign: 34 is a star, 27 a light umber 7, 13 a green 3, 4
    // a light green 4, -4 a light red 4 and -12 a red 2. Callers deal with zero beforehand, as it
    // would come out as a light red 0.
    if (v >= 30) return GridCell{'*', TERM_L_UMBER};
    if (v >= 20) return GridCell{last_digit(v), TERM_L_UMBER};
    if (v >= 10) return GridCell{last_digit(v), TERM_GREEN};
    if (v >= 1) return GridCell{last_digit(v), TERM_L_GREEN};
    if (v >= -9) return GridCell{last_digit(-v), TERM_L_RED};
    return GridCell{last_digit(-v), TERM_RED};
}

// Passing green turns on the first test of standard_digits(), so 20 and 27 both show a green star.
std::optional<GridCell> short_digits(int v) {
    return standard_digits(v, TERM_GREEN);
}

void value_row(Grid& g, const ValueRow& r, const boni_entry& e) {
    const int v = e.value(r.value);
    const int i = r.row;
    // Comes before the test for zero because a sustained stat shows an s even without a bonus.
    if (r.kind == Digits::stat) {
        // STR, row 51, reads bit 1 and CHR, row 56, reads bit 6.
        const int sustain_bit = i - ROW_STR + 1;
        if (e.flag(33, sustain_bit)) {
            g.set(i, TERM_L_UMBER);
            if (v == 0) g.cell(i, 's', TERM_L_UMBER);
            else if (v >= 20) g.cell(i, '*', TERM_UMBER);
            else if (v >= 10) g.cell(i, last_digit(v), TERM_UMBER);
            else if (v >= 1) g.cell(i, last_digit(v), TERM_L_UMBER);
            else if (v >= -9) g.cell(i, last_digit(-v), TERM_YELLOW);
            else g.cell(i, last_digit(-v), TERM_ORANGE);
            return;
        }
        if (v == 0) return;
        g.cells[i] = short_digits(v);
        // Turns only dark grey, so the light umber of a stat sustained by an earlier slot stays.
        g.from(i, TERM_WHITE, {TERM_L_DARK});
        return;
    }
    // A zero leaves both the dot and the label as they were.
    if (v == 0) return;
    switch (r.kind) {
    case Digits::standard:
        g.cells[i] = standard_digits(v, TERM_L_UMBER);
        // The label for stealth depends on the character's whole skill, not on this slot's bonus.
        g.set(i, i == ROW_STEALTH && player_ptr->skill_stl >= 30 ? TERM_L_UMBER : TERM_WHITE);
        // Replaces the digit just placed; the label keeps its colour.
        if (i == ROW_TUNNEL && e.flag(34, 5)) g.cell(i, '*', TERM_L_UMBER);
        break;
    case Digits::short_:
        g.cells[i] = short_digits(v);
        g.set(i, TERM_WHITE);
        break;
    case Digits::light: {
        const Attr attr = e.flag(34, 7) ? TERM_L_UMBER : TERM_WHITE;
        g.cell(i, v >= 10 ? '*' : last_digit(v < 0 ? -v : v), attr);
        g.set(i, attr);
        break;
    }
    case Digits::hit_points:
        if (v >= 20) g.cell(i, '*', TERM_L_UMBER);
        else if (v >= 3) g.cell(i, last_digit(v), TERM_L_UMBER);
        else if (v >= 1) g.cell(i, last_digit(v), TERM_L_GREEN);
        else g.cell(i, last_digit(-v), TERM_RED);
        // The label follows the sum of the slots so far, not this slot alone: a 2 leaves it white,
        // and a 1 in a later slot makes 3 and turns it light umber.
        g.sums[i] = static_cast<std::uint8_t>(g.sums[i] + v);
        g.set(i, g.sums[i] < 3 ? TERM_WHITE : TERM_L_UMBER);
        break;
    case Digits::luck:
        g.cells[i] = standard_digits(v, TERM_L_UMBER);
        // Summed over the slots as for hit points, but with the limit at 40: 25 and 15 together
        // turn the label light umber.
        g.sums[i] = static_cast<std::uint8_t>(g.sums[i] + v);
        g.set(i, g.sums[i] < 40 ? TERM_WHITE : TERM_L_UMBER);
        break;
    // Cannot be reached, as stat rows have returned above; it keeps the switch complete.
    case Digits::stat: break;
    }
}

void antimagic_row(Grid& g, const boni_entry& e, int slot) {
    const int v = e.value(ANTIMAGIC_VALUE);
    if (v == 0) return;
    // Shows the tens and drops the units: 65 gives 6, and 5 gives 0.
    const char ch = format_str("%d", v / 10)[0];
    Attr attr;
    // The body has a scale of its own: 49 is light green, 74 green and 75 light umber, while an
    // item is light umber from 30 on.
    if (slot == BONI_BODY) attr = v > 74 ? TERM_L_UMBER : v >= 50 ? TERM_GREEN : TERM_L_GREEN;
    else attr = v >= 30 ? TERM_L_UMBER : TERM_L_GREEN;
    g.cell(ROW_ANTIMAGIC, ch, attr);
    g.set(ROW_ANTIMAGIC, TERM_WHITE);
}

// Forms are told apart by the name in char_texts, whatever its case, so the names passed here must
// match that text.
bool form_is(std::string_view name) {
    return equals_nocase(char_texts.body_name, name);
}

/// The cells of the body that the race and form give, drawn with every slot shown.
void body_cells(Grid& g, std::optional<GridCell>& food, std::optional<GridCell>& vamp) {
    // Works from the player's state and not from a slot's flags. The cells go back through the two
    // optionals because they belong in the body's column, whichever slot is being drawn.
    const player_type& p = *player_ptr;
    if (p.prace == RACE_ENT || p.prace == RACE_VAMPIRE) {
        food = GridCell{'*', TERM_WHITE};
        // A light umber label from an earlier slot stays, as only dark grey is turned.
        g.from(ROW_FOOD, TERM_WHITE, {TERM_L_DARK});
    }
    if (p.fruit_bat == 1 && form_is("Player")) {
        vamp = GridCell{'+', TERM_WHITE};
        g.set(ROW_VAMP, TERM_WHITE);
    }
}

void vampire_row(Grid& g, const boni_entry& e, int slot) {
    if (!e.flag(28, 3)) return;
    // Picks the star over the plus sign. For the body it takes one of two forms, or the vampire
    // race with both skills at exactly 50; for an item the slot number alone decides.
    bool strong;
    if (slot == BONI_BODY)
        strong = form_is("Vampiric mist") || form_is("Vampire bat") ||
                 (birth_choices.race == RACE_VAMPIRE && get_skill_value(SKILL_NECROMANCY) == 50 &&
                  get_skill_value(SKILL_TRAUMATURGY) == 50);
    else strong = slot == 0 || slot == 1 || slot == 2 || slot == 12;
    g.cell(ROW_VAMP, strong ? '*' : '+', TERM_WHITE);
    g.set(ROW_VAMP, TERM_WHITE);
}

/// The rows whose several flags interact.
void special_rows(Grid& g, const boni_entry& e) {
    // Here the order of the tests matters: a later cell() call overwrites an earlier one in the
    // same row, while the label also remembers what earlier slots did.
    auto f = [&](int byte, int bit) { return e.flag(byte, bit); };
    // Shards.
    if (f(24, 4) && f(34, 6)) g.cell(ROW_SHARDS, '*', TERM_WHITE);
    else if (f(24, 4)) g.cell(ROW_SHARDS, '+', TERM_WHITE);
    else if (f(34, 6)) g.cell(ROW_SHARDS, 's', TERM_WHITE);
    // The other flag, shown as s when alone, does not touch the label.
    if (f(24, 4)) g.set(ROW_SHARDS, TERM_WHITE);
    // Nether.
    if (f(24, 6))
        g.cell(ROW_NETHER, '+', TERM_WHITE), g.from(ROW_NETHER, TERM_WHITE, {TERM_L_DARK});
    // Comes after the plus sign to replace it. The light umber label then holds, since the plus
    // sign of a later slot turns only dark grey.
    if (f(24, 7)) g.cell(ROW_NETHER, '*', TERM_L_UMBER), g.set(ROW_NETHER, TERM_L_UMBER);
    // Confusion, which chaos also gives.
    if (f(25, 0)) {
        g.cell(ROW_CONF, '+', TERM_WHITE);
        // Yellow is in the list so that a slot with this flag improves on one that had only chaos.
        // In the other order the white label stays, because the chaos branch turns only dark grey.
        g.from(ROW_CONF, TERM_WHITE, {TERM_L_DARK, TERM_YELLOW});
    } else if (f(25, 1)) {
        // The same flag marks the chaos row through simple_rows, so one item fills two rows.
        g.cell(ROW_CONF, '+', TERM_YELLOW);
        g.from(ROW_CONF, TERM_YELLOW, {TERM_L_DARK});
    }
    // Water.
    if (f(25, 3)) g.cell(ROW_WATER, '+', TERM_WHITE), g.from(ROW_WATER, TERM_WHITE, {TERM_L_DARK});
    if (f(25, 4)) g.cell(ROW_WATER, '*', TERM_L_UMBER), g.set(ROW_WATER, TERM_L_UMBER);
    // Mind.
    if (f(35, 1)) g.cell(ROW_MIND, '*', TERM_WHITE);
    else if (f(26, 0)) g.cell(ROW_MIND, '+', TERM_WHITE);
    else if (f(25, 7)) g.cell(ROW_MIND, '~', TERM_WHITE);
    // The three flags are grades of which the cell shows the first that is set, but the label is
    // white for each of them.
    if (f(35, 1) || f(26, 0) || f(25, 7)) g.set(ROW_MIND, TERM_WHITE);
    // Teleportation: the later flag wins the cell.
    if (f(26, 3))
        g.cell(ROW_TELE, 't', TERM_RED), g.from(ROW_TELE, TERM_RED, {TERM_L_DARK, TERM_WHITE});
    // Dark grey is the only colour turned here, so a slot with both this flag and the one above
    // shows a white plus sign beside a red label.
    if (f(26, 4)) g.cell(ROW_TELE, '+', TERM_WHITE), g.from(ROW_TELE, TERM_WHITE, {TERM_L_DARK});
    // Light red is in neither list above, so later slots with only those flags leave this label
    // alone.
    if (f(26, 5)) g.cell(ROW_TELE, 'N', TERM_L_RED), g.set(ROW_TELE, TERM_L_RED);
    // Hold life.
    if (f(27, 0)) g.cell(ROW_HOLD_LIFE, '+', TERM_WHITE), g.set(ROW_HOLD_LIFE, TERM_WHITE);
    if (f(35, 0)) g.cell(ROW_HOLD_LIFE, '*', TERM_L_UMBER), g.set(ROW_HOLD_LIFE, TERM_L_UMBER);
    // Feather fall, which levitation gives too.
    if (f(27, 2)) g.cell(ROW_FEATHER, '+', TERM_WHITE), g.set(ROW_FEATHER, TERM_WHITE);
    else if (f(27, 3)) {
        // Yellow marks the effect as coming from levitation; the flag of its own, tested first,
        // gives white.
        g.cell(ROW_FEATHER, '+', TERM_YELLOW);
        g.from(ROW_FEATHER, TERM_YELLOW, {TERM_L_DARK});
    }
    // Levitation.
    const bool wings = f(34, 3), climbing = f(34, 4);
    // Either flag turns the label yellow. Both together draw a yellow plus sign, and each alone
    // has its own symbol.
    if (wings || climbing) {
        g.cell(ROW_LEVITATE,
               wings && climbing ? '+'
               : wings           ? '~'
                                 : '#',
               wings && climbing ? TERM_YELLOW
               : wings           ? TERM_L_BLUE
                                 : TERM_GREEN);
        g.from(ROW_LEVITATE, TERM_YELLOW, {TERM_L_DARK});
    }
    // Comes last so that full levitation replaces the partial symbols. The white label then stays,
    // as the partial flags turn only dark grey.
    if (f(27, 3)) g.cell(ROW_LEVITATE, '+', TERM_WHITE), g.set(ROW_LEVITATE, TERM_WHITE);
    // Regeneration and its drain, of hit points and of mana.
    for (auto [row, drain, regen] : {std::tuple{ROW_REGEN_HP, Bit{27, 5}, Bit{27, 6}},
                                     std::tuple{ROW_REGEN_MP, Bit{27, 7}, Bit{28, 0}}}) {
        // A drain turns the label red only when no slot has coloured it yet.
        if (f(drain.byte, drain.bit))
            g.cell(row, '-', TERM_RED), g.from(row, TERM_RED, {TERM_L_DARK});
        if (f(regen.byte, regen.bit)) {
            // When this slot also drains, the plus sign replaces the minus sign, and the label
            // goes from dark grey to red to yellow. Without a drain before it, dark grey becomes
            // white.
            g.cell(row, '+', TERM_WHITE);
            g.from(row, TERM_YELLOW, {TERM_RED});
            g.from(row, TERM_WHITE, {TERM_L_DARK});
        }
    }
    // Sustenance.
    if (f(28, 1)) g.cell(ROW_FOOD, '+', TERM_WHITE), g.from(ROW_FOOD, TERM_WHITE, {TERM_L_DARK});
    // Replaces the plain plus sign, and the race's star from body_cells() when this is the body.
    if (f(28, 2)) g.cell(ROW_FOOD, '*', TERM_L_UMBER), g.set(ROW_FOOD, TERM_L_UMBER);
}

// Each of the 76 rows is filled by just one of the tables and functions called here, so the order
// of these calls does not matter. Within a row the order of the tests does.
void slot_cells(Grid& g, const boni_entry& e, int slot) {
    // Without this the symbols of the slot before would be drawn again in this slot's column.
    g.cells = {};
    for (const ElementRow& r : element_rows) {
        const auto [vul, res, imm] = r.bits;
        if (e.flag(vul.byte, vul.bit)) {
            g.cell(r.row, '-', TERM_RED);
            g.from(r.row, TERM_RED, {TERM_L_DARK});
        }
        // Tested after vulnerability, so a slot with both shows a plus sign. The label may also
        // turn from the red of an earlier slot to white, while a vulnerability met later leaves
        // white alone.
        if (e.flag(res.byte, res.bit)) {
            g.cell(r.row, '+', TERM_WHITE);
            g.from(r.row, TERM_WHITE, {TERM_L_DARK, TERM_RED});
        }
        // Immunity comes last and sets the label outright; neither of the from() lists above
        // contains light umber, so it stays.
        if (r.has_immunity && e.flag(imm.byte, imm.bit)) {
            g.cell(r.row, '*', TERM_L_UMBER);
            g.set(r.row, TERM_L_UMBER);
        }
    }
    for (const SimpleRow& r : simple_rows) {
        if (!e.flag(r.bit.byte, r.bit.bit)) continue;
        g.cell(r.row, '+', r.attr);
        if (r.only_from_dark) g.from(r.row, r.attr, {TERM_L_DARK});
        else g.set(r.row, r.attr);
    }
    special_rows(g, e);
    vampire_row(g, e, slot);
    antimagic_row(g, e, slot);
    for (const ValueRow& r : value_rows) value_row(g, r, e);
    for (const MonsterRow& r : monster_rows) {
        // A row that lacks one of the three kinds counts it as not set.
        auto has = [&](const std::optional<Bit>& b) { return b && e.flag(b->byte, b->bit); };
        const bool E = has(r.e), s = has(r.s), k = has(r.k);
        if (!E && !s && !k) continue;
        // The pairs are tested before the single flags. E with k gives a star whether or not s is
        // set, E with s a plus sign, and s with k just k.
        char ch = E && k ? '*' : E && s ? '+' : s && k ? 'k' : E ? 'E' : s ? 's' : 'k';
        const Attr attr = ch == 'E' ? TERM_L_BLUE : ch == 's' ? TERM_YELLOW : TERM_WHITE;
        g.cell(r.row, ch, attr);
        g.set(r.row, TERM_WHITE);
    }
    for (const BrandRow& r : brand_rows) {
        const bool b = e.flag(r.b.byte, r.b.bit), a = r.a && e.flag(r.a->byte, r.a->bit);
        if (!b && !a) continue;
        g.cell(r.row, b && a ? '+' : b ? 'b' : 'a', TERM_WHITE);
        g.set(r.row, TERM_WHITE);
    }
}

/// Where row i of slot k stands.
Point cell_at(int i, int slot) {
    if (char_boni_horizontal) return {2 + i, 6 + slot};
    const int block = i / BLOCK_ROWS;
    return {BLOCK_WIDTH * block + 5 + slot, i - BLOCK_ROWS * block + 1};
}

// The view has length 1 because a lone character has no terminator, and it is valid only during
// the call. c_put_text() takes the line before the column.
void put_cell(Point at, char ch, Attr attr) {
    c_put_text(attr, std::string_view(&ch, 1), at.y, at.x);
}

// In the vertical layout the letter is repeated above each of the four blocks; in the horizontal
// one it stands just left of the cells.
void draw_slot_letter(int slot, char letter, Attr attr) {
    if (char_boni_horizontal) put_cell({1, 6 + slot}, letter, attr);
    else
        for (int block = 0; block < 4; ++block)
            put_cell({BLOCK_WIDTH * block + 5 + slot, 0}, letter, attr);
}

void draw_symbol(int slot, const boni_entry& e) {
    char ch = ' ';
    // A symbol that does not fit in one byte is reported on standard error and drawn as its low
    // byte. Zero stays a space.
    if (e.symbol > 255) {
        std::fputs("Sorry graphical symbols for boni not supported yet\n", stderr);
        ch = static_cast<char>(e.symbol & 0xFF);
    } else if (e.symbol != 0) ch = static_cast<char>(e.symbol);
    if (char_boni_horizontal) put_cell({78, 6 + slot}, ch, e.symbol_attr());
    else
        for (int block = 0; block < 4; ++block)
            put_cell({BLOCK_WIDTH * block + 5 + slot, 20}, ch, e.symbol_attr());
}

// Must run after the slots are done, since it tests the colours that they left in the labels.
void apply_totals(Grid& g) {
    const player_type& p = *player_ptr;
    std::uint8_t total = 0;
    // Slots 0 and 1 are left out here because only the larger of the two counts. With 30 and 40
    // there and 35 elsewhere the total is 40 + 35 = 75, which turns the label.
    for (int slot = 2; slot < BONI_SLOTS; ++slot)
        total = static_cast<std::uint8_t>(total + char_boni[slot].value(ANTIMAGIC_VALUE));
    total = static_cast<std::uint8_t>(
        total + std::max(char_boni[0].value(ANTIMAGIC_VALUE), char_boni[1].value(ANTIMAGIC_VALUE)));
    if (total > 74) g.set(ROW_ANTIMAGIC, TERM_L_UMBER);

    // The order must match rows 0 to 4, as the loop adds the index to ROW_FIRE.
    const std::array<std::int16_t, 5> opposed{p.oppose_fire, p.oppose_cold, p.oppose_elec,
                                              p.oppose_acid, p.oppose_pois};
    for (int i = 0; i < 5; ++i) {
        if (!opposed[i]) continue;
        // Temporary opposition on top of a white label gives light blue. Over dark grey or red it
        // gives white, and light umber stays as it is.
        if (g.label[ROW_FIRE + i] == TERM_WHITE) g.label[ROW_FIRE + i] = TERM_L_BLUE;
        else g.from(ROW_FIRE + i, TERM_WHITE, {TERM_L_DARK, TERM_RED});
    }

    // Keeps an aura from lowering a label that is already light umber.
    auto white_unless_umber = [&](int row) {
        if (g.label[row] != TERM_L_UMBER) g.label[row] = TERM_WHITE;
    };
    // The aura changes labels only, not cells. The first five elements and water go straight to
    // light umber; most of the others reach white at best.
    switch (p.nimbus) {
    case GF_FIRE:
    case GF_HELLFIRE: g.set(0, TERM_L_UMBER); break;
    case GF_COLD: g.set(1, TERM_L_UMBER); break;
    case GF_ELEC: g.set(2, TERM_L_UMBER); break;
    case GF_ACID: g.set(3, TERM_L_UMBER); break;
    case GF_POIS: g.set(4, TERM_L_UMBER); break;
    case GF_WATER: g.set(ROW_WATER, TERM_L_UMBER); break;
    case GF_LITE: white_unless_umber(ROW_LITE); break;
    case GF_DARK: white_unless_umber(ROW_DARK); break;
    case GF_SHARDS: white_unless_umber(ROW_SHARDS); break;
    case GF_SOUND:
    case GF_FORCE: white_unless_umber(ROW_SOUND); break;
    case GF_CONFUSION: white_unless_umber(ROW_CONF); break;
    case GF_INERTIA: white_unless_umber(ROW_INERTIA); break;
    case GF_MANA: white_unless_umber(ROW_MANA); break;
    case GF_CHAOS:
        white_unless_umber(ROW_CHAOS);
        // As with the chaos flag in special_rows(), confusion turns yellow, but here red gives way
        // too.
        g.from(ROW_CONF, TERM_YELLOW, {TERM_L_DARK, TERM_RED});
        break;
    case GF_NETHER: white_unless_umber(ROW_NETHER); break;
    case GF_DISENCHANT: white_unless_umber(ROW_DISEN); break;
    case GF_NEXUS: white_unless_umber(ROW_NEXUS); break;
    case GF_TIME: white_unless_umber(ROW_TIME); break;
    // The one aura that touches four rows. The teleportation label turns white even from red.
    case GF_GRAVITY:
        white_unless_umber(ROW_SOUND);
        white_unless_umber(ROW_INERTIA);
        white_unless_umber(ROW_FEATHER);
        g.set(ROW_TELE, TERM_WHITE);
        break;
    default: break;
    }
}

void draw_labels(const Grid& g) {
    for (int i = 0; i < GRID_ROWS; ++i) {
        if (char_boni_horizontal) c_put_vertical(g.label[i], labels[i].substr(0, 4), 2, 2 + i);
        else {
            // The same arithmetic as in cell_at(); the two must agree, or labels and cells drift
            // apart.
            const int block = i / BLOCK_ROWS;
            c_put_text(g.label[i], labels[i], i - BLOCK_ROWS * block + 1, BLOCK_WIDTH * block);
        }
    }
}

} // namespace

// Goes through the slots in order, drawing each one's letter, dots, cells and symbol while the
// labels' colours build up in the Grid. The labels are drawn last, because their colours depend on
// the shown slots together and then on the totals, temporary effects and aura.
void display_boni_grid() {
    const player_type& p = *player_ptr;
    Grid g;
    g.label.fill(TERM_L_DARK);
    for (int slot = 0; slot < BONI_SLOTS; ++slot) {
        const boni_entry& e = char_boni[slot];
        const bool hidden = e.flag(SLOT_HIDDEN_BYTE, SLOT_HIDDEN_BIT);
        const bool marked = e.flag(33, 7);
        if (slot < BONI_BODY) {
            Attr attr = TERM_WHITE;
            // The later tests override the earlier ones, so a hidden slot's letter is dark
            // whatever its other flags say.
            if (marked) attr = TERM_YELLOW;
            if (e.flag(34, 0)) attr = TERM_L_UMBER;
            if (e.flag(34, 1)) attr = TERM_RED;
            if (hidden) attr = TERM_L_DARK;
            draw_slot_letter(slot, static_cast<char>('a' + slot), attr);
        } else {
            const Attr attr = p.ghost ? TERM_L_DARK : p.fruit_bat == 1 ? TERM_ORANGE : TERM_WHITE;
            draw_slot_letter(slot, p.fruit_bat == 1 ? 'b' : '@', attr);
        }
        // Here the mark comes before hiding, the reverse of the letter: a slot with both has a
        // dark letter and yellow dots.
        const Attr dots = marked ? TERM_YELLOW : hidden ? TERM_L_DARK : TERM_SLATE;
        // Dots go down first in every row, so that the cells drawn later replace them and the
        // remaining rows show as empty.
        for (int i = 0; i < GRID_ROWS; ++i) put_cell(cell_at(i, slot), '.', dots);
        // Skipping also keeps the slot's flags from colouring the labels.
        if (hidden) continue;

        // Repeated for each shown slot because the body's own turn lays dots over its column and
        // would cover marks drawn earlier. In that turn slot_cells() comes afterwards, so the
        // body's own flags can still replace them.
        std::optional<GridCell> food, vamp;
        body_cells(g, food, vamp);
        if (food) put_cell(cell_at(ROW_FOOD, BONI_BODY), food->ch, food->attr);
        if (vamp) put_cell(cell_at(ROW_VAMP, BONI_BODY), vamp->ch, vamp->attr);
        slot_cells(g, e, slot);
        for (int i = 0; i < GRID_ROWS; ++i)
            if (g.cells[i]) put_cell(cell_at(i, slot), g.cells[i]->ch, g.cells[i]->attr);
        draw_symbol(slot, e);
    }
    apply_totals(g);
    draw_labels(g);
}
