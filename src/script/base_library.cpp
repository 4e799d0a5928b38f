// The dialect's base functions.
#include "platform/system.h"
#include "script/libraries.h"
#include "script/runtime.h"
#include "script/tags.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// pass_results indexes this by status, so the order has to follow the status codes.
constexpr const char* status_names[] = {"ok",           "run-time error",
                                        "file error",   "syntax error",
                                        "memory error", "error in error handling"};

const char* type_name_of(lua_State* L, int index) {
    const int type = lua_type(L, index);
    return type == LUA_TLIGHTUSERDATA ? "userdata" : lua_typename(L, type);
}

// Tells a missing argument from an explicit nil: the nil passes.
void check_any(lua_State* L, int arg, const char* function) {
    if (lua_type(L, arg) == LUA_TNONE) script_arg_error(L, arg, function, "value expected");
}

/// The size of a list: its field "n" when that is a number, else its highest positive index.
std::int32_t list_size(lua_State* L, int table) {
    // The pushes below would shift a negative index, so it is made absolute first.
    table = lua_absindex(L, table);
    lua_pushliteral(L, "n");
    lua_rawget(L, table);
    // The field wins even when it disagrees with the contents: a table with three elements and n =
    // 1 has size 1.
    if (const auto n = lua_type(L, -1) == LUA_TNUMBER ? script_to_number(L, -1) : std::nullopt) {
        lua_pop(L, 1);
        return *n;
    }
    lua_pop(L, 1);
    std::int32_t highest = 0;
    lua_pushnil(L);
    while (lua_next(L, table)) {
        // The value goes and the key stays on top, where it is both tested here and needed by the
        // next lua_next.
        lua_pop(L, 1);
        if (lua_isinteger(L, -1)) {
            const lua_Integer key = lua_tointeger(L, -1);
            // Holes count: keys 1, 2 and 7 give 7. Zero and negative keys never pass the first
            // test, and the second keeps the cast within 32 bits.
            if (key > highest && key <= INT32_MAX) highest = static_cast<std::int32_t>(key);
        }
    }
    return highest;
}

// `table` must be a positive index, since two values are pushed before it is used.
void set_list_size(lua_State* L, int table, std::int32_t n) {
    lua_pushliteral(L, "n");
    lua_pushinteger(L, n);
    lua_rawset(L, table);
}

/// What dofile and dostring give: the chunk's results, a sign of success, or nil and the kind of
/// failure.
int pass_results(lua_State* L, int status, int old_top) {
    // `old_top` is the stack height before the chunk ran, so whatever lies above it is a result.
    if (status == script_ok) {
        if (lua_gettop(L) > old_top) return lua_gettop(L) - old_top;
        // A chunk without results still has to answer something other than nil, because nil stands
        // for failure. A null light userdata does that.
        lua_pushlightuserdata(L, nullptr);
        return 1;
    }
    lua_settop(L, old_top);
    lua_pushnil(L);
    lua_pushstring(L, status_names[status]);
    return 2;
}

int base_assert(lua_State* L) {
    check_any(L, 1, "assert");
    // Nil alone fails the assertion. The message is read only then, and its first 90 characters
    // are used.
    if (lua_isnil(L, 1)) {
        const auto message =
            lua_isnoneornil(L, 2) ? std::string_view() : script_check_text(L, 2, "assert");
        script_error(L, "assertion failed!  " + std::string(message.substr(0, 90)));
    }
    return 0;
}

