// The program's start-up order, and the wiring between its layers.

#include "client/client_start.h"
#include "frontend/win/startup.h"
#include "platform/system.h"
#include "wiring.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <vector>

int main(int argc, char** argv) {
    platform::keep_freed_memory_for_reuse();
    wire_layers();
    // The arguments as the system split them: a password may hold blanks or quotes.
    const std::vector<std::string_view> arguments(argv + std::min(argc, 1), argv + argc);
    const CommandLine line = frontend_start(arguments);
    client_start(line.server_name_arg.empty()
                     ? std::nullopt
                     : std::optional<std::string_view>(line.server_name_arg),
                 line.auto_login);
    frontend_finish();
    return 0;
}
