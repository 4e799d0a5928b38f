// The servers' script dialect: translated, compiled and run in the sandboxed state, each input
// in a state of its own with a budget of instructions. What the translator accepts, the
// interpreter must compile, unless only its own limits refuse it.
#include "script/dialect.h"
#include "script/runtime.h"
#include "support.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr int INSTRUCTION_BUDGET = 200'000;

void out_of_budget(lua_State* L, lua_Debug*) {
    luaL_error(L, "out of budget");
}

bool limit_of_the_interpreter(std::string_view error) {
    for (std::string_view limit : {"too many", "overflow", "too complex", "too long", "memory"})
        if (error.find(limit) != std::string_view::npos) return true;
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::start_program();
    const std::string_view source = fuzz::as_text({data, size});

    const TranslatedChunk chunk = translate_chunk(source, "fuzz");
    if (chunk.error.empty()) {
        lua_State* plain = luaL_newstate();
        if (luaL_loadbufferx(plain, chunk.code.data(), chunk.code.size(), "=fuzz", "t") != LUA_OK) {
            const char* error = lua_tostring(plain, -1);
            if (!limit_of_the_interpreter(error ? error : "")) {
                std::fprintf(stderr, "The translation does not compile: %s\n%s\n", error,
                             chunk.code.c_str());
                std::abort();
            }
        }
        lua_close(plain);
    }

    lua_State* L = script_new_state();
    if (!L) return 0;
    lua_sethook(L, out_of_budget, LUA_MASKCOUNT, INSTRUCTION_BUDGET);
    try {
        script_dostring(L, source, "=fuzz");
    } catch (...) {
    }
    script_close_state(L);
    return 0;
}
