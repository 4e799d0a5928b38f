/*
 * Runs script source, script files and named script functions for the program, and turns their
 * results into C++ numbers, texts and items. Calls into the interpreter follow one pattern: give a
 * default answer while lua_initialised is unset, hold a ScriptEntry, note the stack top, run, read
 * results from the slots above that top, then restore it, so that success and failure both leave
 * the stack level. The rest writes a text file line by line, shows script files and dumps stack
 * slots. One state object holds the open output file and the item tester's function name between
 * calls.
 */
#include "script/script_calls.h"

#include "common/report.h"
#include "common/text.h"
#include "common/upcalls.h"
#include "platform/system.h"
#include "script/interpreter.h"
#include "script/packages.h"
#include "script/runtime.h"
#include "script/script_calls.h"
#include "state/item_filter.h"

#include <cstdio>
#include <fstream>
#include <memory>

namespace {

// The deleter of lua_out_file. unique_ptr skips it for a null pointer, so fclose() never receives
// null.
struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

struct ScriptCallsState {
    std::string lua_item_tester_name;
    std::unique_ptr<std::FILE, FileCloser> lua_out_file;
};
ScriptCallsState script_calls_state;
// These references stay valid across a reset, because the reset assigns into the same object
// instead of replacing it.
auto& lua_item_tester_name = script_calls_state.lua_item_tester_name;
auto& lua_out_file = script_calls_state.lua_out_file;

constexpr std::size_t cat_line_length = 1023;
// Tabs run to the next multiple of this width: after 5 characters a tab adds 3 spaces, after 8 it
// adds 8.
constexpr std::size_t tab_width = 8;
constexpr unsigned char delete_byte = 127;
constexpr int byte_mask = 0xFF;

/// Runs a chunk and leaves its results above `top`; false when it failed.
bool run(lua_State* L, std::string_view code) {
    // The source doubles as its chunk name, which is what script_load() expects for text that
    // comes from no file.
    return script_dostring(L, code, code) == script_ok;
}

} // namespace

std::string script_quote(std::string_view text) {
    std::string out = "\"";
    for (const char c : text) {
        // Without the unsigned type, bytes from 128 up could be negative, compare below the space
        // and be escaped wrongly; as it is they pass through unchanged.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < ' ' || byte == delete_byte) {
            // Always three decimal digits, so that a digit following in the text is not read as
            // part of the escape: byte 10 before a '5' becomes \0105, and byte 127 becomes \127.
            out += '\\';
            out += static_cast<char>('0' + byte / 100);
            out += static_cast<char>('0' + byte / 10 % 10);
            out += static_cast<char>('0' + byte % 10);
        } else {
            out += c;
        }
    }
    return out + "\"";
}

int exec_lua(std::string_view code) {
    if (!lua_initialised) return 0;
    ScriptEntry entry;
    lua_State* L = lua_state;
    const int top = lua_gettop(L);
    int result = 0;
    // The first result sits just above the old top: with a top of 3, a chunk returning 7 and 9
    // puts 7 in slot 4, and the 9 is ignored.
    if (run(L, code) && lua_gettop(L) > top) result = script_to_number(L, top + 1).value_or(0);
    lua_settop(L, top);
    return result;
}

// An empty text stands for failure here, including an interpreter that is not initialised, while
// none means that the chunk ran but its first result was missing or no text.
std::optional<std::string> string_exec_lua_result(std::string_view code) {
    if (!lua_initialised) return std::string();
    ScriptEntry entry;
    lua_State* L = lua_state;
    const int top = lua_gettop(L);
    std::optional<std::string> result;
    if (!run(L, code)) result = std::string();
    else if (lua_gettop(L) > top) result = script_to_text(L, top + 1);
    lua_settop(L, top);
    return result;
}

std::string string_exec_lua(std::string_view code) {
    return string_exec_lua_result(code).value_or(std::string());
}

void exec_lua_noresult(std::string_view code) {
    if (!lua_initialised) return;
    ScriptEntry entry;
    lua_State* L = lua_state;
    const int top = lua_gettop(L);
    run(L, code);
    lua_settop(L, top);
}