// Calls argument 1 with the elements of the list in argument 2. Argument 3 holds option letters,
// and argument 4 replaces _ERRORMESSAGE while the call runs.
int base_call(lua_State* L) {
    script_check_type(L, 2, LUA_TTABLE, "call");
    use_table_contents(L, 2);
    const std::string options(lua_isnoneornil(L, 3) ? "" : script_check_text(L, 3, "call"));
    const std::int32_t n = list_size(L, 2);
    int saved_handler = 0;
    // Counts arguments rather than testing for nil, so an explicit nil as the fourth also replaces
    // the handler for the call.
    if (lua_gettop(L) >= 4) {
        script_get_global(L, "_ERRORMESSAGE");
        // Kept as a stack index below `old_top`, where the protected call leaves it alone. Zero
        // can mean "none" because stack indexes begin at 1.
        saved_handler = lua_gettop(L);
        lua_pushvalue(L, 4);
        script_set_global(L, "_ERRORMESSAGE");
    }
    // Taken after the old handler was pushed, so that it is not counted among the results.
    const int old_top = lua_gettop(L);
    lua_pushvalue(L, 1);
    // A list can be longer than the stack has room for, and its field "n" can claim any size, so
    // room is asked for before the pushes.
    if (n > 0 && !lua_checkstack(L, n)) script_error(L, "too many arguments");
    for (std::int32_t i = 1; i <= n; ++i) lua_rawgeti(L, 2, i);
    // A negative size pushes nothing in the loop above and must be passed on as zero arguments.
    const int status = script_pcall(L, n < 0 ? 0 : n, LUA_MULTRET);
    // Put back before the status is looked at, so that success and failure both get the old
    // handler again.
    if (saved_handler) {
        lua_pushvalue(L, saved_handler);
        script_set_global(L, "_ERRORMESSAGE");
    }
    if (status != script_ok) {
        // Without `x' the failure goes on to the caller as an error; with it the caller gets nil.
        if (options.find('x') == std::string::npos) {
            // Already reported: it travels on without a message.
            lua_pushnil(L);
            lua_error(L);
        }
        lua_pushnil(L);
        return 1;
    }
    if (options.find('p') != std::string::npos) script_error(L, "deprecated option `p' in `call'");
    return lua_gettop(L) - old_top;
}

int base_collectgarbage(lua_State* L) {
    lua_gc(L, LUA_GCCOLLECT);
    return 0;
}

int base_gcinfo(lua_State* L) {
    // Lua counts in kilobytes. The second result is simply twice the first: 1200 in use gives 1200
    // and 2400.
    const int used = lua_gc(L, LUA_GCCOUNT);
    lua_pushinteger(L, used);
    lua_pushinteger(L, used * 2);
    return 2;
}

int base_dofile(lua_State* L) {
    const std::string name(script_check_text(L, 1, "dofile"));
    // Measured with the arguments still on the stack, so that pass_results does not take them for
    // results.
    const int old_top = lua_gettop(L);
    return pass_results(L, script_dofile(L, name), old_top);
}

/// The byte that dostring takes for the beginning of compiled code, which it refuses.
constexpr char compiled_code_mark = 23;

int base_dostring(lua_State* L) {
    const std::string text(script_check_text(L, 1, "dostring"));
    if (text.starts_with(compiled_code_mark))
        script_error(L, "`dostring' cannot run pre-compiled code");
    // Without a second argument the text itself serves as the chunk's name.
    const std::string name(
        lua_isnoneornil(L, 2) ? text : std::string(script_check_text(L, 2, "dostring")));
    const int old_top = lua_gettop(L);
    return pass_results(L, script_dostring(L, text, name), old_top);
}

int base_error(lua_State* L) {
    if (lua_isnoneornil(L, 1)) lua_pushnil(L);
    else lua_pushstring(L, std::string(script_check_text(L, 1, "error")).c_str());
    // Does not return; the value at the top of the stack is the error, nil when no message was
    // given.
    lua_error(L);
    return 0;
}

