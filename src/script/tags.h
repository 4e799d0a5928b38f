// Tags and tag methods: every value has a tag, tables and userdata may carry one made by
// newtag(), and a tag's methods say what indexing, arithmetic, comparison, concatenation,
// calling, global access and collection do with its values.
//
// The "gettable" and "settable" methods of a tag see every access to its values; "index" sees the
// keys that a table does not hold. A table with a tag of newtag() therefore keeps its contents in
// a table of their own, which the raw functions (rawget, next, getn, tinsert ...) work on.
#pragma once

#include <lua.hpp>

#include <string_view>

inline constexpr int tag_userdata = 0;
inline constexpr int tag_nil = 1;
inline constexpr int tag_number = 2;
inline constexpr int tag_string = 3;
inline constexpr int tag_table = 4;
inline constexpr int tag_function = 5;
inline constexpr int first_user_tag = 6;

enum TagEvent : int {
    event_gettable,
    event_settable,
    event_index,
    event_getglobal,
    event_setglobal,
    event_add,
    event_sub,
    event_mul,
    event_div,
    event_pow,
    event_unm,
    event_lt,
    event_concat,
    event_gc,
    event_function,
    event_count,
};

inline constexpr std::string_view tag_event_names[event_count] = {
    "gettable", "settable", "index", "getglobal", "setglobal", "add", "sub",      "mul",
    "div",      "pow",      "unm",   "lt",        "concat",    "gc",  "function",
};

/// Makes the registries of tags in a new state and gives the basic types their dispatchers.
void open_tags(lua_State* L);
/// Pushes a new table whose keys ("k") or values ("v") do not keep what they hold alive.
void push_weak_table(lua_State* L, const char* mode);

int value_tag(lua_State* L, int index);
/// A new tag for tables and userdata.
int new_tag(lua_State* L);
bool is_valid_tag(lua_State* L, int tag);
/// Which events a tag may have methods for: a basic type's tag takes none for what the interpreter
/// does with its values itself.
bool tag_takes_event(int tag, TagEvent event);
/// Pushes the method, or nil.
void push_tag_method(lua_State* L, int tag, TagEvent event);
/// Pops a function or nil and makes it the method; raises an error for a refused pair.
void set_tag_method(lua_State* L, int tag, TagEvent event);
/// Pushes the metatable that plain tables share.
void push_plain_metatable(lua_State* L);
/// Gives a new table at `index` the tag of tables, whose methods it then sees.
void set_plain_table(lua_State* L, int index);
/// Gives the table at `index` the tag.
void set_table_tag(lua_State* L, int index, int tag);
/// Replaces a tagged table at `index` with the table of its contents, for raw access.
void use_table_contents(lua_State* L, int index);
/// Pushes the table of the contents of the table at `index` (the table itself when it has no
/// tag of newtag()); gives its index.
int push_table_contents(lua_State* L, int index);

/// Pushes a userdata that stands for `pointer` with the tag: the same pointer and tag give the
/// same value, so that scripts can compare them.
void push_tagged_pointer(lua_State* L, void* pointer, int tag);
/// The pointer of a userdata made by push_tagged_pointer(), or null for any other value.
void* to_tagged_pointer(lua_State* L, int index);

/// The event of the first tag method, by events and then by tags, that is the function at the
/// index; null when none is.
const char* tag_method_event_of(lua_State* L, int index);

/// Whether any tag has a getglobal or setglobal method, so that plain global access can skip
/// the look-up.
bool global_tag_methods_set(lua_State* L);

/// The dialect's arithmetic on the values at 1 and 2 (2 is ignored for event_unm): two numbers,
/// numbers written as text, else the operands' tag methods. `names` is the index of the
/// operands' names for the error text, or 0. With `boxed`, a method's result that is not a number
/// comes boxed, for the generated code's cut to 32 bits (tags.cpp). Leaves one result.
int script_arithmetic(lua_State* L, TagEvent event, int names, bool boxed);

/// The dialect's order of two values: numbers and strings, else the "lt" tag method.
bool script_less_than(lua_State* L, int a, int b);

/// Arithmetic helpers and dispatchers, for the list of functions that debugging does not show.
extern const lua_CFunction tag_dispatchers[];
extern const TagEvent tag_dispatcher_events[];
extern const int tag_dispatcher_count;