namespace {

/// Pushes one argument by its letter; false when the value is not of that kind.
bool push_argument(lua_State* L, char letter, const ScriptArgument& value) {
    switch (letter) {
    case 'd':
    case 'l':
        if (!std::holds_alternative<std::int32_t>(value)) return false;
        lua_pushinteger(L, std::get<std::int32_t>(value));
        return true;
    case 's':
        if (std::holds_alternative<std::nullopt_t>(value)) {
            lua_pushnil(L);
            return true;
        }
        if (const auto* text = std::get_if<std::string_view>(&value)) {
            lua_pushlstring(L, text->data(), text->size());
            return true;
        }
        return false;
    // Reached for 'O' alone, since call_lua() filters out other letters beforehand.
    default: {
        const auto* item = std::get_if<object_type*>(&value);
        if (!item) return false;
        // A nil takes the place of an item that gives no record, so the number of pushed values
        // still matches the count that call_lua() passes on.
        if (!push_item_record(L, *item)) lua_pushnil(L);
        return true;
    }
    }
}

/// Stores result `index` by its letter; false for a letter or a pointer of another kind.
bool store_result(lua_State* L, char letter, int index, const ScriptResult& target) {
    switch (letter) {
    case 'd':
    case 'l': {
        // The variant holds a pointer to the caller's variable, and get_if gives a pointer to that
        // pointer; hence the double dereference when storing.
        auto* const* number = std::get_if<std::int32_t*>(&target);
        if (!number) return false;
        **number = script_to_number(L, index).value_or(0);
        return true;
    }
    case 's': {
        auto* const* text = std::get_if<std::optional<std::string>*>(&target);
        if (!text) return false;
        **text = script_to_text(L, index);
        return true;
    }
    case 'O': {
        auto* const* item = std::get_if<object_type**>(&target);
        if (!item) return false;
        **item = to_item_record(L, index);
        return true;
    }
    default: return false;
    }
}

} // namespace

bool call_lua(std::string_view name, std::string_view input_format, std::string_view output_format,
              std::initializer_list<ScriptArgument> arguments,
              std::initializer_list<ScriptResult> results) {
    if (!lua_initialised) return false;
    ScriptEntry entry;
    lua_State* L = lua_state;
    const int top = lua_gettop(L);
    // A string_view need not end in a null byte, but the lookup of the global takes a C string.
    const std::string function(name);
    // Every failure leaves through here: it logs, drops whatever was pushed so far and gives
    // false.
    const auto fail = [&](const std::string& message) {
        log_message(message);
        lua_settop(L, top);
        return false;
    };
    if (!script_push_global_protected(L, function.c_str()))
        return fail("ERROR in lua_call while calling '" + function +
                    "' from call_lua.\nThings should start breaking up from now on!");
    int pushed = 0;
    auto argument = arguments.begin();
    // For "(s,d)" the brackets and the comma are skipped without using up an argument, so two
    // values are pushed. Arguments beyond the last letter are ignored.
    for (const char letter : input_format) {
        if (letter != 'd' && letter != 'l' && letter != 's' && letter != 'O') continue;
        if (argument == arguments.end() || !push_argument(L, letter, *argument))
            return fail("ERROR in call_lua while calling '" + function + "': argument " +
                        std::to_string(pushed + 1) + " does not match its format letter");
        ++argument;
        ++pushed;
    }
    // Unlike the input format, every character counts as a result here, so "d,d" would ask for
    // three and fail at the comma.
    const int wanted = static_cast<int>(output_format.size());
    if (script_pcall(L, pushed, wanted) != script_ok)
        return fail("ERROR in lua_call while calling '" + function +
                    "' from call_lua.\nThings should start breaking up from now on!");
    auto result = results.begin();
    // Result k lies in slot top + 1 + k. Results are stored one by one, so those before a mismatch
    // have already reached the caller's variables when the call gives false.
    for (int k = 0; k < wanted; ++k, ++result) {
        const char letter = output_format[static_cast<std::size_t>(k)];
        if (result == results.end() || !store_result(L, letter, top + 1 + k, *result))
            return fail("ERROR in lua_call while calling '" + function +
                        "' from call_lua:\n  Unkown return type '" + std::string(1, letter) + "'");
    }
    lua_settop(L, top);
    return true;
}

int vell_dofile(std::string_view file) {
    if (!lua_initialised) return 1;
    ScriptEntry entry;
    lua_State* L = lua_state;
    const int top = lua_gettop(L);
    const int status = script_dofile(L, file);
    lua_settop(L, top);
    return status == script_ok ? 0 : 1;
}