int base_foreach(lua_State* L) {
    script_check_type(L, 1, LUA_TTABLE, "foreach");
    use_table_contents(L, 1);
    script_check_type(L, 2, LUA_TFUNCTION, "foreach");
    // Fixes the layout that the loop relies on: table at 1, function at 2, then the key at 3 and
    // its value at 4.
    lua_settop(L, 2);
    lua_pushnil(L);
    while (lua_next(L, 1)) {
        lua_pushvalue(L, 2);
        // Index -3 is the key here. After this push everything moves down by one, so the same
        // index on the next line is the value.
        lua_pushvalue(L, -3);
        lua_pushvalue(L, -3);
        lua_call(L, 2, 1);
        // The first answer other than nil ends the walk and becomes the result of foreach.
        if (!lua_isnil(L, -1)) return 1;
        // Drops the answer and the value but leaves the key, from which lua_next goes on.
        lua_pop(L, 2);
    }
    return 0;
}

int base_foreachi(lua_State* L) {
    script_check_type(L, 1, LUA_TTABLE, "foreachi");
    use_table_contents(L, 1);
    script_check_type(L, 2, LUA_TFUNCTION, "foreachi");
    // The size is read once: elements that the function appends are not visited, and ones it
    // removes arrive as nil.
    const std::int32_t n = list_size(L, 1);
    for (std::int32_t i = 1; i <= n; ++i) {
        lua_pushvalue(L, 2);
        lua_pushinteger(L, i);
        lua_rawgeti(L, 1, i);
        lua_call(L, 2, 1);
        if (!lua_isnil(L, -1)) return 1;
        lua_pop(L, 1);
    }
    return 0;
}

int base_getglobal(lua_State* L) {
    const std::string name(script_check_text(L, 1, "getglobal"));
    script_get_global(L, name.c_str());
    return 1;
}

int base_setglobal(lua_State* L) {
    const std::string name(script_check_text(L, 1, "setglobal"));
    check_any(L, 2, "setglobal");
    // Drops surplus arguments, so that the value is at the top when the global is set.
    lua_settop(L, 2);
    script_set_global(L, name.c_str());
    return 0;
}

int base_globals(lua_State* L) {
    // Pushed before any replacement, so the caller gets the table that was in use until now.
    script_push_globals(L);
    if (lua_type(L, 1) != LUA_TNONE) {
        script_check_type(L, 1, LUA_TTABLE, "globals");
        lua_pushvalue(L, 1);
        script_replace_globals(L);
    }
    return 1;
}

int base_getn(lua_State* L) {
    script_check_type(L, 1, LUA_TTABLE, "getn");
    use_table_contents(L, 1);
    lua_pushinteger(L, list_size(L, 1));
    return 1;
}

int base_tinsert(lua_State* L) {
    // The last argument is the value, whatever its index: with two arguments it is appended, with
    // three the second is the position.
    const int value = lua_gettop(L);
    script_check_type(L, 1, LUA_TTABLE, "tinsert");
    use_table_contents(L, 1);
    std::int32_t n = list_size(L, 1);
    const std::int32_t pos = value == 2 ? n + 1 : script_check_number(L, 2, "tinsert");
    // Writes the field "n" even when the table had none, so from here on list_size reads the size
    // from it.
    set_list_size(L, 1, n + 1);
    // Goes from the end downwards, so no element is overwritten before it has moved. Inserting at
    // 1 into three elements moves 3 to 4, 2 to 3 and 1 to 2. A position above n moves nothing.
    for (; n >= pos; --n) {
        lua_rawgeti(L, 1, n);
        lua_rawseti(L, 1, n + 1);
    }
    lua_pushvalue(L, value);
    lua_rawseti(L, 1, pos);
    return 0;
}

int base_tremove(lua_State* L) {
    script_check_type(L, 1, LUA_TTABLE, "tremove");
    use_table_contents(L, 1);
    const std::int32_t n = list_size(L, 1);
    std::int32_t pos = lua_isnoneornil(L, 2) ? n : script_check_number(L, 2, "tremove");
    // An empty list gives back no value at all and stays unchanged.
    if (n <= 0) return 0;
    // Stays on the stack beneath the loop's own pushes and is what tremove returns.
    lua_rawgeti(L, 1, pos);
    // Goes upwards to close the gap. Removing position 1 of three moves 2 to 1 and 3 to 2; slot 3
    // then still holds its old element and is cleared below.
    for (; pos < n; ++pos) {
        lua_rawgeti(L, 1, pos + 1);
        lua_rawseti(L, 1, pos);
    }
    set_list_size(L, 1, n - 1);
    lua_pushnil(L);
    lua_rawseti(L, 1, n);
    return 1;
}

