// The way from a number that came from outside to an element of a table.
#pragma once

#include <cstdint>
#include <iterator>
#include <utility>

template <class Table>
constexpr bool is_index_of(const Table& table, std::int64_t index) {
    return index >= 0 && index < std::ssize(table);
}

/// Null when the index is outside the table.
template <class Table>
constexpr auto element_at(Table& table, std::int64_t index) -> decltype(std::data(table)) {
    return is_index_of(table, index) ? std::data(table) + index : nullptr;
}

template <class Table,
          class Value = std::iter_value_t<decltype(std::begin(std::declval<Table&>()))>>
constexpr Value element_or(const Table& table, std::int64_t index,
                           std::type_identity_t<Value> fallback = {}) {
    return is_index_of(table, index) ? Value(*(std::begin(table) + index)) : std::move(fallback);
}
