/*
 * Sizes the script tables, replacing any entries they held with blank ones.
 */
#include "state/spell_tables.h"

namespace {

template <class Record>
bool size_table(std::vector<Record>& table, std::int16_t& count, std::int32_t n) {
    // 70000 gives 4464 entries; 40000 wraps to a negative count and an empty table.
    count = static_cast<std::int16_t>(n & 0xFFFF);
    table.assign(count > 0 ? static_cast<std::size_t>(count) : 0, Record{});
    return count > 0;
}

} // namespace

bool alloc_schools(std::int32_t n) {
    return size_table(school_table, school_count, n);
}

bool alloc_spells(std::int32_t n) {
    return size_table(spell_table, spell_count, n);
}