/// Whether the value at stack index x sorts before the one at y, by the order function at index 2
/// or the dialect's own order.
bool sorts_before(lua_State* L, int x, int y) {
    if (lua_isnil(L, 2)) {
        // Two integers are compared directly; other pairs go through the dialect's comparison.
        if (lua_isinteger(L, x) && lua_isinteger(L, y))
            return lua_tointeger(L, x) < lua_tointeger(L, y);
        return script_less_than(L, x, y);
    }
    // x and y have to be positive indexes, because each push would shift negative ones.
    lua_pushvalue(L, 2);
    lua_pushvalue(L, x);
    lua_pushvalue(L, y);
    lua_call(L, 2, 1);
    // Every answer but nil counts as yes.
    const bool before = !lua_isnil(L, -1);
    lua_pop(L, 1);
    return before;
}

void swap_elements(lua_State* L, lua_Integer i, lua_Integer j) {
    lua_rawgeti(L, 1, i);
    lua_rawgeti(L, 1, j);
    // The top of the stack is the element from j, so it lands at i, and the one from i then lands
    // at j.
    lua_rawseti(L, 1, i);
    lua_rawseti(L, 1, j);
}

/// Moves the element at `root` down the heap that ends at `end`. The element and the larger child
/// stay on the stack: the order function sees the same pairs as if each step swapped them in the
/// list, and the list holds the same elements after each step.
void sift_down(lua_State* L, lua_Integer root, lua_Integer end) {
    // Fixed stack slots: they hold only when the stack has exactly the table and the order
    // function on entry, as base_sort arranges.
    constexpr int sinking = 3, child_value = 4, sibling_value = 5;
    lua_rawgeti(L, 1, root);
    // Children of `root` are at 2 * root and 2 * root + 1, counted from 1. Sifting {2, 9, 5} from
    // the root picks 9, writes it to slot 1 and 2 to slot 2, and stops since 4 is beyond the end.
    while (2 * root <= end) {
        lua_Integer child = 2 * root;
        lua_rawgeti(L, 1, child);
        if (child + 1 <= end) {
            lua_rawgeti(L, 1, child + 1);
            if (sorts_before(L, child_value, sibling_value)) {
                ++child;
                // Pops the sibling into the child's slot, so slot 4 holds the larger of the two
                // either way.
                lua_replace(L, child_value);
            } else {
                lua_pop(L, 1);
            }
        }
        // Equal elements stop here too, which saves needless moves.
        if (!sorts_before(L, sinking, child_value)) {
            lua_pop(L, 1);
            break;
        }
        // Consumes the child's value. A copy of the sinking element then fills the gap, so slot 4
        // is free again for the next round.
        lua_rawseti(L, 1, root);
        lua_pushvalue(L, sinking);
        lua_rawseti(L, 1, child);
        root = child;
    }
    lua_pop(L, 1);
}

/// Sorts a list of numbers alone, in the dialect's own order, at native speed; false, leaving the
/// list as it was, when it holds anything else. Equal numbers cannot be told apart, so the result
/// is the one that any sort gives.
bool sort_numbers(lua_State* L, lua_Integer n) {
    std::vector<lua_Integer> numbers;
    for (lua_Integer i = 1; i <= n; ++i) {
        const bool number = lua_rawgeti(L, 1, i) == LUA_TNUMBER && lua_isinteger(L, -1);
        if (number) numbers.push_back(lua_tointeger(L, -1));
        lua_pop(L, 1);
        // Nothing has been written yet, so the heap sort can still start from the untouched list.
        if (!number) return false;
    }
    std::sort(numbers.begin(), numbers.end());
    for (lua_Integer i = 1; i <= n; ++i) {
        lua_pushinteger(L, numbers[static_cast<std::size_t>(i - 1)]);
        lua_rawseti(L, 1, i);
    }
    return true;
}

