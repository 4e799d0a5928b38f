// Programs made at random from the dialect's grammar: whatever the translator accepts, the target
// interpreter must accept too, and running it must end in a result or a script error.
#include "script/dialect.h"
#include "script/runtime.h"
#include "support/script_support.h"

#include <random>
#include <set>

namespace {

// The fixed seed makes each run of one build draw the same programs, so a failure shows up again
// on the next run. Another compiler may evaluate the operands of a + in another order and so build
// other programs from the same draws.
std::mt19937 rng(7);
// Gives 0 to n - 1; n must be above zero, as a remainder by zero is undefined.
int pick(int n) {
    return rng() % n;
}
const char* names[] = {"x", "y", "true", "goto", "_ENV", "__xAdd", "arg", "self", "n"};
std::string expr(int d);
std::string args(int d) {
    std::string s = "(";
    int k = pick(3);
    for (int i = 0; i < k; ++i) s += (i ? "," : "") + expr(d + 1);
    return s + ")";
}
std::string prim(int d) {
    // Past depth 3 only the first three cases are left, which call nothing deeper, and expr then
    // goes straight here; that ends the recursion.
    switch (pick(d > 3 ? 3 : 6)) {
    case 0: return names[pick(std::size(names))];
    case 1: return std::to_string(pick(100));
    case 2: return pick(2) ? "'s\\n'" : "[[\n l]]";
    case 3:
        return std::string(names[pick(std::size(names))]) + (pick(2) ? "." : ":") +
               names[pick(std::size(names))] + args(d);
    case 4: return "{" + expr(d + 1) + (pick(2) ? "; k = " : ", ") + expr(d + 1) + "}";
    default: return "function(a, ...) return %" + std::string(names[pick(2)]) + " .. a, arg.n end";
    }
}
std::string expr(int d) {
    const char* ops[] = {
        "+", "-", "*", "/", "^", "..", "==", "~=", "<", "<=", ">", ">=", "and", "or"};
    switch (pick(d > 3 ? 1 : 4)) {
    case 0: return prim(d);
    case 1: return expr(d + 1) + " " + ops[pick(std::size(ops))] + " " + expr(d + 1);
    case 2: return (pick(2) ? "not " : "-") + expr(d + 1);
    default: return "(" + expr(d + 1) + ")" + (pick(2) ? args(d) : "");
    }
}
std::string block(int d);
std::string stat(int d) {
    // Past depth 2 only the three statements without a block are left, so blocks nest no deeper
    // than 3.
    switch (pick(d > 2 ? 3 : 10)) {
    case 0: return std::string(names[pick(std::size(names))]) + " = " + expr(d);
    case 1: return "local " + std::string(names[pick(std::size(names))]) + ", z = " + expr(d);
    case 2: return std::string(names[pick(4)]) + args(d);
    case 3:
        return "if " + expr(d) + " then " + block(d + 1) + " elseif " + expr(d) + " then " +
               block(d + 1) + " else " + block(d + 1) + " end";
    case 4: return "while " + expr(d) + " do " + block(d + 1) + " break end";
    case 5: return "for i = 1, " + expr(d) + " do " + block(d + 1) + " end";
    case 6: return "for k, v in " + expr(d) + " do " + block(d + 1) + " end";
    case 7:
        return "function " + std::string(names[pick(4)]) + (pick(2) ? ":m" : ".f") + "(p, ...) " +
               block(d + 1) + " return %x end";
    case 8: return "repeat " + block(d + 1) + " until " + expr(d);
    default: return "do " + block(d + 1) + " end";
    }
}
std::string block(int d) {
    std::string s;
    int k = pick(3);
    for (int i = 0; i < k; ++i) s += stat(d) + (pick(2) ? ";\n" : " ");
    if (pick(4) == 0) s += "return " + expr(d);
    return s;
}
} // namespace
TEST_F(ScriptTest, GeneratedProgramsTranslateAndRun) {
    // T only loads the translated text and never runs it, so a program's effects cannot reach the
    // later checks.
    lua_State* T = luaL_newstate();
    int accepted = 0;
    std::set<std::string> seen;
    // Generated loops may not end.
    constexpr int most_instructions = 200000;
    lua_sethook(
        L, [](lua_State* S, lua_Debug*) { luaL_error(S, "too long"); }, LUA_MASKCOUNT,
        most_instructions);
    for (int n = 0; n < 3000; ++n) {
        const std::string src = block(0);
        const auto r = translate_chunk(src, "fuzz");
        if (!r.error.empty()) continue;
        ++accepted;
        if (luaL_loadbufferx(T, r.code.data(), r.code.size(), "=f", "t") != LUA_OK) {
            std::string e = lua_tostring(T, -1);
            // The key is the first 25 characters, which include the chunk name and line number, so
            // the same message from the same line is shown once and not for each program.
            if (seen.insert(e.substr(0, 25)).second)
                ADD_FAILURE() << src << "\n" << r.code << "\n" << e;
        }
        // Drops the loaded function or the message; otherwise each accepted program would leave
        // one more value on T's stack.
        lua_settop(T, 0);
        run(src);
        take_messages();
    }
    // Without this floor the test would also pass if the translator refused nearly everything.
    EXPECT_GT(accepted, 1000);
    lua_close(T);
}
