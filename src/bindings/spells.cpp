/*
 * Answers scripts by number: spell and school entries, the level and fail chance of a cast, and
 * values of carried or store items. Spell and school numbers pass through entry_of, so one outside
 * the table gives null or a fallback. The tables must have their size before new_school and
 * new_spell run, because these fill an existing entry and never add one. Both formulas read the
 * own player's current state, so equal arguments can give different results.
 */
#include "bindings/spells.h"

#include "screens/skills_screen.h"

#include "state/item_filter.h"
#include "state/items.h"
#include "state/player.h"
#include "state/skill_numbers.h"
#include "state/store.h"
#include "ui/item_choice.h"

#include <algorithm>

namespace {

constexpr int spell_power_scale = 4000;
constexpr int fail_cap = 95;
constexpr int stun_heavy = 50;
constexpr int stun_heavy_fail = 25, stun_light_fail = 15, icky_wield_fail = 15;
constexpr int xtra_count = 9;

template <typename Entry>
Entry* entry_of(std::vector<Entry>& table, std::int16_t count, int index) {
    // Both bounds count: the table may hold fewer entries than count says, and a negative count
    // refuses every index.
    if (index < 0 || index >= count || index >= static_cast<int>(table.size())) return nullptr;
    return &table[static_cast<std::size_t>(index)];
}

/// Wraps as the scripts' 32-bit numbers do.
std::int32_t wrap(std::int64_t value) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
}

const object_type* inventory_entry(int item) {
    if (item < 0 || item >= INVEN_TOTAL) return nullptr;
    return &inventory[static_cast<std::size_t>(item)];
}

} // namespace

const std::array<std::uint8_t, STAT_INDEX_COUNT> stat_spell_chance_adj = {
    0,  0,  0,  1,  1,  1,  2,  2,  3,  3,  4,  4,  5,  6,  7,  8,  9,  10, 11,
    12, 13, 14, 16, 18, 21, 24, 27, 30, 33, 36, 39, 42, 45, 48, 51, 54, 57, 60};
const std::array<std::uint8_t, STAT_INDEX_COUNT> stat_spell_min_fail = {
    99, 99, 99, 99, 99, 50, 30, 20, 15, 12, 11, 10, 9, 8, 7, 6, 6, 5, 5,
    5,  4,  4,  4,  4,  3,  3,  2,  2,  2,  2,  1,  1, 1, 1, 1, 0, 0, 0};

spell_type* spell(std::int16_t index) {
    return entry_of(spell_table, spell_count, index);
}

school_type* school(std::int16_t index) {
    return entry_of(school_table, school_count, index);
}

// The number comes back even when no entry has it and nothing was stored, cut to 16 bits: 70000
// returns 4464.
std::int16_t new_school(int index, std::string_view name, std::int16_t skill) {
    if (school_type* entry = entry_of(school_table, school_count, index)) {
        entry->name = std::string(name);
        entry->skill = skill;
    }
    return static_cast<std::int16_t>(index);
}

std::int16_t new_spell(int index, std::string_view name) {
    if (spell_type* entry = entry_of(spell_table, spell_count, index)) {
        entry->name = std::string(name);
        entry->level = 0;
    }
    return static_cast<std::int16_t>(index);
}

int lua_get_level(int, int s, int lvl, int max, int min, int bonus) {
    const spell_type* entry = entry_of(spell_table, spell_count, s);
    if (!entry) return min;
    // Each skill level above the first costs 100 points: at skill_level 3, lvl 1000 leaves 800.
    std::int32_t a = wrap(std::int64_t{lvl} - 100 * (std::int64_t{entry->skill_level} - 1));
    // Below 100 neither spell power nor bonus counts, so a bonus cannot lift a spell over this
    // threshold.
    if (a >= 100) {
        if (entry->spell_power) {
            const auto k = static_cast<std::int16_t>(
                get_skill_scaled(*player_ptr, SKILL_SPELL, spell_power_scale));
            // The product is cut to 32 bits before the division; a = 1000 with k = 4000 gains 400.
            a = wrap(a + wrap(std::int64_t{a} * k) / 10000);
        }
        a = wrap(std::int64_t{a} + bonus);
    }
    const std::int32_t y = wrap(std::int64_t{a} * max);
    // Dividing by 50 drops the fraction, then the step by 100 rounds down: y = -5050 gives t =
    // -101 and r = -2. Here max is a scale and not a cap, so a = 6000 with max = 50 gives 60.
    const std::int32_t t = y / 50;
    std::int32_t r = t / 100;
    if (t % 100 != 0 && t < 0) --r;
    return r < min ? min : r;
}

int lua_spell_chance(int, int chance, int level_a, int level_b, int, int, int stat) {
    // Values above 100 stand for negative ones: 250 becomes -6.
    std::int64_t c = chance > 100 ? chance - 256 : chance;
    c -= 3 * (std::int64_t{level_a} - level_b);
    const int index = stat >= 0 && stat < STAT_COUNT
                          ? std::clamp<int>(player_ptr->stat_ind[static_cast<std::size_t>(stat)], 0,
                                            STAT_INDEX_COUNT - 1)
                          : 0;
    c -= stat_spell_chance_adj[static_cast<std::size_t>(index)] - 3;
    // The floor comes before the stun and icky_wield additions, so these still raise it. Stat
    // indexes 0 to 4 have a floor of 99, which the final cap turns into 95 whatever the other
    // arguments.
    c = std::max<std::int64_t>(c, stat_spell_min_fail[static_cast<std::size_t>(index)]);
    if (player_ptr->stun > stun_heavy) c += stun_heavy_fail;
    else if (player_ptr->stun != 0) c += stun_light_fail;
    if (player_ptr->icky_wield) c += icky_wield_fail;
    return static_cast<int>(std::min<std::int64_t>(c, fail_cap));
}

int get_inven_sval(int, int item) {
    const object_type* entry = inventory_entry(item);
    return entry ? entry->sval : 0;
}

int get_inven_pval(int, int item) {
    const object_type* entry = inventory_entry(item);
    return entry ? entry->pval : 0;
}

std::int16_t get_inven_xtra(int, int item, int n) {
    const object_type* entry = inventory_entry(item);
    if (item < 0 && item >= -static_cast<int>(store_stock.size()))
        entry = &store_stock[static_cast<std::size_t>(-item - 1)];
    if (!entry || n < 1 || n > xtra_count) return 0;
    const std::int16_t object_type::* const fields[xtra_count] = {
        &object_type::xtra1, &object_type::xtra2, &object_type::xtra3,
        &object_type::xtra4, &object_type::xtra5, &object_type::xtra6,
        &object_type::xtra7, &object_type::xtra8, &object_type::xtra9};
    return entry->*fields[n - 1];
}

bool get_item_aux(int& item, std::string_view prompt, bool equip, bool inven, bool floor) {
    constexpr int floor_mode = 4; // The prompt gives this bit no meaning.
    const int mode = (equip ? USE_EQUIP : 0) | (inven ? USE_INVEN : 0) | (floor ? floor_mode : 0);
    return c_get_item(item, prompt, mode);
}