/// A heap sort: whatever the order function answers, it stays within the list.
int base_sort(lua_State* L) {
    script_check_type(L, 1, LUA_TTABLE, "sort");
    use_table_contents(L, 1);
    const lua_Integer n = list_size(L, 1);
    if (!lua_isnoneornil(L, 2)) script_check_type(L, 2, LUA_TFUNCTION, "sort");
    // Turns a missing order function into nil at index 2 and leaves slot 3 free for sift_down.
    lua_settop(L, 2);
    if (lua_isnil(L, 2) && sort_numbers(L, n)) return 0;
    // Builds the heap from the last element that has a child: for n = 7 that is 3, then 2 and 1.
    for (lua_Integer start = n / 2; start >= 1; --start) sift_down(L, start, n);
    // The largest element goes to the end of the heap, which then shrinks by one, until the list
    // is in ascending order.
    for (lua_Integer end = n; end > 1; --end) {
        swap_elements(L, 1, end);
        sift_down(L, 1, end - 1);
    }
    return 0;
}

int base_print(lua_State* L) {
    const int n = lua_gettop(L);
    std::string line;
    for (int i = 1; i <= n; ++i) {
        // Looked up afresh for each argument, so a script that replaces the global `tostring'
        // changes what print shows.
        script_get_global(L, "tostring");
        lua_pushvalue(L, i);
        lua_call(L, 1, 1);
        if (lua_type(L, -1) != LUA_TSTRING && lua_type(L, -1) != LUA_TNUMBER)
            script_error(L, "`tostring' must return a string to `print'");
        if (i > 1) line += '\t';
        // The dereference relies on the type test above.
        line += *script_to_text(L, -1);
        lua_pop(L, 1);
    }
    line += '\n';
    // Written in one piece at the end, so an error in one of the conversions prints nothing.
    platform::write_printable(stdout, line);
    return 0;
}

int base_rawget(lua_State* L) {
    script_check_type(L, 1, LUA_TTABLE, "rawget");
    check_any(L, 2, "rawget");
    lua_settop(L, 2);
    push_table_contents(L, 1);
    // Puts the contents below the key, because lua_rawget takes the key from the top.
    lua_insert(L, 2);
    lua_rawget(L, 2);
    return 1;
}

int base_rawset(lua_State* L) {
    script_check_type(L, 1, LUA_TTABLE, "rawset");
    check_any(L, 2, "rawset");
    check_any(L, 3, "rawset");
    lua_settop(L, 3);
    // A nil key is refused before the table is touched. A nil value passes, and removes the entry.
    if (lua_isnil(L, 2)) script_error(L, "table index is nil");
    push_table_contents(L, 1);
    lua_insert(L, 2);
    lua_rawset(L, 2);
    // Leaves just the argument table, which is the result.
    lua_settop(L, 1);
    return 1;
}

int base_tonumber(lua_State* L) {
    const std::int32_t base = lua_isnoneornil(L, 2) ? 10 : script_check_number(L, 2, "tonumber");
    if (base == 10) {
        check_any(L, 1, "tonumber");
        if (const auto n = script_to_number(L, 1)) {
            lua_pushinteger(L, *n);
            return 1;
        }
    } else {
        // Bases other than 10 read the argument as text: "ff" in base 16 gives 255.
        const std::string text(script_check_text(L, 1, "tonumber"));
        constexpr int highest_base = 36;
        if (base < 2 || base > highest_base)
            script_arg_error(L, 2, "tonumber", "base out of range");
        char* end = nullptr;
        const unsigned long long n = std::strtoull(text.c_str(), &end, base);
        // No digits read means nil. After the digits only white space may follow, so "12z" in base
        // 8 is nil too.
        if (end != text.c_str()) {
            while (*end == ' ' || (*end >= '\t' && *end <= '\r')) ++end;
            if (*end == '\0') {
                // Keeps the low 32 bits as a signed number: "ffffffff" in base 16 becomes -1.
                lua_pushinteger(L, static_cast<std::int32_t>(static_cast<std::uint32_t>(n)));
                return 1;
            }
        }
    }
    lua_pushnil(L);
    return 1;
}

