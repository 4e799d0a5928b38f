// Program functions as rows: `function<Send_walk>("Send_walk")` makes the wrapper that a script
// calls. The wrapper tests every argument against the parameter's type and that no further one
// follows, raising "error in function '<name>'." at the first that fails; then it converts, calls
// and pushes the result and each in-and-out number. The parameter's own type says how an argument
// is taken: a number (of any width: the low bits pass), a flag (any number but 0 is 1), a text
// (nil refused; an optional text takes nil as none), or an in-and-out number (`int&`). The time
// that the function takes (it may wait for the player) does not count against the script's time
// bound.
#pragma once

#include "bindings/members.h"
#include "bindings/usertypes.h"
#include "script/time_bound.h"

#include <concepts>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>

namespace bind {

/// One global function that scripts call.
struct Function {
    const char* name;
    lua_CFunction wrapper;
};

/// A global number that never changes.
struct Constant {
    const char* name;
    std::int32_t value;
};

void open_functions(lua_State* L, std::span<const Function> functions);
void open_constants(lua_State* L, std::span<const Constant> constants);
void close_functions(lua_State* L, std::span<const Function> functions);
void close_constants(lua_State* L, std::span<const Constant> constants);

namespace detail {

/// The script name of the function being called: the wrapper's upvalue.
inline std::string_view function_name(lua_State* L) {
    return lua_tostring(L, lua_upvalueindex(1));
}

template <typename P>
using Bare = std::remove_cvref_t<P>;

template <typename P>
constexpr Expected expected_for() {
    using T = Bare<P>;
    if constexpr (std::same_as<T, std::string_view> ||
                  std::same_as<T, std::optional<std::string_view>>)
        return expect_text;
    else return expect_number;
}

template <typename P>
bool argument_passes(lua_State* L, int index) {
    using T = Bare<P>;
    if (!is_type(L, index, expected_for<P>())) return false;
    // Only a text that the function gives a meaning to may be nil.
    if constexpr (std::same_as<T, std::string_view>) return !lua_isnil(L, index);
    return true;
}

template <typename P>
auto argument(lua_State* L, int index) {
    using T = Bare<P>;
    if constexpr (std::same_as<T, bool>) return number_of(L, index) != 0;
    else if constexpr (std::same_as<T, std::string_view>) return *text_of(L, index);
    else if constexpr (std::same_as<T, std::optional<std::string_view>>) return text_of(L, index);
    else if constexpr (std::is_lvalue_reference_v<P>) return T(number_of(L, index));
    else return truncated<T>(number_of(L, index));
}

template <typename R>
int push_result(lua_State* L, R&& result) {
    using T = Bare<R>;
    if constexpr (std::same_as<T, bool>) lua_pushinteger(L, result ? 1 : 0);
    else if constexpr (Number<T>) push_number(L, result);
    else if constexpr (std::same_as<T, std::string>)
        lua_pushlstring(L, result.data(), result.size());
    else if constexpr (std::same_as<T, std::optional<std::string>>) {
        if (result) lua_pushlstring(L, result->data(), result->size());
        else lua_pushnil(L);
    } else if constexpr (std::is_pointer_v<T>)
        push_record(L, result, record_name<std::remove_pointer_t<T>>);
    else static_assert(!sizeof(T), "a result of a kind that scripts cannot see");
    return 1;
}

/// An in-and-out number goes back to the script after the result.
template <typename P, typename V>
void push_out(lua_State* L, const V& value, int& pushed) {
    if constexpr (std::is_lvalue_reference_v<P>) {
        push_number(L, value);
        ++pushed;
    }
}

template <typename F>
struct signature;
template <typename R, typename... P>
struct signature<R (*)(P...)> {
    template <auto F, std::size_t... I>
    static int wrap(lua_State* L, std::index_sequence<I...>) {
        constexpr int arity = sizeof...(P);
        int failed = 0;
        std::string_view expected;
        ((failed == 0 && !argument_passes<P>(L, int(I) + 1)
              ? (failed = int(I) + 1, expected = expected_name(expected_for<P>()))
              : expected),
         ...);
        if (!failed && !is_nothing(L, arity + 1)) {
            failed = arity + 1;
            expected = "no object";
        }
        if (failed) raise_argument(L, function_name(L), failed, expected);

        std::tuple<decltype(argument<P>(L, 1))...> args{argument<P>(L, int(I) + 1)...};
        int pushed = 0;
        if constexpr (std::is_void_v<R>) {
            const ScriptTimePause pause;
            F(std::get<I>(args)...);
        } else {
            auto result = [&] {
                const ScriptTimePause pause;
                return F(std::get<I>(args)...);
            }();
            pushed = push_result(L, std::move(result));
        }
        (push_out<P>(L, std::get<I>(args), pushed), ...);
        return pushed;
    }
    template <auto F>
    static int wrapper(lua_State* L) {
        return wrap<F>(L, std::index_sequence_for<P...>{});
    }
};

} // namespace detail

/// A wrapper for a function pointer or a captureless lambda made one with '+'.
template <auto F>
constexpr Function function(const char* name) {
    return {name, detail::signature<decltype(F)>::template wrapper<F>};
}

} // namespace bind
