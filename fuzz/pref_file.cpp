// A pref file of the user folder, as the player or a server's pack may write it.
#include "ui/pref_file.h"
#include "common/paths.h"
#include "support.h"

#include "platform/files.h"
#include "support/test_folders.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::start_program();
    fuzz::begin_input();
    put_file(user_path("fuzz.prf"), fuzz::as_text({data, size}));
    process_prf_file("fuzz.prf");
    return 0;
}