/// An address as the dialect shows it, the null one too: "0x" and hexadecimal digits.
std::string address_text(const void* p) {
    // Large enough for 64 bits: "0x", 16 digits and the closing zero take 19 bytes.
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "0x%" PRIxPTR, reinterpret_cast<std::uintptr_t>(p));
    return buffer;
}

int base_tostring(lua_State* L) {
    check_any(L, 1, "tostring");
    std::string text;
    switch (lua_type(L, 1)) {
    case LUA_TNUMBER: text = std::to_string(*script_to_number(L, 1)); break;
    case LUA_TSTRING: lua_pushvalue(L, 1); return 1;
    case LUA_TTABLE: text = "table: " + address_text(lua_topointer(L, 1)); break;
    case LUA_TFUNCTION: text = "function: " + address_text(lua_topointer(L, 1)); break;
    case LUA_TUSERDATA:
    case LUA_TLIGHTUSERDATA: {
        void* p = to_tagged_pointer(L, 1);
        // A userdata without a tagged pointer shows the address of its own block.
        if (!p) p = lua_touserdata(L, 1);
        text = "userdata(" + std::to_string(value_tag(L, 1)) + "): " + address_text(p);
        break;
    }
    default: text = "nil";
    }
    lua_pushlstring(L, text.data(), text.size());
    return 1;
}

int base_type(lua_State* L) {
    check_any(L, 1, "type");
    lua_pushstring(L, type_name_of(L, 1));
    return 1;
}

int base_next(lua_State* L) {
    return script_next(L);
}

int base_tag(lua_State* L) {
    check_any(L, 1, "tag");
    lua_pushinteger(L, value_tag(L, 1));
    return 1;
}

int base_newtag(lua_State* L) {
    lua_pushinteger(L, new_tag(L));
    return 1;
}

int base_settag(lua_State* L) {
    script_check_type(L, 1, LUA_TTABLE, "settag");
    set_table_tag(L, 1, script_check_number(L, 2, "settag"));
    lua_settop(L, 1);
    return 1;
}

TagEvent check_event(lua_State* L, int arg, const char* function) {
    const std::string_view name = script_check_text(L, arg, function);
    // The position in the name table is the event's value, so the two have to keep the same order.
    for (int e = 0; e < event_count; ++e)
        if (tag_event_names[e] == name) return static_cast<TagEvent>(e);
    // The comparisons other than `lt' come from it now.
    if (name == "le" || name == "gt" || name == "ge")
        script_error(L, "event `" + std::string(name) + "' is deprecated");
    script_error(L, "`" + std::string(name.substr(0, 50)) + "' is not a valid event name");
}

int check_tag(lua_State* L, int arg, const char* function) {
    const std::int32_t tag = script_check_number(L, arg, function);
    if (!is_valid_tag(L, tag)) script_error(L, std::to_string(tag) + " is not a valid tag");
    return tag;
}

// The event is looked at before the tag.
int base_settagmethod(lua_State* L) {
    const TagEvent event = check_event(L, 2, "settagmethod");
    // With both arguments bad, the error is about the event.
    const int tag = check_tag(L, 1, "settagmethod");
    if (!lua_isfunction(L, 3) && !lua_isnil(L, 3))
        script_arg_error(L, 3, "settagmethod", "function or nil expected");
    if (event == event_gc)
        script_error(L, "deprecated use: cannot set the `gc' tag method from Lua");
    // The old method is pushed before the new one is set and stays beneath it, to be returned.
    push_tag_method(L, tag, event);
    lua_pushvalue(L, 3);
    set_tag_method(L, tag, event);
    return 1;
}

