/*
 * Splits alert text into lines for the message display, renders a script error with its stack as
 * text, and gives scripts 32-bit integer operations. The error path collects its whole report in
 * one string, walking the stack through Levels and formatting each level it shows with level_line,
 * then calls whatever function the global "_ALERT" holds at that moment. The alert path cuts the
 * text at newlines first and by length second. The integer functions keep no state: they read
 * their arguments as 32-bit numbers and push a signed result.
 */
#include "script/sinks.h"

#include "common/upcalls.h"
#include "script/frames.h"
#include "script/runtime.h"

#include <cstdint>
#include <string>
#include <vector>

namespace {

// Goes in front of each piece and is not counted in alert_line_length, so a message can be longer
// than that by the prefix.
constexpr std::string_view alert_prefix = "\377vLUA: ";
constexpr unsigned char colour_code = 0xFF;

/// Prints one line, in pieces of at most the line length; a colour code is never cut apart.
void print_alert_line(std::string_view line) {
    // The test stands at the end so that an empty line still prints one message, the bare prefix.
    do {
        std::size_t piece = std::min(line.size(), alert_line_length);
        // With 300 bytes left and a colour code as the 203rd, the piece shrinks to 202 and the
        // code opens the next piece together with the byte after it. A piece must keep at least
        // one byte, or the loop would never end.
        if (piece < line.size() && piece > 1 &&
            static_cast<unsigned char>(line[piece - 1]) == colour_code)
            --piece;
        upcalls.show_message(std::string(alert_prefix) + std::string(line.substr(0, piece)));
        line.remove_prefix(piece);
    } while (!line.empty());
}

// ---- Traceback

constexpr int traceback_head_levels = 11;
constexpr int traceback_tail_levels = 10;
constexpr std::size_t name_length = 50;
constexpr int exact_numbering_depth = 5000;

std::string cut(std::string_view text, std::size_t length) {
    return std::string(text.substr(0, length));
}

std::string level_line(lua_State* L, int number, int raw) {
    lua_Debug ar;
    lua_getstack(L, raw, &ar);
    lua_getinfo(L, "Slnf", &ar);
    // The "f" in the query above pushed the function itself, so this test has to come before the
    // pop.
    const bool main = script_is_main_function(L, -1);
    lua_pop(L, 1);
    // Room for the widest int: 11 characters, the colon, two spaces and the final zero make 15.
    char head[16];
    std::snprintf(head, sizeof head, "%4d:  ", number);
    std::string line = head;
    const std::string source = dialect_short_source(ar.source ? ar.source : "=?");
    bool source_shown = false;
    const FrameName name = frame_name(L, ar, raw);
    if (name.what == "global" || name.what == "local") {
        line += "function `" + cut(name.name, name_length) + "'";
    } else if (name.what == "method" || name.what == "field") {
        line += "method `" + cut(name.name, name_length) + "'";
    } else if (name.what == "tag method") {
        line += "`" + cut(name.name, name_length) + "' tag method";
    } else {
        const std::string_view what = ar.what ? ar.what : "";
        if (main) line += "main of " + source;
        else if (what == "C") line += source;
        else line += "function <" + std::to_string(ar.linedefined) + ":" + source + ">";
        source_shown = true;
    }
    // Lua reports -1 where no current line is known, as in C functions, and the part is then left
    // out.
    if (ar.currentline > 0) line += " at line " + std::to_string(ar.currentline);
    if (!source_shown) line += " [" + source + "]";
    return line + "\n";
}

/// The visible levels of the stack, as target levels, numbered from 1.
struct Levels {
    lua_State* L;
    int depth;
    // Level 0 is the running function itself, here the error handler, so the walk starts with its
    // caller.
    int next_raw = 1;
    int hidden_seen = 0;

    /// The target level of the next visible level, or -1.
    int next() {
        for (; next_raw <= depth; ++next_raw) {
            if (raw_level_hidden(L, next_raw)) {
                ++hidden_seen;
                continue;
            }
            // Steps past the level it returns, so the next call goes on from there; once the depth
            // is passed, further calls keep giving -1.
            return next_raw++;
        }
        return -1;
    }
};

} // namespace

int script_alert(lua_State* L) {
    const std::string text(script_check_text(L, 1, "_ALERT"));
    std::size_t start = 0;
    // Empty lines count: "a\n\nb" prints three lines, and a text that ends in a newline prints an
    // empty one last.
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        print_alert_line(std::string_view(text).substr(start, end - start));
    print_alert_line(std::string_view(text).substr(start));
    return 0;
}

