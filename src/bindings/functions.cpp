/*
 * Walks a package's rows to create its globals and, given the same rows, to remove them. Closing
 * goes by name alone, so whatever the global holds by then is dropped.
 */
#include "bindings/functions.h"

namespace bind {

void open_functions(lua_State* L, std::span<const Function> functions) {
    for (const Function& f : functions) set_global_function(L, f.name, f.wrapper);
}

void open_constants(lua_State* L, std::span<const Constant> constants) {
    for (const Constant& c : constants) set_global_number(L, c.name, c.value);
}

void close_functions(lua_State* L, std::span<const Function> functions) {
    for (const Function& f : functions) clear_global(L, f.name);
}

void close_constants(lua_State* L, std::span<const Constant> constants) {
    for (const Constant& c : constants) clear_global(L, c.name);
}

} // namespace bind