int base_gettagmethod(lua_State* L) {
    const TagEvent event = check_event(L, 2, "gettagmethod");
    const int tag = check_tag(L, 1, "gettagmethod");
    if (event == event_gc)
        script_error(L, "deprecated use: cannot get the `gc' tag method from Lua");
    push_tag_method(L, tag, event);
    return 1;
}

int base_copytagmethods(lua_State* L) {
    const int to = check_tag(L, 1, "copytagmethods");
    const int from = check_tag(L, 2, "copytagmethods");
    // Every event that the target takes, set or not.
    for (int e = 0; e < event_count; ++e) {
        const auto event = static_cast<TagEvent>(e);
        // Events that the target's tag does not take are passed over, so the copy does not fail on
        // them.
        if (!tag_takes_event(to, event)) continue;
        push_tag_method(L, from, event);
        set_tag_method(L, to, event);
    }
    lua_pushinteger(L, to);
    return 1;
}

/// The older library's names that this one dropped: each fails naming itself.
constexpr const char* deprecated_functions[] = {"foreachvar", "nextvar", "rawgetglobal",
                                                "rawsetglobal"};

int base_deprecated(lua_State* L) {
    // Upvalue 1 is the name that open_base_library bound to this closure.
    script_error(L, std::string("function `") + lua_tostring(L, lua_upvalueindex(1)) +
                        "' is deprecated");
}

// The two long raw names are aliases that share a function with the short ones.
constexpr LibraryFunction base_functions[] = {
    {"assert", base_assert},
    {"call", base_call},
    {"collectgarbage", base_collectgarbage},
    {"copytagmethods", base_copytagmethods},
    {"dofile", base_dofile},
    {"dostring", base_dostring},
    {"error", base_error},
    {"foreach", base_foreach},
    {"foreachi", base_foreachi},
    {"gcinfo", base_gcinfo},
    {"getglobal", base_getglobal},
    {"getn", base_getn},
    {"gettagmethod", base_gettagmethod},
    {"globals", base_globals},
    {"newtag", base_newtag},
    {"next", base_next},
    {"print", base_print},
    {"rawget", base_rawget},
    {"rawgettable", base_rawget},
    {"rawset", base_rawset},
    {"rawsettable", base_rawset},
    {"setglobal", base_setglobal},
    {"settag", base_settag},
    {"settagmethod", base_settagmethod},
    {"sort", base_sort},
    {"tag", base_tag},
    {"tinsert", base_tinsert},
    {"tonumber", base_tonumber},
    {"tostring", base_tostring},
    {"tremove", base_tremove},
    {"type", base_type},
};

} // namespace

int script_next(lua_State* L) {
    script_check_type(L, 1, LUA_TTABLE, "next");
    use_table_contents(L, 1);
    // Supplies nil as the key when none was given, which makes lua_next start at the first entry.
    lua_settop(L, 2);
    if (lua_next(L, 1)) return 2;
    // lua_next pushes nothing at the end of the table, so the closing nil is added here.
    lua_pushnil(L);
    return 1;
}

// Takes a half-open range, `last` excluded. The debug library registers its functions through it
// as well.
void register_functions(lua_State* L, const LibraryFunction* first, const LibraryFunction* last) {
    for (; first != last; ++first) {
        lua_pushcfunction(L, first->function);
        script_raw_set_global(L, first->name);
    }
}

void open_base_library(lua_State* L) {
    register_functions(L, std::begin(base_functions), std::end(base_functions));
    for (const char* name : deprecated_functions) {
        lua_pushstring(L, name);
        // One C function serves all the dropped names; each closure carries its own name.
        lua_pushcclosure(L, base_deprecated, 1);
        script_raw_set_global(L, name);
    }
    lua_pushliteral(L, "Lua 4.0.1");
    script_raw_set_global(L, "_VERSION");
}
