// Record members as rows: `member<&player_type::lev>("lev")` makes the getter and setter that a
// script's field access reaches, by the member's own type: a number of any width (widened with its
// sign, stored truncated), a flag, a text, a whole record held in place, a reference to a record,
// or an array of any of these, which a script indexes from 1.
#pragma once

#include "bindings/usertypes.h"
#include "script/tags.h"

#include <array>
#include <concepts>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <type_traits>

namespace bind {

/// The script name of a record type; each bound record type names itself.
template <typename T>
inline constexpr const char* record_name = nullptr;

template <typename T>
concept Record = record_name<T> != nullptr;

template <typename T>
concept Number = std::integral<T> && !std::same_as<T, bool>;

/// One field that scripts see. An array's getter and setter are those of its elements.
struct Member {
    const char* name;
    lua_CFunction get;
    lua_CFunction set;
    bool array = false;
};

/// A record type with its fields, shown as a class of that name.
struct Class {
    const char* name;
    std::span<const Member> members;
};

/// Registers the class: a global table of its name, and field access for its values.
void open_class(lua_State* L, const Class& c);

namespace detail {

template <typename T>
struct is_std_array : std::false_type {};
template <typename E, std::size_t N>
struct is_std_array<std::array<E, N>> : std::true_type {};

template <typename T>
T truncated(std::int32_t value) {
    return static_cast<T>(static_cast<std::make_unsigned_t<T>>(static_cast<std::uint32_t>(value)));
}

template <typename T>
void push_number(lua_State* L, T value) {
    lua_pushinteger(L, static_cast<std::int32_t>(value));
}

/// Pushes one value as a field or element of that type shows it.
template <typename T>
void push_value(lua_State* L, T& value) {
    if constexpr (std::same_as<T, bool>) lua_pushinteger(L, value ? 1 : 0);
    else if constexpr (Number<T>) push_number(L, value);
    else if constexpr (std::same_as<T, std::optional<std::string>>) {
        if (value) lua_pushlstring(L, value->data(), value->size());
        else lua_pushnil(L);
    } else if constexpr (Record<T>) push_record(L, &value, record_name<T>);
    else if constexpr (std::is_pointer_v<T>)
        push_record(L, value, record_name<std::remove_pointer_t<T>>);
    else static_assert(!sizeof(T), "a member of a kind that scripts cannot see");
}

/// Stores the value at `index` into a field, after its type test.
template <typename T>
void store_value(lua_State* L, int index, T& field) {
    if constexpr (std::same_as<T, bool>) {
        check_value(L, index, expect_number);
        field = number_of(L, index) != 0;
    } else if constexpr (Number<T>) {
        check_value(L, index, expect_number);
        field = truncated<T>(number_of(L, index));
    } else if constexpr (std::same_as<T, std::optional<std::string>>) {
        check_value(L, index, expect_text);
        if (const auto text = text_of(L, index)) field = std::string(*text);
        else field.reset();
    } else if constexpr (Record<T>) {
        // A whole record is copied, never emptied.
        T* source = to_record<T>(L, index, record_name<T>);
        if (!source) raise_value(L, invalid_assignment, index, record_name<T>);
        field = *source;
    } else if constexpr (std::is_pointer_v<T>) {
        using Target = std::remove_pointer_t<T>;
        check_value(L, index, expect_record(record_name<Target>));
        field = to_record<Target>(L, index, record_name<Target>);
    } else {
        static_assert(!sizeof(T), "a member of a kind that scripts cannot see");
    }
}

/// Stores an array element: numbers and flags without a test (anything else stores 0), records
/// only from a record of their type.
template <typename T>
void store_element(lua_State* L, int index, T& element) {
    if constexpr (std::same_as<T, bool>) element = number_of(L, index) != 0;
    else if constexpr (Number<T>) element = truncated<T>(number_of(L, index));
    else if constexpr (Record<T>) {
        T* source = to_record<T>(L, index, record_name<T>);
        if (!source) raise_value(L, invalid_assignment, index, record_name<T>);
        element = *source;
    } else static_assert(!sizeof(T), "an element of a kind that scripts cannot see");
}

template <typename Owner>
Owner& self_of(lua_State* L) {
    auto* self = to_record<Owner>(L, 1, record_name<Owner>);
    if (!self) raise(L, invalid_self);
    return *self;
}

template <typename M>
struct member_traits;
template <typename Owner, typename T>
struct member_traits<T Owner::*> {
    using owner = Owner;
    using type = T;
};

template <auto M, typename Owner>
int get_member(lua_State* L) {
    push_value(L, self_of<Owner>(L).*M);
    return 1;
}

template <auto M, typename Owner>
int set_member(lua_State* L) {
    store_value(L, 2, self_of<Owner>(L).*M);
    return 0;
}

/// The record of an array proxy, as its ".self" field holds it.
template <typename Owner>
Owner* proxy_self(lua_State* L) {
    if (!lua_istable(L, 1)) return nullptr;
    const int contents = push_table_contents(L, 1);
    lua_pushliteral(L, ".self");
    lua_rawget(L, contents);
    auto* self = to_record<Owner>(L, -1, record_name<Owner>);
    lua_pop(L, 2);
    return self;
}

/// The element index from 0, after the index tests.
inline std::size_t element_index(lua_State* L, std::size_t count) {
    if (!is_type(L, 2, expect_number)) raise(L, invalid_index);
    const std::int64_t i = std::int64_t{number_of(L, 2)} - 1;
    if (i < 0 || i >= static_cast<std::int64_t>(count)) raise(L, index_out_of_range);
    return static_cast<std::size_t>(i);
}

/// An array member, held in the record or reached through a pointer that may be empty.
template <typename A>
struct array_access {
    static constexpr std::size_t count = std::tuple_size_v<A>;
    static auto* element(A& array, std::size_t i) { return &array[i]; }
};
template <typename A>
struct array_access<A*> {
    static constexpr std::size_t count = std::tuple_size_v<A>;
    static auto* element(A* array, std::size_t i) {
        return array ? &(*array)[i] : static_cast<typename A::value_type*>(nullptr);
    }
};

template <auto M, typename Owner>
int get_element(lua_State* L) {
    using Access = array_access<typename member_traits<decltype(M)>::type>;
    Owner* self = proxy_self<Owner>(L);
    const std::size_t i = element_index(L, Access::count);
    auto* element = self ? Access::element(self->*M, i) : nullptr;
    if (!element) lua_pushnil(L);
    else push_value(L, *element);
    return 1;
}

template <auto M, typename Owner>
int set_element(lua_State* L) {
    using Access = array_access<typename member_traits<decltype(M)>::type>;
    Owner* self = proxy_self<Owner>(L);
    const std::size_t i = element_index(L, Access::count);
    // While a pointed-to array is missing there is nothing to store into.
    if (auto* element = self ? Access::element(self->*M, i) : nullptr)
        store_element(L, 3, *element);
    return 0;
}

template <typename T>
inline constexpr bool is_array_member =
    is_std_array<T>::value ||
    (std::is_pointer_v<T> && is_std_array<std::remove_pointer_t<T>>::value);

} // namespace detail

/// `Owner` is the bound record type, which may inherit the member.
template <auto M, typename Owner = typename detail::member_traits<decltype(M)>::owner>
constexpr Member member(const char* name) {
    using T = typename detail::member_traits<decltype(M)>::type;
    if constexpr (detail::is_array_member<T>)
        return {name, detail::get_element<M, Owner>, detail::set_element<M, Owner>, true};
    else return {name, detail::get_member<M, Owner>, detail::set_member<M, Owner>};
}

} // namespace bind
