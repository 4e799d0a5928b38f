// The player's keys in play, through the keymap, the command table and every menu and prompt
// that they open. The server is silent: what the commands send stays unsent.
#include "client/commands.h"
#include "common/report.h"
#include "state/session.h"
#include "support.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::start_program();
    fuzz::begin_input();
    in_game = true;
    fuzz::script_keys(fuzz::as_text({data, size}));
    while (fuzz::queue_next_key()) {
        read_command();
        while (command_key != 0) {
            process_command();
            // A command that leaves the game would end the loop; the fuzzer plays on.
            quit_requested = false;
            client_state = ClientState::playing;
            read_command();
        }
    }
    return 0;
}
