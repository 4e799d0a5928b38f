// The program's start-up order, and the wiring between its layers.

#include "client/client_start.h"
#include "frontend/win/startup.h"
#include "wiring.h"

#include <optional>
#include <string_view>

int main(int argc, char** argv) {
    wire_layers();
    const std::string arguments = join_arguments(argc, argv);
    const CommandLine line = frontend_start(arguments);
    client_start(line.server_name_arg.empty()
                     ? std::nullopt
                     : std::optional<std::string_view>(line.server_name_arg),
                 line.auto_login);
    frontend_finish();
    return 0;
}
