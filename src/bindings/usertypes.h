// How the binding packages show client records to scripts: named record types, their values (a
// tagged pointer into client memory), the type tests of arguments and assigned values, and the
// errors that a failed test raises. A test never returns after it failed: the script call in
// progress is abandoned, and nothing has been stored.
#pragma once

#include <lua.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace bind {

/// What a value must be: a number (a text that holds one passes), a text (nil and numbers pass),
/// or a record of a named type (nil passes).
struct Expected {
    enum Kind { number, text, record } kind;
    const char* type_name = nullptr; ///< For a record.
};
inline constexpr Expected expect_number{Expected::number};
inline constexpr Expected expect_text{Expected::text};
constexpr Expected expect_record(const char* type_name) {
    return {Expected::record, type_name};
}

/// Makes the type known to this interpreter; a second call for a name changes nothing.
void register_usertype(lua_State* L, const char* name);
/// The tag of a registered type; 0 for a name never registered.
int usertype_tag(lua_State* L, const char* name);

/// Pushes a value that refers to the record in place, or nil for none.
void push_record(lua_State* L, void* record, const char* type_name);
/// The record of a value of that type; null for nil or any other value.
void* to_record(lua_State* L, int index, const char* type_name);
template <typename T>
T* to_record(lua_State* L, int index, const char* type_name) {
    return static_cast<T*>(to_record(L, index, type_name));
}

/// The type name that the error texts give a value: a record's own type name, else the basic
/// type ("nil" also for a missing argument).
std::string type_name_of(lua_State* L, int index);

bool is_type(lua_State* L, int index, Expected expected);
/// No value at that position.
bool is_nothing(lua_State* L, int index);

/// A script number as the tests admit it; 0 for anything else.
std::int32_t number_of(lua_State* L, int index);
/// A text as the tests admit it (a number becomes its decimal text); none for nil.
std::optional<std::string_view> text_of(lua_State* L, int index);

/// Raises a message as it stands.
[[noreturn]] void raise(lua_State* L, std::string_view message);
/// "<message>\n     value is '<type>'; '<expected>' expected.\n"
[[noreturn]] void raise_value(lua_State* L, std::string_view message, int index,
                              std::string_view expected);
/// "error in function '<name>'.\n     argument #<n> is '<type>'; '<expected>' expected.\n"
[[noreturn]] void raise_argument(lua_State* L, std::string_view function, int argument,
                                 std::string_view expected);

inline constexpr std::string_view invalid_self = "invalid 'self'";
inline constexpr std::string_view invalid_assignment = "invalid type in variable assignment.";
inline constexpr std::string_view invalid_index = "invalid type in array indexing.";
inline constexpr std::string_view index_out_of_range = "array indexing out of range.";

std::string_view expected_name(Expected expected);

/// Tests an assigned value and raises the assignment error when it fails.
void check_value(lua_State* L, int index, Expected expected);

/// Plain globals, stored past the access hooks of the table of globals.
void set_global_number(lua_State* L, const char* name, std::int32_t value);
void set_global_function(lua_State* L, const char* name, lua_CFunction function);
void clear_global(lua_State* L, const char* name);

/// A global number of the program that scripts read and assign as a plain global.
void open_global_number(lua_State* L, const char* name, std::int32_t& value);
/// A global that scripts index: `get` has the table and the index as arguments 1 and 2, `set`
/// the value as argument 3 too.
void open_global_array(lua_State* L, const char* name, lua_CFunction get, lua_CFunction set);

} // namespace bind