int script_error_traceback(lua_State* L) {
    std::string text = "error: " + std::string(script_check_text(L, 1, "_ERRORMESSAGE")) + "\n";
    Levels levels{L, script_raw_depth(L)};
    int number = 0;
    for (int raw; (raw = levels.next()) >= 0;) {
        // The heading comes with the first visible level, so a stack without any gives the error
        // line alone.
        if (++number == 1) text += "stack traceback:\n";
        if (number <= traceback_head_levels) {
            text += level_line(L, number, raw);
            continue;
        }
        // The rest: all of it when it is short, else its last levels. On a very deep stack the
        // levels are counted without looking for hidden ones, which would take a walk of the
        // whole stack for each.
        std::vector<int> rest{raw};
        int count;
        // The limit has to stay well above 2 * traceback_head_levels: past it `rest` holds the
        // tail alone, which is right only because `last` is then sure to call for the "..." below.
        if (levels.depth - raw <= exact_numbering_depth) {
            for (int r; (r = levels.next()) >= 0;) rest.push_back(r);
            count = static_cast<int>(rest.size());
        } else {
            rest.clear();
            // Walks from the outermost level inwards and inserts at the front, which keeps `rest`
            // in printing order; stopping at `raw` avoids repeating levels already printed.
            for (int r = levels.depth;
                 r >= raw && static_cast<int>(rest.size()) < traceback_tail_levels; --r)
                if (!raw_level_hidden(L, r)) rest.insert(rest.begin(), r);
            count = levels.depth - raw + 1;
        }
        const int last = number + count - 1;
        std::size_t first_index = 0;
        // With 30 visible levels, `number` is 12 and `count` 19, so `last` is 30: levels 12 to 20
        // give way to the dots and 21 to 30 follow. With 22 levels nothing is left out.
        if (last > 2 * traceback_head_levels) {
            text += "       ...\n";
            first_index = rest.size() - std::min<std::size_t>(rest.size(), traceback_tail_levels);
            number = last - static_cast<int>(rest.size() - first_index) + 1;
        }
        for (std::size_t i = first_index; i < rest.size(); ++i)
            text += level_line(L, number++, rest[i]);
        break;
    }
    // Looked up at each error, so a script that puts its own function there receives the report;
    // if the global holds no function, the text is dropped.
    lua_getglobal(L, "_ALERT");
    if (lua_isfunction(L, -1)) {
        lua_pushlstring(L, text.data(), text.size());
        lua_call(L, 1, 0);
    }
    return 0;
}

namespace {

// ---- Integer functions

std::uint32_t unsigned_number(lua_State* L, int arg, const char* name) {
    // Negative numbers wrap to their bit pattern: -1 becomes 4294967295.
    return static_cast<std::uint32_t>(script_check_number(L, arg, name));
}
void push_unsigned(lua_State* L, std::uint32_t value) {
    // The signed step brings the high bit back as a sign. Without it bnot(0) would give 4294967295
    // instead of -1, as Lua's integer is wider than 32 bits.
    lua_pushinteger(L, static_cast<std::int32_t>(value));
}
// C++ leaves shifts by 32 or more undefined, so counts are taken modulo 32: lshift(1, 33) gives 2,
// and a count of -1 shifts by 31.
constexpr std::uint32_t shift_mask = 31;

int bit_bnot(lua_State* L) {
    push_unsigned(L, ~unsigned_number(L, 1, "bnot"));
    return 1;
}

int bit_imod(lua_State* L) {
    const std::int32_t a = script_check_number(L, 1, "imod");
    const std::int32_t b = script_check_number(L, 2, "imod");
    // Relies on script_error not returning, as the remainder below must not see a zero. The result
    // takes the sign of the dividend: imod(-7, 3) is -1.
    if (b == 0) script_error(L, "division by zero");
    // The one remainder whose quotient overflows is 0.
    lua_pushinteger(L, b == -1 ? 0 : a % b);
    return 1;
}

// Folds from left to right over however many arguments there are, starting with the first, so a
// single argument comes back unchanged.
template <std::uint32_t (*combine)(std::uint32_t, std::uint32_t)>
int fold(lua_State* L, const char* name) {
    std::uint32_t value = unsigned_number(L, 1, name);
    for (int i = 2, top = lua_gettop(L); i <= top; ++i)
        value = combine(value, unsigned_number(L, i, name));
    push_unsigned(L, value);
    return 1;
}
std::uint32_t and_of(std::uint32_t a, std::uint32_t b) {
    return a & b;
}
std::uint32_t or_of(std::uint32_t a, std::uint32_t b) {
    return a | b;
}
std::uint32_t xor_of(std::uint32_t a, std::uint32_t b) {
    return a ^ b;
}
int bit_band(lua_State* L) {
    return fold<and_of>(L, "band");
}
int bit_bor(lua_State* L) {
    return fold<or_of>(L, "bor");
}
int bit_bxor(lua_State* L) {
    return fold<xor_of>(L, "bxor");
}

int bit_lshift(lua_State* L) {
    const std::uint32_t a = unsigned_number(L, 1, "lshift");
    push_unsigned(L, a << (unsigned_number(L, 2, "lshift") & shift_mask));
    return 1;
}
int bit_rshift(lua_State* L) {
    const std::uint32_t a = unsigned_number(L, 1, "rshift");
    push_unsigned(L, a >> (unsigned_number(L, 2, "rshift") & shift_mask));
    return 1;
}
int bit_arshift(lua_State* L) {
    const std::int32_t a = script_check_number(L, 1, "arshift");
    // The operand stays signed so that the sign bit fills in from the left: arshift(-8, 1) is -4,
    // while rshift(-8, 1) is 2147483644.
    lua_pushinteger(L, a >> (unsigned_number(L, 2, "arshift") & shift_mask));
    return 1;
}

constexpr LibraryFunction sink_rows[] = {
    {"_ALERT", script_alert},
    {"_ERRORMESSAGE", script_error_traceback},
};

constexpr LibraryFunction bit_rows[] = {
    {"bnot", bit_bnot}, {"imod", bit_imod},     {"band", bit_band},     {"bor", bit_bor},
    {"bxor", bit_bxor}, {"lshift", bit_lshift}, {"rshift", bit_rshift}, {"arshift", bit_arshift},
};

} // namespace

// The spans only point at the arrays above, which live as long as the program.
const std::span<const LibraryFunction> script_sink_functions{sink_rows};
const std::span<const LibraryFunction> bit_functions{bit_rows};