void cat_script(std::string_view file) {
    const auto path = script_file_path(file);
    if (!path) return;
    // A file that cannot be opened makes the first getline() fail, so nothing is shown.
    std::ifstream in(*path, std::ios::binary);
    for (std::string raw; std::getline(in, raw);) {
        std::string line;
        for (const char c : raw) {
            if (line.size() >= cat_line_length) break;
            // As the client's line reader: a colour byte in the file shows no colour.
            if (c == '\t') line.append(tab_width - line.size() % tab_width, ' ');
            else if (is_printable(static_cast<unsigned char>(c))) line += c;
        }
        // A tab can overshoot the limit: at 1022 characters it adds 2 and gives 1024, which is cut
        // back to 1023 here.
        upcalls.show_message(line.substr(0, cat_line_length));
    }
}

void open_lua_file(std::string_view file, char mode) {
    const auto path = script_file_path(file);
    const std::string shown = path.value_or(std::string(file));
    // The reset also closes a file opened earlier, so after a failed fopen() no file is open and
    // write_lua_file() does nothing.
    if (path && (mode == 'a' || mode == 'w'))
        lua_out_file.reset(std::fopen(path->c_str(), mode == 'a' ? "a" : "w"));
    log_message((lua_out_file ? "Creating lua file " : "ERROR: creating lua file ") + shown +
                " in mode " + std::string(1, mode));
}

void write_lua_file(std::string_view line) {
    if (!lua_out_file) return;
    std::fwrite(line.data(), 1, line.size(), lua_out_file.get());
    std::fputc('\n', lua_out_file.get());
}

void close_lua_file() {
    lua_out_file.reset();
}

namespace {

// Both bounds are inclusive. Slots that hold neither a number nor a string print no line, so gaps
// in the printed indexes mark values of other types.
template <class Print>
void dump_stack(int from, int to, Print print) {
    if (!lua_state) return;
    print("lua_stack:");
    for (int i = from; i <= to; ++i) {
        // lua_type() tells the real type, so a string such as "12" is listed as [s];
        // lua_isnumber() would accept it as a number.
        if (lua_type(lua_state, i) == LUA_TNUMBER)
            print(std::to_string(i) + " [n] = " + std::to_string(*script_to_number(lua_state, i)));
        else if (lua_type(lua_state, i) == LUA_TSTRING)
            print(std::to_string(i) + " [s] = '" + lua_tostring(lua_state, i) + "'");
    }
    print("END lua_stack");
}

} // namespace

void dump_lua_stack(int from, int to) {
    dump_stack(from, to, [](const std::string& line) { upcalls.show_message("\377y" + line); });
}

void dump_lua_stack_stdout(int from, int to) {
    bool first = true;
    dump_stack(from, to, [&first](const std::string& line) {
        platform::write_printable(stdout, (first ? "y" : "") + line + '\n');
        first = false;
    });
}

void lua_set_item_tester(int tval, std::string_view function) {
    if (tval) {
        // Only the low byte is kept, and the early return leaves the hook and the stored function
        // name as they were.
        item_tester_tval = tval & byte_mask;
        return;
    }
    item_tester_hook = lua_item_tester;
    // The hook receives nothing but the item, so the function's name is kept here for
    // lua_item_tester(). It is a copy, which lets the caller's text go away before the prompt.
    lua_item_tester_name = function;
}

// Refuses the item whenever the script gives no clear answer: no interpreter, a failed lookup of
// the function, or a failed call.
bool lua_item_tester(const object_type& item) {
    if (!lua_initialised) return false;
    ScriptEntry entry;
    lua_State* L = lua_state;
    const int top = lua_gettop(L);
    if (!script_push_global_protected(L, lua_item_tester_name.c_str())) {
        lua_settop(L, top);
        return false;
    }
    if (!push_item_record(L, const_cast<object_type*>(&item))) lua_pushnil(L);
    bool accepted = false;
    // Any number other than 0 accepts, also as a numeral string; nil or a value that is no number
    // counts as 0 and refuses.
    if (script_pcall(L, 1, 1) == script_ok) accepted = script_to_number(L, -1).value_or(0) != 0;
    lua_settop(L, top);
    return accepted;
}

void reset_script_calls_state() {
    // Assigning a fresh state also closes an output file that is still open, through its deleter.
    script_calls_state = {};
}
